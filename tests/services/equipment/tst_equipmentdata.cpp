// The equipment data module and its two detail modules against a real database: every column a
// kind writes lands in its base column under the kind's own name, the post checks come in
// order and refuse without writing (part numbers read the database, so an item saved
// meanwhile counts), an item goes with its history in one transaction or not at all, a save
// rolls back whole, a query that cannot open stops the operation, and money stays exact.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/UpdateSql.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QTest>

using namespace fire;

namespace {

// The message a refused action raised; empty when it went through.
QString refusal(const std::function<void()>& action)
{
    // Only a DatabaseError counts as a refusal. Any other exception passes through to the test
    // runner, and an error raised with an empty message would look the same as success.
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

// Columns a kind never writes: keys and kinds set by the module, texts the views join in.
const QStringList notWritten{"ID",
                             "TYPE_CODE",
                             "DETAIL_ID",
                             "DETAIL_TYPE_CODE",
                             "LOCATION_DESCRIPTION",
                             "HOSE_TYPE_DESCRIPTION",
                             "APPARATUS_TYPE"};

} // namespace

// Qt Test finds the private slots by name. It runs init() and cleanup() around each test function,
// and again for each data row where a function with the suffix _data supplies rows, so no row sees
// what another has written.
class EquipmentDataTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyColumnLandsInItsBaseColumn_data();
    void everyColumnLandsInItsBaseColumn();
    void postChecks_data();
    void postChecks();
    void anItemGoesWithItsHistoryInOneTransaction_data();
    void anItemGoesWithItsHistoryInOneTransaction();
    void anItemGoesOnlyAsRead_data();
    void anItemGoesOnlyAsRead();
    void aFailedSaveWritesNothingAndKeepsEveryChange();
    void aQueryThatCannotOpenStopsTheOperation();
    void detailRowsFollowTheirItemAndTheirContext();
    void moneyIsExact();
    void theEquipmentCodesAreThere();
    void theSearchedTextsFollowTheirSources();

private:
    // The reference points into a module owned by this object, so it holds only until cleanup()
    // destroys that module.
    Query& dataSetOf(const QString& kind);
    // Keys of the two locations that init() creates. Tests use them where a row needs a location
    // that exists, and use both where two values must be told apart.
    int locationId = 0;
    int secondLocationId = 0;

    // Declared in the order they depend on each other: the database first, then the fixture that
    // writes to it, then the modules.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<test::EquipmentFixture> fixture;
    std::unique_ptr<TdmEquipment> equipment;
    std::unique_ptr<TdmHoseBreathe> hoseBreathe;
    std::unique_ptr<TdmInventory> inventory;
};

// The order matters. The fixture needs the database, and the locations must exist before a test
// adds items, because the item texts name a location after the @ sign.
void EquipmentDataTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    fixture = std::make_unique<test::EquipmentFixture>(*tdb);
    locationId = fixture->location(QStringLiteral("Engine 1 - Compartment 3"));
    secondLocationId = fixture->location(QStringLiteral("Station 2 Rack"));
    equipment = std::make_unique<TdmEquipment>();
    // A plain pointer declared outside this class, which does not own the module. It is set again
    // here because each run creates a new module.
    dmEquipment = equipment.get();
    hoseBreathe = std::make_unique<TdmHoseBreathe>();
    inventory = std::make_unique<TdmInventory>();
}

// Takes everything down in the reverse order of init(), so the modules and their data sets are
// gone before the database they work on.
void EquipmentDataTest::cleanup()
{
    inventory.reset();
    hoseBreathe.reset();
    equipment.reset();
    fixture.reset();
    tdb.reset();
}

// Maps a kind code to the data set that edits it. Two letters mean an item, held by the equipment
// module; four letters mean a detail row, held by one of the detail modules. INMT has no test of
// its own and is what remains at the end, so a mistyped kind in a data row would also end up at
// the maintenance data set.
Query& EquipmentDataTest::dataSetOf(const QString& kind)
{
    if (kind == QLatin1String("IN"))
        return equipment->tqInventory;
    if (kind == QLatin1String("HS"))
        return equipment->tqHoses;
    if (kind == QLatin1String("BA"))
        return equipment->tqBreathing;
    if (kind == QLatin1String("HSTS"))
        return hoseBreathe->tqHoseTest;
    if (kind == QLatin1String("HSTR"))
        return hoseBreathe->tqHoseTracking;
    if (kind == QLatin1String("BATS"))
        return hoseBreathe->tqBreathingTest;
    if (kind == QLatin1String("BARB"))
        return hoseBreathe->tqBreathingRebuild;
    return inventory->tqInventoryMaintenance;
}

