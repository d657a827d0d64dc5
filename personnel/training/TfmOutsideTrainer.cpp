/*
 * Edits one outside trainer row of the course, either a new one or the current one, with row_
 * controlling the edit from Start to Ok or Cancel. The datasets are opened before Start, which
 * needs the trainer list, and the field is bound once the row is ready. OK closes the dialog only
 * when row_.Ok() returns true.
 */
#include "personnel/training/TfmOutsideTrainer.h"

#include "personnel/training/TdmFireTraining.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmOutsideTrainer.h"

namespace fire {

TfmOutsideTrainer::TfmOutsideTrainer(TdmFireTraining& dm, bool insert, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmOutsideTrainer>()), dm_(dm),
      row_(dm, dm.tqTrainer, insert)
{
    ui->setupUi(this);
    dm_.OpenAll();
    row_.Start(true);
    Binder::bind(ui->dbeOutsideTrainer, &dm_.dsTrainer, QStringLiteral("COMPANY"));
    connect(ui->dbeOutsideTrainer, &QLineEdit::editingFinished, this,
            [this] { ui->bbOK->setFocus(); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this] { RunUserAction([&] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmOutsideTrainer::reject);
}

TfmOutsideTrainer::~TfmOutsideTrainer()
{
    QuietChildren(this);
}

void TfmOutsideTrainer::OkClick()
{
    dm_.tqTrainer.updateRecord();
    if (row_.Ok())
        accept();
}

// Overridden because Escape ends a QDialog through reject() as well as the Cancel button, and the
// row edit has to be undone on either way out.
void TfmOutsideTrainer::reject()
{
    RunUserAction([&] { row_.Cancel(); });
    QDialog::reject();
}

} // namespace fire
