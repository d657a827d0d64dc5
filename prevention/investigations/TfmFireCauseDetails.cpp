/*
 * Runs one note of the current investigation through a modal window. RunNote opens the note, shows
 * the window bound to it, then saves, cancels or deletes by the window's result and closes the
 * note. It needs dmInvestigation to be set, whereas the constructor merely leaves the memo unbound
 * without it.
 */
#include "prevention/investigations/TfmFireCauseDetails.h"

#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "ui_TfmFireCauseDetails.h"

#include <QEvent>

namespace fire {

namespace {

constexpr int fireCauseDetailsHelp = 632;

} // namespace

// Empty by default, in which case RunNote calls exec.
std::function<int(TfmFireCauseDetails&)> TfmFireCauseDetails::runWindow;

TfmFireCauseDetails::TfmFireCauseDetails(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmFireCauseDetails>())
{
    ui->setupUi(this);
    setProperty("helpContext", fireCauseDetailsHelp);
    if (dmInvestigation)
        Binder::bind(ui->dbmRemark, &dmInvestigation->dsNote, QStringLiteral("REMARK"));
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { done(DeleteResult); });
}

TfmFireCauseDetails::~TfmFireCauseDetails()
{
    QuietChildren(this);
}

void TfmFireCauseDetails::updateDelete()
{
    ui->bbDelete->setEnabled(!ui->dbmRemark->toPlainText().isEmpty());
}

void TfmFireCauseDetails::showEvent(QShowEvent* event)
{
    updateDelete();
    QDialog::showEvent(event);
}

void TfmFireCauseDetails::changeEvent(QEvent* event)
{
    // The event comes on losing activation too, hence the second test. Typing alone does not
    // refresh the button.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateDelete();
    QDialog::changeEvent(event);
}

void TfmFireCauseDetails::RunNote(QWidget* panel, const QString& type, const QString& caption,
                                  bool deleteOnOther)
{
    dmInvestigation->OpenNote(type);
    int result = QDialog::Rejected;
    {
        // The inner block destroys the window before the note is saved, cancelled or deleted.
        // Without a panel it has no parent and is not moved.
        TfmFireCauseDetails window(panel ? panel->window() : nullptr);
        window.setWindowTitle(caption);
        if (panel)
            window.move(panel->mapToGlobal(QPoint(0, 0)));
        result = runWindow ? runWindow(window) : window.exec();
        // What the memo holds reaches the row before the window goes.
        if (dmInvestigation->tqNote.isEditing())
            dmInvestigation->tqNote.updateRecord();
    }
    try {
        // With deleteOnOther false, a result of 3 matches no branch, so the note is just closed;
        // with true it is deleted.
        if (result == QDialog::Accepted)
            dmInvestigation->SaveNote();
        else if (result == QDialog::Rejected)
            dmInvestigation->CancelNote();
        else if (deleteOnOther || result == DeleteResult)
            dmInvestigation->DeleteNote();
    } catch (...) {
        // The note is closed on failure as well, and the caller still gets the exception.
        dmInvestigation->CloseNote();
        throw;
    }
    dmInvestigation->CloseNote();
}

} // namespace fire