void EquipmentDataTest::everyColumnLandsInItsBaseColumn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("view");
    // The columns the view shows under another name than the base table's.
    QTest::addColumn<QStringList>("renamed");

    // An empty list says that the view and the base table use the same name for each column
    // written.
    QTest::newRow("inventory item") << "IN"
                                    << "INVENTORY_VIEW" << QStringList{};
    // Each entry reads view column, equals sign, base column: what the view calls ID_NUMBER is
    // stored in MODEL_NUMBER.
    QTest::newRow("hose") << "HS"
                          << "HOSES_VIEW" << QStringList{"ID_NUMBER=MODEL_NUMBER"};
    QTest::newRow("breathing apparatus")
        << "BA"
        << "BREATHING_APPARATUS_VIEW"
        << QStringList{"SERIAL_NUMBER=MANUFACTURERS_PART_NUMBER",
                       "APPARATUS_TYPE_CODE=EQUIPMENT_TYPE_CODE", "COMMENTS=EQUIPMENT_COMMENTS"};
    QTest::newRow("hose test") << "HSTS"
                               << "HOSE_TESTING_VIEW"
                               << QStringList{"TEST_DATE=DATE_OCCURRED", "PRESSURE=DESCRIPTION_1"};
    QTest::newRow("hose move") << "HSTR"
                               << "HOSE_TRACKING_VIEW"
                               << QStringList{"REASON_CODE=ACTION_TAKEN_CODE"};
    QTest::newRow("breathing test")
        << "BATS"
        << "BREATHING_TEST_VIEW"
        << QStringList{"TEST_DATE=DATE_OCCURRED", "TEST_CODE=ACTION_TAKEN_CODE",
                       "TESTED_BY_ID=PERFORMED_BY_ID"};
    QTest::newRow("breathing rebuild")
        << "BARB"
        << "BREATHING_REBUILD_VIEW"
        << QStringList{"REBUILD_DATE=DATE_OCCURRED", "REBUILD_CODE=ACTION_TAKEN_CODE",
                       "PART_NUMBER=DESCRIPTION_1"};
    QTest::newRow("inventory maintenance") << "INMT"
                                           << "INVENTORY_MAINTENANCE_VIEW" << QStringList{};
}

