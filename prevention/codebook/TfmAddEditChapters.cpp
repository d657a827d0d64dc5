/*
 * Runs the dialog in which the chapters of one code set are listed, retitled, added and deleted.
 * The view panel edits the current row of tqChapter through bound boxes; the add panel has plain
 * boxes, whose text goes into a row of tqAddChapter when its OK is pressed. Both queries belong to
 * the editor's module and outlive the dialog, so leaving it cancels an edit still open in them.
 * The opener asks for the added chapter's code once the dialog has closed.
 */
#include "prevention/codebook/TfmAddEditChapters.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/codebook/CodeBookButtons.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "ui_TfmAddEditChapters.h"

namespace fire {

namespace {

constexpr int chapterEditorHelp = 113;

} // namespace

TfmAddEditChapters::TfmAddEditChapters(TdmInspectionViolationCodes_Editor& book,
                                       const QString& codeSet, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmAddEditChapters>()), book_(book),
      codeSet_(codeSet), dsChapter_(&book.tqChapter)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", chapterEditorHelp);
    ui->dbgChapters->setReadOnly(true);
    ui->dbgChapters->setWordWrap(true);
    // The code cannot be typed over because the chapter's violation codes hold it in CLASS and
    // would no longer be found under a changed one.
    Binder::bind(ui->dbeCode, &dsChapter_, QStringLiteral("CODE"))->setReadOnly(true);
    Binder::bind(ui->dbmDescription, &dsChapter_, QStringLiteral("DESCRIPT"), Qt::PlainText);
    CodeBookButtons::onClick(this, ui->sbAddChapter, &TfmAddEditChapters::sbAddChapterClick);
    CodeBookButtons::onClick(this, ui->sbDeleteChapter, &TfmAddEditChapters::sbDeleteChapterClick);
    CodeBookButtons::onClick(this, ui->bbOk, &TfmAddEditChapters::bbOkClick);
    CodeBookButtons::onClick(this, ui->bbOkView, &TfmAddEditChapters::bbOkViewClick);
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmAddEditChapters::reject);
    connect(ui->bbCancelView, &QPushButton::clicked, this, &TfmAddEditChapters::reject);
    // Run as the clicks are, so a database error while the chapters are read is shown to the user.
    RunUserAction([this]() { FormShow(); });
}

// The dialog can be destroyed without passing through reject, so the edits are cancelled here as
// well; otherwise the next user of the module would find a row still in edit.
TfmAddEditChapters::~TfmAddEditChapters()
{
    QuietChildren(this);
    for (Query* chapters : {&book_.tqChapter, &book_.tqAddChapter})
        if (chapters->isEditing())
            chapters->cancel();
}

void TfmAddEditChapters::FormShow()
{
    Query& chapters = book_.tqChapter;
    chapters.close();
    chapters.paramByName(QStringLiteral("CODESOURCEID")).setAsString(codeSet_);
    chapters.open();
    ui->dbgChapters->setDataSource(&dsChapter_, {QStringLiteral("CODE"), QStringLiteral("DESCRIPT"),
                                                 QStringLiteral("CODESOURCEID")});
    // Widths follow the font: about 9, 42 and 14 average characters, with 12 pixels more for the
    // two code columns. At 7 pixels a character the first is 9 * 7 + 12 = 75 pixels wide.
    ui->dbgChapters->setColumnWidth(0, 9 * fontMetrics().averageCharWidth() + 12);
    ui->dbgChapters->setColumnWidth(1, 42 * fontMetrics().averageCharWidth());
    ui->dbgChapters->setColumnWidth(2, 14 * fontMetrics().averageCharWidth() + 12);
    // Comes after the widths, since with word wrap a row's height depends on how wide its columns
    // are.
    ui->dbgChapters->resizeRowsToContents();
    showPanel(false);
    ui->dbgChapters->setFocus();
}

void TfmAddEditChapters::showPanel(bool adding)
{
    ui->pnlAdd->setVisible(adding);
    ui->pnlView->setVisible(!adding);
}

