// "Equipment Location Editor" through TEquipmentLocationForm: OK stores a new location with
// its key and picks it, Cancel writes nothing and keeps the caller's location (it used to hand
// back 0), a location that items or moves stand at cannot be deleted, and a save that fails
// keeps the window open with the error instead of picking nothing.
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TEquipmentLocationForm.h"
#include "services/equipment/TfmEquipmentLocation.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the location editor through its TEquipmentLocationForm launcher against a test database.
// Each test first queues a callback with ModalDriver::onNextModal and then calls Execute, which
// opens the window. The callback runs while that window is open and clicks its buttons by object
// name. Afterwards the test compares the form's result fields, the rows of locationsSql and, where
// it matters, the message boxes noted by the rig. The queueing has to come first, because Execute
// does not return until the window is closed.
TfmEquipmentLocation* editorOf(QWidget* window)
{
    return qobject_cast<TfmEquipmentLocation*>(window);
}

// Ordering by key puts the newest location last, which is what lets the OK test read it with
// last(). It also keeps the before and after snapshots of the other tests comparable as plain
// lists.
const QString locationsSql =
    QStringLiteral("SELECT EQUIPMENT_LOCATION_ID, LOCATION_DESCRIPTION FROM EQUIPMENT_LOCATION "
                   "ORDER BY EQUIPMENT_LOCATION_ID");

} // namespace

class EquipmentLocationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okStoresAndPicksTheNewLocation();
    void cancelWritesNothingAndKeepsTheCallersLocation();
    void aRefusedSaveKeepsTheWindowOpen_data();
    void aRefusedSaveKeepsTheWindowOpen();
    void aNewLocationNobodyTypedIsNotStored();

private:
    test::WindowTestFixture rig;
    std::unique_ptr<test::EquipmentFixture> fixture;
    std::unique_ptr<TdmEquipment> equipment;
    // Key of the location "Rack" that init stores anew for each test. The tests use it as the
    // caller's location, as the row to delete and as the expected pick.
    int rack = 0;
};

// The order matters: start() provides the database that the fixture takes by reference, and the
// fixture has to exist before it can store "Rack". The global dmEquipment is pointed at this
// test's own module.
void EquipmentLocationTest::init()
{
    rig.start();
    fixture = std::make_unique<test::EquipmentFixture>(*rig.tdb);
    rack = fixture->location(QStringLiteral("Rack"));
    equipment = std::make_unique<TdmEquipment>();
    dmEquipment = equipment.get();
}

void EquipmentLocationTest::cleanup()
{
    // A callback that is still queued means no window opened, so none of the steps inside it ran.
    // Without this check a test could pass without having exercised the editor.
    QVERIFY2(!ModalDriver::pending(), "the editor never opened");
    equipment.reset();
    fixture.reset();
    rig.stop();
}