// Fills a new row with recognisable values, saves it through its module and then reads each column
// twice with plain SQL, once from the view under its own name and once from the base table under
// the mapped name. Both readings must agree, so a wrong mapping shows even when the save itself
// succeeds.
void EquipmentDataTest::everyColumnLandsInItsBaseColumn()
{
    QFETCH(QString, kind);
    QFETCH(QString, view);
    QFETCH(QStringList, renamed);

    const bool detail = kind.size() == 4;
    int key = 0;
    if (detail) {
        // A detail row needs an item of the matching kind: INMT belongs to IN, HSTS and HSTR to
        // HS, and what is left, BATS and BARB, to BA.
        const QString itemKind = kind == QLatin1String("INMT")          ? QStringLiteral("IN")
                                 : kind.startsWith(QLatin1String("HS")) ? QStringLiteral("HS")
                                                                        : QStringLiteral("BA");
        const int item = fixture->add(itemKind + QStringLiteral(" ITEM-1 @Station 2 Rack"));
        // The cast on one branch gives both the common base type, so the result is a reference to
        // the real module and not a copy.
        EquipmentDetailModule& module = kind == QLatin1String("INMT")
                                            ? static_cast<EquipmentDetailModule&>(*inventory)
                                            : *hoseBreathe;
        // The detail module takes the owning item and its kind from these two fields, so they are
        // set before the data set is opened and a row appended.
        module.EquipmentId = item;
        module.TypeCode = itemKind;
    }
    Query& rows = dataSetOf(kind);
    rows.open();
    rows.append();
    // Each column its own value, so that two columns swapped show.
    QMap<QString, QString> written;
    // Counts only the columns that are filled, so the first one gets 1: as text that is T1, as an
    // integer 101, as a date 2 January 2024.
    int n = 0;
    for (const auto& f : rows.fields()) {
        // Skips fields that are not plain data, those the module or the view supplies, and
        // read-only ones. What remains is what a user could enter.
        if (f->kind() != FieldKind::Data || notWritten.contains(f->fieldName()) || f->readOnly ||
            f->fieldName() == QLatin1String("LOCATION_TYPE_DESCRIPTION"))
            continue;
        ++n;
        const QString name = f->fieldName();
        QVariant value;
        // Location columns get the key of an existing location instead of a made-up number. Odd
        // and even counts take different locations, so two such columns next to each other in the
        // count do not hold the same value.
        if (name.contains(QLatin1String("LOCATION")))
            value = n % 2 ? locationId : secondLocationId;
        else if (name == QLatin1String("FDID"))
            value = QStringLiteral("12345");
        else
            switch (f->dataType) {
            // The leading T also marks the value as text for the comparison at the end of this
            // test.
            case FieldType::Char:
            case FieldType::VarChar:
            case FieldType::TextBlob:
                value = QStringLiteral("T%1").arg(n);
                break;
            case FieldType::SmallInt:
            case FieldType::Integer:
            case FieldType::BigInt:
                value = 100 + n;
                break;
            case FieldType::Numeric:
                // Built from whole numbers, so no binary fraction is involved before the value
                // reaches the field.
                value = QVariant::fromValue(Decimal(1000 + n, 2));
                break;
            case FieldType::Date:
                value = QDate(2024, 1, 1).addDays(n);
                break;
            default:
                value = n + 0.5;
            }
        f->setValue(value);
        // Keeps the entered value as text under the view's column name; the checks below go
        // through this map and not through the fields.
        written.insert(name, value.toString());
    }
    // Guards the test itself: if the filter above skipped nearly everything, the checks below
    // would pass without having compared much. At least four columns must have been filled.
    QVERIFY2(n > 3, "the kind writes its columns");
    // The appended row already carries its key before anything is saved. It is taken now so that
    // the SQL below can find the saved row without relying on where the data set stands
    // afterwards.
    key = integer(rows, detail ? "DETAIL_ID" : "ID");
    if (detail) {
        EquipmentDetailModule& module = kind == QLatin1String("INMT")
                                            ? static_cast<EquipmentDetailModule&>(*inventory)
                                            : *hoseBreathe;
        module.SaveDetail(rows);
    } else {
        // An item cannot be saved with a blank part number, so one is set here. Inserting into the
        // map replaces any value the loop recorded for PART_ID, which keeps the expected text in
        // step with the field.
        field(rows, "PART_ID").setValue(QStringLiteral("P-%1").arg(kind));
        written.insert(QStringLiteral("PART_ID"), QStringLiteral("P-%1").arg(kind));
        equipment->SaveAll();
    }

    const QString table = detail ? QStringLiteral("EQUIPMENT_DETAIL") : QStringLiteral("EQUIPMENT");
    const QString keyColumn = detail ? QStringLiteral("DETAIL_ID") : QStringLiteral("ID");
    QMap<QString, QString> bases;
    // Splits each entry at the equals sign: TEST_DATE=DATE_OCCURRED becomes the key TEST_DATE with
    // the value DATE_OCCURRED.
    for (const QString& r : renamed)
        bases.insert(r.section(QLatin1Char('='), 0, 0), r.section(QLatin1Char('='), 1));
    for (auto w = written.cbegin(); w != written.cend(); ++w) {
        // A column that is not in the renamed list falls back to its own name.
        const QString base = bases.value(w.key(), w.key());
        // Reads one column of the saved row as text, so that all types compare alike. The first
        // arg() call fills the three names together and the second puts the key in the remaining
        // place. A null comes back as an empty string.
        const auto read = [&](const QString& relation, const QString& column) {
            return tdb
                ->scalar(QStringLiteral("SELECT CAST(%1 AS VARCHAR(200)) FROM %2 WHERE %3 "
                                        "= %4")
                             .arg(column, relation, keyColumn)
                             .arg(key))
                .toString();
        };
        const QString throughView = read(view, w.key());
        // Without this check a column that was never written would pass, since null in the view
        // equals null in the table.
        QVERIFY2(!throughView.isEmpty(), qPrintable(w.key() + " came back empty"));
        QCOMPARE(read(table, base), throughView);
        // Only texts are compared with what was entered, because the database may write numbers
        // and dates differently from Qt. Trimming removes the blanks that pad a CHAR column.
        if (w.value().startsWith(QLatin1Char('T')) || w.key() == QLatin1String("PART_ID"))
            QCOMPARE(throughView.trimmed(), w.value());
    }
}

