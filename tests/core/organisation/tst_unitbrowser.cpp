// "Find Vehicle" driven through its launcher as a user would: the search conditions, adding a
// unit (every field required and the missing one named, the key given by the database, the
// NFIRS types there on a new installation), editing, deletions pending until OK (Cancel,
// Escape and the close box discard them unasked), the unit right, and OK with a typed id
// handing back that unit's own type (a typed id used to keep the type of whatever was picked
// before). In edit mode the boxes are the unit's: Escape asks over what was typed there (it
// used to go back to the list unasked), and a unit another workstation changed meanwhile is
// not written over.
#include "core/app/TdmMain.h"
#include "core/organisation/TOrvUnitBrowser.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "shell/MainCommands.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Runs TOrvUnitBrowser against a database that init fills with two unit types and four units. A
// test queues a callback with ModalDriver, calls Execute, and the callback then works the modal
// window through its child widgets by object name; results are kept in captured locals and
// compared after Execute returns. Tests that change units first grant the right to this user id,
// the one init puts into the global dmMain. Outcomes are checked in the window's list, in the
// UNITS table itself, and in the messages that fixture.answers recorded.
constexpr int userId = 7;

DBGrid* grid(QWidget* window)
{
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dgrUnitList")));
}

// The list as "FDID|id|description|type|status".
QStringList listed(QWidget* window)
{
    // The model gives a row as id, description, type, FDID, status, and the cells are put in
    // another order here: "L1|LADDER ONE|Ladder|11001|Active" becomes "11001|L1|LADDER
    // ONE|Ladder|Active". The split relies on no cell containing a '|'.
    QStringList rows;
    for (const QString& row : test::TestRows::ofModel(*grid(window)->model())) {
        const QStringList cells = row.split(QLatin1Char('|'));
        rows << QStringList{cells[3], cells[0], cells[1], cells[2], cells[4]}.join(
            QLatin1Char('|'));
    }
    return rows;
}

// Clicks the radio button, as a user does.
void choose(QWidget* window, const QString& radio)
{
    qobject_cast<QRadioButton*>(ModalDriver::child(window, radio))->click();
}

// Picks the type from the list, as a user does.
void chooseType(QWidget* window, const QString& type)
{
    // setCurrentIndex alone does not emit activated, which Qt sends for a pick by the user, so the
    // signal is emitted by hand. A text not in the list gives -1: that clears the choice and emits
    // nothing, which the rows for a missing type rely on.
    auto* box = qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("dlcbType")));
    const int index = box->findText(type);
    box->setCurrentIndex(index);
    if (index >= 0)
        emit box->activated(index);
}

QString boxText(QWidget* window, const QString& name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, name))->text();
}

// Clear comes first so that conditions left in the boxes do not narrow the list, and All is chosen
// after it so that the inactive E2 is found too. With the units of init this lists four rows.
void searchAll(QWidget* window)
{
    ModalDriver::click(window, QStringLiteral("sbClear"));
    choose(window, QStringLiteral("rbAll"));
    ModalDriver::click(window, QStringLiteral("btSearch"));
}

// Compares the id in column 0 and stops at the first match. The list is ordered by department, so
// "E1" would select the one of 10500; the tests ask for L1, which exists once. An unknown id
// throws, so a test does not go on with some other row.
void selectUnit(QWidget* window, const QString& id)
{
    DBGrid* g = grid(window);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 0).data().toString() == id) {
            g->setCurrentIndex(g->model()->index(r, 1));
            return;
        }
    throw std::runtime_error(("no unit " + id).toStdString());
}

// A window a faulty test left open is closed, so the test fails instead of hanging.
bool closed(QWidget* window)
{
    // Read before the forced reject, so the answer tells how the test left the window and not how
    // this helper did.
    const bool isClosed = !window->isVisible();
    if (!isClosed)
        qobject_cast<QDialog*>(window)->reject();
    return isClosed;
}

// Cancel leaves edit mode where the window is in it, then the window.
void cancelOut(QWidget* window)
{
    // The caption is what tells edit mode from the list. In edit mode the first Cancel goes back
    // to the list and the second closes the window; from the list a single one is enough.
    if (window->windowTitle() == QLatin1String("Add / Edit Vehicle"))
        ModalDriver::click(window, QStringLiteral("btCancel"));
    ModalDriver::click(window, QStringLiteral("btCancel"));
    closed(window);
}

// Compared as a whole, so the two blanks and the line break inside the sentence count.
const QString denial = QStringLiteral(
    "Access to this Item is Denied.  Please contact your System Administrator for \r\naccess.");

} // namespace

class UnitBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, unlike init, which runs again for each data row.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void search_data();
    void search();
    void anEmptyFieldKeepsEditMode_data();
    void anEmptyFieldKeepsEditMode();
    void insertWritesAUnitWithItsKey();
    void aNewInstallationAddsUnitsOfTheNfirsTypes();
    void editWritesTheUnit();
    void deletionsWaitForOK_data();
    void deletionsWaitForOK();
    void leavingEditModeDiscardsTheUnit_data();
    void leavingEditModeDiscardsTheUnit();
    void escapeAsksOverAnEditedUnit_data();
    void escapeAsksOverAnEditedUnit();
    void anotherWorkstationsChangeIsNotWrittenOver();
    void deleteOrRewriteKeepsAnotherWindowsChange_data();
    void deleteOrRewriteKeepsAnotherWindowsChange();
    void withoutTheRightUnitsAreOnlyPicked();
    void okHandsBackTheUnit_data();
    void okHandsBackTheUnit();
    void aDuplicateUnitCannotBeCommitted();
    void missingDatabaseName();
    void theApparatusCommandOpensFindVehicle();

