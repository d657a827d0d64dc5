// "View/Edit Violation Codes" as a user works it: a new code set with its first chapter and
// code, a code's text dropped by "&Cancel" and kept by "Apply", refused and duplicate new
// codes (the window stays in add mode), chapters that still hold codes (their deletion used
// to leave the codes where no lookup reaches them) and chapter codes fixed once stored, code
// sets added, renamed and deleted, a one-character set ignored, chapters such as "1A" (CLASS
// is text), and the command freeing the editor's module.
#include "core/app/CommandTable.h"
#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/codebook/TfmAddEditChapters.h"
#include "prevention/codebook/TfmInspectionCodeSet.h"
#include "prevention/codebook/TfmSelectViolationCodesForm_Editor.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"
#include "tests/support/WorkstationRace.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace fire;
using test::ModalDriver;

namespace violationcodeeditor {

// commandFreesItsModule grants the access right to this user number and runs the command under the
// same one, so both must stay equal. The other tests create the window directly and do without it.
constexpr int userId = 7;

// Finds a control by object name and type anywhere below the window. A control of that name but of
// another type counts as missing too. qFatal ends the whole test program, not just the running
// test, so callers use the result without checking for null.
template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The lookups answer as the user would: the row of that code is chosen.
void answerLookupsWith(TfmSelectViolationCodesForm_Editor& editor, const QString& code)
{
    // The function is kept in the editor and runs after this call has returned, so the code is
    // captured by value: the caller's string may be a temporary. The module is looked up when the
    // lookup runs, not here. The result of locate is the user's answer: true when the row exists
    // and has become current.
    editor.runLookup = [code](TfmLookupDialog& lookup) {
        TdmInspectionViolationCodes_Editor& book = *dmInspectionViolationCodes_Editor;
        // One function serves both lookups and tells them apart by window title. Any title but
        // "Chapter Lookup" is taken for the code lookup, so renaming that window would make a
        // chapter be searched among the codes.
        Query& rows = lookup.windowTitle() == QLatin1String("Chapter Lookup")
                          ? book.tqCodeHdg
                          : book.tqViolationCodes;
        return rows.locate(QStringLiteral("CODE"), code);
    };
}

// The answer is put in place before the lookup opens and stays there afterwards, so a later lookup
// would search for this chapter again unless it is given an answer of its own.
void chooseChapter(TfmSelectViolationCodesForm_Editor& editor, const QString& chapter)
{
    answerLookupsWith(editor, chapter);
    editor.ChooseChapter();
}

// The chapter comes first because the code lookup offers the codes of the chosen chapter. The
// answer is then replaced: for "1" and "1.1" the first lookup locates "1" among the chapters, the
// second "1.1" among that chapter's codes.
void chooseCode(TfmSelectViolationCodesForm_Editor& editor, const QString& chapter,
                const QString& code)
{
    chooseChapter(editor, chapter);
    answerLookupsWith(editor, code);
    editor.ChooseCode();
}

// WindowText is the palette role a QLabel draws its text with, so this is where the status line's
// red for adding and black for viewing can be read.
QColor colourOf(QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace violationcodeeditor

using namespace violationcodeeditor;

// QtTest calls each private slot as a test, once for each row of the "_data" slot of the same name
// if there is one. init and cleanup enclose every such call, so a row may delete or change codes
// without affecting the next. The editor is a local of each test and is gone, with its module,
// before cleanup looks.
class ViolationCodeEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstChapterAndCodeOfANewSet();
    void detailText_data();
    void detailText();
    void newCodeRefused_data();
    void newCodeRefused();
    void escapeLeavesAddMode();
    void deleteCode_data();
    void deleteCode();
    void deleteChapter_data();
    void deleteChapter();
    void deleteChapterCountsACodeSavedMeanwhile_data();
    void deleteChapterCountsACodeSavedMeanwhile();
    void chapterCodeFixedTitleEdited();
    void codeSets_data();
    void codeSets();
    void deleteCodeSetCountsARowSavedMeanwhile_data();
    void deleteCodeSetCountsARowSavedMeanwhile();
    void shortCodeSetIgnored();
    void anotherWorkstationsChangeIsKept_data();
    void anotherWorkstationsChangeIsKept();
    void commandFreesItsModule();

private:
    // The editor shown, on code set IFC.
    std::unique_ptr<TfmSelectViolationCodesForm_Editor> openEditor();
    // Gives one string per row with the columns joined by "|" and a null written as "null", so a
    // code without a fee reads "null|THEIRS". It reads through this workstation's connection.
    QStringList rows(const QString& sql) { return test::rowsAsText(tdb->db(), sql); }
    // Stores a VIOLATION row without a fee. Chapter "0" makes the row itself a chapter; any other
    // value names the chapter the code belongs to. The SQL takes chapter, code, set, while the
    // parameters start with the set. The texts are pasted between quotes, so they must not contain
    // an apostrophe.
    void addCode(const char* set, const char* chapter, const char* code, const char* text)
    {
        tdb->exec(QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, "
                                 "CODESOURCEID, DESCRIPT) VALUES ('VIOLATION', '%1', '%2', '%3', "
                                 "'%4')")
                      .arg(QLatin1String(chapter), QLatin1String(code), QLatin1String(set),
                           QLatin1String(text)));
    }