// Each row describes an entry and the exact message the save must raise; an empty message means
// the save must go through. The column existing holds the fixture's text for an item already
// stored, or nothing.
void EquipmentDataTest::postChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("partId");
    QTest::addColumn<bool>("located");
    // Re-types the existing item's own number instead of entering a new item.
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("message");

    const QString blank = QStringLiteral("Part ID may not be Blank");
    const QString noLocation = QStringLiteral("Location may not be Blank");
    const QString inUse = QStringLiteral("Part ID already in Use");
    // Number and location are both missing, and only the message about the number is expected,
    // which fixes the order of the two checks.
    QTest::newRow("neither: the part number first") << "BA"
                                                    << ""
                                                    << "" << false << false << blank;
    QTest::newRow("blanks only count as no number") << "HS"
                                                    << ""
                                                    << "   " << true << false << blank;
    QTest::newRow("no location") << "IN"
                                 << ""
                                 << "BOLT" << false << false << noLocation;
    QTest::newRow("second apparatus of a number") << "BA"
                                                  << "BA SCBA-1 @Station 2 Rack"
                                                  << "SCBA-1" << true << false << inUse;
    // The stored SCBA-1 and the entered scba-1 with a blank on either side must count as the same
    // number.
    QTest::newRow("letter case and blanks ignored") << "BA"
                                                    << "BA SCBA-1 @Station 2 Rack"
                                                    << " scba-1 " << true << false << inUse;
    // The check must leave out the row being edited; otherwise no saved apparatus could be changed
    // without being given a new number.
    QTest::newRow("an apparatus re-typing its own number") << "BA"
                                                           << "BA SCBA-1 @Station 2 Rack"
                                                           << "SCBA-1" << true << true << "";
    QTest::newRow("second hose of a number") << "HS"
                                             << "HS H-7 @Station 2 Rack"
                                             << "H-7" << true << false << inUse;
    // Numbers are unique within a kind, not across kinds: H-7 as an apparatus does not block H-7
    // as a hose.
    QTest::newRow("a hose may share an apparatus's number") << "HS"
                                                            << "BA H-7 @Station 2 Rack"
                                                            << "H-7" << true << false << "";
    QTest::newRow("inventory numbers repeat") << "IN"
                                              << "IN BOLT @Station 2 Rack"
                                              << "BOLT" << true << false << "";
}

// Either edits the stored item or appends a new one, enters the part number and saves. The
// message, the state of the data set and the number of stored rows together show whether the save
// was refused before it wrote.
void EquipmentDataTest::postChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, existing);
    QFETCH(QString, partId);
    QFETCH(bool, located);
    QFETCH(bool, retype);
    QFETCH(QString, message);

    // Saved after the module opened: the check must still find it.
    equipment->OpenAll();
    const int existingId = existing.isEmpty() ? 0 : fixture->add(existing);
    // Counted after the fixture has added its item, so the difference later comes from the save
    // alone.
    const int before = fixture->count(QStringLiteral("EQUIPMENT"));
    Query& items = dataSetOf(kind);
    if (retype) {
        // The item must be found although it was added after OpenAll() had opened the data sets.
        QVERIFY(equipment->LocateId(items, existingId));
        items.edit();
        // Gives the edit a real change to save, since the part number entered below is the one the
        // item already has.
        field(items, "DESCRIPTION").setValue(QStringLiteral("re-typed"));
    } else {
        equipment->AppendTo(items);
        field(items, "FDID").setValue(QStringLiteral("12345"));
        if (located)
            field(items, "EQUIPMENT_LOCATION_ID").setValue(locationId);
    }
    field(items, "PART_ID").setValue(partId);

    QCOMPARE(refusal([&] { equipment->SaveAll(); }), message);
    if (message.isEmpty()) {
        QCOMPARE(items.state(), DataSetState::Browse);
        // A new item adds one row; editing an existing one adds none.
        QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), before + (retype ? 0 : 1));
    } else {
        // After a refusal the row stays in editing, so the entry is not lost and can be corrected
        // and saved again.
        QVERIFY(items.isEditing());
        QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), before);
    }
}

