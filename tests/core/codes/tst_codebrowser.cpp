// The code editor driven as a user would, through its launcher and the code handler: edits
// saved by OK and dropped by Cancel, the (2, 3) right for editing, a failed save that keeps
// every edit, the heading of exactly the title asked for (a title used to open the first
// heading beginning with it: "RANK" opened "RANK CODES"), automatic numbering, locked codes,
// searching (typed '%' and '_' match themselves), ZIP mode, no way of closing dropping edits,
// columns fitted to the window, and the save landing on the editor's own database.
#include "core/app/TdmMain.h"
#include "core/codes/TCodeBrowser.h"
#include "core/codes/TCodeHandler.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/core/codes/CodeRows.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace fire;
using test::ModalDriver;
using test::typeIntoCell;

namespace {

// init() puts this user into the main module and the grants are written for it, so both have to
// use the same number.
constexpr int userId = 7;

// Stores the (2, 3) right with the given access value. A test that does not call this leaves the
// user without a row for the right, which is a case of its own beside a stored 0.
void grantCodeEditing(int access)
{
    test::TestAccess::grant(userId, 2, 3, access);
}

DBGrid* grid(QWidget* window, const char* name = "dbgCodes")
{
    // qobject_cast gives null for a child of another type, so the name has to be that of a DBGrid.
    // ZIP mode has a grid of its own, "dbgZipCode".
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QLatin1String(name)));
}

// The grid's rows as "first column\tsecond column".
QStringList rowsOf(DBGrid* g)
{
    return test::TestRows::ofModel(*g->model(), QLatin1Char('\t'), 2);
}

// Looks a row up by the model's first column as it stands at the moment of the call. Inserting and
// deleting can shift row numbers, so look a row up again after such a step instead of keeping its
// number. An unknown code throws, so no caller goes on with an invalid row.
int rowWithCode(DBGrid* g, const QString& code)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 0).data().toString() == code)
            return r;
    throw std::runtime_error(("no row for code " + code).toStdString());
}

void selectRow(DBGrid* g, int row)
{
    // Column 1 stays visible where automatic numbering hides column 0.
    g->setCurrentIndex(g->model()->index(row, 1));
}

// The index is the position in the box: 0 for the description and 1 for the code in a code list;
// 0, 1 and 2 for ZIP code, city and state in ZIP mode.
void chooseSearchOption(QWidget* window, int index)
{
    auto* box =
        qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("cbSearchOption")));
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is sent by hand. It also goes out when the index was already the current one, as with
    // option 0 in a window that starts on it.
    emit box->activated(index);
}

// The rows a pick of the title lists after choosing the option and typing the text.
QStringList searchedRows(const QString& title, int option, const QString& typed)
{
    QStringList rows;
    // Registered before Pick(), because that call does not return until the window closes. The
    // callback runs inside it, so the locals it captures by reference are still alive, and rows is
    // filled when Pick() returns.
    ModalDriver::onNextModal([&](QWidget* window) {
        chooseSearchOption(window, option);
        ModalDriver::type(window, QStringLiteral("edSearch"), typed);
        rows = rowsOf(grid(window));
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeHandler handler;
    handler.Pick(title);
    return rows;
}

// Presses OK; a window that stays open is closed, so a fault fails the test, not hangs it.
bool pressOK(QWidget* window)
{
    ModalDriver::click(window, QStringLiteral("bbOK"));
    // Read before reject(), which would hide the window in either case; the result tells whether
    // OK itself closed it.
    const bool closed = !window->isVisible();
    if (!closed)
        qobject_cast<QDialog*>(window)->reject();
    return closed;
}

// The edits of the acceptance case: a new code, a changed description, a deleted code.
void editHoseTypes(QWidget* window)
{
    DBGrid* g = grid(window);
    ModalDriver::click(window, QStringLiteral("sbInsert"));
    // The new row is the last one: with A, B and S listed the count becomes 4 and the new row is
    // 3. S and B are then found by their codes, wherever they are listed.
    const int added = g->model()->rowCount() - 1;
    typeIntoCell(g, added, 0, QStringLiteral("F"));
    typeIntoCell(g, added, 1, QStringLiteral("Forestry"));
    typeIntoCell(g, rowWithCode(g, QStringLiteral("S")), 1, QStringLiteral("Supply line"));
    // Delete works on the current row, so the selection has to come first.
    selectRow(g, rowWithCode(g, QStringLiteral("B")));
    ModalDriver::click(window, QStringLiteral("sbDelete"));
}

// The ways a user closes the editor without OK.
enum class Way { Cancel, Escape, CloseRequest, Close };

// Only starts the closing. With edits pending the window may ask a question and stay open, so the
// caller has to queue a reply beforehand and look at the window's visibility afterwards.
void closeBy(QWidget* window, Way way)
{
    switch (way) {
    case Way::Cancel:
        ModalDriver::click(window, QStringLiteral("bbCancel"));
        break;
    case Way::Escape:
        // Aimed at the code grid by its default name, so this way is for code lists and not for
        // ZIP mode.
        QTest::keyClick(grid(window), Qt::Key_Escape);
        break;
    case Way::CloseRequest:
        // What the close box and Alt+F4 send: the window system asks the window to close.
        window->windowHandle()->close();
        break;
    case Way::Close:
        // A close() called from code, as against a request that arrives through the window system.
        window->close();
        break;
    }
}

// A new code typed into the grid; with inEditor its description is still in the cell's
// editor, not yet written to the row.
void typeNewCode(QWidget* window, bool inEditor)
{
    DBGrid* g = grid(window);
    ModalDriver::click(window, QStringLiteral("sbInsert"));
    const int added = g->model()->rowCount() - 1;
    typeIntoCell(g, added, 0, QStringLiteral("F"));
    if (!inEditor) {
        typeIntoCell(g, added, 1, QStringLiteral("Forestry"));
        return;
    }
    // Does by hand the first half of what typeIntoCell() does, and stops there: the editor is
    // opened and typed into but not committed, so on return "Forestry" exists only in the
    // QLineEdit.
    const QModelIndex index = g->model()->index(added, 1);
    g->setCurrentIndex(index);
    g->edit(index);
    // The editor exists only after edit(); null means that the cell did not go into editing.
    QLineEdit* editor = qobject_cast<QLineEdit*>(g->indexWidget(index));
    if (!editor)
        throw std::runtime_error("the cell has no editor");
    QTest::keyClicks(editor, QStringLiteral("Forestry"));
}

// Closes a window a faulty test left open, so the test fails instead of hanging.
bool closedOrReject(QWidget* window)
{
    // As in pressOK(), visibility is read first, so the result speaks of the closing under test
    // and not of the reject() that follows.
    const bool closed = !window->isVisible();
    if (!closed)
        qobject_cast<QDialog*>(window)->reject();
    return closed;
}

} // namespace

// Lets a Way travel in a QVariant, which addColumn<Way>() and QFETCH need. The macro specialises a
// Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Way)

class CodeBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init() and cleanup() around each test function, and around each row of a
    // data-driven one. The tests count on that: automaticCodes(), for one, adds "ROSTER SHIFT"
    // anew in each of its rows.
    void init();
    void cleanup();

    void okWritesTheEdits();
    void cancelLeavesTheTablesAsTheyWere();
    void withoutTheRightTheEditorOnlyPicks_data();
    void withoutTheRightTheEditorOnlyPicks();
    void failedSaveKeepsEveryEdit();
    void theExactTitleIsOpened();
    void missingHeadingIsMadeOnlyBySaving();
    void handlerHandsBackThePickedRow_data();
    void handlerHandsBackThePickedRow();
    void automaticCodes_data();
    void automaticCodes();
    void automaticCodesStopAt9999();
    void lockedCodes();
    void search_data();
    void search();
    void zipMode();
    void zipMode_editingNeedsTheZipCodeRight_data();
    void zipMode_editingNeedsTheZipCodeRight();
    void zipUnderscoreTitleIsACodeList();
    void notSearchableHidesTheSearchPanel();
    void savesOnTheEditorsOwnDatabase();
    void everyWayOfClosingAsks_data();
    void everyWayOfClosingAsks();
    void closingStaysOpenWhenTheSaveFails();
    void columnsFitTheWindow_data();
    void columnsFitTheWindow();
    void insertPutsTheCursorIntoTheFirstCell_data();
    void insertPutsTheCursorIntoTheFirstCell();
    void typedWildcardsMatchThemselves_data();
    void typedWildcardsMatchThemselves();
    void searchBoxTakesTheColumnsSize_data();
    void searchBoxTakesTheColumnsSize();
    void aCodeFitsTheShortestColumnKeepingIt();
    void tabFromANewDescriptionStaysInTheList();
    void codesTypedWithTabBetweenTheirCellsAreAllKept();
    void codesTypedBetweenClicksAreAllKept_data();
    void codesTypedBetweenClicksAreAllKept();

private:
    // Owns the module that the global dmMain points to from init() until cleanup().
    std::unique_ptr<TdmMain> main;
    // Brings the test database, tdb, and answers, which replies to questions from a queue and
    // records the messages shown.
    test::WindowTestFixture fixture;
};