    // The fields are set up in this order by init and released in reverse by cleanup.
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    // Built on *answerer, so it has to be released before the answerer is.
    std::unique_ptr<ScopedAnswerer> scoped;
};

// Set IFC: chapter "1" with 1.1 and 1.2, chapter "1A" with 1A.1, chapter "2" empty. Set
// EMPTY holds nothing; set "N" (one character, from older data) holds chapter "5".
void ViolationCodeEditorTest::init()
{
    // Everything is made anew for each data row, and before any editor exists, since the tests
    // open their editors on this database and these settings.
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    // Each string is a ready pair of quoted SQL values, code and description, put whole into
    // VALUES.
    for (const char* set : {"'IFC', 'FIRE CODE'", "'EMPTY', 'NO CODES'", "'N', 'OLD'"})
        tdb->exec(QStringLiteral("INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES (%1)")
                      .arg(QLatin1String(set)));
    // The numbers the tests expect come from these rows. IFC has six: three chapters (CLASS "0")
    // and three codes. The refusal to delete the set names 6 rows, the chapter list must hold 3,
    // and chapters "1" and "1A" are refused with 2 codes and 1 code. A row added here changes
    // those expectations.
    addCode("IFC", "0", "1", "GENERAL");
    addCode("IFC", "1", "1.1", "EXITS BLOCKED");
    addCode("IFC", "1", "1.2", "EXTINGUISHER MISSING");
    addCode("IFC", "0", "1A", "ADMINISTRATION");
    addCode("IFC", "1A", "1A.1", "PERMIT NOT POSTED");
    addCode("IFC", "0", "2", "EMPTY CHAPTER");
    // A chapter in another set shows whether the lists are limited to the set in use: without that
    // limit IFC would list 4 chapters instead of 3.
    addCode("N", "0", "5", "OLD CHAPTER");
}

void ViolationCodeEditorTest::cleanup()
{
    // A handler still waiting means that a modal window a test expected did not open.
    QVERIFY(!ModalDriver::pending());
    // The editor's module is reached through a global pointer. It must be null once the test's
    // editor is gone, or the next test would start with a module left over from this one.
    QVERIFY(!dmInspectionViolationCodes_Editor);
    // The reverse of init: the scope refers to the answerer and goes before it, and the database
    // goes once nothing can ask a question any more.
    scoped.reset();
    answerer.reset();
    tdb.reset();
    settings.reset();
}

// Returns the window shown, with IFC in use and no chapter chosen; newCodeRefused relies on that
// for its row without a chapter. The set is entered by calling the handler of the code set box
// directly. The caller owns the window.
std::unique_ptr<TfmSelectViolationCodesForm_Editor> ViolationCodeEditorTest::openEditor()
{
    auto editor = std::make_unique<TfmSelectViolationCodesForm_Editor>();
    editor->show();
    editor->dbebInspCodeSetChange(QStringLiteral("IFC"));
    return editor;
}