private:
    // What okAfter found after pressing OK. The defaults describe a window that closed without a
    // message, so a test that expects a refusal fails if nothing happened.
    struct Refusal {
        bool stayed = false;
        QString message; // the first shown
        MessageKind kind = MessageKind::Information;
    };
    // Runs the window: act, then OK; the window is then left with Cancel (the failed unit
    // stays pending: Cancel goes back to the list, the second drops it).
    Refusal okAfter(const std::function<void(QWidget*)>& act);
    void addType(int id, const QString& description);
    void addUnit(const QString& fdid, const QString& id, const QString& description, int type,
                 const QString& status = QStringLiteral("Active"));
    QStringList units();

    // Declared before the fixture and therefore destroyed after it, the same order in which
    // cleanup takes the two down.
    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture fixture;
};

// Builds the state all tests start from. dmMain points to the object owned by main, with the user
// id set, before the fixture starts. No right is granted here, so a test that adds, edits or
// deletes has to do that itself before it opens the window.
void UnitBrowserTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    fixture.start();
    // The department's own types beside the NFIRS ones the database ships.
    addType(1, QStringLiteral("Pumper"));
    addType(2, QStringLiteral("Ladder"));
    addUnit(QStringLiteral("11001"), QStringLiteral("E1"), QStringLiteral("PUMPER ONE"), 1);
    addUnit(QStringLiteral("11001"), QStringLiteral("L1"), QStringLiteral("LADDER ONE"), 2);
    addUnit(QStringLiteral("11001"), QStringLiteral("E2"), QStringLiteral("OLD PUMPER"), 1,
            QStringLiteral("Inactive"));
    // E1 exists in two departments with different types, so an id alone does not name a unit. The
    // description says pumper while the type is Ladder, which shows whether a search looks at the
    // type or at the text, and the percent sign serves the wildcard rows.
    addUnit(QStringLiteral("10500"), QStringLiteral("E1"), QStringLiteral("PUMPER 50%"), 2);
}

void UnitBrowserTest::cleanup()
{
    QVERIFY2(!ModalDriver::pending(), "the window never opened");
    fixture.stop();
    // The global is cleared before the object goes, so it never points to a destroyed TdmMain.
    dmMain = nullptr;
    main.reset();
}

// The id is given by the caller, so tests can compare UNIT_TYPE_ID with fixed numbers: 1 is Pumper
// and 2 is Ladder.
void UnitBrowserTest::addType(int id, const QString& description)
{
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE) "
                       "VALUES (%1, '%2', 'X')")
            .arg(id)
            .arg(description));
}

void UnitBrowserTest::addUnit(const QString& fdid, const QString& id, const QString& description,
                              int type, const QString& status)
{
    // UNIT_ID is not in the column list, so the database assigns it. The three texts are filled in
    // by one arg call, which does not look for place markers inside them, and type and status
    // follow. The "50%" of one description is followed by a quote and not a digit, so the later
    // calls leave it alone as well.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID, "
                       "STATUS) VALUES ('%1', '%2', '%3', %4, '%5')")
            .arg(fdid, id, description)
            .arg(type)
            .arg(status));
}