void CodeBrowserTest::init()
{
    // The main module first: the test's own "FIRE" is registered after, so it is the one found.
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    fixture.start();
    // The starting point the expected lists are written against: "A", "B" and "S" are taken, while
    // codes such as "E" and "F" are free.
    test::addCodes(fixture.tdb->db(), QStringLiteral("HOSE TYPE"),
                   {{QStringLiteral("A"), QStringLiteral("Attack")},
                    {QStringLiteral("B"), QStringLiteral("Booster")},
                    {QStringLiteral("S"), QStringLiteral("Supply")}});
}

void CodeBrowserTest::cleanup()
{
    // A callback still waiting means that no modal window came up to run it, so the checks and
    // clicks inside it never happened.
    QVERIFY(!ModalDriver::pending());
    // Undoes init() backwards: the fixture stops while the main module still exists, and dmMain is
    // cleared before the object it points to is deleted.
    fixture.stop();
    dmMain = nullptr;
    main.reset();
}

void CodeBrowserTest::okWritesTheEdits()
{
    grantCodeEditing(1);
    ModalDriver::onNextModal([](QWidget* window) {
        editHoseTypes(window);
        pressOK(window);
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    // One save carries three kinds of edit: F is inserted, S is changed and B is deleted, while A
    // stays as it was.
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")),
             (QStringList{QStringLiteral("A\tAttack"), QStringLiteral("F\tForestry"),
                          QStringLiteral("S\tSupply line")}));
    // OK saves without asking; the question about pending updates belongs to closing in another
    // way.
    QVERIFY(fixture.answers->shown().isEmpty());
}

void CodeBrowserTest::cancelLeavesTheTablesAsTheyWere()
{
    grantCodeEditing(1);
    const QStringList before = test::storedCodes(QStringLiteral("HOSE TYPE"));
    // The reply has to be waiting before the question comes up, because the click on Cancel runs
    // straight into it.
    fixture.answers->queue(QMessageBox::No);
    ModalDriver::onNextModal([](QWidget* window) {
        editHoseTypes(window);
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")), before);
    // Leaving by Cancel hands back no row, although the grid had a current one.
    QVERIFY(handler.Code.isEmpty());
    // One question covers the three edits together, not one for each.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Confirmation);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Updates are pending.  Do you want to commit them?"));
}

void CodeBrowserTest::withoutTheRightTheEditorOnlyPicks_data()
{
    // A QVariant, so that an invalid one can stand for a user without a row for the right, as
    // distinct from a stored 0. The "allowed, pick" row shows that the right alone is not enough:
    // a window opened by Pick() is for choosing only.
    QTest::addColumn<QVariant>("access");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<bool>("editable");

    QTest::newRow("allowed, browse") << QVariant(1) << false << true;
    QTest::newRow("allowed, pick") << QVariant(1) << true << false;
    QTest::newRow("no row") << QVariant() << false << false;
    QTest::newRow("denied") << QVariant(0) << false << false;
}

void CodeBrowserTest::withoutTheRightTheEditorOnlyPicks()
{
    QFETCH(QVariant, access);
    QFETCH(bool, pick);
    QFETCH(bool, editable);
    if (access.isValid())
        grantCodeEditing(access.toInt());
    // Each result starts as the opposite of what is expected, so the comparisons fail if the
    // callback never sets them.
    bool insertShown = !editable;
    bool deleteShown = !editable;
    bool cellEditable = !editable;
    ModalDriver::onNextModal([&](QWidget* window) {
        // isHidden() asks about the button itself, while isVisible() would also depend on its
        // parents being shown.
        insertShown = !ModalDriver::child(window, QStringLiteral("sbInsert"))->isHidden();
        deleteShown = !ModalDriver::child(window, QStringLiteral("sbDelete"))->isHidden();
        DBGrid* g = grid(window);
        const int row = rowWithCode(g, QStringLiteral("S"));
        // The view opens no editor for a cell whose model flags lack ItemIsEditable, so this flag
        // decides whether the description can be changed.
        cellEditable = g->model()->flags(g->model()->index(row, 1)).testFlag(Qt::ItemIsEditable);
        // S is the last of the three rows, so getting it back shows that the current row counts
        // and not simply the first.
        selectRow(g, row);
        pressOK(window);
    });
    TCodeHandler handler;
    pick ? handler.Pick(QStringLiteral("HOSE TYPE")) : handler.Browse(QStringLiteral("HOSE TYPE"));
    QCOMPARE(insertShown, editable);
    QCOMPARE(deleteShown, editable);
    QCOMPARE(cellEditable, editable);
    // Read-only or not, OK hands back the row.
    QCOMPARE(handler.Code, QStringLiteral("S"));
    QCOMPARE(handler.Description, QStringLiteral("Supply"));
}

void CodeBrowserTest::failedSaveKeepsEveryEdit()
{
    grantCodeEditing(1);
    bool stayedOpen = false;
    QStringList shownAfterFailure;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        typeIntoCell(g, rowWithCode(g, QStringLiteral("S")), 1, QStringLiteral("Supply line"));
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        const int added = g->model()->rowCount() - 1;
        // "A" already stands under this heading, so this row breaks the key, while the change to S
        // would be accepted by itself. The failed save thus holds a good edit and a bad one, and
        // both have to survive it.
        typeIntoCell(g, added, 0, QStringLiteral("A"));
        typeIntoCell(g, added, 1, QStringLiteral("Aerial"));
        // Clicked directly and not through pressOK(), which would reject a window that stays open
        // and so end the case before the correction.
        ModalDriver::click(window, QStringLiteral("bbOK"));
        stayedOpen = window->isVisible();
        shownAfterFailure = rowsOf(g);
        // The correction, then OK again.
        typeIntoCell(g, g->model()->rowCount() - 1, 0, QStringLiteral("E"));
        pressOK(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("HOSE TYPE");
    // True although the first OK failed: the result goes by how the window closed in the end.
    QVERIFY(browser.Execute());
    QVERIFY(stayedOpen);
    QVERIFY(shownAfterFailure.contains(QStringLiteral("A\tAerial")));
    QVERIFY(shownAfterFailure.contains(QStringLiteral("S\tSupply line")));
    // The editor's user sees the database's own message, not a fixed text.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Error);
    QVERIFY2(fixture.answers->shown().first().text.contains(QLatin1String("PRIMARY or UNIQUE KEY")),
             qPrintable(fixture.answers->shown().first().text));
    // Only the code was typed again after the failure. "Aerial" and "Supply line" come from the
    // first round, which shows that the edits were kept and could still be saved.
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")),
             (QStringList{QStringLiteral("A\tAttack"), QStringLiteral("B\tBooster"),
                          QStringLiteral("E\tAerial"), QStringLiteral("S\tSupply line")}));
}

void CodeBrowserTest::theExactTitleIsOpened()
{
    grantCodeEditing(1);
    // Only the longer title is given a heading. "HOSE COLOR" is the beginning of it, so a match by
    // prefix would list Red.
    test::addCodes(fixture.tdb->db(), QStringLiteral("HOSE COLOR CODES"),
                   {{QStringLiteral("R"), QStringLiteral("Red")}});
    QString title;
    QStringList listed;
    ModalDriver::onNextModal([&](QWidget* window) {
        title = qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbeTitle")))
                    ->text();
        DBGrid* g = grid(window);
        listed = rowsOf(g);
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        // Row 0, because the list is expected to be empty before the insert.
        typeIntoCell(g, 0, 0, QStringLiteral("B"));
        typeIntoCell(g, 0, 1, QStringLiteral("Blue"));
        pressOK(window);
    });
    TCodeHandler handler;
    // Asked for in lower case, the title is shown and stored in upper case, as the next checks
    // expect.
    handler.Browse(QStringLiteral("hose color"));
    QCOMPARE(title, QStringLiteral("HOSE COLOR"));
    QVERIFY(listed.isEmpty());
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE COLOR")),
             QStringList{QStringLiteral("B\tBlue")});
    // Red still stands alone, so Blue went under a heading of its own.
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE COLOR CODES")),
             QStringList{QStringLiteral("R\tRed")});
    QCOMPARE(handler.Code, QStringLiteral("B"));
}

void CodeBrowserTest::missingHeadingIsMadeOnlyBySaving()
{
    grantCodeEditing(1);
    ModalDriver::onNextModal(
        [](QWidget* window) { ModalDriver::click(window, QStringLiteral("bbCancel")); });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("NOZZLE TYPE"));
    // Opening the window and leaving it writes no heading, and with nothing edited Cancel asks
    // nothing either.
    QCOMPARE(test::headingCount(QStringLiteral("NOZZLE TYPE")), 0);
    QVERIFY(fixture.answers->shown().isEmpty());

    // OK makes the heading even when no code was typed. There is then no row to hand back, so the
    // handler's code stays empty.
    ModalDriver::onNextModal([](QWidget* window) { pressOK(window); });
    handler.Browse(QStringLiteral("NOZZLE TYPE"));
    QCOMPARE(test::headingCount(QStringLiteral("NOZZLE TYPE")), 1);
    QVERIFY(handler.Code.isEmpty());
}