void EquipmentDataTest::anItemGoesWithItsHistoryInOneTransaction_data()
{
    QTest::addColumn<bool>("itemRefused");
    QTest::addColumn<int>("detailsLeft");
    QTest::addColumn<int>("itemsLeft");

    // 3 tests + 2 moves of the hose, and the 2 tests of another hose that stays.
    QTest::newRow("deleted") << false << 2 << 1;
    // Nothing may go: 3 + 2 + 2 detail rows make 7, and both hoses remain. If the history were
    // deleted in a transaction of its own, only 2 would be left.
    QTest::newRow("the item's delete fails: all of it stays") << true << 7 << 2;
}

void EquipmentDataTest::anItemGoesWithItsHistoryInOneTransaction()
{
    QFETCH(bool, itemRefused);
    QFETCH(int, detailsLeft);
    QFETCH(int, itemsLeft);

    // The text gives kind, part number, location after the @ sign, and then how many detail rows
    // of which kind to add.
    const int hose = fixture->add(QStringLiteral("HS H-7 @Station 2 Rack +3 HSTS +2 HSTR"));
    // A second hose with tests of its own shows that the delete keeps to the history of the chosen
    // item.
    fixture->add(QStringLiteral("HS H-8 @Station 2 Rack +2 HSTS"));
    // A unit that refers to the hose by its key. It is counted at the end, because deleting the
    // hose must leave this row in place whether the delete succeeds or not.
    tdb->exec(QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC, UNI_UNIT_ID) "
                             "VALUES ('12345', 'H-7', 'HOSE', %1)")
                  .arg(hose));
    // Prepares EQUIPMENT so that it can be told to refuse writes. refuse() then names the table
    // that does so, and an empty name lifts the refusal again.
    test::TestRefusals::add(*tdb, {QStringLiteral("EQUIPMENT")});
    if (itemRefused)
        test::TestRefusals::refuse(*tdb, QStringLiteral("EQUIPMENT"));

    QVERIFY(equipment->LocateId(equipment->tqHoses, hose));
    const QString failure = refusal([&] { equipment->DeleteItem(equipment->tqHoses); });
    test::TestRefusals::refuse(*tdb, QString());

    // Checks both cases in one line: the test's own refusal must show up exactly when it was asked
    // for. A failure for another reason would show in the counts below.
    QCOMPARE(failure.contains(QLatin1String("refused by the test")), itemRefused);
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT_DETAIL")), detailsLeft);
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), itemsLeft);
    QCOMPARE(fixture->count(QStringLiteral("UNITS")), 1);
    // A failed delete leaves the item shown and nothing pending.
    QCOMPARE(equipment->tqHoses.isEmpty(), !itemRefused);
    // A delete still pending after the failure would be tried again by the next save, long after
    // the user was told that it had not worked.
    QVERIFY(!equipment->tqHoses.updatesPending());
}

// Two workstations: A shows a hose with its tests and moves; B changes the hose or one of
// its rows, or adds one, and commits; A's delete is refused and B's rows stay. The details
// used to go by the item's key, B's new maintenance row with them.
void EquipmentDataTest::anItemGoesOnlyAsRead_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the hose's ID
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing meanwhile") << QString() << false;
    // The hose's key goes into both places marked %1. Changing the oldest detail row leaves the
    // number of rows as it was, so a delete that only counted them would not notice.
    QTest::newRow("a test's comments")
        << "UPDATE EQUIPMENT_DETAIL SET COMMENTS = 'by B' WHERE ID = %1 AND DETAIL_ID = (SELECT "
           "MIN(DETAIL_ID) FROM EQUIPMENT_DETAIL WHERE ID = %1)"
        << true;
    // This row did not exist when A read the hose, so it can only be noticed by looking at the
    // details again during the delete.
    QTest::newRow("a row added")
        << "INSERT INTO EQUIPMENT_DETAIL (DETAIL_ID, ID, TYPE_CODE, DETAIL_TYPE_CODE, COMMENTS) "
           "VALUES (GEN_ID(EQUIPMENT_DETAIL_GEN, 1), %1, 'HS', 'HSTS', 'by B')"
        << true;
    QTest::newRow("the hose itself")
        << "UPDATE EQUIPMENT SET DESCRIPTION = 'by B' WHERE ID = %1" << true;
}