void ViolationCodeEditorTest::firstChapterAndCodeOfANewSet()
{
    // Made here and not by openEditor, which would already have put IFC in use.
    auto editor = std::make_unique<TfmSelectViolationCodesForm_Editor>();
    editor->show();
    QVERIFY(editor->CodeSet().isEmpty());
    // Nothing can be added before a set is in use.
    QVERIFY(!child<QWidget>(editor.get(), "bbtAddCode")->isEnabled());

    // The function stands in for the user working the code set dialog, and runs inside
    // sbEditCodeSetsClick below.
    editor->runCodeSets = [](TfmInspectionCodeSet& sets) {
        sets.bbNewClick();
        // Sent as key strokes so that the box handles them as typing: "nfpa1" has to come back as
        // "NFPA1" from the window and from the table.
        QTest::keyClicks(child<QLineEdit>(&sets, "edCode"), QStringLiteral("nfpa1"));
        child<QLineEdit>(&sets, "edDescription")->setText(QStringLiteral("NFPA 1 FIRE CODE"));
        sets.bbSaveClick();
    };
    // The set saved in the dialog becomes the window's set without being picked from the list.
    editor->sbEditCodeSetsClick();
    QCOMPARE(editor->CodeSet(), QStringLiteral("NFPA1"));
    QCOMPARE(child<QComboBox>(editor.get(), "dblcInspCodeSet")->currentText(),
             QStringLiteral("NFPA 1 FIRE CODE"));

    editor->runChapters = [](TfmAddEditChapters& chapters) {
        chapters.sbAddChapterClick();
        child<QLineEdit>(&chapters, "edAddCode")->setText(QStringLiteral("10"));
        child<QPlainTextEdit>(&chapters, "meAddDescription")->setPlainText(QStringLiteral("EXITS"));
        chapters.bbOkClick();
    };
    editor->sbEditChapterClick();
    // The chapter just added is the one a new code goes into.
    QCOMPARE(editor->Chapter(), QStringLiteral("10"));
    QCOMPARE(child<QLineEdit>(editor.get(), "dblcbChapter")->text(), QStringLiteral("EXITS"));

    // Add mode takes over the chapter in use, which is why "EXITS" stands in the add page's
    // chapter box without a further lookup.
    editor->bbtAddCodeClick();
    QVERIFY(editor->AddMode());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Add Violation Code"));
    auto* status = child<QLabel>(editor.get(), "stbStatus");
    QCOMPARE(status->text(), QStringLiteral("Insert Mode..."));
    QCOMPARE(colourOf(status), QColor(Qt::red));
    QCOMPARE(child<QLineEdit>(editor.get(), "dblcbAddChapter")->text(), QStringLiteral("EXITS"));
    child<QLineEdit>(editor.get(), "edAddCode")->setText(QStringLiteral("10.1"));
    child<QPlainTextEdit>(editor.get(), "meAddDetails")
        ->setPlainText(QStringLiteral("EXIT LOCKED"));
    editor->bbSaveClick();

    // Saving leads back to view mode with the new code current, so its number and text must show
    // there without a lookup.
    QVERIFY(!editor->AddMode());
    QCOMPARE(editor->windowTitle(), QStringLiteral("View/Edit Violation Codes"));
    QCOMPARE(status->text(), QStringLiteral("View/Edit Mode..."));
    QCOMPARE(colourOf(status), QColor(Qt::black));
    QCOMPARE(child<QLineEdit>(editor.get(), "dblcbViolations")->text(), QStringLiteral("10.1"));
    QCOMPARE(child<QTextEdit>(editor.get(), "dbreDetails")->toPlainText(),
             QStringLiteral("EXIT LOCKED"));
    QCOMPARE(rows(QStringLiteral("SELECT CODE, DESCRIPTION FROM INSPECTIONCODESET WHERE CODE = "
                                 "'NFPA1'")),
             QStringList{QStringLiteral("NFPA1|NFPA 1 FIRE CODE")});
    // Both levels share one table: the chapter is stored with CLASS "0" and CODE "10", its code
    // with CLASS "10" and CODE "10.1". Ordered by CODE the chapter comes first.
    QCOMPARE(rows(QStringLiteral("SELECT CATEGORY, CLASS, CODE, CODESOURCEID, DESCRIPT FROM "
                                 "INSPECTIONCODES WHERE CODESOURCEID = 'NFPA1' ORDER BY CODE")),
             (QStringList{QStringLiteral("VIOLATION|0|10|NFPA1|EXITS"),
                          QStringLiteral("VIOLATION|10|10.1|NFPA1|EXIT LOCKED")}));
    QVERIFY(answerer->shown().isEmpty());
}

// "stored" tells which text the table must hold after the button: the new one, or the one read
// before the change.
void ViolationCodeEditorTest::detailText_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("stored");
    QTest::newRow("&Cancel drops the change") << "1"
                                              << "1.1"
                                              << "bbCancel" << false;
    QTest::newRow("Apply keeps it") << "1"
                                    << "1.1"
                                    << "bbApply" << true;
    QTest::newRow("OK keeps it") << "1"
                                 << "1.1"
                                 << "bbOK" << true;
    QTest::newRow("a code of chapter \"1A\"") << "1A"
                                              << "1A.1"
                                              << "bbApply" << true;
}

// Changes a code's text and leaves by the button of the row. The stored text is read first and
// must be what the window shows, so the Cancel row can expect exactly that text back.
void ViolationCodeEditorTest::detailText()
{
    QFETCH(QString, chapter);
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(bool, stored);
    const QString before = tdb->scalar(QStringLiteral("SELECT DESCRIPT FROM INSPECTIONCODES "
                                                      "WHERE CODE = '%1'")
                                           .arg(code))
                               .toString();
    auto editor = openEditor();
    chooseCode(*editor, chapter, code);
    auto* details = child<QTextEdit>(editor.get(), "dbreDetails");
    QCOMPARE(details->toPlainText(), before);
    details->setPlainText(QStringLiteral("NEW TEXT"));
    // Clicks the real button, found by its object name, so its connection to the handler is tested
    // as well.
    child<QPushButton>(editor.get(), button.toLatin1().constData())->click();
    QCOMPARE(
        tdb->scalar(
               QStringLiteral("SELECT DESCRIPT FROM INSPECTIONCODES WHERE CODE = '%1'").arg(code))
            .toString(),
        stored ? QStringLiteral("NEW TEXT") : before);
    // Of the three buttons Apply alone leaves the window open; Cancel and OK both close it.
    QCOMPARE(editor->isVisible(), button == QLatin1String("bbApply"));
    QVERIFY(answerer->shown().isEmpty());
}

void ViolationCodeEditorTest::newCodeRefused_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // An empty chapter tells the test to skip the chapter lookup altogether.
    QTest::newRow("no chapter chosen") << ""
                                       << "3.1"
                                       << "Choose the chapter or category of the new code.";
    // Two blanks must count as no code at all.
    QTest::newRow("no code typed") << "1"
                                   << "  "
                                   << "Type the new violation code.";
    // The database's own message.
    QTest::newRow("a code the set holds") << "1A"
                                          << "1.1"
                                          << "PRIMARY";
}

