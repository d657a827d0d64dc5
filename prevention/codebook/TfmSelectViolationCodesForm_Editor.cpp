/*
 * Runs the code book editor: the user takes a code set, a chapter of it and a violation code,
 * whose text is then edited in place, or adds a new code to the chapter. codeSet_ and chapter_
 * hold the choice; a new choice clears what lay below it and reopens the queries with new
 * parameters. addMode_ switches between viewing, which works on tqDetail, and adding, which works
 * on tqAddDetail. Text not yet applied is dropped when the choice changes. The chapter and code
 * set dialogs write through the same module, so the lists are read again after them.
 */
#include "prevention/codebook/TfmSelectViolationCodesForm_Editor.h"

#include "core/app/TUserPref.h"
#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/codebook/CodeBookButtons.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/codebook/TfmAddEditChapters.h"
#include "prevention/codebook/TfmInspectionCodeSet.h"
#include "prevention/inspections/CodeSetBox.h"
#include "ui_TfmSelectViolationCodesForm_Editor.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr int violationCodeEditorHelp = 113;

// The editor's module: the one set, or one made for this window and kept in made.
TdmInspectionViolationCodes_Editor&
editorModule(std::unique_ptr<TdmInspectionViolationCodes_Editor>& made)
{
    // A module already set is shared and stays with its owner. One made here belongs to the window
    // through made and goes when the window does, its destructor clearing the global pointer.
    if (!dmInspectionViolationCodes_Editor) {
        made = std::make_unique<TdmInspectionViolationCodes_Editor>();
        dmInspectionViolationCodes_Editor = made.get();
    }
    return *dmInspectionViolationCodes_Editor;
}

// DESCRIPT can hold RTF, whose control words would otherwise show in a chapter's title box.
QString plainDescription(const DataSet& rows)
{
    return RtfText::plainText(text(rows, "DESCRIPT")).trimmed();
}

void showMode(QLabel* status, const QString& text, Qt::GlobalColor colour)
{
    status->setText(text);
    // Changed on a copy of the label's own palette, so its other colours stay as they are.
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, colour);
    status->setPalette(palette);
}

} // namespace

// The initializer of book_ fills made_, so made_ must be constructed before book_, and book_
// before dsDetail_, which takes the address of one of its queries.
TfmSelectViolationCodesForm_Editor::TfmSelectViolationCodesForm_Editor(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectViolationCodesForm_Editor>()),
      book_(editorModule(made_)), dsDetail_(&book_.tqDetail)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", violationCodeEditorHelp);
    // The handlers run their dialogs through these three members alone. A replacement for
    // runLookup must return true just for an accepted choice, since the caller then takes the row
    // the cursor is on.
    runLookup = [](TfmLookupDialog& lookup) { return lookup.exec() == QDialog::Accepted; };
    runChapters = [](TfmAddEditChapters& chapters) { chapters.exec(); };
    runCodeSets = [](TfmInspectionCodeSet& sets) { sets.exec(); };
    Binder::bind(ui->dbreDetails, &dsDetail_, QStringLiteral("DESCRIPT"), Qt::PlainText);

    CodeBookButtons::onClick(this, ui->sbtChapter,
                             &TfmSelectViolationCodesForm_Editor::ChooseChapter);
    CodeBookButtons::onClick(this, ui->sbtAddChapter,
                             &TfmSelectViolationCodesForm_Editor::ChooseAddChapter);
    CodeBookButtons::onClick(this, ui->sbtViolationCode,
                             &TfmSelectViolationCodesForm_Editor::ChooseCode);
    CodeBookButtons::onClick(this, ui->bbtAddCode,
                             &TfmSelectViolationCodesForm_Editor::bbtAddCodeClick);
    CodeBookButtons::onClick(this, ui->bbSave, &TfmSelectViolationCodesForm_Editor::bbSaveClick);
    CodeBookButtons::onClick(this, ui->bbAddCancel,
                             &TfmSelectViolationCodesForm_Editor::bbAddCancelClick);
    CodeBookButtons::onClick(this, ui->bbOK, &TfmSelectViolationCodesForm_Editor::bbOKClick);
    CodeBookButtons::onClick(this, ui->bbApply, &TfmSelectViolationCodesForm_Editor::bbApplyClick);
    CodeBookButtons::onClick(this, ui->bbCancel,
                             &TfmSelectViolationCodesForm_Editor::bbCancelClick);
    CodeBookButtons::onClick(this, ui->sbEditChapter,
                             &TfmSelectViolationCodesForm_Editor::sbEditChapterClick);
    // Both panels share this handler; it finds the title box to update from addMode_.
    CodeBookButtons::onClick(this, ui->sbAddEditChapter,
                             &TfmSelectViolationCodesForm_Editor::sbEditChapterClick);
    CodeBookButtons::onClick(this, ui->sbDeleteCode,
                             &TfmSelectViolationCodesForm_Editor::sbDeleteCodeClick);
    CodeBookButtons::onClick(this, ui->sbEditCodeSets,
                             &TfmSelectViolationCodesForm_Editor::sbEditCodeSetsClick);
    // QComboBox sends activated for the user's choice and not for setCurrentIndex, so showCodeSet
    // does not lead back here; filling_ guards the time when the box is filled as well.
    connect(ui->dblcInspCodeSet, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0)
            RunUserAction(
                [&]() { dbebInspCodeSetChange(ui->dblcInspCodeSet->itemData(index).toString()); });
    });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        // The button sends the window an F1 key press, so help opens the same way from both.
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
    RunUserAction([this]() { FormShow(); });
}