void EquipmentDataTest::anItemGoesOnlyAsRead()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    const int hose = fixture->add(QStringLiteral("HS H-7 @Station 2 Rack +2 HSTS +1 HSTR"));
    // A reads the hose and its history here, before B writes. The other way round A would already
    // have seen B's change and there would be nothing to refuse.
    QVERIFY(equipment->LocateId(equipment->tqHoses, hose));
    // A second connection to the same database plays the other workstation.
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves.arg(hose));
    const QString rows = QStringLiteral(
        "SELECT 'I', ID, DESCRIPTION FROM EQUIPMENT UNION ALL SELECT 'D', DETAIL_ID, COMMENTS "
        "FROM EQUIPMENT_DETAIL ORDER BY 1, 2");
    // Taken after B's change and before A's delete, so the comparison below also proves that B's
    // change itself survived.
    const QStringList bLeft = test::rowsAsText(*other, rows);
    const QString failure = refusal([&] { equipment->DeleteItem(equipment->tqHoses); });
    if (refused) {
        // Only the end of the message is compared, which leaves room for text in front of it; the
        // failure is printed if it differs.
        QVERIFY2(failure.endsWith(UpdateSql::recordChangedText()), qPrintable(failure));
        QCOMPARE(test::rowsAsText(*other, rows), bLeft);
    } else {
        QCOMPARE(failure, QString());
        QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT_DETAIL")), 0);
        QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), 0);
    }
}

// Puts a new hose and a new location into one save and lets the location's table refuse. The hose,
// although nothing is wrong with it, must not be stored either, and both entries must stay pending
// so that a second save can write them.
void EquipmentDataTest::aFailedSaveWritesNothingAndKeepsEveryChange()
{
    test::TestRefusals::add(*tdb, {QStringLiteral("EQUIPMENT_LOCATION")});
    equipment->OpenAll();
    equipment->AppendTo(equipment->tqHoses);
    field(equipment->tqHoses, "PART_ID").setValue(QStringLiteral("H-1"));
    field(equipment->tqHoses, "EQUIPMENT_LOCATION_ID").setValue(locationId);
    equipment->AppendTo(equipment->tqEquipmentLocation);
    field(equipment->tqEquipmentLocation, "LOCATION_DESCRIPTION").setValue(QStringLiteral("Shed"));

    test::TestRefusals::refuse(*tdb, QStringLiteral("EQUIPMENT_LOCATION"));
    QVERIFY(refusal([&] { equipment->SaveAll(); }).contains(QLatin1String("refused by the test")));
    test::TestRefusals::refuse(*tdb, QString());
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), 0);
    QVERIFY(equipment->tqHoses.updatesPending());
    QVERIFY(equipment->tqEquipmentLocation.updatesPending());

    // Nothing is entered again: the second save has to work from the changes kept after the first.
    equipment->SaveAll();
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT")), 1);
    // Two locations from init() and the new one.
    QCOMPARE(fixture->count(QStringLiteral("EQUIPMENT_LOCATION")), 3);
}

void EquipmentDataTest::aQueryThatCannotOpenStopsTheOperation()
{
    // Removing a view that OpenAll() reads makes one of its queries fail when it opens.
    tdb->exec(QStringLiteral("DROP VIEW FCHOSE_RATING"));
    const QString failure = refusal([&] { equipment->OpenAll(); });
    // The message must name the view, so that a user's report tells which query failed.
    QVERIFY2(failure.contains(QLatin1String("FCHOSE_RATING")), qPrintable(failure));
    // Nothing after it opened, and the save that opens first goes no further.
    QVERIFY(!equipment->tqHoses.isOpen());
    QVERIFY(!refusal([&] { equipment->SaveAll(); }).isEmpty());
    QVERIFY(!equipment->tqHoses.isOpen());
}