// Each refusal must give one message, store nothing and leave add mode on. The duplicate row puts
// "1.1" into chapter "1A" although it is stored under "1": a code may occur once in a set,
// whatever its chapter, and the database refuses the second one.
void ViolationCodeEditorTest::newCodeRefused()
{
    QFETCH(QString, chapter);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QString all = QStringLiteral("SELECT CLASS, CODE FROM INSPECTIONCODES ORDER BY CODE");
    const QStringList before = rows(all);
    auto editor = openEditor();
    if (!chapter.isEmpty())
        chooseChapter(*editor, chapter);
    editor->bbtAddCodeClick();
    child<QLineEdit>(editor.get(), "edAddCode")->setText(code);
    child<QPushButton>(editor.get(), "bbSave")->click();
    QCOMPARE(answerer->shown().size(), 1);
    // Compared by part, because the database's message for a duplicate holds more than the word
    // looked for.
    QVERIFY2(answerer->shown().at(0).text.contains(message),
             qPrintable(test::WindowTestFixture::texts(*answerer).at(0)));
    QVERIFY(editor->AddMode());
    QCOMPARE(child<QLabel>(editor.get(), "stbStatus")->text(), QStringLiteral("Insert Mode..."));
    QCOMPARE(rows(all), before);
    // Without a chapter another code would be refused for the same reason, so the second half does
    // not apply to this row.
    if (chapter.isEmpty())
        return;
    // Put right, the same new row is stored.
    child<QLineEdit>(editor.get(), "edAddCode")->setText(QStringLiteral("1A.9"));
    // The chosen chapter decides where the code goes, not the look of the code: in the row with
    // chapter "1" the code "1A.9" is stored with CLASS "1".
    editor->bbSaveClick();
    QVERIFY(!editor->AddMode());
    QCOMPARE(rows(QStringLiteral("SELECT CLASS, CODESOURCEID FROM INSPECTIONCODES WHERE CODE = "
                                 "'1A.9'")),
             QStringList{chapter + QStringLiteral("|IFC")});
}

// Escape means two things: in add mode it drops the new row and returns to the view, in view mode
// it closes the window. The key is therefore sent twice, with the state checked in between.
void ViolationCodeEditorTest::escapeLeavesAddMode()
{
    auto editor = openEditor();
    chooseChapter(*editor, QStringLiteral("1"));
    editor->bbtAddCodeClick();
    child<QLineEdit>(editor.get(), "edAddCode")->setText(QStringLiteral("1.9"));
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QVERIFY(!editor->AddMode());
    QVERIFY(editor->isVisible());
    QCOMPARE(child<QLineEdit>(editor.get(), "dblcbChapter")->text(), QStringLiteral("GENERAL"));
    // isVisibleTo asks about the control's own state relative to the window, so it tells whether
    // the view page's buttons have replaced those of the add page.
    QVERIFY(child<QWidget>(editor.get(), "bbOK")->isVisibleTo(editor.get()));
    QVERIFY(!child<QWidget>(editor.get(), "bbSave")->isVisibleTo(editor.get()));
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONCODES WHERE CODE = '1.9'"))
                 .toInt(),
             0);
    // In view mode Escape closes the window.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
}

// The button travels as an int and is turned back into a QMessageBox button when it is queued.
void ViolationCodeEditorTest::deleteCode_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList{QStringLiteral("1.1")};
    QTest::newRow("No") << int(QMessageBox::No)
                        << QStringList{QStringLiteral("1.1"), QStringLiteral("1.2")};
}

void ViolationCodeEditorTest::deleteCode()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    auto editor = openEditor();
    chooseCode(*editor, QStringLiteral("1"), QStringLiteral("1.2"));
    // Queued before the click, because the question is asked and answered while sbDeleteCodeClick
    // runs.
    answerer->queue(QMessageBox::StandardButton(answer));
    editor->sbDeleteCodeClick();
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{QStringLiteral("Delete selected violation code?")});
    QCOMPARE(rows(QStringLiteral("SELECT CODE FROM INSPECTIONCODES WHERE CLASS = '1' ORDER BY "
                                 "CODE")),
             left);
    // The window's list must agree with the table without being reopened: 1 code of chapter "1"
    // after Yes, 2 after No.
    QCOMPARE(dmInspectionViolationCodes_Editor->tqViolationCodes.recordCount(), left.size());
}

// The two chapters with codes have Yes as their answer and still expect the refusal as the sole
// text: they are refused before any question is put. One code and two codes also check the
// singular and plural wording.
void ViolationCodeEditorTest::deleteChapter_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("holding two codes")
        << "1" << int(QMessageBox::Yes)
        << "Chapter/category 1 still holds 2 violation codes and cannot be deleted. Delete its "
           "codes first."
        << false;
    QTest::newRow("holding one code")
        << "1A" << int(QMessageBox::Yes)
        << "Chapter/category 1A still holds 1 violation code and cannot be deleted. Delete its "
           "codes first."
        << false;
    QTest::newRow("empty, Yes") << "2" << int(QMessageBox::Yes)
                                << "Delete selected chapter/category?" << true;
    QTest::newRow("empty, No") << "2" << int(QMessageBox::No) << "Delete selected chapter/category?"
                               << false;
}

