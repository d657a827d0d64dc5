// "Fire Library" as a user works it: the command's right, a new item with its author, the
// reference rules that used to let blank and duplicate numbers through, check-out, hold and
// donation, delete, a save that fails at OK (it used to close the window and lose the
// input), and the category stored as its code (it used to be a cut description).
#include "core/app/Access.h"
#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TLibraryManager.h"
#include "shell/MainCommands.h"
#include "tests/prevention/library/LibraryFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

using namespace fire;
using test::ModalDriver;

namespace {

// The user the command runs as. Only theCommandOpensWithOnlyTheButtons grants this user a right,
// so theCommandAsksItsRight meets the refusal.
constexpr int userId = 7;

QWidget* control(QWidget* window, const char* name)
{
    return ModalDriver::child(window, QLatin1String(name));
}

// The cast gives null for a control that is not a line edit; combo boxes, check boxes, grids and
// the summary are reached through control() with a cast of their own.
QLineEdit* box(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(control(window, name));
}

// Moving the focus is what makes the window check the box being left, so tests use this to trigger
// the reference and price checks. Events are processed so that the effects of the move have run
// before a test reads the result.
void focusOn(QWidget* window, const char* name)
{
    control(window, name)->setFocus();
    QCoreApplication::processEvents();
}

// Into the box, everything selected, the new text over it.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    // With everything selected, the first key replaces the old text. An empty text sends no key
    // through keyClicks and would leave the old value standing, hence the Backspace, which removes
    // the selection; the "blank" rows of referenceRules depend on it.
    QLineEdit* edit = box(window, name);
    focusOn(window, name);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void click(QWidget* window, const char* name)
{
    ModalDriver::click(window, QLatin1String(name));
}

// Works the window as act says, then closes it with Cancel when act left it open; true when
// act left it open.
bool inLibrary(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    bool leftOpen = false;
    // The handler has to be registered before open(), which returns only when the modal window has
    // closed. Capturing by reference is sound because the handler runs inside open(), while
    // leftOpen and act still exist.
    ModalDriver::onNextModal([&](QWidget* window) {
        // Focus moves only take real effect in the active window, and the tests rely on them for
        // the checks made on leaving a box.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        act(window);
        // Read before Cancel: false means that act itself closed the window, for instance with an
        // OK that went through. After a refused OK the window is still visible and is cancelled
        // here, so open() can return.
        leftOpen = window->isVisible();
        if (leftOpen)
            click(window, "btnCancel");
    });
    open();
    return leftOpen;
}

// Opens the library through its manager, past the command table and its right, which is why the
// tests using this overload grant nothing.
bool inLibrary(const std::function<void(QWidget*)>& act)
{
    return inLibrary(
        [] {
            TLibraryManager library;
            library.Execute();
        },
        act);
}

// "&Find" with the item of that reference number chosen in the search dialog.
void findItem(QWidget* window, const QString& reference)
{
    // Registered from within the library window's own handler, for the dialog that btnfind opens
    // on top of it. The reference is copied into the handler.
    ModalDriver::onNextModal([reference](QWidget* search) {
        auto* options = qobject_cast<QComboBox*>(control(search, "cbSearchOption"));
        const int option = options->findText(QStringLiteral("Reference Number"));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the dialog react as it would to a real choice.
        options->setCurrentIndex(option);
        emit options->activated(option);
        ModalDriver::type(search, QStringLiteral("edSearch"), reference);
        click(search, "selectbtn");
    });
    click(window, "btnfind");
    // The window is active again once the dialog is gone, as for the user.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Lets the activation take effect before the caller goes on to type or move the focus.
    QCoreApplication::processEvents();
}

} // namespace

// QtTest calls init before and cleanup after every test function, and again for each data row, so
// each row starts with a new database holding the one item R-100. A slot named with _data fills
// the table for the test of the same name.
class LibraryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theCommandAsksItsRight();
    void theCommandOpensWithOnlyTheButtons();
    void newItemWithItsAuthor();
    void newItemWithNothingEnteredStoresNothing();
    void referenceRules_data();
    void referenceRules();
    void findShowsTheItem();
    void loans_data();
    void loans();
    void donation_data();
    void donation();
    void negativePriceIsRefused();
    void deleteTakesAuthorsAndPublishers_data();
    void deleteTakesAuthorsAndPublishers();
    void deleteKeepsWhatAnotherWorkstationWrote_data();
    void deleteKeepsWhatAnotherWorkstationWrote();
    void failedSaveKeepsTheWindow();
    void categoryIsStoredAsItsCode();
    void summaryOfOlderDataShowsItsText();
    void leavingDropsPendingChanges_data();
    void leavingDropsPendingChanges();

