// The apparatus unit mirror: a saved item or hydrant gets one unit row of its department with
// its number, texts cut to the unit's columns, its own unit type made once; nothing for an item
// without a description, a number too long for a unit, a source never set, or a number the
// department's units already hold; a failure raises for hydrants and hoses and is dropped for
// the others, the item staying saved either way. The unit is active, so "Find Vehicle" lists it
// for its department.
#include "core/app/TdmMain.h"
#include "core/organisation/TOrvUnitBrowser.h"
#include "platform/data/DatabaseError.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmUnitInterface.h"
#include "services/equipment/TUnitInterface.h"
#include "services/equipment/UnitSourceRecord.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <QAbstractItemView>
#include <QDialog>

#include <QTest>

using namespace fire;

namespace {

// A hydrant as plain values.
class PlainHydrant : public HydrantUnitSource {
public:
    // Filled by show() and handed out as a copy by CurrentHydrant().
    UnitSourceRecord record;
    // A hydrant is reported as current even before show() has filled the record, so a hydrant test
    // must call show() before mirroring.
    bool HasCurrentHydrant() const override { return true; }
    UnitSourceRecord CurrentHydrant() const override { return record; }
};

// The LEFT JOIN keeps units without a unit type in the result, with null for the type columns.
// Sorting by department and then number fixes the order of the expected rows.
const QString unitsSql = QStringLiteral(
    "SELECT U.VEHICLE_ID, U.UNIT_DESC, U.MAKE, U.FDID, U.UNI_UNIT_ID, T.TYPE_DESC, "
    "T.CATEGORY_CODE, U.STATUS FROM UNITS U LEFT JOIN UNIT_TYPES T ON T.UNIT_TYPE_ID = "
    "U.UNIT_TYPE_ID ORDER BY U.FDID, U.VEHICLE_ID");

} // namespace

// Each test brings an item to the front with show(), lets a TUnitInterface mirror it and compares
// what UNITS then holds. Hydrants come from the plain record; the other kinds are real rows in the
// equipment module's datasets.
class UnitMirrorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mirror_data();
    void mirror();
    void aUnitTypeIsMadeOnce();
    void failures_data();
    void failures();
    void findVehicleListsTheUnit();

private:
    // Shows the item of the line in its dataset and answers its ID.
    int show(unsigned char source, const QString& line);

    // The program's main module, made before the database it stands beside.
    std::unique_ptr<TdmMain> main;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<test::EquipmentFixture> fixture;
    std::unique_ptr<TdmEquipment> equipment;
    PlainHydrant hydrant;
    // The hydrant source that was registered before init replaced it, kept so that cleanup can put
    // it back.
    HydrantUnitSource* moduleSource = nullptr;
};

void UnitMirrorTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = 7;
    dmMain = main.get();
    tdb = std::make_unique<test::TestDatabase>();
    fixture = std::make_unique<test::EquipmentFixture>(*tdb);
    equipment = std::make_unique<TdmEquipment>();
    dmEquipment = equipment.get();
    // Saved before the global is overwritten. The replacement is a member of the test object, so
    // it outlives every single test.
    moduleSource = hydrantUnitSource;
    hydrantUnitSource = &hydrant;
}

void UnitMirrorTest::cleanup()
{
    hydrantUnitSource = moduleSource;
    // Called on a temporary, so what is released does not belong to one particular TUnitInterface.
    // It happens while the equipment module and the database still exist.
    TUnitInterface().ReleaseDataModule();
    equipment.reset();
    fixture.reset();
    tdb.reset();
    // Cleared before the module is destroyed, so the global never points at a dead object.
    dmMain = nullptr;
    main.reset();
}

int UnitMirrorTest::show(unsigned char source, const QString& line)
{
    if (source == TUnitInterface::Hydrant) {
        // No row is written for a hydrant. "HY-1|Main St|Mueller|12345" is split at the bars into
        // number, location, make and department, and 501 serves as its key.
        hydrant.record = {
            501, line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1, 1),
            line.section(QLatin1Char('|'), 2, 2), line.section(QLatin1Char('|'), 3, 3)};
        return 501;
    }
    const int id = fixture->add(line);
    // Any source other than hoses and breathing falls through to the inventory dataset.
    Query& items = source == TUnitInterface::Hoses       ? equipment->tqHoses
                   : source == TUnitInterface::Breathing ? equipment->tqBreathing
                                                         : equipment->tqInventory;
    // Thrown because this method returns a value: a failing QVERIFY does a bare return, which is
    // only possible in a void function.
    if (!equipment->LocateId(items, id))
        throw std::runtime_error("item not shown");
    return id;
}