void ViolationCodeEditorTest::deleteChapter()
{
    QFETCH(QString, chapter);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    const QString everything = QStringLiteral("SELECT CLASS, CODE FROM INSPECTIONCODES ORDER BY "
                                              "CODE");
    // The expected rows are taken from the table before the deletion, and the chapter's own row is
    // removed from them: for chapter "2" that is the text "0|2".
    QStringList expected = rows(everything);
    if (deleted)
        expected.removeAll(QStringLiteral("0|") + chapter);
    auto editor = openEditor();
    chooseChapter(*editor, chapter);
    editor->runChapters = [&](TfmAddEditChapters& chapters) {
        // Makes the chapter the current row of the dialog's list, which is the row the delete
        // button works on. A check that fails in here leaves the lambda only; the lines after
        // sbEditChapterClick still run.
        QVERIFY(
            dmInspectionViolationCodes_Editor->tqChapter.locate(QStringLiteral("CODE"), chapter));
        answerer->queue(QMessageBox::StandardButton(answer));
        chapters.sbDeleteChapterClick();
        // The dialog is left without OK, yet the chapter confirmed with Yes must be gone: the
        // deletion is written at once and does not wait for the dialog to be accepted.
        chapters.reject();
    };
    editor->sbEditChapterClick();
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{message});
    QCOMPARE(rows(everything), expected);
    // A chapter deleted is no longer the one new codes go into.
    QCOMPARE(editor->Chapter(), deleted ? QString() : chapter);
}

// B saves a code into the empty chapter A deletes: while A reads the question, while A's
// delete waits for B's save, or both at once (a third workstation holding the chapter's row
// lets them go together). The chapter was counted before the question only, so B's code was
// left under a chapter deleted; now A is refused by the rule and B's code stays, or A's
// delete is done and B's save, waiting on it, is refused.
void ViolationCodeEditorTest::deleteChapterCountsACodeSavedMeanwhile_data()
{
    // Supplies the "when" column, one row for each moment of B's save. The test for code sets uses
    // the same rows.
    test::WorkstationRace::addMomentRows();
}

void ViolationCodeEditorTest::deleteChapterCountsACodeSavedMeanwhile()
{
    QFETCH(QString, when);
    // The first statement is B's save: code 2.1 into chapter "2". The second holds the row both
    // sides depend on; it sets DESCRIPT to itself, so the chapter's row is locked while its values
    // stay as they are.
    test::WorkstationRace race(
        *tdb,
        QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID) VALUES "
                       "('VIOLATION', '2', '2.1', 'IFC')"),
        QStringLiteral("UPDATE INSPECTIONCODES SET DESCRIPT = DESCRIPT WHERE CLASS = '0' AND "
                       "CODE = '2' AND CODESOURCEID = 'IFC'"));
    auto editor = openEditor();
    chooseChapter(*editor, QStringLiteral("2"));
    editor->runChapters = [&](TfmAddEditChapters& chapters) {
        QVERIFY(dmInspectionViolationCodes_Editor->tqChapter.locate(QStringLiteral("CODE"),
                                                                    QStringLiteral("2")));
        race.run(when, *answerer, [&] { chapters.sbDeleteChapterClick(); });
        chapters.reject();
    };
    editor->sbEditChapterClick();
    const QString& bFailed = race.bRefused();
    const QString question = QStringLiteral("Delete selected chapter/category?");
    const QStringList chapter =
        rows(QStringLiteral("SELECT CODE FROM INSPECTIONCODES WHERE CLASS = '0' AND CODE = '2'"));
    const QStringList codes =
        rows(QStringLiteral("SELECT CODE FROM INSPECTIONCODES WHERE CLASS = '2'"));
    // With both at once either side may win, so the stored rows decide which outcome is checked. A
    // chapter that is gone is accepted for "at once" alone, and then B must have been refused and
    // have left no code behind.
    if (chapter.isEmpty()) {
        QCOMPARE(when, QStringLiteral("at once"));
        QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{question});
        QCOMPARE(bFailed, QStringLiteral("The record was changed or deleted by another user."));
        QCOMPARE(codes, QStringList());
        return;
    }
    // The chapter is still there, so B's save went through. A was asked the question and refused
    // after it, which shows that the codes are counted again once the user has said Yes.
    QCOMPARE(bFailed, QString());
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             (QStringList{question, QStringLiteral("Chapter/category 2 still holds 1 violation "
                                                   "code and cannot be deleted. Delete its codes "
                                                   "first.")}));
    QCOMPARE(codes, QStringList{QStringLiteral("2.1")});
}