private:
    // The order of these members matters: scoped refers to answerer and fixture to tdb, so each
    // stands after what it uses and would be destroyed before it.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    std::unique_ptr<test::LibraryFixture> fixture;
    // Key of the item R-100 that init stores, for reading its row back in SQL.
    int manual = 0;

    // One string per row, with the columns joined by "|" and a NULL written as "null", as in
    // "0|null|null" in loans.
    QStringList rows(const QString& sql) { return test::rowsAsText(tdb->db(), sql); }
    void runCommand();
};

void LibraryWindowTest::init()
{
    // The database comes first because the fixture works on it, and the answerer is in place
    // before any window can show a message.
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    fixture = std::make_unique<test::LibraryFixture>(*tdb);
    fixture->addCodesAndMember();
    TUserPref::Values preferences;
    preferences.defaultFDID = QStringLiteral("11001");
    TUserPref::Write(TUserPref::Compose(preferences));
    // One author and two publishers: the different numbers let a test tell the two kinds of line
    // apart, and counts() reads "1/1/2" for items, authors and publishers.
    manual = fixture->store(QStringLiteral("R-100"), QStringLiteral("PUMP MANUAL"),
                            QStringLiteral("FIRE ENGINEERING"), 1999, {QStringLiteral("A1")},
                            {QStringLiteral("P1"), QStringLiteral("P2")});
}

void LibraryWindowTest::cleanup()
{
    // A handler still waiting means that a dialog the test expected never opened.
    QVERIFY(!ModalDriver::pending());
    // The launcher frees its module however the window was left.
    QVERIFY(!dmLibrary);
    // Released in the reverse order of init, so nothing outlives the object it refers to.
    fixture.reset();
    scoped.reset();
    answerer.reset();
    tdb.reset();
}

// Takes the route of the menu: looks the command up in the main table and runs its launcher as
// userId. A failed QVERIFY leaves only this function, not the test calling it, but the test still
// counts as failed.
void LibraryWindowTest::runCommand()
{
    const CommandTable commands = MainCommands();
    const Command* library = commands.find(QStringLiteral("aiLibrary"));
    QVERIFY(library && library->launcher);
    CommandTable::run(*library, userId, nullptr);
}

void LibraryWindowTest::theCommandAsksItsRight()
{
    // The expected text is taken from the real refusal message instead of being written out, so
    // the test holds if its wording changes. The answerer is then cleared so that only what the
    // command shows is compared.
    ShowAccessDenied();
    const QStringList denied = test::WindowTestFixture::texts(*answerer);
    answerer->clear();
    runCommand();
    QCOMPARE(test::WindowTestFixture::texts(*answerer), denied);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void LibraryWindowTest::theCommandOpensWithOnlyTheButtons()
{
    // Has to come before the command runs, since the right is checked on the way to the window.
    test::TestAccess::grant(userId, 4, 7, 1);
    QString caption;
    // Each flag starts at the opposite of what is expected, so the test also fails if the window
    // never opens and the handler never runs.
    bool buttons = false;
    bool catalogue = true;
    bool actions = true;
    const bool leftOpen = inLibrary([this] { runCommand(); },
                                    [&](QWidget* window) {
                                        caption = window->windowTitle();
                                        buttons = control(window, "paButtons")->isEnabled();
                                        catalogue = control(window, "paCatalogue")->isEnabled();
                                        actions = control(window, "paActions")->isEnabled();
                                        // With no item chosen, OK has nothing to save and must
                                        // close the window without a message.
                                        click(window, "btnOk");
                                    });
    QVERIFY(!leftOpen);
    QCOMPARE(caption, QStringLiteral("Fire Library"));
    QVERIFY(buttons);
    QVERIFY(!catalogue);
    QVERIFY(!actions);
    QVERIFY(answerer->shown().isEmpty());
}

void LibraryWindowTest::newItemWithItsAuthor()
{
    QString authorShown;
    const bool leftOpen = inLibrary([&](QWidget* window) {
        click(window, "btnAdd");
        typeInto(window, "dbeReference", QStringLiteral("R-1"));
        typeInto(window, "dbeTitle", QStringLiteral("HOSE HANDLING"));
        click(window, "btnAddAuthor");
        auto* grid = qobject_cast<QAbstractItemView*>(control(window, "dbgAuthor"));
        // The author code is set through the grid's model, without opening a cell editor. The line
        // added by btnAddAuthor is row 0, as a new item has no other.
        grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("A2"));
        authorShown = grid->model()->headerData(0, Qt::Horizontal).toString();
        click(window, "btnOk");
    });
    QVERIFY(!leftOpen);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{});
    QCOMPARE(authorShown, QStringLiteral("Author"));
    // The key is given out while saving, so the new row is looked up by its reference number.
    const QStringList item = rows(
        QStringLiteral("SELECT PUBLICATION_ID, TITLE, BOOK_DONATED FROM LIBRARY_PUBLICATIONS WHERE "
                       "REFERENCE_NO = 'R-1'"));
    // Checked before item.first() is used, which needs a list that is not empty.
    QCOMPARE(item.size(), 1);
    // The key is the part before the first "|": "12|HOSE HANDLING|N" would give "12". The N shows
    // that an item whose donation box was never touched is stored as not donated.
    const QString id = item.first().section(QLatin1Char('|'), 0, 0);
    QCOMPARE(item.first(), id + QStringLiteral("|HOSE HANDLING|N"));
    // The author line must carry the key of the new item and be its only one.
    QCOMPARE(rows(QStringLiteral("SELECT PUBLICATION_ID, AUTHOR_CODE FROM LIBRARY_AUTHOR WHERE "
                                 "PUBLICATION_ID = %1")
                      .arg(id)),
             QStringList{id + QStringLiteral("|A2")});
}