// The flag ok is both the button to press and the result to expect. With doubleClick set no button
// is pressed, and the double click has to count as OK.
void CodeBrowserTest::handlerHandsBackThePickedRow_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("OK") << true << false;
    QTest::newRow("double click") << true << true;
    QTest::newRow("Cancel") << false << false;
}

void CodeBrowserTest::handlerHandsBackThePickedRow()
{
    QFETCH(bool, ok);
    QFETCH(bool, doubleClick);
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        const int row = rowWithCode(g, QStringLiteral("2"));
        selectRow(g, row);
        if (doubleClick) {
            // What the view reports for a double click on the row's cell.
            emit g->doubleClicked(g->model()->index(row, 1));
        } else {
            ModalDriver::click(window, ok ? QStringLiteral("bbOK") : QStringLiteral("bbCancel"));
        }
        // A window that ignored the action would otherwise keep Pick() from returning.
        if (window->isVisible())
            qobject_cast<QDialog*>(window)->reject();
    });
    TCodeHandler handler;
    // A value from before the call. After Cancel it has to be gone, so that a caller cannot take
    // an old code for a fresh choice.
    handler.Code = QStringLiteral("old");
    handler.Pick(QStringLiteral("RACE"));
    QCOMPARE(handler.Code, ok ? QStringLiteral("2") : QString());
    QCOMPARE(handler.Description, ok ? QStringLiteral("Black or African American") : QString());
}

// The column next holds the code the inserted row should get. With 1, 2 and 4 stored, the new row
// is the fourth; 4 is taken, so 5 is expected and 3 stays unused.
void CodeBrowserTest::automaticCodes_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("1 to 5") << QStringList{"1", "2", "3", "4", "5"} << "6";
    // The count of rows is where numbering starts: a gap below it is not filled.
    QTest::newRow("1, 2 and 4") << QStringList{"1", "2", "4"} << "5";
    QTest::newRow("empty") << QStringList{} << "1";
}