UnitBrowserTest::Refusal UnitBrowserTest::okAfter(const std::function<void(QWidget*)>& act)
{
    Refusal refused;
    ModalDriver::onNextModal([&](QWidget* window) {
        act(window);
        ModalDriver::click(window, QStringLiteral("btOK"));
        // Has to be read between OK and cancelOut, as the window is closed in either case
        // afterwards.
        refused.stayed = window->isVisible();
        cancelOut(window);
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    // An Execute that answers true means OK was accepted, whatever was noted before.
    if (browser.Execute())
        refused.stayed = false;
    if (!fixture.answers->shown().isEmpty()) {
        refused.message = fixture.answers->shown().first().text;
        refused.kind = fixture.answers->shown().first().kind;
    }
    return refused;
}

// Reads the table and not the window, so pending changes do not appear. The type is the stored
// number here, where listed gives its name: "11001|L1|LADDER ONE|2|Active".
QStringList UnitBrowserTest::units()
{
    return test::rowsAsText(fixture.tdb->db(),
                            QStringLiteral("SELECT FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID, "
                                           "STATUS FROM UNITS ORDER BY FDID, VEHICLE_ID"));
}

void UnitBrowserTest::search_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");

    // Type Ladder despite the description, since init gives this unit type 2.
    const QString e1b = QStringLiteral("10500|E1|PUMPER 50%|Ladder|Active");
    const QString e1 = QStringLiteral("11001|E1|PUMPER ONE|Pumper|Active");
    const QString e2 = QStringLiteral("11001|E2|OLD PUMPER|Pumper|Inactive");
    const QString l1 = QStringLiteral("11001|L1|LADDER ONE|Ladder|Active");
    // Department comes before id in the order, so the E1 of 10500 leads and the three units of
    // 11001 follow by id.
    QTest::newRow("all, by department and id") << "rbAll"
                                               << ""
                                               << ""
                                               << ""
                                               << "" << QStringList{e1b, e1, e2, l1};
    QTest::newRow("active") << "rbActive"
                            << ""
                            << ""
                            << ""
                            << "" << QStringList{e1b, e1, l1};
    QTest::newRow("inactive") << "rbInactive"
                              << ""
                              << ""
                              << ""
                              << "" << QStringList{e2};
    QTest::newRow("department") << "rbAll"
                                << "11001"
                                << ""
                                << ""
                                << "" << QStringList{e1, e2, l1};
    QTest::newRow("id begins with") << "rbAll"
                                    << ""
                                    << "E"
                                    << ""
                                    << "" << QStringList{e1b, e1, e2};
    // "PUMPER" has to open the description: "OLD PUMPER" contains it but is not listed.
    QTest::newRow("description begins with") << "rbAll"
                                             << ""
                                             << ""
                                             << "PUMPER"
                                             << "" << QStringList{e1b, e1};
    // A typed '%' is no wildcard.
    QTest::newRow("description with a percent sign") << "rbAll"
                                                     << ""
                                                     << ""
                                                     << "PUMPER 50%"
                                                     << "" << QStringList{e1b};
    // As a wildcard this would find both PUMPER ONE and PUMPER 50%; taken literally it finds
    // nothing, which also gives the case of an empty result.
    QTest::newRow("a percent sign matches only itself") << "rbAll"
                                                        << ""
                                                        << ""
                                                        << "PUMPER %"
                                                        << "" << QStringList{};
    QTest::newRow("type") << "rbAll"
                          << ""
                          << ""
                          << ""
                          << "Ladder" << QStringList{e1b, l1};
    // Each condition removes something: Active drops E2, department 11001 drops the unit of 10500,
    // and the id "E" drops L1. That leaves the E1 of 11001.
    QTest::newRow("all conditions together") << "rbActive"
                                             << "11001"
                                             << "E"
                                             << ""
                                             << "Pumper" << QStringList{e1};
}

void UnitBrowserTest::search()
{
    QFETCH(QString, status);
    QFETCH(QString, fdid);
    QFETCH(QString, id);
    QFETCH(QString, description);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);

    QStringList seen;
    // Both flags start at the value that would fail, so the checks at the end need the callback to
    // have run. The local okAfter hides the member function of that name in this test.
    bool okBefore = true;
    bool okAfter = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        okBefore = ModalDriver::child(window, QStringLiteral("btOK"))->isEnabled();
        ModalDriver::type(window, QStringLiteral("edFDID"), fdid);
        ModalDriver::type(window, QStringLiteral("edUnitID"), id);
        ModalDriver::type(window, QStringLiteral("edDescription"), description);
        chooseType(window, type);
        choose(window, status);
        ModalDriver::click(window, QStringLiteral("btSearch"));
        seen = listed(window);
        okAfter = ModalDriver::child(window, QStringLiteral("btOK"))->isEnabled();
        // Closes without OK, so Execute answers false in all rows, whether or not units were
        // found.
        qobject_cast<QDialog*>(window)->reject();
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(!browser.Execute());
    QCOMPARE(seen, expected);
    // Without the unit right OK waits for a search that found units.
    QVERIFY(!okBefore);
    // A search without a hit leaves OK disabled: the row with "PUMPER %" expects an empty list and
    // so a disabled button.
    QCOMPARE(okAfter, !expected.isEmpty());
}

void UnitBrowserTest::anEmptyFieldKeepsEditMode_data()
{
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("focused");

    QTest::newRow("no type") << "11001"
                             << "R7"
                             << "Rescue"
                             << ""
                             << "Type"
                             << "dlcbType";
    QTest::newRow("no department") << ""
                                   << "R7"
                                   << "Rescue"
                                   << "Pumper"
                                   << "FDID"
                                   << "edFDID";
    QTest::newRow("no id") << "11001"
                           << ""
                           << "Rescue"
                           << "Pumper"
                           << "ID"
                           << "edUnitID";
    QTest::newRow("no description") << "11001"
                                    << "R7"
                                    << ""
                                    << "Pumper"
                                    << "Description"
                                    << "edDescription";
    // With several boxes empty the message names them in the order FDID, ID, Type, and the focus
    // goes to the first of them.
    QTest::newRow("only a description") << ""
                                        << ""
                                        << "Rescue"
                                        << ""
                                        << "FDID, ID, Type"
                                        << "edFDID";
}