void LibraryWindowTest::newItemWithNothingEnteredStoresNothing()
{
    // counts() covers items, authors and publishers together, so a stray row in any of the three
    // tables would show.
    const QString before = fixture->counts();
    const bool leftOpen = inLibrary([&](QWidget* window) {
        click(window, "btnAdd");
        // Walks through the empty item and presses Add a second time: neither the leftover empty
        // item nor the new one may be stored, and no message about a blank reference may appear.
        focusOn(window, "dbeTitle");
        click(window, "btnAdd");
        click(window, "btnOk");
    });
    QVERIFY(!leftOpen);
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(fixture->counts(), before);
}

void LibraryWindowTest::referenceRules_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("typed");
    // Stored by another workstation after the window opened.
    QTest::addColumn<bool>("meanwhile");
    // shown is the messages of the check, boxAfter the reference box once the check is done, and
    // stores the sorted reference numbers left in the database.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("stores");
    const QStringList blank{"Reference Number can not be blank"};
    const QStringList taken{"Reference Number Already Exists"};
    const QStringList none;
    // A refused number is taken out of the box again: a new item goes back to blank, while the
    // stored rows below go back to their own R-200.
    QTest::newRow("new, blank") << false << "" << false << blank << ""
                                << "R-100";
    QTest::newRow("new, another item's") << false << "R-100" << false << taken << ""
                                         << "R-100";
    // R-300 is free when the window opens and taken when the box is left, so the check must ask
    // the database at that moment. The test removes that row before reading the numbers, so only
    // R-100 remains.
    QTest::newRow("new, stored meanwhile") << false << "R-300" << true << taken << ""
                                           << "R-100";
    // The test leaves the window with Cancel and R-5 is still expected in the database: an
    // accepted reference number stores the item at once, on leaving the box.
    QTest::newRow("new, free") << false << "R-5" << false << none << "R-5"
                               << "R-100,R-5";
    QTest::newRow("stored, blank") << true << "" << false << blank << "R-200"
                                   << "R-100,R-200";
    QTest::newRow("stored, another item's") << true << "R-100" << false << taken << "R-200"
                                            << "R-100,R-200";
    // An item's own number must not count as a duplicate of itself.
    QTest::newRow("stored, unchanged") << true << "R-200" << false << none << "R-200"
                                       << "R-100,R-200";
}