// Covers two ways in which detail rows find their item: the equipment module's lists move with the
// located apparatus, while the detail module works on the item and detail row set in its fields.
void EquipmentDataTest::detailRowsFollowTheirItemAndTheirContext()
{
    const int tested = fixture->add(QStringLiteral("BA SCBA-1 @Station 2 Rack +3 BATS +1 BARB"));
    const int untested = fixture->add(QStringLiteral("BA SCBA-2 @Station 2 Rack"));
    equipment->OpenAll();
    // Locating the apparatus is enough to fill its lists, with 3 tests and 1 rebuild; moving to
    // one without tests must empty the list again and not leave the earlier rows standing.
    QVERIFY(equipment->LocateId(equipment->tqBreathing, tested));
    QCOMPARE(equipment->tqVBreathingTest.recordCount(), 3);
    QCOMPARE(equipment->tqVBreathingRebuild.recordCount(), 1);
    QVERIFY(equipment->LocateId(equipment->tqBreathing, untested));
    QCOMPARE(equipment->tqVBreathingTest.recordCount(), 0);

    // A module opened without a detail row holds none.
    hoseBreathe->EquipmentId = tested;
    hoseBreathe->TypeCode = QStringLiteral("BA");
    // Zero stands for no detail row, so opening gives an empty data set although this apparatus
    // has three tests.
    hoseBreathe->DetailId = 0;
    hoseBreathe->tqBreathingTest.open();
    QVERIFY(hoseBreathe->tqBreathingTest.isEmpty());
    hoseBreathe->tqBreathingTest.close();

    // Deleting a breathing test removes its row, at once.
    hoseBreathe->DetailId = tdb->scalar(QStringLiteral("SELECT MIN(DETAIL_ID) FROM "
                                                       "BREATHING_TEST_VIEW WHERE ID = %1")
                                            .arg(tested))
                                .toInt();
    // No save follows: the delete itself must reach the database. One of the three tests goes and
    // two remain.
    hoseBreathe->DeleteDetail(hoseBreathe->tqBreathingTest);
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM BREATHING_TEST_VIEW")).toInt(), 2);

    // A new move starts where the hose stands.
    const int hose = fixture->add(QStringLiteral("HS H-9 @Station 2 Rack"));
    hoseBreathe->EquipmentId = hose;
    hoseBreathe->TypeCode = QStringLiteral("HS");
    hoseBreathe->DetailId = 0;
    // The module puts this into the new row as the place the hose leaves; the test enters only the
    // destination. The two locations differ, so a mix-up of from and to would show.
    hoseBreathe->LocationMovedFrom = secondLocationId;
    hoseBreathe->tqHoseTracking.open();
    hoseBreathe->tqHoseTracking.append();
    field(hoseBreathe->tqHoseTracking, "LOCATION_MOVED_TO").setValue(locationId);
    hoseBreathe->SaveDetail(hoseBreathe->tqHoseTracking);
    // The values of a row are joined with a vertical bar. Item, kinds and starting place were not
    // entered in the row by the test, so finding them here shows that the module supplied them.
    QCOMPARE(
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT ID, TYPE_CODE, DETAIL_TYPE_CODE, "
                                                   "LOCATION_MOVED_FROM, LOCATION_MOVED_TO FROM "
                                                   "EQUIPMENT_DETAIL WHERE ID = %1")
                                        .arg(hose)),
        QStringList{
            QStringLiteral("%1|HS|HSTR|%2|%3").arg(hose).arg(secondLocationId).arg(locationId)});
}

void EquipmentDataTest::moneyIsExact()
{
    const int item = fixture->add(QStringLiteral("IN BOLT @Station 2 Rack"));
    inventory->EquipmentId = item;
    inventory->TypeCode = QStringLiteral("IN");
    // Adding 0.1 three times in binary floating point gives slightly more than 0.3, so three small
    // costs are enough to show whether amounts pass through a double.
    for (int i = 0; i < 3; ++i) {
        // Setting the detail key back to zero and opening the data set again makes each pass add a
        // row of its own.
        inventory->DetailId = 0;
        inventory->tqInventoryMaintenance.close();
        inventory->tqInventoryMaintenance.open();
        inventory->tqInventoryMaintenance.append();
        // Entered as text, the way a user would type it, so that the test itself brings in no
        // double.
        field(inventory->tqInventoryMaintenance, "COST").setValue(QStringLiteral("0.1"));
        inventory->SaveDetail(inventory->tqInventoryMaintenance);
    }
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT CAST(SUM(COST) AS VARCHAR(30)) FROM "
                                        "INVENTORY_MAINTENANCE_VIEW"))
                 .toString(),
             QStringLiteral("0.30"));
    equipment->OpenAll();
    QVERIFY(equipment->LocateId(equipment->tqInventory, item));
    equipment->tqInventory.edit();
    field(equipment->tqInventory, "UNIT_COST").setValue(QStringLiteral("19.99"));
    equipment->SaveAll();
    // Located again after the save, so that the amount is checked on the item as it is found then.
    QVERIFY(equipment->LocateId(equipment->tqInventory, item));
    QCOMPARE(field(equipment->tqInventory, "UNIT_COST").asDecimal().toString(),
             QStringLiteral("19.99"));
}