void ViolationCodeEditorTest::chapterCodeFixedTitleEdited()
{
    auto editor = openEditor();
    chooseChapter(*editor, QStringLiteral("1A"));
    editor->runChapters = [](TfmAddEditChapters& chapters) {
        Query& list = dmInspectionViolationCodes_Editor->tqChapter;
        // Every chapter of the set, "1A" among them, and no other set's.
        QCOMPARE(list.recordCount(), 3);
        // The dialog's boxes show the list's current row, so this decides which chapter the new
        // title below is written to.
        QVERIFY(list.locate(QStringLiteral("CODE"), QStringLiteral("1A")));
        QVERIFY(child<QLineEdit>(&chapters, "dbeCode")->isReadOnly());
        child<QTextEdit>(&chapters, "dbmDescription")->setPlainText(QStringLiteral("ADMIN"));
        chapters.bbOkViewClick();
    };
    editor->sbEditChapterClick();
    // The other two chapters are read as well, to show that the new title went to "1A" alone.
    QCOMPARE(rows(QStringLiteral("SELECT CODE, DESCRIPT FROM INSPECTIONCODES WHERE CLASS = '0' "
                                 "AND CODESOURCEID = 'IFC' ORDER BY CODE")),
             (QStringList{QStringLiteral("1|GENERAL"), QStringLiteral("1A|ADMIN"),
                          QStringLiteral("2|EMPTY CHAPTER")}));
    // The window shows the new title and keeps the chapter's codes.
    QCOMPARE(child<QLineEdit>(editor.get(), "dblcbChapter")->text(), QStringLiteral("ADMIN"));
    QCOMPARE(editor->Chapter(), QStringLiteral("1A"));
    QCOMPARE(dmInspectionViolationCodes_Editor->tqViolationCodes.recordCount(), 1);
}

void ViolationCodeEditorTest::codeSets_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("sets");
    // The sets as init stored them, expected wherever the action is refused.
    const QStringList stored{QStringLiteral("EMPTY|NO CODES"), QStringLiteral("IFC|FIRE CODE"),
                             QStringLiteral("N|OLD")};
    QTest::newRow("a one-character code") << "new"
                                          << "X"
                                          << "SHORT"
                                          << "A code set's code has 2 to 5 characters." << stored;
    QTest::newRow("a code in use") << "new"
                                   << "IFC"
                                   << "AGAIN"
                                   << "PRIMARY" << stored;
    QTest::newRow("a rename") << "rename"
                              << "IFC"
                              << "INTERNATIONAL FIRE CODE"
                              << ""
                              << QStringList{QStringLiteral("EMPTY|NO CODES"),
                                             QStringLiteral("IFC|INTERNATIONAL FIRE CODE"),
                                             QStringLiteral("N|OLD")};
    // All rows of the set count, chapters included: 3 chapters and 3 codes make the 6 of the
    // message.
    QTest::newRow("deleting a set with rows")
        << "delete"
        << "IFC"
        << ""
        << "Code set IFC still holds 6 rows of the code book and cannot be deleted." << stored;
    // Here the message is the question itself, since a deletion that succeeds shows nothing
    // further.
    QTest::newRow("deleting a set without rows")
        << "delete"
        << "EMPTY"
        << ""
        << "Delete code set EMPTY?"
        << QStringList{QStringLiteral("IFC|FIRE CODE"), QStringLiteral("N|OLD")};
}

// Runs one action in the code set dialog. An empty message in the data means that no message may
// appear; otherwise exactly one must, containing that text.
void ViolationCodeEditorTest::codeSets()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(QStringList, sets);
    auto editor = openEditor();
    editor->runCodeSets = [&](TfmInspectionCodeSet& dialog) {
        auto* codeBox = child<QLineEdit>(&dialog, "edCode");
        auto* descriptionBox = child<QLineEdit>(&dialog, "edDescription");
        if (action == QLatin1String("new")) {
            dialog.bbNewClick();
            codeBox->setText(code);
            descriptionBox->setText(description);
            child<QPushButton>(&dialog, "bbSave")->click();
            // Refused, the boxes keep what was typed.
            QCOMPARE(codeBox->text(), code);
            QVERIFY(!codeBox->isReadOnly());
            // Leaves the lambda only. The message and the stored sets are checked after
            // sbEditCodeSetsClick for the refused new sets too.
            return;
        }
        // Moving to the set's row fills both boxes. The code box turns read-only for a stored set,
        // so a rename can change the description but not the code its rows refer to.
        QVERIFY(
            dmInspectionViolationCodes_Editor->tqInspCodeSet.locate(QStringLiteral("CODE"), code));
        QCOMPARE(codeBox->text(), code);
        QVERIFY(codeBox->isReadOnly());
        if (action == QLatin1String("rename")) {
            descriptionBox->setText(description);
            child<QPushButton>(&dialog, "bbSave")->click();
        } else {
            // No answer is queued here. The row for EMPTY expects the set to be deleted, so it
            // rests on the answerer confirming when nothing is queued.
            dialog.bbDeleteClick();
        }
    };
    editor->sbEditCodeSetsClick();
    if (message.isEmpty())
        QVERIFY(answerer->shown().isEmpty());
    else
        QVERIFY2(answerer->shown().size() == 1 && answerer->shown().at(0).text.contains(message),
                 qPrintable(test::WindowTestFixture::texts(*answerer).join(QLatin1Char('/'))));
    QCOMPARE(rows(QStringLiteral("SELECT CODE, DESCRIPTION FROM INSPECTIONCODESET ORDER BY CODE")),
             sets);
    // The window keeps its set and lists every set stored.
    QCOMPARE(editor->CodeSet(), QStringLiteral("IFC"));
    // The list must follow the table: two sets after EMPTY is deleted, three in the other rows.
    QCOMPARE(child<QComboBox>(editor.get(), "dblcInspCodeSet")->count(), sets.size());
}