void LibraryWindowTest::referenceRules()
{
    QFETCH(bool, stored);
    QFETCH(QString, typed);
    QFETCH(bool, meanwhile);
    QFETCH(QStringList, shown);
    QFETCH(QString, boxAfter);
    QFETCH(QString, stores);
    // Stored before the window opens, so that findItem can choose it.
    if (stored)
        fixture->store(QStringLiteral("R-200"), QStringLiteral("LADDERS"));
    // A second connection to the same database plays the other workstation.
    const std::unique_ptr<Database> other = tdb->attachAgain(QStringLiteral("OTHER"));
    QString shownAfter;
    bool focusOnReference = false;
    inLibrary([&](QWidget* window) {
        if (stored) {
            findItem(window, QStringLiteral("R-200"));
        } else {
            click(window, "btnAdd");
        }
        // Typed before the reference, so that the last comparison can tell whether the store made
        // by the check took the other pending boxes along.
        typeInto(window, "dbeJournal", QStringLiteral("QUARTERLY"));
        typeInto(window, "dbeReference", typed);
        // Done while the typed number is still in the box and unchecked. The commit is needed for
        // the window's own connection to see the row.
        if (meanwhile) {
            Transaction transaction(*other);
            Query(other->name(), QStringLiteral("INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, "
                                                "REFERENCE_NO) VALUES (9000, 'R-300')"))
                .execSql();
            transaction.commit();
        }
        // Drops whatever earlier steps may have shown, so that only the messages of leaving the
        // reference box are compared.
        answerer->clear();
        focusOn(window, "dbeTitle");
        shownAfter = box(window, "dbeReference")->text();
        focusOnReference = QApplication::focusWidget() == control(window, "dbeReference");
    });
    QCOMPARE(test::WindowTestFixture::texts(*answerer), shown);
    QCOMPARE(shownAfter, boxAfter);
    // A refusal sends the focus back to the reference box; an accepted number lets it move on to
    // the title.
    QCOMPARE(focusOnReference, !shown.isEmpty());
    if (meanwhile)
        tdb->exec(QStringLiteral("DELETE FROM LIBRARY_PUBLICATIONS WHERE PUBLICATION_ID = 9000"));
    // The sorted inner query gives LIST its order, so the result can be compared as one string
    // such as "R-100,R-5".
    QCOMPARE(rows(QStringLiteral("SELECT LIST(REFERENCE_NO, ',') FROM (SELECT REFERENCE_NO FROM "
                                 "LIBRARY_PUBLICATIONS ORDER BY REFERENCE_NO)")),
             QStringList{stores});
    // An item stored by the check holds what was typed in the box it left.
    if (shown.isEmpty())
        QCOMPARE(rows(QStringLiteral("SELECT JOURNAL FROM LIBRARY_PUBLICATIONS WHERE "
                                     "REFERENCE_NO = '%1'")
                          .arg(boxAfter)),
                 QStringList{QStringLiteral("QUARTERLY")});
}

void LibraryWindowTest::findShowsTheItem()
{
    QString title;
    bool catalogue = false;
    bool actions = false;
    int authors = 0;
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        title = box(window, "dbeTitle")->text();
        catalogue = control(window, "paCatalogue")->isEnabled();
        actions = control(window, "paActions")->isEnabled();
        // This counts the rows of the publisher grid. The item has P1 and P2 but a single author,
        // so 2 proves that the publisher lines were loaded.
        authors =
            qobject_cast<QAbstractItemView*>(control(window, "dbgPublisher"))->model()->rowCount();
    });
    QCOMPARE(title, QStringLiteral("PUMP MANUAL"));
    QVERIFY(catalogue);
    QVERIFY(actions);
    QCOMPARE(authors, 2);
    QVERIFY(answerer->shown().isEmpty());
}

void LibraryWindowTest::loans_data()
{
    // Check-out and hold follow the same rules on different controls and columns, so one test runs
    // for both. The columns hold the member's key, name and date, in that order.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("columns");
    QTest::newRow("check-out") << "cbCheckedOut"
                               << "btnCheckedOut"
                               << "CHECKED_OUT_TO, NAME_CHECKED_OUT, DATE_CHECKED_OUT";
    QTest::newRow("hold") << "cbOnHold"
                          << "btnOnHold"
                          << "ON_HOLD_FOR, NAME_ON_HOLD, DATE_ON_HOLD";
}