void EquipmentDataTest::theEquipmentCodesAreThere()
{
    // "Each" is the unit the windows put on a new item; the location types have a heading of
    // their own, so the code editor keeps them.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT DESCRIPTION FROM "
                                                        "FCUNITS_OF_MEASURE WHERE CODE = 'EA'")),
             QStringList{"Each"});
    // The heading's key is looked up by its title. If that heading were missing, the statement
    // would insert nothing and the comparison below would fail.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, "
                             "'ENG', 'Engine' FROM FIRECODEHEADING WHERE TITLE = 'EQUIPMENT "
                             "LOCATION TYPE'"));
    tdb->exec(QStringLiteral("UPDATE EQUIPMENT_LOCATION SET LOCATION_TYPE_CODE = 'ENG' WHERE "
                             "EQUIPMENT_LOCATION_ID = %1")
                  .arg(locationId));
    // Only the location changed above has this type, so exactly one row is expected, with the
    // code's text joined in.
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT LOCATION_DESCRIPTION, "
                                             "LOCATION_TYPE_DESCRIPTION FROM "
                                             "EQUIPMENT_LOCATION_VIEW WHERE LOCATION_TYPE_CODE = "
                                             "'ENG'")),
             QStringList{"Engine 1 - Compartment 3|Engine"});
}

// Sets up one code with two meanings and checks that each view takes the text from the list of its
// own kind, both at first and after the sources have changed.
void EquipmentDataTest::theSearchedTextsFollowTheirSources()
{
    // Both lists get the same code D on purpose: a view that looked up the code without its
    // heading would mix Double jacket with Demand.
    for (const char* sql :
         {"INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, 'D', 'Double "
          "jacket' FROM FIRECODEHEADING WHERE TITLE = 'HOSE TYPE'",
          "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT TITLE_ID, 'D', 'Demand' "
          "FROM FIRECODEHEADING WHERE TITLE = 'BREATHING APPARATUS TYPE'"})
        tdb->exec(QString::fromLatin1(sql));
    const int hose = fixture->add(QStringLiteral("HS H-1 @Station 2 Rack"));
    const int apparatus = fixture->add(QStringLiteral("BA BA-1 @Station 2 Rack"));
    // Without a WHERE clause this gives both items the code D.
    tdb->exec(QStringLiteral("UPDATE EQUIPMENT SET EQUIPMENT_TYPE_CODE = 'D'"));
    // The two views are not joined to each other; each is narrowed to one item by its key, so the
    // result is a single row.
    const QString read =
        QStringLiteral(
            "SELECT H.LOCATION_DESCRIPTION, H.HOSE_TYPE_DESCRIPTION, B.LOCATION_DESCRIPTION, "
            "B.APPARATUS_TYPE FROM HOSES_VIEW H, BREATHING_APPARATUS_VIEW B WHERE H.ID = %1 AND "
            "B.ID = %2")
            .arg(hose)
            .arg(apparatus);
    QCOMPARE(test::rowsAsText(tdb->db(), read),
             QStringList{"Station 2 Rack|Double jacket|Station 2 Rack|Demand"});
    // A renamed location and a code's new text reach the items; each kind reads its own list.
    tdb->exec(QStringLiteral("UPDATE EQUIPMENT_LOCATION SET LOCATION_DESCRIPTION = 'Hose bed' "
                             "WHERE EQUIPMENT_LOCATION_ID = %1")
                  .arg(secondLocationId));
    // Changes the text under the hose heading only, so the apparatus must still read Demand
    // afterwards.
    tdb->exec(QStringLiteral("UPDATE FIRECODES SET DESCRIPTION = 'Single jacket' WHERE CODE = "
                             "'D' AND TITLE_ID = (SELECT TITLE_ID FROM FIRECODEHEADING WHERE "
                             "TITLE = 'HOSE TYPE')"));
    QCOMPARE(test::rowsAsText(tdb->db(), read),
             QStringList{"Hose bed|Single jacket|Hose bed|Demand"});
}

// Supplies the program's main function for this test class. The include after it brings in the
// meta-object code that moc writes for a Q_OBJECT class defined in a .cpp file; without it the
// program would not link.
FIRE_TEST_GUILESS_MAIN(EquipmentDataTest)
#include "tst_equipmentdata.moc"