TfmSelectViolationCodesForm_Editor::~TfmSelectViolationCodesForm_Editor()
{
    QuietChildren(this);
    // A module made by another owner outlives this window, so the detail is left out of edit and
    // closed for its next user.
    dropDetailEdit();
    book_.tqDetail.close();
    // The text box lets go of the detail before a module made here goes.
    delete FieldLink::of(ui->dbreDetails);
}

void TfmSelectViolationCodesForm_Editor::FormShow()
{
    fillCodeSets();
    // Gives panels, title and status their first state. No set is taken yet, so the buttons that
    // need one are disabled.
    viewMode(QString());
    // The department's preferred code set is where most of its work is.
    const QString preferred = TUserPref().InspectionCodeSet().trimmed();
    // A preference naming no stored set leaves the window without a set until the user chooses
    // one.
    if (book_.tqInspCodeSet.locate(QStringLiteral("CODE"), preferred))
        dbebInspCodeSetChange(preferred);
    else
        showCodeSet();
}

void TfmSelectViolationCodesForm_Editor::fillCodeSets()
{
    Query& sets = book_.tqInspCodeSet;
    // Closed first so that opening reads the sets anew, including those added or deleted in the
    // code set dialog.
    sets.close();
    sets.open();
    filling_ = true;
    CodeSetBox::fill(ui->dblcInspCodeSet, sets);
    filling_ = false;
}

void TfmSelectViolationCodesForm_Editor::showCodeSet()
{
    filling_ = true;
    ui->dbebInspCodeSet->setText(codeSet_);
    // findData gives -1 for a set that is not in the list, which leaves the box without a
    // selection.
    ui->dblcInspCodeSet->setCurrentIndex(ui->dblcInspCodeSet->findData(codeSet_));
    filling_ = false;
    enableButtons();
}

void TfmSelectViolationCodesForm_Editor::enableButtons()
{
    const bool taken = !codeSet_.isEmpty();
    for (QWidget* needsSet : std::initializer_list<QWidget*>{
             ui->bbtAddCode, ui->sbtChapter, ui->sbEditChapter, ui->sbtViolationCode,
             ui->sbDeleteCode, ui->sbtAddChapter, ui->sbAddEditChapter})
        needsSet->setEnabled(taken);
    // Set again after the loop, because adding needs a set and must also be barred while a code is
    // being added.
    ui->bbtAddCode->setEnabled(taken && !addMode_);
    // The set is fixed in add mode: the new row takes codeSet_ when saved, and chapter_ belongs to
    // that set.
    ui->dblcInspCodeSet->setEnabled(!addMode_);
    ui->sbEditCodeSets->setEnabled(!addMode_);
}