void CodeBrowserTest::automaticCodes()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    grantCodeEditing(1);
    // Each code gets a description made from it, such as "Shift 1"; an empty list makes the
    // heading alone.
    QList<QPair<QString, QString>> rows;
    for (const QString& code : codes)
        rows << qMakePair(code, QStringLiteral("Shift ") + code);
    test::addCodes(fixture.tdb->db(), QStringLiteral("ROSTER SHIFT"), rows);
    bool codeColumnHidden = false;
    // 0 and -1 differ, so the comparison of the two widths cannot pass on values the callback
    // never set.
    int descriptionWidth = 0;
    int gridWidth = -1;
    QString assigned;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        codeColumnHidden = g->isColumnHidden(0);
        descriptionWidth = g->columnWidth(1);
        gridWidth = g->viewport()->width();
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        const int added = g->model()->rowCount() - 1;
        // The number is there as soon as the row is, before anything is typed. A hidden column can
        // still be read through the model.
        assigned = g->model()->index(added, 0).data().toString();
        typeIntoCell(g, added, 1, QStringLiteral("Night"));
        pressOK(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("ROSTER SHIFT");
    browser.AutomaticCode = true;
    QVERIFY(browser.Execute());
    QCOMPARE(assigned, next);
    QVERIFY(codeColumnHidden);
    // The description takes the whole width the hidden code column leaves.
    QCOMPARE(descriptionWidth, gridWidth);
    QVERIFY(test::storedCodes(QStringLiteral("ROSTER SHIFT"))
                .contains(next + QStringLiteral("\tNight")));
    // The row just added is the current one when OK is pressed, so its number is handed back.
    QCOMPARE(browser.Code, next);
}

void CodeBrowserTest::automaticCodesStopAt9999()
{
    grantCodeEditing(1);
    // Makes the heading alone; the block that follows finds its id by the title.
    test::addCodes(fixture.tdb->db(), QStringLiteral("ROSTER SHIFT"), {});
    // Adds the 9999 rows in one statement run by the server instead of one call for each. The
    // counter becomes the code, so the codes run from 1 to 9999 without a gap and no number up to
    // the limit is free.
    fixture.tdb->exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE T INTEGER; BEGIN "
        "SELECT TITLE_ID FROM FIRECODEHEADING WHERE TITLE = 'ROSTER SHIFT' INTO :T; "
        "WHILE (I <= 9999) DO BEGIN "
        "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (:T, :I, 'Shift'); "
        "I = I + 1; END END"));
    int rows = 0;
    // Starts as text, because an empty code is what the test expects to find.
    QString code = QStringLiteral("unset");
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        DBGrid* g = grid(window);
        rows = g->model()->rowCount();
        code = g->model()->index(rows - 1, 0).data().toString();
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("ROSTER SHIFT");
    browser.AutomaticCode = true;
    QVERIFY(!browser.Execute());
    // The refused number is the only message. The row added without a code therefore raises no
    // question when the window is rejected.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("CODEBROWSER-Count exceeds the MaximumAcceptable Number"));
    // The new row stays, without a code.
    QCOMPARE(rows, 10000);
    QVERIFY(code.isEmpty());
}

void CodeBrowserTest::lockedCodes()
{
    // Under this title codes 1 and 2 are locked and code 4 is not. A refused step gives a message
    // and leaves the window usable, so the change to 4 that follows, and the save, still go
    // through.
    grantCodeEditing(1);
    test::addCodes(fixture.tdb->db(), QStringLiteral("TRAINING TYPE"),
                   {{QStringLiteral("1"), QStringLiteral("Company")},
                    {QStringLiteral("2"), QStringLiteral("Center")},
                    {QStringLiteral("3"), QStringLiteral("Recruit")},
                    {QStringLiteral("4"), QStringLiteral("Hazmat")}});
    ModalDriver::onNextModal([](QWidget* window) {
        DBGrid* g = grid(window);
        typeIntoCell(g, rowWithCode(g, QStringLiteral("1")), 1, QStringLiteral("Changed"));
        selectRow(g, rowWithCode(g, QStringLiteral("2")));
        ModalDriver::click(window, QStringLiteral("sbDelete"));
        typeIntoCell(g, rowWithCode(g, QStringLiteral("4")), 1,
                     QStringLiteral("Hazardous materials"));
        pressOK(window);
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("TRAINING TYPE"));
    QCOMPARE(test::storedCodes(QStringLiteral("TRAINING TYPE")),
             (QStringList{QStringLiteral("1\tCompany"), QStringLiteral("2\tCenter"),
                          QStringLiteral("3\tRecruit"), QStringLiteral("4\tHazardous materials")}));
    QStringList texts;
    for (const MessageRequest& shown : fixture.answers->shown())
        texts << shown.text;
    // In the order in which they came up: the edit of 1 first, then the deletion of 2.
    QCOMPARE(texts, (QStringList{QStringLiteral("You may not Edit this code!"),
                                 QStringLiteral("You may not Delete this code!")}));
}

void CodeBrowserTest::search_data()
{
    // The RACE codes are not added by this test but come with its database, so a change to them
    // there has to be followed in the lists below.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    // By description as stored: upper case before lower case.
    const QStringList all{"3\tAmerican Indian or Alaska Native",
                          "4\tAsian",
                          "2\tBlack or African American",
                          "5\tNative Hawaiian/Pacific Islander",
                          "0\tOther/multiracial",
                          "U\tUndetermined",
                          "1\tWhite"};
    QTest::newRow("nothing typed") << 0 << "" << all;
    // "A" finds American and Asian, but not "Black or African American", where the letter does not
    // stand at the beginning.
    QTest::newRow("description begins with") << 0 << "A" << QStringList{all[0], all[1]};
    // No description begins with a small "a", and the capital ones do not count as a match.
    QTest::newRow("compared as typed") << 0 << "a" << QStringList{};
    // The indexes put the same seven rows into the order 0, 1, 2, 3, 4, 5, U.
    QTest::newRow("code, ordered by code")
        << 1 << "" << QStringList{all[4], all[6], all[2], all[0], all[1], all[3], all[5]};
    QTest::newRow("code begins with") << 1 << "U" << QStringList{all[5]};
    // Six characters against codes of at most four: the outcome has to be an empty list and not an
    // error from the database.
    QTest::newRow("longer than a code") << 1 << "UUUUUU" << QStringList{};
    // Set into the SQL text as it is, the quote would end the literal early and break the
    // statement.
    QTest::newRow("quote is only text") << 0 << "O'" << QStringList{};
}

void CodeBrowserTest::search()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QCOMPARE(searchedRows(QStringLiteral("RACE"), option, typed), listed);
    // A search the database refused would come up as a message, so silence is part of the expected
    // result.
    QVERIFY(fixture.answers->shown().isEmpty());
}