void EquipmentLocationTest::okStoresAndPicksTheNewLocation()
{
    // The module's list is opened beforehand so that the test can observe it being closed while
    // the editor is up and open again afterwards.
    equipment->tqEquipmentLocation.open();
    // GEN_ID with a step of 0 reads the generator without advancing it, so the next key is one
    // higher. If the generator stands at 5, the new location must be stored as 6.
    const int key =
        rig.tdb
            ->scalar(QStringLiteral("SELECT GEN_ID(EQUIPMENT_LOCATION_GEN, 0) FROM RDB$DATABASE"))
            .toInt() +
        1;
    // Starts as true, so only a real reading inside the callback can turn it into the false that
    // is expected below.
    bool listOpenMeanwhile = true;
    ModalDriver::onNextModal([&](QWidget* window) {
        listOpenMeanwhile = equipment->tqEquipmentLocation.isOpen();
        ModalDriver::click(window, QStringLiteral("btnAdd"));
        field(editorOf(window)->tqEquipmentLocation, "LOCATION_DESCRIPTION")
            .setValue(QStringLiteral("Engine 1 - Compartment 3"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    TEquipmentLocationForm form;
    QVERIFY(form.Execute());
    QCOMPARE(form.LocationID, key);
    QCOMPARE(form.LocationDescription, QStringLiteral("Engine 1 - Compartment 3"));
    QCOMPARE(test::rowsAsText(rig.tdb->db(), locationsSql).last().trimmed(),
             QStringLiteral("%1|Engine 1 - Compartment 3").arg(key));
    // The module's list was closed meanwhile and holds the new location now.
    QVERIFY(!listOpenMeanwhile);
    QVERIFY(equipment->tqEquipmentLocation.isOpen());
    // "Rack" from init plus the location just added.
    QCOMPARE(equipment->tqEquipmentLocation.recordCount(), 2);
}

void EquipmentLocationTest::cancelWritesNothingAndKeepsTheCallersLocation()
{
    // Stored before the snapshot, so the expected rows hold both "Rack" and "Shed".
    fixture->location(QStringLiteral("Shed"));
    const QStringList before = test::rowsAsText(rig.tdb->db(), locationsSql);
    ModalDriver::onNextModal([&](QWidget* window) {
        // A delete and an add are both waiting when Cancel is clicked, so Cancel has to discard
        // both kinds of change.
        ModalDriver::click(window, QStringLiteral("btnDelete"));
        ModalDriver::click(window, QStringLiteral("btnAdd"));
        field(editorOf(window)->tqEquipmentLocation, "LOCATION_DESCRIPTION")
            .setValue(QStringLiteral("Attic"));
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TEquipmentLocationForm form;
    // Set before Execute, as a caller with a location already chosen would do. Both fields must
    // come back unchanged when Execute returns false.
    form.LocationID = rack;
    form.LocationDescription = QStringLiteral("Rack");
    QVERIFY(!form.Execute());
    QCOMPARE(form.LocationID, rack);
    QCOMPARE(form.LocationDescription, QStringLiteral("Rack"));
    QCOMPARE(test::rowsAsText(rig.tdb->db(), locationsSql), before);
}

// "Add new location", then a double click on the new row's cell (OK): an empty location used
// to be stored and picked.
void EquipmentLocationTest::aNewLocationNobodyTypedIsNotStored()
{
    const QStringList before = test::rowsAsText(rig.tdb->db(), locationsSql);
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btnAdd"));
        auto* grid =
            qobject_cast<DBGrid*>(ModalDriver::child(window, QStringLiteral("dbgLocations")));
        // The new row is taken to be the last one. With only "Rack" stored the grid then has two
        // rows, so the index is 1. The signal is emitted directly, which needs no mouse position.
        const int added = grid->model()->rowCount() - 1;
        emit grid->doubleClicked(grid->model()->index(added, 1));
    });
    TEquipmentLocationForm form;
    QVERIFY(form.Execute());
    QCOMPARE(test::rowsAsText(rig.tdb->db(), locationsSql), before);
    // The form was given no location here, so this key comes from the editor: with the empty row
    // dropped, the pick falls on the one stored location.
    QCOMPARE(form.LocationID, rack);
    QVERIFY(rig.answers->shown().isEmpty());
}

void EquipmentLocationTest::aRefusedSaveKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("user");
    // The hose's move started at the location.
    QTest::addColumn<bool>("movedFrom");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");

    // The location is refused because a hose stands at it now.
    QTest::newRow("a hose stands at it") << "HS H-7 @Rack" << false << false
                                         << "This location is used by equipment and cannot "
                                            "be deleted.";
    // The hose stands elsewhere, so only the move record inserted by the test ties it to "Rack".
    QTest::newRow("a hose moved from it") << "HS H-7 @Shed" << true << false
                                          << "This location is used by equipment and cannot "
                                             "be deleted.";
    // No hose is added, so the location is unused and the delete itself is accepted. Only the save
    // behind OK can fail.
    QTest::newRow("the database refuses the save") << "" << false << true << "refused by the test";
}

void EquipmentLocationTest::aRefusedSaveKeepsTheWindowOpen()
{
    QFETCH(QString, user);
    QFETCH(bool, movedFrom);
    QFETCH(bool, refused);
    QFETCH(QString, message);

    if (!user.isEmpty()) {
        const int hose = fixture->add(user);
        if (movedFrom)
            rig.tdb->exec(
                QStringLiteral("INSERT INTO EQUIPMENT_DETAIL (ID, TYPE_CODE, DETAIL_TYPE_CODE, "
                               "LOCATION_MOVED_FROM) VALUES (%1, 'HS', 'HSTR', %2)")
                    .arg(hose)
                    .arg(rack));
    }
    // The refusal is prepared and switched on after the fixture rows are in, so it cannot hit the
    // setup.
    test::TestRefusals::add(*rig.tdb, {QStringLiteral("EQUIPMENT_LOCATION")});
    if (refused)
        test::TestRefusals::refuse(*rig.tdb, QStringLiteral("EQUIPMENT_LOCATION"));
    const QStringList before = test::rowsAsText(rig.tdb->db(), locationsSql);
    bool stayedOpen = false;
    int rowsShown = -1;
    ModalDriver::onNextModal([&](QWidget* window) {
        TfmEquipmentLocation* editor = editorOf(window);
        // Puts the editor on "Rack" so that the delete hits that row and not whichever one happens
        // to be current.
        QVERIFY(editor->tqEquipmentLocation.locate(QStringLiteral("EQUIPMENT_LOCATION_ID"), rack));
        ModalDriver::click(window, QStringLiteral("btnDelete"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // Has to be read between OK and Cancel, since Cancel closes the window in every case.
        stayedOpen = window->isVisible();
        // In the first data row "Rack" is the only location and is still listed, giving 1. In the
        // refused row its delete is pending, giving 0, which is the 1 - 1 of the last check.
        rowsShown = editor->tqEquipmentLocation.recordCount();
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TEquipmentLocationForm form;
    QVERIFY(!form.Execute());
    // An empty table name lifts the refusal. This comes before the checks because a failing check
    // leaves the function at once.
    test::TestRefusals::refuse(*rig.tdb, QString());
    QVERIFY(stayedOpen);
    // Delete and OK together may show only one box, whichever of the two steps is turned down.
    QCOMPARE(rig.answers->shown().size(), 1);
    QVERIFY2(rig.answers->shown().first().text.contains(message),
             qPrintable(rig.answers->shown().first().text));
    QCOMPARE(test::rowsAsText(rig.tdb->db(), locationsSql), before);
    // The location in use is kept in the list; a refused delete is still pending.
    QCOMPARE(rowsShown, before.size() - (refused ? 1 : 0));
}

FIRE_TEST_MAIN(EquipmentLocationTest)
#include "tst_equipmentlocation.moc"