void UnitMirrorTest::mirror_data()
{
    // The codes used in the rows are 1 for hydrants, 2 for hoses, 3 for breathing apparatus, 4 for
    // inventory and 0 for a source that was not set.
    QTest::addColumn<int>("source");
    // A fixture line; for hydrants "number|location|make|FDID".
    QTest::addColumn<QString>("item");
    // Units there before, as "FDID VEHICLE_ID".
    QTest::addColumn<QStringList>("before");
    // The rows of unitsSql afterwards; %1 stands for the item's key.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("breathing apparatus")
        << 3 << "BA BA-12 @Rack desc=MSA G1 brand=MSA fdid=12345" << QStringList{}
        << QStringList{"BA-12|MSA G1|MSA|12345|%1|BREATHING|BA|Active"};
    // The line names no brand, so the unit's make stays null.
    QTest::newRow("hose with a description")
        << 2 << "HS H-7 @Rack desc=Supply line fdid=12345" << QStringList{}
        << QStringList{"H-7|Supply line|null|12345|%1|HOSES|HS|Active"};
    QTest::newRow("inventory item")
        << 4 << "IN BOLT @Rack desc=Bolt cutter brand=Ridgid fdid=12345" << QStringList{}
        << QStringList{"BOLT|Bolt cutter|Ridgid|12345|%1|INVENTORY|IN|Active"};
    QTest::newRow("hydrant") << 1 << "HY-1|Main St and 3rd|Mueller|12345" << QStringList{}
                             << QStringList{"HY-1|Main St and 3rd|Mueller|12345|%1|HYDRANT|HY|"
                                            "Active"};
    // The description is cut from 60 characters to 30 and the make from 30 to 20. The item is
    // still mirrored.
    QTest::newRow("texts cut to the unit's columns")
        << 4
        << "IN SAW @Rack desc=" + QString(60, QLatin1Char('d')) +
               " brand=" + QString(30, QLatin1Char('b')) + " fdid=12345"
        << QStringList{}
        << QStringList{"SAW|" + QString(30, QLatin1Char('d')) + "|" +
                       QString(20, QLatin1Char('b')) + "|12345|%1|INVENTORY|IN|Active"};
    QTest::newRow("no description")
        << 3 << "BA BA-13 @Rack fdid=12345" << QStringList{} << QStringList{};
    // Unlike the texts, a number that is too long is not cut: BA-1234 gets no unit at all.
    QTest::newRow("a number of seven characters")
        << 3 << "BA BA-1234 @Rack desc=MSA G1 fdid=12345" << QStringList{} << QStringList{};
    // The same kind of complete item as in the first row, so only the missing source can explain
    // the empty result.
    QTest::newRow("no source") << 0 << "BA BA-12 @Rack desc=MSA G1 fdid=12345" << QStringList{}
                               << QStringList{};
    // The unit that was there keeps its own description and gets neither the item's key nor a
    // type. Its insert names no status, so "Active" is filled in by the database.
    QTest::newRow("the department's vehicle of that number")
        << 4 << "IN E1 @Rack desc=Axe fdid=12345" << QStringList{"12345 E1"}
        << QStringList{"E1|UNIT|null|12345|null|null|null|Active"};
    // A number is taken only within its own department, so E1 of 99999 does not block E1 of 12345.
    QTest::newRow("another department's vehicle of that number")
        << 4 << "IN E1 @Rack desc=Axe fdid=12345" << QStringList{"99999 E1"}
        << QStringList{"E1|Axe|null|12345|%1|INVENTORY|IN|Active",
                       "E1|UNIT|null|99999|null|null|null|Active"};
}

void UnitMirrorTest::mirror()
{
    QFETCH(int, source);
    QFETCH(QString, item);
    QFETCH(QStringList, before);
    QFETCH(QStringList, expected);

    for (const QString& unit : before)
        tdb->exec(
            QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC) VALUES "
                           "('%1', '%2', 'UNIT')")
                .arg(unit.section(QLatin1Char(' '), 0, 0), unit.section(QLatin1Char(' '), 1, 1)));
    // For source 0 an item still has to be shown, so it goes into the breathing dataset, while the
    // mirror below is given the 0 itself.
    const int id =
        show(static_cast<unsigned char>(source ? source : TUnitInterface::Breathing), item);
    TUnitInterface mirror;
    mirror.SetUnitSource(static_cast<unsigned char>(source));
    mirror.MirrorToUnits();
    // Saving again finds the unit and writes nothing.
    mirror.MirrorToUnits();

    QStringList rows;
    // The key is known only now, so it is filled in here. arg() leaves a row without %1, such as
    // that of an existing unit, as it is.
    for (const QString& row : expected)
        rows << row.arg(id);
    QCOMPARE(test::rowsAsText(tdb->db(), unitsSql), rows);
}