void CodeBrowserTest::zipMode()
{
    grantCodeEditing(1);
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'Durham', 'NC')"));
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', 'Raleigh', 'NC')"));
    QStringList options;
    bool zipGridShown = false;
    QStringList cities;
    ModalDriver::onNextModal([&](QWidget* window) {
        auto* box =
            qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("cbSearchOption")));
        for (int i = 0; i < box->count(); ++i)
            options << box->itemText(i);
        DBGrid* g = grid(window, "dbgZipCode");
        zipGridShown = g->isVisible();
        chooseSearchOption(window, 1);
        ModalDriver::type(window, QStringLiteral("edSearch"), QStringLiteral("D"));
        cities = rowsOf(g);
        // Emptying the box brings both rows back; under "D" there would be no row 1 to select.
        ModalDriver::type(window, QStringLiteral("edSearch"), QString());
        // Row 1 is Durham only when the list goes by ZIP code, 27601 before 27701. By city, or in
        // the order of insertion, Durham would be row 0. So the order has to stay with the ZIP
        // code even while City is the chosen search option.
        selectRow(g, 1);
        pressOK(window);
    });
    TCodeBrowser browser;
    // Lower case still selects ZIP mode, and the automatic numbering asked for below must not get
    // in its way.
    browser.CodeTitle = QStringLiteral("zip code");
    browser.AutomaticCode = true;
    QVERIFY(browser.Execute());
    QCOMPARE(options, (QStringList{QStringLiteral("Zip Code"), QStringLiteral("City"),
                                   QStringLiteral("State")}));
    QVERIFY(zipGridShown);
    QCOMPARE(cities, QStringList{QStringLiteral("27701\tDurham")});
    QCOMPARE(browser.Code, QStringLiteral("27701"));
    QCOMPARE(browser.City, QStringLiteral("Durham"));
    QCOMPARE(browser.State, QStringLiteral("NC"));
    // A ZIP row comes back in Code, City and State; Description belongs to code lists and stays
    // empty.
    QVERIFY(browser.Description.isEmpty());
}

void CodeBrowserTest::zipMode_editingNeedsTheZipCodeRight_data()
{
    // The access value for the (2, 4) right. 0 means that the test stores no row for it, 3 is
    // stored but does not allow editing, and 1 does.
    QTest::addColumn<int>("zipRight");
    QTest::addColumn<bool>("editable");

    // The code right alone used to edit ZIP codes.
    QTest::newRow("code right only") << 0 << false;
    QTest::newRow("ZIP code right denied") << 3 << false;
    QTest::newRow("both rights") << 1 << true;
}