void LibraryWindowTest::loans()
{
    // This fetched name hides the helper box() inside the test, so the check box is reached
    // through control() and a cast.
    QFETCH(QString, box);
    QFETCH(QString, pick);
    QFETCH(QString, columns);
    const QString read = QStringLiteral("SELECT %1 FROM LIBRARY_PUBLICATIONS WHERE "
                                        "PUBLICATION_ID = %2")
                             .arg(columns)
                             .arg(manual);
    bool tickedByPick = false;
    bool tickedAfterUntick = true;
    QStringList picked;
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        auto* loan = qobject_cast<QCheckBox*>(control(window, box.toLatin1().constData()));
        // Prepares the answer to the personnel dialog and so has to come before the click that
        // opens it.
        test::pickPersonnel(QStringLiteral("0007"));
        click(window, pick.toLatin1().constData());
        // Waits until the prepared pick has been used before the tick is read. On failure it
        // leaves only the lambda, and inLibrary then cancels the window.
        QTRY_VERIFY(!ModalDriver::pending());
        tickedByPick = loan->isChecked();
        click(window, "btnOk");
        // Read while the handler is still running, so the values must already be in the database
        // when the click on OK returns.
        picked = rows(read);
    });
    QVERIFY(tickedByPick);
    // The pick of "0007" stores the numeric key 7, the member's name and today's date, all without
    // typing.
    QCOMPARE(picked, QStringList{QStringLiteral("7|SMITH, JOHN Q.|") +
                                 QDate::currentDate().toString(Qt::ISODate)});
    // A second opening shows that the tick comes from the stored data, and that unticking clears
    // the whole loan: the key goes to 0, the name and date to NULL.
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        auto* loan = qobject_cast<QCheckBox*>(control(window, box.toLatin1().constData()));
        QVERIFY(loan->isChecked());
        loan->click();
        tickedAfterUntick = loan->isChecked();
        click(window, "btnOk");
    });
    QVERIFY(!tickedAfterUntick);
    QCOMPARE(rows(read), QStringList{QStringLiteral("0|null|null")});
    QVERIFY(answerer->shown().isEmpty());
}

void LibraryWindowTest::donation_data()
{
    // The button travels as an int and is cast back when the answer is queued.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("tickedAfter");
    QTest::addColumn<QString>("stored");
    // Yes keeps the tick and sets the typed price to zero; No takes the tick off again and leaves
    // the 25.50 as typed.
    QTest::newRow("free acquisition") << int(QMessageBox::Yes) << true << "Y|0.0000";
    QTest::newRow("bought after all") << int(QMessageBox::No) << false << "N|25.5000";
}

void LibraryWindowTest::donation()
{
    QFETCH(int, answer);
    QFETCH(bool, tickedAfter);
    QFETCH(QString, stored);
    bool ticked = !tickedAfter;
    // Queued before the window opens, because the question comes up in the middle of the click on
    // the check box.
    answerer->queue(static_cast<QMessageBox::StandardButton>(answer));
    const bool leftOpen = inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        // A price is entered first so that the two answers lead to different stored values.
        typeInto(window, "dbePrice", QStringLiteral("25.50"));
        auto* donated = qobject_cast<QCheckBox*>(control(window, "dbcbDonated"));
        // click() on a check box does not move the focus by itself. Moving it first leaves the
        // price box, as a mouse click would, so the price is entered before the question is asked.
        donated->setFocus();
        donated->click();
        ticked = donated->isChecked();
        click(window, "btnOk");
    });
    QVERIFY(!leftOpen);
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{"Is this item a free acquisition ?"});
    QCOMPARE(ticked, tickedAfter);
    // Cast to text so that all four decimals can be compared exactly.
    QCOMPARE(rows(QStringLiteral("SELECT BOOK_DONATED, CAST(PURCHASE_PRICE AS VARCHAR(24)) FROM "
                                 "LIBRARY_PUBLICATIONS "
                                 "WHERE PUBLICATION_ID = %1")
                      .arg(manual)),
             QStringList{stored});
}