void TfmSelectViolationCodesForm_Editor::dbebInspCodeSetChange(const QString& codeSet)
{
    const QString code = codeSet.trimmed();
    // Set codes have at least 2 characters, so "A" or an empty text names none, and the boxes go
    // back to the set in use.
    if (code.size() < 2) {
        showCodeSet();
        return;
    }
    dropDetailEdit();
    codeSet_ = code;
    chapter_.clear();
    showCodeSet();
    ui->dblcbChapter->clear();
    ui->dblcbViolations->clear();
    book_.SetCodeSource(code);
    // SetCodeSource leaves this parameter alone; without this line the old set's chapter would go
    // on filtering the new set's codes.
    book_.tqViolationCodes.paramByName(QStringLiteral("CODE")).setAsString(chapter_);
    book_.tqCodeHdg.open();
    book_.tqViolationCodes.open();
}

bool TfmSelectViolationCodesForm_Editor::pickChapter()
{
    Query& chapters = book_.tqCodeHdg;
    openIfClosed(chapters);
    TfmLookupDialog lookup(QStringLiteral("Chapter Lookup"), chapters,
                           {{QStringLiteral("DESCRIPT"), 50}, {QStringLiteral("CODE"), 15}}, false,
                           violationCodeEditorHelp, this);
    // The lookup works on tqCodeHdg itself, so after it the current row is the choice; onRow
    // covers accepting while there is no row to take.
    return runLookup(lookup) && onRow(chapters);
}

void TfmSelectViolationCodesForm_Editor::takeChapter(const QString& code, const QString& title)
{
    dropDetailEdit();
    // One value serves both modes, so a chapter chosen while adding is also the one in use after
    // Save or Cancel. Just the box that shows its title differs.
    chapter_ = code;
    (addMode_ ? ui->dblcbAddChapter : ui->dblcbChapter)->setText(title);
    ui->dblcbViolations->clear();
    // The detail belongs to the former chapter; left open, Apply and Delete would still act on a
    // code no longer shown.
    book_.tqDetail.close();
    Query& codes = book_.tqViolationCodes;
    codes.close();
    codes.paramByName(QStringLiteral("CODE")).setAsString(code);
    codes.open();
}

void TfmSelectViolationCodesForm_Editor::ChooseChapter()
{
    if (pickChapter())
        takeChapter(trimmedText(book_.tqCodeHdg, "CODE"), plainDescription(book_.tqCodeHdg));
}

void TfmSelectViolationCodesForm_Editor::ChooseAddChapter()
{
    // takeChapter puts the title into the add panel's box because addMode_ is set, so no separate
    // steps are needed.
    ChooseChapter();
}

void TfmSelectViolationCodesForm_Editor::ChooseCode()
{
    // The query still carries the set and chapter last taken, so the lookup offers the codes of
    // that chapter.
    Query& codes = book_.tqViolationCodes;
    openIfClosed(codes);
    TfmLookupDialog lookup(QStringLiteral("Violation Code Lookup"), codes,
                           {{QStringLiteral("CODE"), 15}, {QStringLiteral("DESCRIPT"), 100}}, false,
                           violationCodeEditorHelp, this);
    if (runLookup(lookup) && onRow(codes))
        showCode(trimmedText(codes, "CODE"));
}

// The detail query on a code of the chapter, its text in "Details".
void TfmSelectViolationCodesForm_Editor::showCode(const QString& code)
{
    dropDetailEdit();
    Query& detail = book_.tqDetail;
    detail.close();
    detail.paramByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("VIOLATION"));
    detail.paramByName(QStringLiteral("CLASS")).setAsString(chapter_);
    detail.paramByName(QStringLiteral("CODE")).setAsString(code);
    detail.paramByName(QStringLiteral("CODESOURCEID")).setAsString(codeSet_);
    detail.open();
    // A code deleted elsewhere since the list was read gives no row, and the box is then emptied
    // instead of naming a code that has no text.
    ui->dblcbViolations->setText(onRow(detail) ? code : QString());
}

// Called before the choice changes, so typed text is lost unless Apply or OK came first. It does
// nothing when no edit is open and so may be called in either mode.
void TfmSelectViolationCodesForm_Editor::dropDetailEdit()
{
    if (book_.tqDetail.isEditing())
        book_.tqDetail.cancel();
}