void UnitMirrorTest::aUnitTypeIsMadeOnce()
{
    TUnitInterface mirror;
    mirror.SetUnitSource(TUnitInterface::Inventory);
    // One mirror serves both items: the first makes the INVENTORY type and the second has to find
    // it.
    for (const char* line :
         {"IN AXE @Rack desc=Axe fdid=12345", "IN BAR @Rack desc=Bar fdid=12345"}) {
        show(TUnitInterface::Inventory, QString::fromLatin1(line));
        mirror.MirrorToUnits();
    }
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT TYPE_DESC, CATEGORY_CODE FROM "
                                                        "UNIT_TYPES WHERE TYPE_DESC = "
                                                        "'INVENTORY'")),
             QStringList{"INVENTORY|IN"});
    // A type made for each item would give 2 here.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(DISTINCT UNIT_TYPE_ID) FROM UNITS")).toInt(),
             1);
    QCOMPARE(fixture->count(QStringLiteral("UNITS")), 2);
}

void UnitMirrorTest::failures_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");

    QTest::newRow("hose: raised") << 2 << "HS H-7 @Rack desc=Supply fdid=12345"
                                  << "UnitInterFaceLIB - Failed to Update Unit Table";
    QTest::newRow("hydrant: raised") << 1 << "HY-1|Main St|Mueller|12345"
                                     << "UnitInterFaceLIB - Failed to Update Unit Table";
    // An empty message stands for a failure that must not reach the caller.
    QTest::newRow("inventory: dropped") << 4 << "IN AXE @Rack desc=Axe fdid=12345"
                                        << "";
    QTest::newRow("breathing apparatus: dropped") << 3 << "BA BA-1 @Rack desc=MSA fdid=12345"
                                                  << "";
}

void UnitMirrorTest::failures()
{
    QFETCH(int, source);
    QFETCH(QString, item);
    QFETCH(QString, message);

    test::TestRefusals::add(*tdb, {QStringLiteral("UNITS")});
    // Counted before show() adds the item, so the later check can tell whether the item is still
    // stored.
    const int items = fixture->count(QStringLiteral("EQUIPMENT"));
    show(static_cast<unsigned char>(source), item);
    // Switched on only after the item is stored, and only for UNITS, so the failure can come from
    // nothing but the mirror.
    test::TestRefusals::refuse(*tdb, QStringLiteral("UNITS"));
    TUnitInterface mirror;
    mirror.SetUnitSource(static_cast<unsigned char>(source));
    QString raised;
    // Only DatabaseError is caught. Any other exception would not pass for the expected failure.
    try {
        mirror.MirrorToUnits();
    } catch (const DatabaseError& e) {
        raised = e.message();
    }
    // Lifted before the checks, since a failing one returns at once, and so that the last save can
    // write the table.
    test::TestRefusals::refuse(*tdb, QString());
    // The fixed text is followed by the database's reason.
    if (message.isEmpty())
        QCOMPARE(raised, QString());
    else
        QVERIFY2(test::TestRefusals::isFailureWithRefusal(raised, message), qPrintable(raised));
    QCOMPARE(fixture->count(QStringLiteral("UNITS")), 0);
    // The failed mirror must not take the item with it: from 0 rows a hose leaves 1, while a
    // hydrant leaves 0 because show() stores no equipment row for it.
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")),
             items + (source == TUnitInterface::Hydrant ? 0 : 1));
    // The next save, with the table writable again, adds the unit.
    mirror.MirrorToUnits();
    // The same mirror object is used again, so a failure must not leave it unable to write.
    QCOMPARE(fixture->count(QStringLiteral("UNITS")), 1);
}

void UnitMirrorTest::findVehicleListsTheUnit()
{
    show(TUnitInterface::Breathing, QStringLiteral("BA BA-12 @Rack desc=MSA G1 fdid=12345"));
    TUnitInterface mirror;
    mirror.SetUnitSource(TUnitInterface::Breathing);
    mirror.MirrorToUnits();

    // Filled inside the callback, because the grid can only be read while the browser window is
    // open.
    QStringList seen;
    test::ModalDriver::onNextModal([&](QWidget* window) {
        // The search is started before the grid is read, and the rows are then taken from the
        // grid's model.
        test::ModalDriver::click(window, QStringLiteral("btSearch"));
        auto* grid = qobject_cast<QAbstractItemView*>(
            test::ModalDriver::child(window, QStringLiteral("dgrUnitList")));
        // Only the first two columns are read, which gives "BA-12|MSA G1".
        for (const QString& row : test::TestRows::ofModel(*grid->model(), QLatin1Char('|'), 2))
            seen << row.trimmed();
        // Closes the window so that Execute can return.
        qobject_cast<QDialog*>(window)->reject();
    });
    TOrvUnitBrowser browser;
    browser.DatabaseName = QStringLiteral("FIRE");
    // The same department as the item's, which the browser needs to list the unit.
    browser.FDID = QStringLiteral("12345");
    browser.Execute();
    // Checked before the rows, so a browser that never opened is reported as that and not as an
    // empty list.
    QVERIFY(!test::ModalDriver::pending());
    QCOMPARE(seen, QStringList{QStringLiteral("BA-12|MSA G1")});
}

FIRE_TEST_MAIN(UnitMirrorTest)
#include "tst_unitmirror.moc"