void TfmAddEditChapters::sbAddChapterClick()
{
    // A title edited but not confirmed with OK is dropped here, not saved.
    if (book_.tqChapter.isEditing())
        book_.tqChapter.cancel();
    ui->edAddCode->clear();
    ui->meAddDescription->clear();
    Query& added = book_.tqAddChapter;
    added.close();
    added.open();
    added.append();
    showPanel(true);
    ui->edAddCode->setFocus();
}

void TfmAddEditChapters::bbOkClick()
{
    Query& added = book_.tqAddChapter;
    // Trimmed before the test, so blanks alone count as no code and " 0 " is refused like "0".
    const QString code = ui->edAddCode->text().trimmed();
    // "0" marks a heading: codes filed under it would read as chapters.
    if (code.isEmpty() || code == QLatin1String("0")) {
        Messages::information(
            QStringLiteral("Type a code for the chapter or category; 0 cannot be used."));
        ui->edAddCode->setFocus();
        return;
    }
    // The row was appended when the panel opened; these steps provide one again should the query
    // no longer be open or in edit on a second try.
    if (!added.isOpen())
        added.open();
    if (!added.isEditing())
        added.append();
    // The panel asks for the code and title alone. The rest is filled in here, and CLASS '0' is
    // what makes the row a chapter.
    setChanged(added, "CATEGORY", QStringLiteral("VIOLATION"));
    setChanged(added, "CODE", code);
    setChanged(added, "CLASS", QStringLiteral("0"));
    setChanged(added, "CODESOURCEID", codeSet_);
    setChanged(added, "DESCRIPT", ui->meAddDescription->toPlainText());
    added.post();
    // Set after the post: when the post throws, AddedChapter stays empty and the dialog stays open
    // for another try.
    added_ = code;
    accept();
}

void TfmAddEditChapters::bbOkViewClick()
{
    Query& chapters = book_.tqChapter;
    // Comes before the test of the edit state, so that text still held by a bound box reaches the
    // row before it is posted.
    chapters.updateRecord();
    if (chapters.isEditing())
        chapters.post();
    accept();
}

void TfmAddEditChapters::sbDeleteChapterClick()
{
    Query& chapters = book_.tqChapter;
    if (!onRow(chapters))
        return;
    // The title edit is given up before the question is asked, so it is lost even when the user
    // answers No.
    if (chapters.isEditing())
        chapters.cancel();
    const QString chapter = trimmedText(chapters, "CODE");
    // Counted before the question too, so the user is not asked to confirm a delete that would be
    // refused.
    if (refusedWhileHolding(chapter))
        return;
    if (Messages::confirm(QStringLiteral("Delete selected chapter/category?")) != QMessageBox::Yes)
        return;
    // Counted again with the chapter's row locked, in the delete's transaction: a code saved
    // into the chapter meanwhile locks that row too, so it is counted or it waits and is
    // refused.
    Transaction transaction(chapters.database());
    book_.LockChapter(codeSet_, chapter);
    if (refusedWhileHolding(chapter))
        return;
    chapters.remove();
    transaction.commit();
}

// Each call counts anew, which is what makes the second call under the lock worthwhile. One code
// under chapter 9 reads "Chapter/category 9 still holds 1 violation code", three read "3 violation
// codes".
bool TfmAddEditChapters::refusedWhileHolding(const QString& chapter)
{
    const int codes = book_.CodesOfChapter(codeSet_, chapter);
    if (codes == 0)
        return false;
    Messages::information(
        QStringLiteral("Chapter/category %1 still holds %2 and cannot be deleted. Delete "
                       "its codes first.")
            .arg(chapter, codes == 1 ? QStringLiteral("1 violation code")
                                     : QStringLiteral("%1 violation codes").arg(codes)));
    return true;
}

// Both Cancel buttons and Escape end here, so Cancel in the add panel closes the whole dialog
// instead of going back to the list.
void TfmAddEditChapters::reject()
{
    for (Query* chapters : {&book_.tqChapter, &book_.tqAddChapter})
        if (chapters->isEditing())
            chapters->cancel();
    QDialog::reject();
}

} // namespace fire