void LibraryWindowTest::negativePriceIsRefused()
{
    // The pages box takes no minus sign at all; the price box does, and a negative price was
    // stored.
    QStringList onLeaving;
    const bool leftOpen = inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        typeInto(window, "dbePrice", QStringLiteral("-5"));
        focusOn(window, "dbeVolume");
        // Messages so far, kept apart because the steps after this one may add the same refusal
        // again.
        onLeaving = test::WindowTestFixture::texts(*answerer);
        // Corrected, and OK pressed without leaving the box.
        typeInto(window, "dbePrice", QStringLiteral("12.5"));
        // The box still has the focus, so OK itself has to take over the pending text and save
        // 12.5 instead of the refused -5.
        click(window, "btnOk");
    });
    QVERIFY(!leftOpen);
    const QStringList refusal{QStringLiteral("Purchase Price cannot be negative.")};
    QCOMPARE(onLeaving, refusal);
    // Going back into the price runs the window's reference check, which tries the pending
    // text again: refused again, in the same words, and nothing else.
    for (const QString& text : test::WindowTestFixture::texts(*answerer))
        QCOMPARE(text, refusal.first());
    QCOMPARE(rows(QStringLiteral("SELECT CAST(PURCHASE_PRICE AS VARCHAR(24)) FROM "
                                 "LIBRARY_PUBLICATIONS WHERE PUBLICATION_ID = %1")
                      .arg(manual)),
             QStringList{"12.5000"});
}

void LibraryWindowTest::deleteTakesAuthorsAndPublishers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("panelsAfter");
    // left is items/authors/publishers. R-100 has A1, P1 and P2, the second item only A3, which
    // makes 2/2/2 in all. Yes takes R-100 with its three lines and leaves 1/1/0, so the lines of
    // the other item are not touched.
    QTest::newRow("Yes") << int(QMessageBox::Yes) << "1/1/0" << false;
    QTest::newRow("No") << int(QMessageBox::No) << "2/2/2" << true;
}

void LibraryWindowTest::deleteTakesAuthorsAndPublishers()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    QFETCH(bool, panelsAfter);
    fixture->store(QStringLiteral("R-400"), QStringLiteral("KEPT"), {}, 0, {QStringLiteral("A3")});
    bool panels = !panelsAfter;
    answerer->queue(static_cast<QMessageBox::StandardButton>(answer));
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        click(window, "btnDelete");
        // True only while both panels are enabled. After the delete no item is shown, so they must
        // not stay open for input.
        panels = control(window, "paCatalogue")->isEnabled() &&
                 control(window, "paActions")->isEnabled();
    });
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{"Are you Sure that you wish to Delete this item ?"});
    QCOMPARE(panels, panelsAfter);
    QCOMPARE(fixture->counts(), left);
}

// B changes the item A shows, or links an author to it, and commits; A's delete then used to
// take B's author link along (the delete cascades to lines it had not read).
void LibraryWindowTest::deleteKeepsWhatAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("change"); // B's statement; %1 is the item's key
    QTest::addColumn<QString>("left");

    // No change from B: the delete goes through and takes the item with all its lines.
    QTest::newRow("nothing meanwhile") << QString() << "0/0/0";
    // B's new link makes two authors; the refused delete must leave both, and the item and its
    // publishers as well.
    QTest::newRow("an author linked")
        << "INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID, AUTHOR_CODE) VALUES "
           "(GEN_ID(LIBRARY_AUTHOR_GEN, 1), %1, 'A2')"
        << "1/2/2";
    // The counts stay the same here, so only the comparison of the contents at the end of the test
    // can show whether B's change survived.
    QTest::newRow("a publisher changed")
        << "UPDATE LIBRARY_PUBLISHER SET PUBLISHER_CODE = 'P1' WHERE PUBLICATION_ID = %1 AND "
           "PUBLISHER_CODE = 'P2'"
        << "1/1/2";
    QTest::newRow("the title changed")
        << "UPDATE LIBRARY_PUBLICATIONS SET TITLE = 'PUMP MANUAL 2' WHERE PUBLICATION_ID = %1"
        << "1/1/2";
}