void CodeBrowserTest::zipMode_editingNeedsTheZipCodeRight()
{
    QFETCH(int, zipRight);
    QFETCH(bool, editable);
    // Given in each row, so that a difference between the rows comes from the ZIP code right
    // alone.
    grantCodeEditing(1);
    if (zipRight)
        test::TestAccess::grant(userId, 2, 4, zipRight);
    // The flags are read from a cell, so the grid needs at least one row.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'Durham', 'NC')"));
    bool insertShown = !editable;
    bool cellEditable = !editable;
    ModalDriver::onNextModal([&](QWidget* window) {
        insertShown = !ModalDriver::child(window, QStringLiteral("sbInsert"))->isHidden();
        DBGrid* g = grid(window, "dbgZipCode");
        cellEditable = g->model()->flags(g->model()->index(0, 1)).testFlag(Qt::ItemIsEditable);
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("ZIP CODE");
    browser.Execute();
    QCOMPARE(insertShown, editable);
    QCOMPARE(cellEditable, editable);
}

void CodeBrowserTest::zipUnderscoreTitleIsACodeList()
{
    bool codeGridShown = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        codeGridShown = grid(window)->isVisible();
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    // ZIP mode belongs to the title with a space; with an underscore the title is that of an
    // ordinary code list, shown in the code grid.
    browser.CodeTitle = QStringLiteral("ZIP_CODE");
    browser.AutomaticCode = true;
    QVERIFY(!browser.Execute());
    QVERIFY(codeGridShown);
    // On before the call and off after it: for this title the editor drops automatic numbering.
    QVERIFY(!browser.AutomaticCode);
}

void CodeBrowserTest::notSearchableHidesTheSearchPanel()
{
    // Starts as true, so the check cannot pass unless the callback looked at the panel.
    bool panelShown = true;
    ModalDriver::onNextModal([&](QWidget* window) {
        panelShown = ModalDriver::child(window, QStringLiteral("patop"))->isVisible();
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("RACE");
    browser.Searchable = false;
    browser.Execute();
    QVERIFY(!panelShown);
    // The test sets no database name, so "FIRE" is what the editor works with by itself.
    QCOMPARE(browser.DataBaseName, QStringLiteral("FIRE"));
}

void CodeBrowserTest::savesOnTheEditorsOwnDatabase()
{
    grantCodeEditing(1);
    test::TestDatabase other(QStringLiteral("OTHER"));
    // Both databases have a "HOSE TYPE" list with code A. A save that went to the wrong one would
    // find a row to change there, and the comparison with onFire would show it.
    test::addCodes(other.db(), QStringLiteral("HOSE TYPE"),
                   {{QStringLiteral("A"), QStringLiteral("Attack")}});
    const QStringList onFire = test::storedCodes(QStringLiteral("HOSE TYPE"));
    ModalDriver::onNextModal([](QWidget* window) {
        DBGrid* g = grid(window);
        typeIntoCell(g, 0, 1, QStringLiteral("Attack line"));
        pressOK(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("HOSE TYPE");
    browser.DataBaseName = QStringLiteral("OTHER");
    QVERIFY(browser.Execute());
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE"), QStringLiteral("OTHER")),
             QStringList{QStringLiteral("A\tAttack line")});
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")), onFire);
    // The save must not leave a transaction open on the editor's database.
    QVERIFY(!other.db().inTransaction());
}

void CodeBrowserTest::everyWayOfClosingAsks_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    // Four ways with three cases each, and the two rows for text still in a cell's editor, make 14
    // rows. The names become part of the row names, so a failure tells which way it was.
    const QList<QPair<const char*, Way>> ways{{"Cancel", Way::Cancel},
                                              {"Escape", Way::Escape},
                                              {"close box", Way::CloseRequest},
                                              {"close()", Way::Close}};
    for (const auto& [name, way] : ways) {
        QTest::addRow("%s, Yes", name) << way << true << false << QMessageBox::Yes;
        QTest::addRow("%s, No", name) << way << true << false << QMessageBox::No;
        // Yes is queued here as well, but with nothing edited no question should come up to use
        // it.
        QTest::addRow("%s, nothing edited", name) << way << false << false << QMessageBox::Yes;
    }
    // Escape in a cell's editor only undoes that cell, so it has no row of its own here.
    QTest::newRow("close box, typed into the cell")
        << Way::CloseRequest << true << true << QMessageBox::Yes;
    // Text that has not left the cell's editor counts as an edit too: the question has to come up,
    // and No drops the text.
    QTest::newRow("Cancel, typed into the cell, No")
        << Way::Cancel << true << true << QMessageBox::No;
}

void CodeBrowserTest::everyWayOfClosingAsks()
{
    QFETCH(Way, way);
    QFETCH(bool, edited);
    QFETCH(bool, inEditor);
    QFETCH(QMessageBox::StandardButton, answer);
    grantCodeEditing(1);
    const QStringList before = test::storedCodes(QStringLiteral("HOSE TYPE"));
    fixture.answers->queue(answer);
    bool closed = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        if (edited)
            typeNewCode(window, inEditor);
        closeBy(window, way);
        closed = closedOrReject(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("HOSE TYPE");
    // False after Yes as well: the edits are saved, but no row was chosen, so saving and handing
    // back a row are separate things.
    QVERIFY(!browser.Execute());
    QVERIFY(closed);
    if (!edited) {
        QVERIFY(fixture.answers->shown().isEmpty());
        QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")), before);
        return;
    }
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Confirmation);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("Updates are pending.  Do you want to commit them?"));
    // storedCodes() lists by code, so after Yes the new line is sorted into its place, giving A,
    // B, F, S. After No the list is the one from before.
    QStringList expected = before;
    if (answer == QMessageBox::Yes) {
        expected << QStringLiteral("F\tForestry");
        expected.sort();
    }
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")), expected);
}

void CodeBrowserTest::closingStaysOpenWhenTheSaveFails()
{
    grantCodeEditing(1);
    // One entry for each attempt, taken before the window is finally dismissed.
    QList<bool> stayedOpen;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        const int added = g->model()->rowCount() - 1;
        // "A" is taken: the save fails.
        typeIntoCell(g, added, 0, QStringLiteral("A"));
        typeIntoCell(g, added, 1, QStringLiteral("Aerial"));
        // Each attempt asks, gets Yes, fails to save and leaves the window open with its edits, so
        // the next one starts from the same state. Each uses up one reply, which is why one is
        // queued every time round.
        for (Way way : {Way::Cancel, Way::Escape, Way::CloseRequest}) {
            fixture.answers->queue(QMessageBox::Yes);
            closeBy(window, way);
            stayedOpen << window->isVisible();
        }
        // Dropped at last.
        fixture.answers->queue(QMessageBox::No);
        closeBy(window, Way::Cancel);
        closedOrReject(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("HOSE TYPE");
    QVERIFY(!browser.Execute());
    QCOMPARE(stayedOpen, (QList<bool>{true, true, true}));
    // The database's wording is reduced to "error", so that only the order is compared: three
    // rounds of question and error, then the last question alone, seven messages in all.
    QStringList texts;
    for (const MessageRequest& shown : fixture.answers->shown())
        texts << (shown.kind == MessageKind::Confirmation ? shown.text : QStringLiteral("error"));
    const QString question = QStringLiteral("Updates are pending.  Do you want to commit them?");
    const QString error = QStringLiteral("error");
    QCOMPARE(texts, (QStringList{question, error, question, error, question, error, question}));
    // Three failed saves and a final No leave nothing behind in the table, not even a part of a
    // save.
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")),
             (QStringList{QStringLiteral("A\tAttack"), QStringLiteral("B\tBooster"),
                          QStringLiteral("S\tSupply")}));
}

void CodeBrowserTest::columnsFitTheWindow_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("codes") << "HOSE TYPE"
                           << "dbgCodes" << false;
    QTest::newRow("automatic codes") << "HOSE TYPE"
                                     << "dbgCodes" << true;
    QTest::newRow("ZIP codes") << "ZIP CODE"
                               << "dbgZipCode" << false;
}

void CodeBrowserTest::columnsFitTheWindow()
{
    QFETCH(QString, title);
    QFETCH(QString, gridName);
    QFETCH(bool, automatic);
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'Durham', 'NC')"));
    QList<int> fitted; // for each width of the window: 1 when the columns fill the grid
    QList<int> scrollRange;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window, qPrintable(gridName));
        // The width goes up and then down, so the columns have to shrink with the window as well
        // as grow.
        for (int width : {420, 800, 300}) {
            window->resize(width, window->height());
            // Lets waiting layout and resize events run before the widths are read.
            QCoreApplication::processEvents();
            // Only visible columns are added up: with automatic codes the hidden code column takes
            // no room, and the description has to fill the grid alone.
            int columns = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                if (!g->isColumnHidden(c))
                    columns += g->columnWidth(c);
            fitted << (columns == g->viewport()->width() ? 1 : 0);
            // A maximum of 0 means that there is nothing to scroll to sideways.
            scrollRange << g->horizontalScrollBar()->maximum();
        }
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = title;
    browser.AutomaticCode = automatic;
    browser.Execute();
    QCOMPARE(fitted, (QList<int>{1, 1, 1}));
    QCOMPARE(scrollRange, (QList<int>{0, 0, 0}));
}

void CodeBrowserTest::insertPutsTheCursorIntoTheFirstCell_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<bool>("automatic");
    // The column the cursor should land in. It is 1 for automatic codes, where the code is hidden
    // and the description is the first cell a user can fill.
    QTest::addColumn<int>("column");
    QTest::newRow("codes: the code") << "HOSE TYPE"
                                     << "dbgCodes" << false << 0;
    QTest::newRow("automatic codes: the description") << "HOSE TYPE"
                                                      << "dbgCodes" << true << 1;
    QTest::newRow("ZIP codes: the ZIP code") << "ZIP CODE"
                                             << "dbgZipCode" << false << 0;
}

void CodeBrowserTest::insertPutsTheCursorIntoTheFirstCell()
{
    QFETCH(QString, title);
    QFETCH(QString, gridName);
    QFETCH(bool, automatic);
    QFETCH(int, column);
    grantCodeEditing(1);
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27701', 'Durham', 'NC')"));
    // An untouched index has row and column -1, and with rows at 0 the row check would compare -1
    // with -1. The column and the focus are what catch a callback that never ran.
    QModelIndex current;
    int rows = 0;
    bool focused = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window, qPrintable(gridName));
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        current = g->currentIndex();
        rows = g->model()->rowCount();
        // The window's own focusWidget() is asked and not the application's, so the result does
        // not depend on the window being the active one.
        focused = window->focusWidget() == g;
        // Ready in case the reject() asks about the inserted row; this test does not look at
        // whether it did.
        fixture.answers->queue(QMessageBox::No);
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = title;
    browser.AutomaticCode = automatic;
    browser.Execute();
    // The rows are counted after the insert, so the last of them is the new one.
    QCOMPARE(current.row(), rows - 1);
    QCOMPARE(current.column(), column);
    QVERIFY(focused);
}

