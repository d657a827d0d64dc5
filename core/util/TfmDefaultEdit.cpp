/*
 * Sets up a plain OK, Cancel and Help dialog and routes its buttons to virtual handlers, so a
 * derived window changes their behaviour by overriding them. The base handlers for OK and Cancel
 * just accept or reject the dialog.
 */
#include "core/util/TfmDefaultEdit.h"

#include "platform/ui/StatusHints.h"
#include "ui_TfmDefaultEdit.h"

namespace fire {

TfmDefaultEdit::TfmDefaultEdit(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmDefaultEdit>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { bbHelpClick(); });
    // This goes to reject directly, so an override of bbCancelClick does not run for the menu
    // entry.
    connect(ui->aiExit, &QAction::triggered, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TfmDefaultEdit::~TfmDefaultEdit() = default;

QWidget* TfmDefaultEdit::clientArea() const
{
    return ui->pnClient;
}

QPushButton* TfmDefaultEdit::okButton() const
{
    return ui->bbOK;
}

QPushButton* TfmDefaultEdit::helpButton() const
{
    return ui->bbHelp;
}

QStatusBar* TfmDefaultEdit::statusBar() const
{
    return ui->StatusBar;
}

void TfmDefaultEdit::bbOKClick()
{
    accept();
}

void TfmDefaultEdit::bbCancelClick()
{
    reject();
}

} // namespace fire