void LibraryWindowTest::deleteKeepsWhatAnotherWorkstationWrote()
{
    QFETCH(QString, change);
    QFETCH(QString, left);
    const std::unique_ptr<Database> other = tdb->attachAgain(QStringLiteral("OTHER"));
    // The item with its authors and publishers, one row per combination: A1 with P1 and P2 gives
    // two rows, four once A2 is linked. The order is fixed so that two readings can be compared.
    const QString stored = QStringLiteral(
        "SELECT P.TITLE, A.AUTHOR_CODE, B.PUBLISHER_CODE FROM LIBRARY_PUBLICATIONS P LEFT JOIN "
        "LIBRARY_AUTHOR A ON A.PUBLICATION_ID = P.PUBLICATION_ID LEFT JOIN LIBRARY_PUBLISHER B "
        "ON B.PUBLICATION_ID = P.PUBLICATION_ID ORDER BY 1, 2, 3");
    QStringList afterB;
    answerer->queue(QMessageBox::Yes);
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        // B writes after A has read the item and before A deletes it; any earlier, and A would
        // simply have read the new state.
        if (!change.isEmpty())
            test::execOn(*other, change.arg(manual));
        // Taken after B's write, as the state that a refused delete has to leave behind.
        afterB = rows(stored);
        click(window, "btnDelete");
    });
    const QString question = QStringLiteral("Are you Sure that you wish to Delete this item ?");
    QCOMPARE(fixture->counts(), left);
    if (change.isEmpty()) {
        QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList{question});
        return;
    }
    // The question is still asked and answered with Yes; the refusal follows as a second message.
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             (QStringList{question, QStringLiteral("The library item could not be deleted.\n\r"
                                                   "The record was changed or deleted by another "
                                                   "user.")}));
    QCOMPARE(rows(stored), afterB);
}

void LibraryWindowTest::failedSaveKeepsTheWindow()
{
    // Author lines are refused while the switch stands at 1.
    tdb->exec(QStringLiteral("CREATE SEQUENCE LIBRARY_FAIL_SWITCH"));
    tdb->exec(QStringLiteral("CREATE EXCEPTION LIBRARY_REFUSED 'The shelf is locked'"));
    // GEN_ID with a step of 0 reads the sequence without moving it. Sequences stand outside
    // transactions in Firebird, so a flip works at once on every connection and no rollback undoes
    // it.
    tdb->exec(QStringLiteral("CREATE TRIGGER LIBRARY_REFUSE FOR LIBRARY_AUTHOR BEFORE INSERT AS "
                             "BEGIN IF (GEN_ID(LIBRARY_FAIL_SWITCH, 0) = 1) THEN EXCEPTION "
                             "LIBRARY_REFUSED; END"));
    // Each run adds 1. The first takes the switch from 0 to 1 and author lines are refused; the
    // second takes it to 2, which is no longer 1, and they pass again.
    const QString flip = QStringLiteral("SELECT GEN_ID(LIBRARY_FAIL_SWITCH, 1) FROM RDB$DATABASE");
    QStringList firstOk;
    bool openAfterFailure = false;
    QString titleAfterFailure;
    const bool leftOpen = inLibrary([&](QWidget* window) {
        click(window, "btnAdd");
        typeInto(window, "dbeReference", QStringLiteral("R-9"));
        typeInto(window, "dbeTitle", QStringLiteral("SMOKE"));
        click(window, "btnAddAuthor");
        auto* grid = qobject_cast<QAbstractItemView*>(control(window, "dbgAuthor"));
        grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("A1"));
        // Switched on only after the author line has been entered, so the failure comes when that
        // line is saved.
        tdb->scalar(flip);
        // A last change just before OK: the text that must neither be lost when the save fails nor
        // be missing when it succeeds.
        typeInto(window, "dbeTitle", QStringLiteral("SMOKE DYNAMICS"));
        answerer->clear();
        click(window, "btnOk");
        // Messages, visibility and title are read before the second OK, which is expected to close
        // the window.
        firstOk = test::WindowTestFixture::texts(*answerer);
        openAfterFailure = window->isVisible();
        titleAfterFailure = box(window, "dbeTitle")->text();
        tdb->scalar(flip);
        click(window, "btnOk");
    });
    QVERIFY(!leftOpen);
    QVERIFY(openAfterFailure);
    QCOMPARE(titleAfterFailure, QStringLiteral("SMOKE DYNAMICS"));
    QCOMPARE(firstOk.size(), 1);
    // Only the text of the database exception is required, whatever the message puts around it.
    QVERIFY2(firstOk.first().contains(QStringLiteral("The shelf is locked")),
             qPrintable(firstOk.first()));
    // The join gives a row only if both the item and its author line were saved, and exactly one
    // row shows that the failed attempt left no duplicate.
    QCOMPARE(rows(QStringLiteral("SELECT P.TITLE, A.AUTHOR_CODE FROM LIBRARY_PUBLICATIONS P JOIN "
                                 "LIBRARY_AUTHOR A ON A.PUBLICATION_ID = P.PUBLICATION_ID WHERE "
                                 "P.REFERENCE_NO = 'R-9'")),
             QStringList{QStringLiteral("SMOKE DYNAMICS|A1")});
}