void CodeBrowserTest::typedWildcardsMatchThemselves_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // As a pattern "10%" would also list "100 units" and "10 percent".
    QTest::newRow("percent") << 0 << "10%" << QStringList{"P\t10% off"};
    // As a pattern the underscore would stand for any character and bring in the descriptions
    // beginning with "10" as well.
    QTest::newRow("underscore") << 0 << "1_" << QStringList{"U\t1_0 gauge"};
    // The typed text is C: and a single backslash. "C:xwork" has another character in that place
    // and must stay out.
    QTest::newRow("backslash") << 0 << "C:\\" << QStringList{"W\tC:\\work"};
    // No description begins with a percent sign; the "%" among the rows is a code, which the next
    // case finds.
    QTest::newRow("percent alone") << 0 << "%" << QStringList{};
    QTest::newRow("code with a percent") << 1 << "%" << QStringList{"%\tPer cent"};
    // As a pattern "_" would match each of the seven codes, which are one character long.
    QTest::newRow("code with an underscore") << 1 << "_" << QStringList{};
}

void CodeBrowserTest::typedWildcardsMatchThemselves()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    test::addCodes(fixture.tdb->db(), QStringLiteral("NOZZLE SIZE"),
                   {{QStringLiteral("P"), QStringLiteral("10% off")},
                    {QStringLiteral("H"), QStringLiteral("100 units")},
                    {QStringLiteral("T"), QStringLiteral("10 percent")},
                    {QStringLiteral("U"), QStringLiteral("1_0 gauge")},
                    {QStringLiteral("W"), QStringLiteral("C:\\work")},
                    {QStringLiteral("X"), QStringLiteral("C:xwork")},
                    {QStringLiteral("%"), QStringLiteral("Per cent")}});
    QCOMPARE(searchedRows(QStringLiteral("NOZZLE SIZE"), option, typed), listed);
    QVERIFY(fixture.answers->shown().isEmpty());
}

void CodeBrowserTest::searchBoxTakesTheColumnsSize_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("option");
    // The length of the column searched, and so the number of characters the box should hold.
    QTest::addColumn<int>("size");
    QTest::newRow("description") << "RACE" << 0 << 100;
    QTest::newRow("code") << "RACE" << 1 << 4;
    QTest::newRow("ZIP code") << "ZIP CODE" << 0 << 5;
    QTest::newRow("city") << "ZIP CODE" << 1 << 40;
    QTest::newRow("state") << "ZIP CODE" << 2 << 2;
}

void CodeBrowserTest::searchBoxTakesTheColumnsSize()
{
    QFETCH(QString, title);
    QFETCH(int, option);
    QFETCH(int, size);
    // Searched for in full, character by character: a text as long as the column must match.
    const QString longest(size, QLatin1Char('W'));
    // left() cuts only what a column cannot take. With size 4 the code and the description are
    // both four letters long; with size 100 only the code is shortened. The columns not searched
    // merely need a value that fits.
    if (title == QLatin1String("RACE"))
        test::addCodes(fixture.tdb->db(), QStringLiteral("RACE"),
                       {{longest.left(4), longest.left(100)}});
    else
        fixture.tdb->exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES "
                                         "('%1', '%2', '%3')")
                              .arg(longest.left(5), longest.left(40), longest.left(2)));
    QString held;
    int listed = -1;
    ModalDriver::onNextModal([&](QWidget* window) {
        chooseSearchOption(window, option);
        // 200 characters are twice the longest column, so what remains in the box shows the limit
        // set for the chosen option.
        ModalDriver::type(window, QStringLiteral("edSearch"), QString(200, QLatin1Char('W')));
        held = qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("edSearch")))
                   ->text();
        listed = grid(window, title == QLatin1String("RACE") ? "dbgCodes" : "dbgZipCode")
                     ->model()
                     ->rowCount();
        qobject_cast<QDialog*>(window)->reject();
    });
    TCodeBrowser browser;
    browser.CodeTitle = title;
    browser.ReadOnly = true;
    browser.Execute();
    QCOMPARE(held, longest);
    // Only the row added above matches in full. "White" begins with W too, but not with the whole
    // text. The start value of -1 cannot be taken for a count.
    QCOMPARE(listed, 1);
    QVERIFY(fixture.answers->shown().isEmpty());
}

// The training windows keep their codes in columns of three: the editor took four, and
// the training record's save met the engine's truncation.
void CodeBrowserTest::aCodeFitsTheShortestColumnKeepingIt()
{
    grantCodeEditing(1);
    test::addCodes(fixture.tdb->db(), QStringLiteral("TRAINING TYPE"),
                   {{QStringLiteral("FF"), QStringLiteral("Firefighting")}});
    int longest = -1;
    QString typed;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        const int added = g->model()->rowCount() - 1;
        auto* editor = test::openCellEditor<QLineEdit>(g, added, 0);
        // -1 stands for a cell that opened no editor, and equals neither of the limits expected
        // below.
        longest = editor ? editor->maxLength() : -1;
        // One character more than the cell takes: the D is dropped and "ABC" remains.
        typeIntoCell(g, added, 0, QStringLiteral("ABCD"));
        typed = g->model()->index(added, 0).data().toString();
        typeIntoCell(g, added, 1, QStringLiteral("Ladders"));
        pressOK(window);
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("TRAINING TYPE");
    browser.Execute();
    QCOMPARE(longest, 3);
    QCOMPARE(typed, QStringLiteral("ABC"));
    QCOMPARE(test::storedCodes(QStringLiteral("TRAINING TYPE")),
             (QStringList{QStringLiteral("ABC\tLadders"), QStringLiteral("FF\tFirefighting")}));
    // A list whose codes no shorter column keeps takes the code list's own four.
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        auto* editor = test::openCellEditor<QLineEdit>(g, g->model()->rowCount() - 1, 0);
        longest = editor ? editor->maxLength() : -1;
        qobject_cast<QDialog*>(window)->reject();
    });
    // The callback above rejects a window with an inserted row, so a reply is queued before
    // Browse() opens it.
    fixture.answers->queue(QMessageBox::No);
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    QCOMPARE(longest, 4);
}

// Tab from a new row's description went on into "Search Description", which filtered the
// list and read it again.
void CodeBrowserTest::tabFromANewDescriptionStaysInTheList()
{
    grantCodeEditing(1);
    QString focused;
    QStringList rows;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        ModalDriver::click(window, QStringLiteral("sbInsert"));
        const int added = g->model()->rowCount() - 1;
        // The code goes in through the helper. Only the description is typed key by key, because
        // Tab pressed in an open editor is the step under test.
        typeIntoCell(g, added, 0, QStringLiteral("W"));
        auto* editor = test::openCellEditor<QLineEdit>(g, added, 1);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Wildland"));
        QTest::keyClick(editor, Qt::Key_Tab);
        // Lets the closing of the editor and the move of the focus finish before the focus is
        // asked for.
        QCoreApplication::processEvents();
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("nothing");
        // Taken before OK: the new row has to be still in the list on the screen, not just in the
        // table after the save.
        rows = rowsOf(g);
        pressOK(window);
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    QVERIFY2(focused != QLatin1String("edSearch"), "the focus went on into the search box");
    QVERIFY(rows.contains(QStringLiteral("W\tWildland")));
    QVERIFY(test::storedCodes(QStringLiteral("HOSE TYPE")).contains(QStringLiteral("W\tWildland")));
}

