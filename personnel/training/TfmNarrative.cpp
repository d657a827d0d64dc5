/*
 * Shows the remarks field of the current course row in a bound text box and spell-checks it on
 * request. The dialog opens no dataset and writes nothing itself: OK only calls updateRecord on
 * the course row, so the caller must have a course open and must save it afterwards.
 */
#include "personnel/training/TfmNarrative.h"

#include "personnel/training/TdmFireTraining.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/spell/CustomDictionary.h"
#include "platform/spell/TVSSpell.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmNarrative.h"

namespace fire {

TfmNarrative::TfmNarrative(TdmFireTraining& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNarrative>()), dm_(dm), spell_(new TVSSpell(this))
{
    ui->setupUi(this);
    Binder::bind(ui->dbmNarrative, &dm_.dsTraining, QStringLiteral("TRAINING_REMARKS"));
    spell_->AttachCustomDictionary(0, CustomDictionary::configuredFileName());
    connect(ui->bbSpell, &QPushButton::clicked, this,
            [this] { RunUserAction([&] { SpellClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this] {
        RunUserAction([&] { dm_.tqTraining.updateRecord(); });
        accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmNarrative::~TfmNarrative() = default;

void TfmNarrative::SpellClick()
{
    const QString remarks = ui->dbmNarrative->toPlainText().trimmed();
    if (remarks.isEmpty())
        return;
    if (remarks.size() > longestChecked) {
        Messages::information(QStringLiteral("Remarks text may not exceed 4096 characters."));
        return;
    }
    spell_->CheckText(remarks);
    // The checker was given the trimmed remarks, so its result is compared with the trimmed text.
    // A check that changes nothing therefore leaves the row alone, even when the box holds blanks
    // at either end.
    if (spell_->Text() != remarks && dm_.dsTraining.dataSet())
        setChanged(*dm_.dsTraining.dataSet(), "TRAINING_REMARKS", spell_->Text());
}

} // namespace fire