void TfmSelectViolationCodesForm_Editor::bbtAddCodeClick()
{
    if (codeSet_.isEmpty() || addMode_)
        return;
    dropDetailEdit();
    book_.tqDetail.close();
    Query& added = book_.tqAddDetail;
    added.close();
    added.open();
    // The row is started here but filled from the unbound boxes on Save, so nothing is written
    // until then.
    added.append();
    addMode_ = true;
    for (QWidget* view :
         std::initializer_list<QWidget*>{ui->bbOK, ui->bbCancel, ui->bbApply, ui->pnlView})
        view->hide();
    for (QWidget* add : std::initializer_list<QWidget*>{ui->bbSave, ui->bbAddCancel, ui->pnlAdd})
        add->show();
    setWindowTitle(QStringLiteral("Add Violation Code"));
    // The chapter in use is offered for the new code: chapter_ is unchanged, so its title is
    // copied to match.
    ui->dblcbAddChapter->setText(ui->dblcbChapter->text());
    ui->edAddCode->clear();
    ui->meAddDetails->clear();
    showMode(ui->stbStatus, QStringLiteral("Insert Mode..."), Qt::red);
    enableButtons();
    ui->edAddCode->setFocus();
}

void TfmSelectViolationCodesForm_Editor::bbSaveClick()
{
    if (!addMode_)
        return;
    const QString code = ui->edAddCode->text().trimmed();
    if (chapter_.isEmpty()) {
        // A code outside every chapter would be out of every lookup's reach.
        Messages::information(QStringLiteral("Choose the chapter or category of the new code."));
        return;
    }
    if (code.isEmpty()) {
        Messages::information(QStringLiteral("Type the new violation code."));
        ui->edAddCode->setFocus();
        return;
    }
    Query& added = book_.tqAddDetail;
    // A failed save may leave the row in edit, and it is then used again; a new one is appended
    // just when there is none.
    if (!added.isEditing())
        added.append();
    setChanged(added, "CATEGORY", QStringLiteral("VIOLATION"));
    setChanged(added, "CODE", code);
    setChanged(added, "CLASS", chapter_);
    setChanged(added, "CODESOURCEID", codeSet_);
    setChanged(added, "DESCRIPT", ui->meAddDetails->toPlainText());
    // A duplicate raises here: the message is shown and the window stays in add mode.
    added.post();
    const QString chapterText = ui->dblcbAddChapter->text();
    // Comes before showCode, because viewMode closes the detail and clears the code box that
    // showCode then fills.
    viewMode(chapterText);
    Query& codes = book_.tqViolationCodes;
    // The code was posted through tqAddDetail, so the chapter's list has to be read again before
    // the cursor can be put on it.
    codes.close();
    codes.open();
    codes.locate(QStringLiteral("CODE"), code);
    showCode(code);
}

void TfmSelectViolationCodesForm_Editor::bbAddCancelClick()
{
    if (!addMode_)
        return;
    if (book_.tqAddDetail.isEditing())
        book_.tqAddDetail.cancel();
    // A chapter chosen while adding stays in chapter_, so its title goes along to the view panel;
    // otherwise that panel would name a chapter other than the one in use.
    viewMode(ui->dblcbAddChapter->text());
}

// chapter_ is not touched, so the caller must pass the title that belongs to it. The detail is
// closed, and there is nothing to edit until a code is chosen.
void TfmSelectViolationCodesForm_Editor::viewMode(const QString& chapterText)
{
    addMode_ = false;
    ui->pnlAdd->hide();
    setWindowTitle(QStringLiteral("View/Edit Violation Codes"));
    for (QWidget* view :
         std::initializer_list<QWidget*>{ui->bbOK, ui->bbCancel, ui->bbApply, ui->pnlView})
        view->show();
    ui->bbSave->hide();
    ui->bbAddCancel->hide();
    dropDetailEdit();
    book_.tqDetail.close();
    ui->dblcbChapter->setText(chapterText);
    ui->dblcbViolations->clear();
    showMode(ui->stbStatus, QStringLiteral("View/Edit Mode..."), Qt::black);
    enableButtons();
}

void TfmSelectViolationCodesForm_Editor::bbOKClick()
{
    // When the post throws, accept is not reached and the window stays open.
    bbApplyClick();
    accept();
}