// B saves a chapter into the empty code set A deletes, at each moment of the race (as for
// a chapter above). The set was counted before the question only, so B's chapter was left in
// a set deleted; now A is refused by the rule and B's chapter stays, or A's delete is done
// and B's save, waiting on it, is refused.
void ViolationCodeEditorTest::deleteCodeSetCountsARowSavedMeanwhile_data()
{
    test::WorkstationRace::addMomentRows();
}

void ViolationCodeEditorTest::deleteCodeSetCountsARowSavedMeanwhile()
{
    QFETCH(QString, when);
    // B's row is a chapter (CLASS "0") in set EMPTY, and the row held is that set's own, written
    // back with the description it has.
    test::WorkstationRace race(
        *tdb,
        QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID, "
                       "DESCRIPT) VALUES ('VIOLATION', '0', '9', 'EMPTY', 'NEW CHAPTER')"),
        QStringLiteral("UPDATE INSPECTIONCODESET SET DESCRIPTION = DESCRIPTION WHERE CODE = "
                       "'EMPTY'"));
    auto editor = openEditor();
    // The window stays on IFC throughout; the set being deleted is the one located in the dialog.
    editor->runCodeSets = [&](TfmInspectionCodeSet& dialog) {
        QVERIFY(dmInspectionViolationCodes_Editor->tqInspCodeSet.locate(QStringLiteral("CODE"),
                                                                        QStringLiteral("EMPTY")));
        race.run(when, *answerer, [&] { dialog.bbDeleteClick(); });
    };
    editor->sbEditCodeSetsClick();
    const QString question = QStringLiteral("Delete code set EMPTY?");
    const QStringList set =
        rows(QStringLiteral("SELECT CODE FROM INSPECTIONCODESET WHERE CODE = 'EMPTY'"));
    const QStringList chapters =
        rows(QStringLiteral("SELECT CODE FROM INSPECTIONCODES WHERE CODESOURCEID = 'EMPTY'"));
    // As for chapters, the stored rows tell which side won, and the set may be gone only when both
    // saved at once.
    if (set.isEmpty()) {
        QCOMPARE(when, QStringLiteral("at once"));
        QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{question});
        QCOMPARE(race.bRefused(),
                 QStringLiteral("The record was changed or deleted by another user."));
        QCOMPARE(chapters, QStringList());
        return;
    }
    // B's chapter was stored first, so A's deletion is refused after the question, now with 1 row
    // counted in a set that was empty when the dialog opened.
    QCOMPARE(race.bRefused(), QString());
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             (QStringList{question, QStringLiteral("Code set EMPTY still holds 1 row of the code "
                                                   "book and cannot be deleted.")}));
    QCOMPARE(chapters, QStringList{QStringLiteral("9")});
}

// A fee of 250 saved on another workstation went back to 10 when this one saved a code's
// text; a code set renamed there was renamed again or deleted here. Each save is refused
// and the other workstation's row stays as it saved it.
void ViolationCodeEditorTest::anotherWorkstationsChangeIsKept_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("otherChange");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // The other workstation changes the fee, a column other than the one edited here. The save
    // must still be refused, and both columns are checked: the fee stays 250 and the text stays
    // the old one.
    QTest::newRow("a code's text after its fee was changed")
        << "text"
        << "1.1"
        << "UPDATE INSPECTIONCODES SET FEE = 250 WHERE CODE = '1.1'"
        << "SELECT FEE, DESCRIPT FROM INSPECTIONCODES WHERE CODE = '1.1'"
        << "250|EXITS BLOCKED";
    QTest::newRow("a code's text after its text was changed")
        << "text"
        << "1.2"
        << "UPDATE INSPECTIONCODES SET DESCRIPT = 'THEIRS' WHERE CODE = '1.2'"
        << "SELECT FEE, DESCRIPT FROM INSPECTIONCODES WHERE CODE = '1.2'"
        << "null|THEIRS";
    // The rename and the delete row share one change and one check: either way the set must still
    // exist under the description saved by the other workstation.
    const QString sets =
        QStringLiteral("SELECT CODE, DESCRIPTION FROM INSPECTIONCODESET WHERE CODE = 'EMPTY'");
    const QString renamed = QStringLiteral(
        "UPDATE INSPECTIONCODESET SET DESCRIPTION = 'RENAMED THERE' WHERE CODE = 'EMPTY'");
    QTest::newRow("a code set renamed meanwhile")
        << "rename"
        << "EMPTY" << renamed << sets << "EMPTY|RENAMED THERE";
    QTest::newRow("a code set deleted after its rename")
        << "delete"
        << "EMPTY" << renamed << sets << "EMPTY|RENAMED THERE";
}