void UnitBrowserTest::anEmptyFieldKeepsEditMode()
{
    QFETCH(QString, fdid);
    QFETCH(QString, id);
    QFETCH(QString, description);
    QFETCH(QString, type);
    QFETCH(QString, missing);
    QFETCH(QString, focused);
    test::TestAccess::grant(userId, 2, 12, 1);

    QString captionAfter;
    QString focusAfter;
    bool gridHidden = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btNew"));
        ModalDriver::type(window, QStringLiteral("edFDID"), fdid);
        ModalDriver::type(window, QStringLiteral("edUnitID"), id);
        ModalDriver::type(window, QStringLiteral("edDescription"), description);
        chooseType(window, type);
        // Both ways of saving are tried in turn on the same unfinished unit. The first refusal
        // must keep edit mode, otherwise the second button would not find the boxes as they were.
        for (const char* button : {"btOK", "bbApply"})
            ModalDriver::click(window, QLatin1String(button));
        captionAfter = window->windowTitle();
        // The window's own focus widget, not the application's, so the answer does not depend on
        // the window being active.
        focusAfter = window->focusWidget() ? window->focusWidget()->objectName() : QString();
        gridHidden = !grid(window)->isVisible();
        // Cancel in edit mode goes back to the list; the second closes.
        ModalDriver::click(window, QStringLiteral("btCancel"));
        ModalDriver::click(window, QStringLiteral("btCancel"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(!browser.Execute());
    QCOMPARE(captionAfter, QStringLiteral("Add / Edit Vehicle"));
    QVERIFY(gridHidden);
    QStringList texts;
    for (const MessageRequest& shown : fixture.answers->shown())
        texts << shown.text;
    // Two identical messages, one for OK and one for Apply. For the last data row the text ends in
    // "Missing: FDID, ID, Type.", with the full stop added here.
    QCOMPARE(texts, QStringList(2, QStringLiteral("All fields are required\n\rMissing: ") +
                                       missing + QLatin1Char('.')));
    QCOMPARE(focusAfter, focused);
    // The four units of init and no fifth: nothing was written.
    QCOMPARE(units().size(), 4);
}

void UnitBrowserTest::insertWritesAUnitWithItsKey()
{
    test::TestAccess::grant(userId, 2, 12, 1);
    // Taken before the window opens, so the key of the new unit can be predicted as the next one.
    const int before =
        fixture.tdb->scalar(QStringLiteral("SELECT MAX(UNIT_ID) FROM UNITS")).toInt();
    QString captionBefore;
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btNew"));
        captionBefore = window->windowTitle();
        ModalDriver::type(window, QStringLiteral("edFDID"), QStringLiteral("11001"));
        // Typed in lower case, stored in upper case like every box of the window.
        ModalDriver::type(window, QStringLiteral("edUnitID"), QStringLiteral("r7"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Rescue"));
        chooseType(window, QStringLiteral("Ladder"));
        choose(window, QStringLiteral("rbUnitInactive"));
        // In edit mode a single OK both stores the unit and closes the window with true, while
        // Apply goes back to the list.
        ModalDriver::click(window, QStringLiteral("btOK"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(browser.Execute());
    QCOMPARE(captionBefore, QStringLiteral("Add / Edit Vehicle"));
    QVERIFY(fixture.answers->shown().isEmpty());
    QCOMPARE(browser.VehicleID, QStringLiteral("R7"));
    // The type's key as text and not its name: Ladder is type 2.
    QCOMPARE(browser.UnitTypeID, QStringLiteral("2"));
    // The key must be one above the former maximum: if that was 4, the row reads
    // "5|RESCUE|2|Inactive". The filter names the department too, as an id alone can occur twice.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT UNIT_ID, UNIT_DESC, UNIT_TYPE_ID, "
                                             "STATUS FROM UNITS WHERE VEHICLE_ID = "
                                             "'R7' AND FDID = '11001'")),
             QStringList{QStringLiteral("%1|RESCUE|2|Inactive").arg(before + 1)});
}

// A new installation has its NFIRS types: a unit of one is saved with the type's key, and a
// database without any type says why no unit can be saved.
void UnitBrowserTest::aNewInstallationAddsUnitsOfTheNfirsTypes()
{
    test::TestAccess::grant(userId, 2, 12, 1);
    // Takes away the four units of init, so that the table can later be compared with the single
    // new unit Q1.
    fixture.tdb->exec(QStringLiteral("DELETE FROM UNITS"));
    // Removes the two types init added and leaves those the database came with.
    fixture.tdb->exec(QStringLiteral("DELETE FROM UNIT_TYPES WHERE UNIT_TYPE_ID IN (1, 2)"));
    // Checks a sample of the shipped types before the window is used, so a missing type shows up
    // here and not as a failed pick in the list.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT UNIT_TYPE_ID, TYPE_DESC, "
                                             "CATEGORY_CODE FROM UNIT_TYPES WHERE "
                                             "UNIT_TYPE_ID IN (11, 13, 99) ORDER BY 1")),
             (QStringList{QStringLiteral("11|Engine|11"), QStringLiteral("13|Quint|13"),
                          QStringLiteral("99|Private vehicle|99")}));
    QStringList offered;
    ModalDriver::onNextModal([&](QWidget* window) {
        auto* types =
            qobject_cast<QComboBox*>(ModalDriver::child(window, QStringLiteral("dlcbType")));
        // Read before New is clicked: the choices are already there for the search.
        for (int i = 0; i < types->count(); ++i)
            offered << types->itemText(i);
        ModalDriver::click(window, QStringLiteral("btNew"));
        ModalDriver::type(window, QStringLiteral("edFDID"), QStringLiteral("11001"));
        ModalDriver::type(window, QStringLiteral("edUnitID"), QStringLiteral("Q1"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Quint one"));
        chooseType(window, QStringLiteral("Quint"));
        ModalDriver::click(window, QStringLiteral("btOK"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(browser.Execute());
    QVERIFY(offered.contains(QStringLiteral("Engine")));
    QVERIFY(offered.contains(QStringLiteral("Truck or aerial")));
    QCOMPARE(browser.VehicleID, QStringLiteral("Q1"));
    QCOMPARE(browser.UnitTypeID, QStringLiteral("13"));
    QCOMPARE(units(), QStringList{QStringLiteral("11001|Q1|QUINT ONE|13|Active")});

    // From here on no type exists at all, and the same browser is opened a second time. The unit
    // Q1 from the first run stays in the table, which is why one unit is still expected at the
    // end.
    fixture.tdb->exec(QStringLiteral("DELETE FROM UNIT_TYPES"));
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btNew"));
        ModalDriver::type(window, QStringLiteral("edFDID"), QStringLiteral("11001"));
        ModalDriver::type(window, QStringLiteral("edUnitID"), QStringLiteral("Q2"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Quint two"));
        // No type can be chosen, so OK is refused; the first Cancel then leaves edit mode and the
        // second closes the window.
        ModalDriver::click(window, QStringLiteral("btOK"));
        ModalDriver::click(window, QStringLiteral("btCancel"));
        ModalDriver::click(window, QStringLiteral("btCancel"));
    });
    QVERIFY(!browser.Execute());
    // The first run showed nothing, so this one message belongs to the second. It is the usual
    // text for a missing type with a further sentence saying why none can be picked.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(
        fixture.answers->shown().first().text,
        QStringLiteral("All fields are required\n\rMissing: Type.\n\rNo unit types are set up."));
    QCOMPARE(units().size(), 1);
}

void UnitBrowserTest::editWritesTheUnit()
{
    test::TestAccess::grant(userId, 2, 12, 1);
    QString afterApply;
    QStringList listAfter;
    ModalDriver::onNextModal([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        ModalDriver::click(window, QStringLiteral("btEdit"));
        // The boxes must hold the selected unit before anything is typed, as they are what gets
        // written back.
        QCOMPARE(boxText(window, QStringLiteral("edUnitID")), QStringLiteral("L1"));
        QCOMPARE(boxText(window, QStringLiteral("edFDID")), QStringLiteral("11001"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Tower"));
        chooseType(window, QStringLiteral("Pumper"));
        // Apply stores the unit and returns to the list with the window still open, so caption and
        // list can be read afterwards.
        ModalDriver::click(window, QStringLiteral("bbApply"));
        afterApply = window->windowTitle();
        listAfter = listed(window);
        ModalDriver::click(window, QStringLiteral("btCancel"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    // Closing with Cancel answers false, yet the edit stays: it was committed by Apply, and Cancel
    // does not take it back.
    QVERIFY(!browser.Execute());
    QCOMPARE(afterApply, QStringLiteral("Find Vehicle"));
    QVERIFY(listAfter.contains(QStringLiteral("11001|L1|TOWER|Pumper|Active")));
    // The same change seen in the table: the type chosen as Pumper is stored as 1, and the
    // description in upper case.
    QVERIFY(units().contains(QStringLiteral("11001|L1|TOWER|1|Active")));
    QVERIFY(fixture.answers->shown().isEmpty());
}

void UnitBrowserTest::deletionsWaitForOK_data()
{
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("questions");

    // Cancel, Escape and the close box discard the pending deletion without a question.
    QTest::newRow("OK") << "btOK" << false << 1;
    // Apply writes the deletion, so the Cancel after it has nothing left to discard and the unit
    // stays gone.
    QTest::newRow("Apply then Cancel") << "bbApply" << false << 1;
    QTest::newRow("Cancel") << "btCancel" << true << 1;
    QTest::newRow("Escape") << "escape" << true << 1;
    QTest::newRow("close box") << "close" << true << 1;
}

void UnitBrowserTest::deletionsWaitForOK()
{
    QFETCH(QString, close);
    QFETCH(bool, kept);
    QFETCH(int, questions);
    test::TestAccess::grant(userId, 2, 12, 1);

    bool stillInUnitsBeforeClosing = false;
    bool windowClosed = false;
    // Yes deletes; a second question (none is due) would have its Yes write the deletion.
    fixture.answers->queue(QMessageBox::Yes);
    // This second answer makes an unexpected question visible: if closing asked, the Yes would
    // change the table, and the count of questions would be 2 instead of 1.
    fixture.answers->queue(QMessageBox::Yes);
    ModalDriver::onNextModal([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        ModalDriver::click(window, QStringLiteral("btDelete"));
        // Read after the Yes but before the window is left, so it shows that the answer alone does
        // not touch the table.
        stillInUnitsBeforeClosing = units().size() == 4;
        if (close == QLatin1String("escape"))
            QTest::keyClick(grid(window), Qt::Key_Escape);
        else if (close == QLatin1String("close"))
            window->close();
        else
            ModalDriver::click(window, close);
        // Apply keeps the window open, so it needs a Cancel of its own to close.
        if (close == QLatin1String("bbApply"))
            ModalDriver::click(window, QStringLiteral("btCancel"));
        windowClosed = closed(window);
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    // The answer is not compared, because the rows leave the window in different ways; the table
    // tells what happened.
    browser.Execute();
    QVERIFY(windowClosed);
    QVERIFY(stillInUnitsBeforeClosing);
    QCOMPARE(units().contains(QStringLiteral("11001|L1|LADDER ONE|2|Active")), kept);
    // The count goes with the check above: L1 is the one unit that may be gone.
    QCOMPARE(units().size(), kept ? 4 : 3);
    QCOMPARE(fixture.answers->shown().size(), questions);
    // Reading the first entry relies on the size check before it, which ends the test when the
    // number of messages is wrong.
    const MessageRequest& question = fixture.answers->shown().first();
    QCOMPARE(question.kind, MessageKind::Warning);
    QCOMPARE(question.text,
             QStringLiteral("It is not recommended that you delete Apparatus from the system! \n\r"
                            "This Apparatus record will also be deleted from any associated "
                            "records. \n\rAre you sure you wish to Delete Apparatus Number L1?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
}

void UnitBrowserTest::leavingEditModeDiscardsTheUnit_data()
{
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("backToList");
    QTest::addColumn<bool>("asks");

    // Cancel and Escape go back to the list, Escape once the discard question is answered
    // Yes; the window's own close closes it.
    QTest::newRow("Cancel") << "btCancel" << true << false;
    QTest::newRow("Escape") << "escape" << true << true;
    QTest::newRow("close box") << "close" << false << false;
}

void UnitBrowserTest::leavingEditModeDiscardsTheUnit()
{
    QFETCH(QString, close);
    QFETCH(bool, backToList);
    QFETCH(bool, asks);
    test::TestAccess::grant(userId, 2, 12, 1);
    QString captionAfter;
    bool stillOpen = false;
    // Queued just for the row that expects the question, so the queue matches the messages of the
    // row.
    if (asks)
        fixture.answers->queue(QMessageBox::Yes);
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btNew"));
        ModalDriver::type(window, QStringLiteral("edFDID"), QStringLiteral("11001"));
        ModalDriver::type(window, QStringLiteral("edUnitID"), QStringLiteral("R7"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Rescue"));
        chooseType(window, QStringLiteral("Ladder"));
        // The key goes to a box being edited, since that is where the focus of a typing user would
        // be.
        if (close == QLatin1String("escape"))
            QTest::keyClick(ModalDriver::child(window, QStringLiteral("edUnitID")), Qt::Key_Escape);
        else if (close == QLatin1String("close"))
            window->close();
        else
            ModalDriver::click(window, close);
        captionAfter = window->windowTitle();
        stillOpen = window->isVisible();
        // A window still open is back at the list, where one Cancel closes it; closed then handles
        // one that is not.
        if (stillOpen)
            ModalDriver::click(window, QStringLiteral("btCancel"));
        closed(window);
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(!browser.Execute());
    QCOMPARE(stillOpen, backToList);
    // A window closed outright has no way back to the list to check, so its caption is left out of
    // the comparison.
    if (backToList)
        QCOMPARE(captionAfter, QStringLiteral("Find Vehicle"));
    QStringList asked;
    for (const MessageRequest& shown : fixture.answers->shown())
        asked << shown.text;
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // In all three ways the typed R7 must not reach the table.
    QCOMPARE(units().size(), 4);
}

void UnitBrowserTest::escapeAsksOverAnEditedUnit_data()
{
    QTest::addColumn<QString>("button"); // btNew or btEdit (on L1)
    QTest::addColumn<QString>("change"); // a box and its text, a radio button, or nothing
    QTest::addColumn<bool>("asks");

    // An untouched insert or edit leaves without a question; the rows with a change expect one,
    // whether it was made in a text box, the type list or the status buttons.
    QTest::newRow("Insert, nothing typed") << "btNew"
                                           << "" << false;
    QTest::newRow("Insert, a description typed") << "btNew"
                                                 << "edDescription=Rescue" << true;
    QTest::newRow("Insert, a type chosen") << "btNew"
                                           << "type=Ladder" << true;
    QTest::newRow("Edit, nothing typed") << "btEdit"
                                         << "" << false;
    QTest::newRow("Edit, an id typed") << "btEdit"
                                       << "edUnitID=L9" << true;
    QTest::newRow("Edit, a department typed") << "btEdit"
                                              << "edFDID=10500" << true;
    QTest::newRow("Edit, made inactive") << "btEdit"
                                         << "rbUnitInactive" << true;
}

// No to the discard question keeps edit mode with what was typed; nothing is stored.
void UnitBrowserTest::escapeAsksOverAnEditedUnit()
{
    QFETCH(QString, button);
    QFETCH(QString, change);
    QFETCH(bool, asks);
    test::TestAccess::grant(userId, 2, 12, 1);
    QStringList asked;
    QString captionAfter;
    QString kept;
    ModalDriver::onNextModal([&](QWidget* window) {
        searchAll(window);
        // L1 is also selected in the Insert rows, where nothing but the button differs from the
        // Edit rows.
        selectUnit(window, QStringLiteral("L1"));
        ModalDriver::click(window, button);
        // Splits the row's change at '=': "edUnitID=L9" gives the box "edUnitID" and the text
        // "L9", "rbUnitInactive" gives a box and an empty text, and "" gives neither, so nothing
        // is done in the window.
        const QString box = change.section(QLatin1Char('='), 0, 0);
        const QString text = change.section(QLatin1Char('='), 1);
        if (box == QLatin1String("type"))
            chooseType(window, text);
        else if (box.startsWith(QLatin1String("rb")))
            QTest::mouseClick(ModalDriver::child(window, box), Qt::LeftButton);
        else if (!box.isEmpty())
            ModalDriver::type(window, box, text);
        asked = test::escapeAnswering(window, *fixture.answers);
        captionAfter = window->windowTitle();
        // Only the text boxes are read back, and this has to happen before cancelOut leaves edit
        // mode.
        if (!text.isEmpty() && box.startsWith(QLatin1String("ed")))
            kept = boxText(window, box);
        // Copes with both outcomes: still in edit mode after the question, or already back at the
        // list when none was asked.
        cancelOut(window);
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(!browser.Execute());
    QCOMPARE(asked, asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    QCOMPARE(captionAfter,
             asks ? QStringLiteral("Add / Edit Vehicle") : QStringLiteral("Find Vehicle"));
    // The boxes hold upper case, so the typed "Rescue" is expected back as "RESCUE".
    if (asks && change.startsWith(QLatin1String("ed")))
        QCOMPARE(kept, change.section(QLatin1Char('='), 1).toUpper());
    QCOMPARE(units().size(), 4);
    QVERIFY(units().contains(QStringLiteral("11001|L1|LADDER ONE|2|Active")));
}

// Workstation B changes L1 while A edits it: A's OK is refused and B's values stay.
void UnitBrowserTest::anotherWorkstationsChangeIsNotWrittenOver()
{
    test::TestAccess::grant(userId, 2, 12, 1);
    // A second connection to the same database plays workstation B. It is held for the whole test,
    // so B can write while A's window is open.
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    const Refusal refused = okAfter([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        ModalDriver::click(window, QStringLiteral("btEdit"));
        // The moment matters: B writes after Edit has loaded the unit into A's boxes and before A
        // presses OK, so A's values rest on a row that has since changed.
        test::execOn(*other, QStringLiteral("UPDATE UNITS SET UNIT_DESC = 'BY B' WHERE FDID = "
                                            "'11001' AND VEHICLE_ID = 'L1'"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("by a"));
    });
    QVERIFY(refused.stayed);
    const QString text = refused.message;
    // The message has to carry both parts: the fixed opening and the reason that the record was
    // changed.
    QVERIFY2(text.startsWith(QStringLiteral("Cannot commit updates.")) &&
                 text.contains(UpdateSql::recordChangedText()),
             qPrintable(text));
    // B's description is stored, and the "BY A" typed in the window is not.
    QVERIFY(units().contains(QStringLiteral("11001|L1|BY B|2|Active")));
}

// Workstation B's equipment window changes a column of L1 this window never writes while A's
// deletion or rewrite of it waits for OK: A's OK is refused and the unit stays as B left it.
void UnitBrowserTest::deleteOrRewriteKeepsAnotherWindowsChange_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<QString>("bSaves");
    QTest::newRow("delete, make") << false << "MAKE = 'BY B'";
    QTest::newRow("delete, serial number") << false << "SERIAL_NUMBER = 'SN-B'";
    QTest::newRow("delete, the unit's description") << false << "UNIT_DESC = 'BY B'";
    QTest::newRow("rewrite, make") << true << "MAKE = 'BY B'";
    QTest::newRow("rewrite, serial number") << true << "SERIAL_NUMBER = 'SN-B'";
}

void UnitBrowserTest::deleteOrRewriteKeepsAnotherWindowsChange()
{
    QFETCH(bool, rewrite);
    QFETCH(QString, bSaves);
    test::TestAccess::grant(userId, 2, 12, 1);
    const std::unique_ptr<Database> other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // bSaves serves here as a condition and below as the assignment of the UPDATE. With "MAKE =
    // 'BY B'" the query finds a row as long as L1 still exists and still has B's value, so one
    // read checks both.
    const QString l1 = QStringLiteral("SELECT UNIT_DESC FROM UNITS WHERE FDID = '11001' AND "
                                      "VEHICLE_ID = 'L1' AND ") +
                       bSaves;
    const QString bChanges =
        QStringLiteral("UPDATE UNITS SET %1 WHERE FDID = '11001' AND VEHICLE_ID = 'L1'")
            .arg(bSaves);
    // Only the deletion asks before it is taken; starting an edit does not, so nothing is queued
    // for it.
    if (!rewrite)
        fixture.answers->queue(QMessageBox::Yes);
    const Refusal refused = okAfter([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        if (rewrite) {
            ModalDriver::click(window, QStringLiteral("btEdit"));
            test::execOn(*other, bChanges);
            ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("by a"));
        } else {
            ModalDriver::click(window, QStringLiteral("btDelete"));
            // B writes once A's deletion is pending, so the row found at OK differs from the one A
            // chose to delete.
            test::execOn(*other, bChanges);
        }
    });
    QVERIFY(refused.stayed);
    const QList<MessageRequest> shown = fixture.answers->shown();
    // A rewrite shows just the refusal. A deletion shows its own question first, which is why the
    // refusal is looked for in the last message.
    QCOMPARE(shown.size(), rewrite ? 1 : 2);
    QVERIFY2(shown.last().text.contains(UpdateSql::recordChangedText()),
             qPrintable(shown.last().text));
    // Where B changed the description it is B's text; otherwise the original must be there, not
    // the "BY A" of the refused rewrite.
    const QString left = bSaves.startsWith(QLatin1String("UNIT_DESC"))
                             ? QStringLiteral("BY B")
                             : QStringLiteral("LADDER ONE");
    QCOMPARE(test::rowsAsText(*other, l1), QStringList{left});
}

void UnitBrowserTest::withoutTheRightUnitsAreOnlyPicked()
{
    QStringList enabled;
    int listedAfterDeleteKey = 0;
    ModalDriver::onNextModal([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        // Nothing is granted in this test. The names of all enabled buttons are collected, so the
        // comparison also shows one that should not be enabled.
        for (const char* name : {"btNew", "btEdit", "btDelete", "btOK", "bbApply"})
            if (ModalDriver::child(window, QLatin1String(name))->isEnabled())
                enabled << QLatin1String(name);
        // The Delete key could get past the disabled button. It must end in the denial message,
        // with four rows still listed.
        QTest::keyClick(grid(window), Qt::Key_Delete);
        listedAfterDeleteKey = grid(window)->model()->rowCount();
        // Other keys do not offer Edit and Delete either.
        QTest::keyClick(grid(window), Qt::Key_Up);
        QTest::keyClick(grid(window), Qt::Key_Down);
        // Added to the same list as before, so a button enabled by the key presses would break the
        // one comparison below.
        for (const char* name : {"btEdit", "btDelete"})
            if (ModalDriver::child(window, QLatin1String(name))->isEnabled())
                enabled << QLatin1String(name);
        ModalDriver::click(window, QStringLiteral("btOK"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    QVERIFY(browser.Execute());
    // OK comes with the search; nothing that changes units does.
    QCOMPARE(enabled, QStringList{QStringLiteral("btOK")});
    QCOMPARE(listedAfterDeleteKey, 4);
    QCOMPARE(units().size(), 4);
    // The whole visit shows a single message, the denial; picking a unit with OK needs no right
    // and shows none.
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().kind, MessageKind::Information);
    QCOMPARE(fixture.answers->shown().first().text, denial);
    QCOMPARE(browser.VehicleID, QStringLiteral("L1"));
    QCOMPARE(browser.UnitTypeID, QStringLiteral("2"));
}

void UnitBrowserTest::okHandsBackTheUnit_data()
{
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("type");

    // The list's current row is L1 of 11001, type 2, in every case.
    QTest::newRow("the current row") << "11001"
                                     << ""
                                     << "L1"
                                     << "2";
    // The same id with a department gives that department's unit: type 1 for 11001 and, in the
    // next row, type 2 for 10500.
    QTest::newRow("typed E1 of 11001") << "11001"
                                       << "E1"
                                       << "E1"
                                       << "1";
    QTest::newRow("typed E1 of 10500") << "10500"
                                       << "E1"
                                       << "E1"
                                       << "2";
    // Two units fit and their types differ, so none is chosen and the type comes back empty, while
    // the typed id is still handed over.
    QTest::newRow("typed without department, two E1s") << ""
                                                       << "E1"
                                                       << "E1"
                                                       << "";
    // Without a department one fitting unit is enough to settle the type, even though E2 is
    // inactive.
    QTest::newRow("typed without department, one E2") << ""
                                                      << "E2"
                                                      << "E2"
                                                      << "1";
    // An id that no unit has is accepted as typed, again with an empty type, and not replaced by
    // the current row.
    QTest::newRow("typed id of no unit") << "11001"
                                         << "X9"
                                         << "X9"
                                         << "";
}

void UnitBrowserTest::okHandsBackTheUnit()
{
    QFETCH(QString, fdid);
    QFETCH(QString, typed);
    QFETCH(QString, vehicle);
    QFETCH(QString, type);

    ModalDriver::onNextModal([&](QWidget* window) {
        searchAll(window);
        selectUnit(window, QStringLiteral("L1"));
        // Typed after the search and without a new one, so L1 stays the current row and the typed
        // values have to win over it. In the first data row the id stays empty, which leaves the
        // current row to decide.
        ModalDriver::type(window, QStringLiteral("edFDID"), fdid);
        ModalDriver::type(window, QStringLiteral("edUnitID"), typed);
        ModalDriver::click(window, QStringLiteral("btOK"));
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    // What an earlier pick left behind never stands for the typed unit.
    browser.VehicleID = QStringLiteral("L1");
    browser.UnitTypeID = QStringLiteral("2");
    QVERIFY(browser.Execute());
    QCOMPARE(browser.VehicleID, vehicle);
    QCOMPARE(browser.UnitTypeID, type);

    // Cancel clears both.
    ModalDriver::onNextModal(
        [](QWidget* window) { ModalDriver::click(window, QStringLiteral("btCancel")); });
    QVERIFY(!browser.Execute());
    QVERIFY(browser.VehicleID.isEmpty());
    QVERIFY(browser.UnitTypeID.isEmpty());
}

void UnitBrowserTest::aDuplicateUnitCannotBeCommitted()
{
    test::TestAccess::grant(userId, 2, 12, 1);
    const Refusal refused = okAfter([](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btNew"));
        ModalDriver::type(window, QStringLiteral("edFDID"), QStringLiteral("11001"));
        // E1 already exists in 11001. It also exists in 10500, which init could add without
        // trouble, so it is department and id together that must be unique.
        ModalDriver::type(window, QStringLiteral("edUnitID"), QStringLiteral("E1"));
        ModalDriver::type(window, QStringLiteral("edDescription"), QStringLiteral("Second"));
        chooseType(window, QStringLiteral("Pumper"));
    });
    QVERIFY(refused.stayed);
    // An error, unlike the Information for a missing right: all fields are filled, and it is the
    // database that turns the unit down at OK.
    QCOMPARE(refused.kind, MessageKind::Error);
    // The fixed text, and the database's reason after it.
    const QString text = refused.message;
    QVERIFY2(text.startsWith(QStringLiteral("Cannot commit updates.\n")) &&
                 text.contains(QStringLiteral("UNIQUE KEY")),
             qPrintable(text));
    QCOMPARE(units().size(), 4);
}

// No callback is queued, because the missing name has to be reported by an exception before a
// window opens. The text is compared too, so another exception does not pass for it.
void UnitBrowserTest::missingDatabaseName()
{
    TOrvUnitBrowser browser;
    try {
        browser.Execute();
        QFAIL("no error");
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Missing DatabaseName"));
    }
}

// The main window's "Edit Apparatus Records" opens the browser on "FIRE" with Edit and Delete
// offered.
void UnitBrowserTest::theApparatusCommandOpensFindVehicle()
{
    const CommandTable commands = MainCommands();
    // find returns a pointer that is used until the end of the test, so the table is kept in a
    // local and not a temporary.
    const Command* apparatus = commands.find(QStringLiteral("aiApparatus"));
    QVERIFY(apparatus && apparatus->launcher);
    QString caption;
    bool editOffered = false;
    QStringList found;
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        // Looks at whether the button is shown, not whether it is enabled: this test grants no
        // right, and without it Edit stays disabled.
        editOffered = !ModalDriver::child(window, QStringLiteral("btEdit"))->isHidden();
        searchAll(window);
        found = listed(window);
        ModalDriver::click(window, QStringLiteral("btCancel"));
    });
    // Started without a parent window, the way the command table allows. The launcher sets up the
    // browser itself, so this also covers the database name it passes.
    apparatus->launcher(nullptr);
    QCOMPARE(caption, QStringLiteral("Find Vehicle"));
    QVERIFY(editOffered);
    // Finding the four units of init shows that the command's window works on the same database as
    // the fixture.
    QCOMPARE(found.size(), 4);
}

FIRE_TEST_MAIN(UnitBrowserTest)
#include "tst_unitbrowser.moc"