void TfmSelectViolationCodesForm_Editor::bbApplyClick()
{
    Query& detail = book_.tqDetail;
    if (!detail.isOpen())
        return;
    // Takes over text still held by the bound box before the edit state is tested, so the last
    // typing is part of the post.
    detail.updateRecord();
    if (detail.isEditing())
        detail.post();
}

void TfmSelectViolationCodesForm_Editor::bbCancelClick()
{
    reject();
}

// Cancel, Escape in view mode and the title bar's close button lead here. The last can be used in
// add mode too, so the unsaved new row is cancelled along with the detail.
void TfmSelectViolationCodesForm_Editor::reject()
{
    if (book_.tqAddDetail.isEditing())
        book_.tqAddDetail.cancel();
    dropDetailEdit();
    book_.tqDetail.close();
    QDialog::reject();
}

void TfmSelectViolationCodesForm_Editor::keyPressEvent(QKeyEvent* event)
{
    // Escape presses the add mode's Cancel; in view mode it is "&Cancel".
    if (addMode_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A key press does not pass through CodeBookButtons, so the failure handling of the clicks
        // is added here.
        RunUserAction([this]() { bbAddCancelClick(); });
        // The event stops here, since QDialog would answer Escape by closing the whole window.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmSelectViolationCodesForm_Editor::sbDeleteCodeClick()
{
    Query& detail = book_.tqDetail;
    if (!onRow(detail))
        return;
    if (Messages::confirm(QStringLiteral("Delete selected violation code?")) != QMessageBox::Yes)
        return;
    // Dropped after the confirmation, so answering No keeps the text being edited.
    dropDetailEdit();
    detail.remove();
    detail.close();
    ui->dblcbViolations->clear();
    Query& codes = book_.tqViolationCodes;
    // The row was removed through tqDetail, so the list is read again to lose it as well.
    codes.close();
    codes.open();
}

void TfmSelectViolationCodesForm_Editor::sbEditChapterClick()
{
    if (codeSet_.isEmpty())
        return;
    // The detail is taken out of edit but not closed, so the code shown stays when its chapter is
    // still there afterwards.
    dropDetailEdit();
    {
        TfmAddEditChapters chapters(book_, codeSet_, this);
        runChapters(chapters);
        const QString added = chapters.AddedChapter();
        Query& headings = book_.tqCodeHdg;
        // The dialog wrote through tqChapter and tqAddChapter, so titles, new chapters and
        // deletions reach this query by reading it again.
        headings.close();
        headings.open();
        // A chapter just added is the one its first code goes into.
        const QString chosen = added.isEmpty() ? chapter_ : added;
        // With chapter 3 in use and 7 added, 7 is taken. With none added, 3 gets its title anew
        // and keeps the code shown; if 3 was deleted, locate fails and the choice of chapter and
        // code is cleared.
        if (!chosen.isEmpty() && headings.locate(QStringLiteral("CODE"), chosen)) {
            const QString title = plainDescription(headings);
            if (chosen == chapter_)
                (addMode_ ? ui->dblcbAddChapter : ui->dblcbChapter)->setText(title);
            else
                takeChapter(chosen, title);
        } else if (!chapter_.isEmpty()) {
            takeChapter(QString(), QString());
        }
    }
}

void TfmSelectViolationCodesForm_Editor::sbEditCodeSetsClick()
{
    if (addMode_)
        return;
    dropDetailEdit();
    TfmInspectionCodeSet sets(book_, this);
    runCodeSets(sets);
    const QString added = sets.AddedCodeSet();
    // Needed without an added set too, since descriptions may have changed and sets may have been
    // deleted.
    fillCodeSets();
    if (!added.isEmpty()) {
        // A new set is taken at once, even when another was in use, so its first chapter can be
        // added next.
        dbebInspCodeSetChange(added);
    } else if (!codeSet_.isEmpty() &&
               !book_.tqInspCodeSet.locate(QStringLiteral("CODE"), codeSet_)) {
        // The set in use was deleted: nothing is shown until another is chosen.
        codeSet_.clear();
        chapter_.clear();
        // Closes the queries still reading the deleted set, so none of its rows stays within reach
        // of a lookup.
        book_.SetCodeSource(codeSet_);
        viewMode(QString());
        showCodeSet();
    } else {
        // Filling the box anew may have moved its selection, so it is put back on the set in use.
        showCodeSet();
    }
}

} // namespace fire