// The order is the point of the test: this window reads the row, the other workstation saves it,
// then this window writes. Were the other save to come first, the window would read the changed
// row and there would be nothing to refuse.
void ViolationCodeEditorTest::anotherWorkstationsChangeIsKept()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, otherChange);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    const auto otherSaves = [&] { test::execOn(*other, otherChange); };
    auto editor = openEditor();
    if (action == QLatin1String("text")) {
        // The chapter is the part before the first dot, so "1.1" and "1.2" both give "1".
        chooseCode(*editor, code.section(QLatin1Char('.'), 0, 0), code);
        otherSaves();
        child<QTextEdit>(editor.get(), "dbreDetails")->setPlainText(QStringLiteral("MINE"));
        child<QPushButton>(editor.get(), "bbApply")->click();
    } else {
        editor->runCodeSets = [&](TfmInspectionCodeSet& dialog) {
            QVERIFY(dmInspectionViolationCodes_Editor->tqInspCodeSet.locate(QStringLiteral("CODE"),
                                                                            code));
            // Saved after the dialog has its row, so what it holds is older than what the table
            // now holds.
            otherSaves();
            if (action == QLatin1String("rename")) {
                child<QLineEdit>(&dialog, "edDescription")->setText(QStringLiteral("MINE"));
                child<QPushButton>(&dialog, "bbSave")->click();
            } else {
                // Deleting asks first, so Yes is queued to get as far as the write that must be
                // refused.
                answerer->queue(QMessageBox::Yes);
                child<QPushButton>(&dialog, "bbDelete")->click();
            }
        };
        editor->sbEditCodeSetsClick();
    }
    // The delete row shows the question as well as the refusal, so the texts are joined and
    // searched instead of being compared with a single message.
    QVERIFY2(test::WindowTestFixture::texts(*answerer)
                 .join(QLatin1Char('/'))
                 .contains(QStringLiteral("The record was changed or deleted by another user.")),
             qPrintable(test::WindowTestFixture::texts(*answerer).join(QLatin1Char('/'))));
    QCOMPARE(rows(check), QStringList{expected});
}

void ViolationCodeEditorTest::shortCodeSetIgnored()
{
    auto editor = openEditor();
    chooseChapter(*editor, QStringLiteral("1"));
    auto* sets = child<QComboBox>(editor.get(), "dblcInspCodeSet");
    // Every set is listed, also one without codes, so that it can get its first chapter.
    QCOMPARE(sets->count(), 3);
    const int shortSet = sets->findData(QStringLiteral("N"));
    QVERIFY(shortSet >= 0);
    sets->setCurrentIndex(shortSet);
    // Setting the index from code does not emit activated, which QComboBox sends for a choice made
    // by the user, so the signal is given by hand.
    emit sets->activated(shortSet);
    QCOMPARE(editor->CodeSet(), QStringLiteral("IFC"));
    QCOMPARE(editor->Chapter(), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>(editor.get(), "dbebInspCodeSet")->text(), QStringLiteral("IFC"));
    // Ignoring the set includes putting the list back: it must show IFC again, or the window would
    // name a set it is not using.
    QCOMPARE(sets->currentData().toString(), QStringLiteral("IFC"));
    // The data stays loaded too: the 3 chapters of IFC and the 2 codes of chapter "1".
    QCOMPARE(dmInspectionViolationCodes_Editor->tqCodeHdg.recordCount(), 3);
    QCOMPARE(dmInspectionViolationCodes_Editor->tqViolationCodes.recordCount(), 2);

    // A set of two characters or more is taken up, starting with no chapter.
    const int empty = sets->findData(QStringLiteral("EMPTY"));
    sets->setCurrentIndex(empty);
    emit sets->activated(empty);
    QCOMPARE(editor->CodeSet(), QStringLiteral("EMPTY"));
    QVERIFY(editor->Chapter().isEmpty());
    // EMPTY has no chapters, so its list must be empty and not still show those of IFC.
    QCOMPARE(dmInspectionViolationCodes_Editor->tqCodeHdg.recordCount(), 0);
}

void ViolationCodeEditorTest::commandFreesItsModule()
{
    // The right is granted before the command runs, to the user it runs for.
    test::TestAccess::grant(userId, 5, 3, 1);
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiViolationCodes"));
    QVERIFY(command && command->launcher);
    QString caption;
    bool moduleMade = false;
    // Set up before the command runs, because run does not return until the modal window has
    // closed. The module has to be looked at in here, while the window is open.
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        moduleMade = dmInspectionViolationCodes_Editor != nullptr;
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    CommandTable::run(*command, userId, nullptr);
    QCOMPARE(caption, QStringLiteral("View/Edit Violation Codes"));
    // Shows that the module existed while the window was open; without it the check for null below
    // would also pass if none had ever been made.
    QVERIFY(moduleMade);
    QVERIFY(!dmInspectionViolationCodes_Editor);
    QVERIFY(answerer->shown().isEmpty());
}

// The test class is declared in a .cpp file, so the meta-object code that moc makes for it has to
// be included at the end of that same file.
FIRE_TEST_MAIN(ViolationCodeEditorTest)
#include "tst_violationcodeeditor.moc"