// "+", the code, Tab, the description, Tab, as a user types them into whatever has the
// focus: Tab from the new row's last cell used to wrap into the first row's cell, and the
// next "+" then showed a dataset's name and added nothing.
void CodeBrowserTest::codesTypedWithTabBetweenTheirCellsAreAllKept()
{
    grantCodeEditing(1);
    const QStringList typed{QStringLiteral("C\tCollapsible"), QStringLiteral("D\tDouble jacket"),
                            QStringLiteral("E\tExtension")};
    QStringList focusAfterTab;
    ModalDriver::onNextModal([&](QWidget* window) {
        DBGrid* g = grid(window);
        // Three rounds in one window. In each, the first Tab leads from the code to the
        // description and the second has to end on the grid itself, from where the next "+" can
        // add a row.
        for (const QString& entry : typed) {
            ModalDriver::click(window, QStringLiteral("sbInsert"));
            for (const QString& cell : entry.split(QLatin1Char('\t'))) {
                QVERIFY(window->focusWidget());
                // The focus is asked for again with each cell, because Tab moves it to another
                // editor. The test opens no cell itself, so after the insert the keys must already
                // reach the code and after Tab the description.
                QTest::keyClicks(window->focusWidget(), cell);
                QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            // Another holder of the focus is recorded by its class name, so that a failure says
            // where the focus went.
            focusAfterTab << (window->focusWidget() == g
                                  ? QStringLiteral("grid")
                                  : window->focusWidget()->metaObject()->className());
        }
        pressOK(window);
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    QCOMPARE(focusAfterTab,
             (QStringList{QStringLiteral("grid"), QStringLiteral("grid"), QStringLiteral("grid")}));
    // The three codes from init() and the three typed ones, none lost and none overwritten.
    QCOMPARE(test::storedCodes(QStringLiteral("HOSE TYPE")),
             (QStringList{QStringLiteral("A\tAttack"), QStringLiteral("B\tBooster"),
                          QStringLiteral("C\tCollapsible"), QStringLiteral("D\tDouble jacket"),
                          QStringLiteral("E\tExtension"), QStringLiteral("S\tSupply")}));
    QVERIFY(fixture.answers->shown().isEmpty());
}

void CodeBrowserTest::codesTypedBetweenClicksAreAllKept_data()
{
    // The index of the search option, which also sets the order of the list: 0 by description, 1
    // by code. Three ways of leaving the cells, each under both orders, make the six rows.
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("returnAfterDescription");
    QTest::addColumn<bool>("clickAfterCode");
    QTest::newRow("by description, clicked away") << 0 << false << false;
    QTest::newRow("by code, clicked away") << 1 << false << false;
    QTest::newRow("by description, Return") << 0 << true << false;
    QTest::newRow("by code, Return") << 1 << true << false;
    QTest::newRow("by description, clicked between the cells") << 0 << false << true;
    QTest::newRow("by code, clicked between the cells") << 1 << false << true;
}

// Seven codes typed one after another, a click on another row between them (the list read
// in the order of the chosen search column), then OK: all seven are stored.
void CodeBrowserTest::codesTypedBetweenClicksAreAllKept()
{
    QFETCH(int, order);
    QFETCH(bool, returnAfterDescription);
    QFETCH(bool, clickAfterCode);
    grantCodeEditing(1);
    // Codes rise while descriptions fall, from "N1" with "New hose 7" to "N7" with "New hose 1".
    // The two orders therefore place the new rows in opposite sequence, and text written to a row
    // by its old position would show up as a lost entry.
    QStringList typed;
    for (int i = 1; i <= 7; ++i)
        typed << QStringLiteral("N%1\tNew hose %2").arg(i).arg(8 - i);
    ModalDriver::onNextModal([&](QWidget* window) {
        chooseSearchOption(window, order);
        DBGrid* g = grid(window);
        for (const QString& entry : typed) {
            const QStringList cells = entry.split(QLatin1Char('\t'));
            ModalDriver::click(window, QStringLiteral("sbInsert"));
            // The row is taken from the cursor, which the insert leaves on the new row, and not
            // worked out from the count.
            const int added = g->currentIndex().row();
            auto* code = test::openCellEditor<QLineEdit>(g, added, 0);
            QVERIFY(code);
            QTest::keyClicks(code, cells.at(0));
            // Clicks the description in the top row. The event goes to the viewport, where an item
            // view receives its mouse events and whose coordinates visualRect() uses.
            const auto clickFirstRow = [g] {
                const QRect first = g->visualRect(g->model()->index(0, 1));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, first.center());
                QCoreApplication::processEvents();
            };
            int row = added;
            if (clickAfterCode) {
                // Away with the code still in its editor, and back to the new row.
                const QString typedCode = cells.at(0);
                clickFirstRow();
                // The row is sought by its code, since its number may have changed when the editor
                // was left. -1 remains when it is not found, and the check after the loop stops
                // there.
                row = -1;
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    if (g->model()->index(r, 0).data().toString() == typedCode)
                        row = r;
                QVERIFY2(row >= 0, qPrintable(typedCode + QStringLiteral(" went from the list")));
            } else {
                QTest::keyClick(code, Qt::Key_Tab);
                QCoreApplication::processEvents();
                // Read again after Tab instead of reusing added, so the description goes to
                // wherever the cursor now stands.
                row = g->currentIndex().row();
            }
            auto* description = test::openCellEditor<QLineEdit>(g, row, 1);
            QVERIFY(description);
            QTest::keyClicks(description, cells.at(1));
            if (returnAfterDescription) {
                // Return finishes the cell first, so the click that follows meets a grid whose
                // description is already entered.
                QTest::keyClick(description, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            // A click on the first row, with the description still in its editor.
            clickFirstRow();
        }
        pressOK(window);
    });
    TCodeHandler handler;
    handler.Browse(QStringLiteral("HOSE TYPE"));
    const QStringList stored = test::storedCodes(QStringLiteral("HOSE TYPE"));
    // Collects the missing entries instead of comparing whole lists, so that the failure text
    // names what was lost beside what was stored.
    QStringList lost;
    for (const QString& row : typed)
        if (!stored.contains(row))
            lost << row;
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("lost: ") + lost.join(QStringLiteral(", ")) +
                        QStringLiteral("; stored: ") + stored.join(QStringLiteral(", "))));
}

FIRE_TEST_MAIN(CodeBrowserTest)
#include "tst_codebrowser.moc"
