/*
 * Runs the dialog that lists the code book's sets, adds and deletes them and changes their
 * descriptions. The two boxes are not bound to the query: showCurrent copies the current row into
 * them when the cursor moves, and Save writes them back, into a new row or the current one as
 * adding_ tells. saving_ holds the boxes still while Save itself moves the cursor. The opener asks
 * for the last added set after closing and switches to it.
 */
#include "prevention/codebook/TfmInspectionCodeSet.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "prevention/codebook/CodeBookButtons.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "ui_TfmInspectionCodeSet.h"

namespace fire {

namespace {

constexpr int codeSetHelp = 610;

} // namespace

TfmInspectionCodeSet::TfmInspectionCodeSet(TdmInspectionViolationCodes_Editor& book,
                                           QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmInspectionCodeSet>()), book_(book),
      dsCodeSets_(&book.tqInspCodeSet)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", codeSetHelp);
    UpperCaseInput::keep(ui->edCode);
    Query& sets = book_.tqInspCodeSet;
    openIfClosed(sets);
    ui->dbgCodeSets->setReadOnly(true);
    ui->dbgCodeSets->setDataSource(&dsCodeSets_,
                                   {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    ui->dbgCodeSets->setColumnWidth(1, 50 * fontMetrics().averageCharWidth());
    // The dialog is the connection's context, so the connection ends with it although the query
    // lives on in the module.
    connect(&sets, &DataSet::scrolled, this, [this]() { showCurrent(); });
    CodeBookButtons::onClick(this, ui->bbNew, &TfmInspectionCodeSet::bbNewClick);
    CodeBookButtons::onClick(this, ui->bbSave, &TfmInspectionCodeSet::bbSaveClick);
    CodeBookButtons::onClick(this, ui->bbDelete, &TfmInspectionCodeSet::bbDeleteClick);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::accept);
    // The query was opened before the connection was made, so its first row has to be shown by a
    // direct call.
    showCurrent();
}

TfmInspectionCodeSet::~TfmInspectionCodeSet() = default;

void TfmInspectionCodeSet::showCurrent()
{
    if (saving_)
        return;
    // Moving the cursor ends add mode, and what was typed for a new set is lost.
    adding_ = false;
    const Query& sets = book_.tqInspCodeSet;
    ui->edCode->setReadOnly(true);
    ui->edCode->setText(trimmedText(sets, "CODE"));
    ui->edDescription->setText(trimmedText(sets, "DESCRIPTION"));
}

void TfmInspectionCodeSet::bbNewClick()
{
    // No row is appended yet: until Save, add mode lives in this flag and the boxes alone, so
    // closing the dialog leaves nothing to cancel.
    adding_ = true;
    ui->edCode->setReadOnly(false);
    ui->edCode->clear();
    ui->edDescription->clear();
    ui->edCode->setFocus();
}

void TfmInspectionCodeSet::bbSaveClick()
{
    Query& sets = book_.tqInspCodeSet;
    const bool adding = adding_;
    const QString code = ui->edCode->text().trimmed();
    const QString description = ui->edDescription->text().trimmed();
    // Counted after trimming: "A" is refused, "AB123" with its 5 characters passes. A stored set
    // is not tested, as its code is not written.
    if (adding && (code.size() < 2 || code.size() > 5)) {
        Messages::information(QStringLiteral("A code set's code has 2 to 5 characters."));
        ui->edCode->setFocus();
        return;
    }
    if (!adding && !onRow(sets))
        return;
    // The boxes follow the list's cursor, but not while it moves for this save.
    saving_ = true;
    // saving_ has to be reset on both ways out; left on, it would stop showCurrent from following
    // the list.
    try {
        if (adding) {
            sets.append();
            setChanged(sets, "CODE", code);
        } else {
            sets.edit();
        }
        setChanged(sets, "DESCRIPTION", description);
        sets.post();
    } catch (...) {
        // The list keeps the stored rows; the boxes keep what was typed for another try.
        if (sets.isEditing())
            sets.cancel();
        // Reset after the cancel, since a cursor move during it would overwrite the boxes and end
        // add mode.
        saving_ = false;
        // Passed on for the click's handler to show; adding_ is unchanged, so the next Save tries
        // the same kind of write.
        throw;
    }
    saving_ = false;
    if (adding) {
        added_ = code;
        // Read again so the new set stands in its place in the order by CODE, then found there,
        // since rereading need not leave the cursor on it.
        sets.refresh();
        sets.locate(QStringLiteral("CODE"), code);
    }
    showCurrent();
}

void TfmInspectionCodeSet::bbDeleteClick()
{
    Query& sets = book_.tqInspCodeSet;
    // In add mode the list still has a current row while the boxes show a new set, so Delete would
    // remove a set the user is not looking at.
    if (adding_ || !onRow(sets))
        return;
    const QString code = trimmedText(sets, "CODE");
    if (refusedWhileHolding(code))
        return;
    if (Messages::confirm(QStringLiteral("Delete code set %1?").arg(code)) != QMessageBox::Yes)
        return;
    // Counted again with the set's row locked, in the delete's transaction: a code saved into
    // the set meanwhile locks that row too, so it is counted or it waits and is refused.
    Transaction transaction(sets.database());
    book_.LockCodeSet(code);
    if (refusedWhileHolding(code))
        return;
    sets.remove();
    transaction.commit();
    // A set added and deleted in one visit must not be reported, or the opener would switch to a
    // set that is gone.
    if (added_ == code)
        added_.clear();
    showCurrent();
}

// Chapters are rows too, so a set with one chapter and no codes is kept, with "1 row" in the
// message; twelve rows read "12 rows".
bool TfmInspectionCodeSet::refusedWhileHolding(const QString& code)
{
    const int rows = book_.RowsOfCodeSet(code);
    if (rows == 0)
        return false;
    Messages::information(
        QStringLiteral("Code set %1 still holds %2 of the code book and cannot be deleted.")
            .arg(code, rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows)));
    return true;
}

} // namespace fire