void LibraryWindowTest::categoryIsStoredAsItsCode()
{
    QString shownAgain;
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        auto* category = qobject_cast<QComboBox*>(control(window, "dbcCategory"));
        focusOn(window, "dbcCategory");
        const int entry = category->findText(QStringLiteral("FIRE CODES AND STANDARDS"));
        // Leaves only the lambda when the entry is missing; the comparisons after it still run.
        QVERIFY(entry >= 0);
        category->setCurrentIndex(entry);
        // Sent by hand for the same reason as in findItem: setting the index alone does not count
        // as the user's choice.
        emit category->activated(entry);
        click(window, "btnOk");
    });
    // The table must hold the code C1, while the view turns it back into the description.
    QCOMPARE(rows(QStringLiteral("SELECT P.CATEGORY_NO, V.CATEGORY FROM LIBRARY_PUBLICATIONS P "
                                 "JOIN LIBRARY_PUBLICATIONS_VIEW V ON V.PUBLICATION_ID = "
                                 "P.PUBLICATION_ID WHERE P.PUBLICATION_ID = %1")
                      .arg(manual)),
             QStringList{QStringLiteral("C1|FIRE CODES AND STANDARDS")});
    // Opened again to show that the stored code is displayed as its description.
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        shownAgain = qobject_cast<QComboBox*>(control(window, "dbcCategory"))->currentText();
    });
    QCOMPARE(shownAgain, QStringLiteral("FIRE CODES AND STANDARDS"));
}

void LibraryWindowTest::summaryOfOlderDataShowsItsText()
{
    // A summary stored as RTF markup. The doubled backslashes are C++ escapes; the database
    // receives single ones.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Pump "
                                       "operations\\par}");
    tdb->exec(QStringLiteral("UPDATE LIBRARY_PUBLICATIONS SET SUMMARY = '%1' WHERE "
                             "PUBLICATION_ID = %2")
                  .arg(rtf)
                  .arg(manual));
    QString shown;
    inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        // Read before anything is typed, since the comparison with the stored text builds on what
        // was shown at first.
        shown = qobject_cast<QTextEdit*>(control(window, "dbreSummary"))->toPlainText();
        auto* summary = qobject_cast<QTextEdit*>(control(window, "dbreSummary"));
        summary->setFocus();
        // Puts the new words at the end, so the expected value is simply the shown text plus "
        // manual".
        summary->moveCursor(QTextCursor::End);
        QTest::keyClicks(summary, QStringLiteral(" manual"));
        click(window, "btnOk");
    });
    // Trimmed because the \par of the markup may leave a line break at the end.
    QCOMPARE(shown.trimmed(), QStringLiteral("Pump operations"));
    // Once edited, the summary is stored as plain text and the RTF markup is gone from the column.
    QCOMPARE(rows(QStringLiteral("SELECT SUMMARY FROM LIBRARY_PUBLICATIONS WHERE PUBLICATION_ID "
                                 "= %1")
                      .arg(manual)),
             QStringList{shown + QStringLiteral(" manual")});
}

void LibraryWindowTest::leavingDropsPendingChanges_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void LibraryWindowTest::leavingDropsPendingChanges()
{
    QFETCH(QString, way);
    // inLibrary would cancel a window still open, so leftOpen being false proves that the way
    // under test closed it.
    const bool leftOpen = inLibrary([&](QWidget* window) {
        findItem(window, QStringLiteral("R-100"));
        // The title box is not left before closing, so the change is still pending in it.
        typeInto(window, "dbeTitle", QStringLiteral("CHANGED"));
        if (way == QLatin1String("Cancel"))
            click(window, "btnCancel");
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
    });
    QVERIFY(!leftOpen);
    // The change is dropped without a question, whichever way the window is left.
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT TITLE FROM LIBRARY_PUBLICATIONS WHERE PUBLICATION_ID = "
                                 "%1")
                      .arg(manual)),
             QStringList{QStringLiteral("PUMP MANUAL")});
}

// The class uses Q_OBJECT inside a .cpp, so its moc code has to be included here, after the class
// is declared.
FIRE_TEST_MAIN(LibraryWindowTest)
#include "tst_librarywindow.moc"
