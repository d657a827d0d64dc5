// The E911 data module: the one-line address, the unit list and unit moments (units
// compared trimmed and without regard to case, a moment not there stays null), and the
// save: alarm date from the primary unit's dispatch, the default department, the business
// and address found or made, every table written parents first; a failed lookup writes
// nothing and keeps the record's link; a refused detail shows "Update Error" and Skip
// still writes the rest.
#include "core/app/TUserPref.h"
#include "incidents/e911/TdmE911.h"
#include "platform/ui/Messages.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::TestRows;

namespace {

// init() writes this into the user preferences, and no test types it into a record, so finding it
// in a saved FDID column shows that the save filled the default in.
const QString defaultFdid = QStringLiteral("12345");
// Same order as the values addDetail() passes; changing one without the other would put values in
// the wrong fields.
const QStringList detailColumns{QStringLiteral("UNIT"), QStringLiteral("ACTIVITYCODE"),
                                QStringLiteral("ACTIVITYDATE")};

// Reads a local moment to the minute, with every part zero-padded. Text that does not fit the
// pattern gives an invalid QDateTime and no error, so a typing slip shows up only in a later
// comparison.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

// Drives TdmE911 against a real test database. A test fills the client data sets (cdsE911,
// cdsDetails, cdsRemarks), calls ApplyE911() or CancelE911(), and then judges the result by
// querying the tables directly, so a value that reached only the data sets cannot pass for a saved
// one. init() and cleanup() give each test row its own database and data module.
class E911DataTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullAddress_data();
    void fullAddress();
    void unitsAndMoments();
    void applyWritesEveryTable();
    void alarmDateStaysNullWithoutDispatch();
    void defaultDepartmentFilledWhenNothingElseChanged();
    void nothingShownSavesNothing();
    void failedLookupWritesNothing_data();
    void failedLookupWritesNothing();
    void refusedDetailShowsUpdateErrorAndSkipWritesNothing();
    void cancelDiscardsEveryPendingChange();
    void deleteRemovesTheRecordWithItsDetails();

private:
    // Leaves the record in edit mode: calls in a row build up one edit, which the test posts
    // itself or leaves open for the data module to deal with.
    void setRecord(const QString& name, const QVariant& value)
    {
        Field& f = dm->cdsE911.fieldByName(name);
        // A record just inserted, or changed by an earlier call, can still be open for editing;
        // edit() is wanted only when it is not.
        if (!dm->cdsE911.isEditing())
            dm->cdsE911.edit();
        f.setValue(value);
    }
    // Sets no record id and no detail id. The save test relies on the data module to supply both.
    // A null QString as the unit gives a row without a unit.
    void addDetail(const QString& unit, const QString& code, const QDateTime& when)
    {
        TestRows::add(dm->cdsDetails, detailColumns, {unit, code, when});
    }
    // Goes past the data module to the database. Each row comes back as its columns joined by "|",
    // with a null column written as "null", so queries that can return several rows need an ORDER
    // BY.
    QStringList rows(const QString& sql) { return test::rowsAsText(fixture.tdb->db(), sql); }

    // Declared in the order they are set up; cleanup() takes them down in reverse.
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<TdmE911> dm;
};

// The order matters: the settings come before the preferences written into them, and the database
// and preferences are in place before the data module is made.
void E911DataTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    // The only source of a city in these tests: applyWritesEveryTable() stores just the zip code
    // and expects "Angier" when the record is read again.
    fixture.tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27501', 'Angier', 'NC')"));
    TUserPref::Values prefs;
    prefs.defaultFDID = defaultFdid;
    TUserPref::Write(TUserPref::Compose(prefs));
    dm = std::make_unique<TdmE911>();
}

// The data module goes before the database it works on, and the settings go last.
void E911DataTest::cleanup()
{
    // Waits for a dialog handler that is still outstanding, and fails the test if it stays so, for
    // instance when the expected dialog never opened.
    QTRY_VERIFY(!ModalDriver::pending());
    dm.reset();
    fixture.stop();
    settings.reset();
}

void E911DataTest::fullAddress_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("pre");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("address");
    // The empty pre-directional still leaves its gap, so two spaces stand before "Apt". The
    // comparison is exact, and tidying the spaces would break this row.
    QTest::newRow("number and unit") << "MAIN"
                                     << "ST" << 120 << ""
                                     << "4"
                                     << "MAIN ST 120  Apt 4";
    // The blanks around " OAK " are trimmed, and the directional follows the number although its
    // name suggests the front.
    QTest::newRow("pre-directional") << " OAK "
                                     << "AVE" << 7 << "N"
                                     << ""
                                     << "OAK AVE 7 N";
    // A number of 0 counts as no number and is not printed, while the space after the street name
    // stays.
    QTest::newRow("no number") << "ELM"
                               << "" << 0 << ""
                               << ""
                               << "ELM ";
    QTest::newRow("nothing") << ""
                             << "" << 0 << ""
                             << ""
                             << "";
}

// Nothing is posted here, so FullAddress() has to work from the values of an edit that is still
// open.
void E911DataTest::fullAddress()
{
    QFETCH(QString, street);
    QFETCH(QString, suffix);
    QFETCH(int, number);
    QFETCH(QString, pre);
    QFETCH(QString, unit);
    dm->InsertE911();
    setRecord(QStringLiteral("STREET_NAME"), street);
    setRecord(QStringLiteral("STREET_SUFFIX"), suffix);
    setRecord(QStringLiteral("PRIMARY_STREET_NUMBER"), number);
    setRecord(QStringLiteral("PRE_DIRECTIONAL"), pre);
    setRecord(QStringLiteral("UNIT_NUMBER"), unit);
    QTEST(dm->FullAddress(), "address");
}

// Five activities stand for two units: "E1" and "e1 " are the same unit, and one row has no unit
// at all.
void E911DataTest::unitsAndMoments()
{
    dm->InsertE911();
    setRecord(QStringLiteral("PRIMARY_UNIT"), QStringLiteral("E1"));
    dm->cdsE911.post();
    addDetail(QStringLiteral("E1"), QStringLiteral("D"), at("2026-03-01 10:00"));
    addDetail(QStringLiteral("e1 "), QStringLiteral("A"), at("2026-03-01 10:06"));
    addDetail(QStringLiteral("T2"), QStringLiteral("C"), at("2026-03-01 10:40"));
    addDetail(QString(), QStringLiteral("X"), at("2026-03-01 10:41"));
    addDetail(QStringLiteral("E1"), QStringLiteral("C"), at("2026-03-01 10:50"));

    // The repeated E1 and the row without a unit add nothing to the list, and the first spelling
    // is the one shown.
    QCOMPARE(dm->UnitList(), QStringList({"E1", "T2"}));
    // A unit written in another case still has its times.
    QCOMPARE(dm->UnitMoment(QStringLiteral("E1"), QStringLiteral("A")), at("2026-03-01 10:06"));
    // The case may differ on the asking side too: "t2" finds the rows stored as "T2".
    QCOMPARE(dm->UnitMoment(QStringLiteral("t2"), QStringLiteral("C")), at("2026-03-01 10:40"));
    // Takes the unit from PRIMARY_UNIT, here E1, so the answer is E1's "D" row at 10:00.
    QCOMPARE(dm->PrimaryUnitMoment(QStringLiteral("D")), at("2026-03-01 10:00"));
    // Two "C" rows exist, T2 at 10:40 and E1 at 10:50; the later one counts, whichever unit it
    // belongs to.
    QCOMPARE(dm->LastClearMoment(), at("2026-03-01 10:50"));
    // Codes compare exactly; an absent moment is null, never a zero date.
    QVERIFY(dm->UnitMoment(QStringLiteral("E1"), QStringLiteral("d")).isNull());
    // T2 has only a "C" row. The "A" of E1 at 10:06 must not be lent to it.
    QVERIFY(dm->UnitMoment(QStringLiteral("T2"), QStringLiteral("A")).isNull());
}

// Saves a new record with a business, an address, three details and a remark, then checks each
// table, reads the record again and saves a second change.
void E911DataTest::applyWritesEveryTable()
{
    dm->InsertE911();
    // The id is there as soon as the record is inserted, before any save; the detail and remark
    // rows checked below must carry it.
    const int id = dm->CurrentE911Id();
    QVERIFY(id > 0);
    setRecord(QStringLiteral("CADID"), QStringLiteral("CAD-77"));
    setRecord(QStringLiteral("PRIMARY_UNIT"), QStringLiteral("E1"));
    setRecord(QStringLiteral("DBA"), QStringLiteral("ACME CO"));
    setRecord(QStringLiteral("STREET_NAME"), QStringLiteral("MAIN"));
    setRecord(QStringLiteral("STREET_SUFFIX"), QStringLiteral("ST"));
    setRecord(QStringLiteral("PRIMARY_STREET_NUMBER"), 120);
    setRecord(QStringLiteral("ZIP_CODE"), QStringLiteral("27501"));
    dm->cdsE911.post();
    // Three dispatches compete for the alarm date. T2's 09:58 is the earliest but not the primary
    // unit's; of E1's 10:00 and 10:02 the first is expected.
    addDetail(QStringLiteral("T2"), QStringLiteral("D"), at("2026-03-01 09:58"));
    addDetail(QStringLiteral("E1"), QStringLiteral("D"), at("2026-03-01 10:00"));
    addDetail(QStringLiteral("E1"), QStringLiteral("D"), at("2026-03-01 10:02"));
    TestRows::add(dm->cdsRemarks, {QStringLiteral("REMARK")}, {QStringLiteral("Smoke seen")});

    QVERIFY(dm->ApplyE911());
    // A save that succeeds shows no message.
    QCOMPARE(fixture.answers->shown().size(), 0);
    QVERIFY(!dm->PendingChanges());
    // The inner joins do part of the checking: a row comes back only if the save created the NAME
    // and LOCATION rows and stored their keys in the E911 record. The street parts arrive as one
    // text, "MAIN ST 120".
    QCOMPARE(rows(QStringLiteral("SELECT E.CADID, E.PRIMARY_UNIT, E.FDID, "
                                 "CAST(E.DATEOFALARM AS VARCHAR(24)), "
                                 "N.DBA, N.BUSINESS_FLAG, L.LEGAL_DESCRIPTION, L.ZIP_CODE "
                                 "FROM E911 E JOIN NAME N ON N.NAME_ID = E.BUSINESS_ID "
                                 "JOIN LOCATION L ON L.LOCATION_ID = E.LOCATION_ID")),
             QStringList({QStringLiteral("CAD-77|E1|%1|2026-03-01 10:00:00.0000|ACME CO|1|"
                                         "MAIN ST 120|27501")
                              .arg(defaultFdid)}));
    // DETAILID follows the order in which the rows were added, not their times or units.
    QCOMPARE(rows(QStringLiteral("SELECT ID, UNIT, ACTIVITYCODE FROM E911DETAILS ORDER BY "
                                 "DETAILID")),
             QStringList({QStringLiteral("%1|T2|D").arg(id), QStringLiteral("%1|E1|D").arg(id),
                          QStringLiteral("%1|E1|D").arg(id)}));
    // The text itself lies in SYSTEMREMARKS; E911REMARKS only ties it to the record through
    // REMARKID.
    QCOMPARE(rows(QStringLiteral("SELECT R.ID, S.REMARK FROM E911REMARKS R JOIN SYSTEMREMARKS "
                                 "S ON S.REMARKID = R.REMARKID")),
             QStringList({QStringLiteral("%1|Smoke seen").arg(id)}));

    // Read again, the record shows what was written.
    dm->Reload();
    // Never set by this test: the city is found through the zip code 27501.
    QCOMPARE(dm->cdsE911.fieldByName(QStringLiteral("CITY")).asString(), QStringLiteral("Angier"));
    QCOMPARE(dm->cdsRemarks.fieldByName(QStringLiteral("REMARK")).asString(),
             QStringLiteral("Smoke seen"));
    // An edit of the remark text rewrites the shared text row.
    dm->cdsRemarks.edit();
    // The edit is left unposted, and ApplyE911() still has to save it.
    dm->cdsRemarks.fieldByName(QStringLiteral("REMARK")).setValue(QStringLiteral("Fire out"));
    QVERIFY(dm->ApplyE911());
    // A single row proves that the text was changed in place; a second insert would leave "Smoke
    // seen" beside it.
    QCOMPARE(rows(QStringLiteral("SELECT REMARK FROM SYSTEMREMARKS")), QStringList({"Fire out"}));
}

// Neither row may supply the alarm date: E1 is the primary unit but has only an "A", and the "D"
// belongs to T2. The save still succeeds and fills in the department.
void E911DataTest::alarmDateStaysNullWithoutDispatch()
{
    dm->InsertE911();
    setRecord(QStringLiteral("PRIMARY_UNIT"), QStringLiteral("E1"));
    dm->cdsE911.post();
    addDetail(QStringLiteral("E1"), QStringLiteral("A"), at("2026-03-01 10:06"));
    addDetail(QStringLiteral("T2"), QStringLiteral("D"), at("2026-03-01 10:00"));
    QVERIFY(dm->ApplyE911());
    QCOMPARE(rows(QStringLiteral("SELECT DATEOFALARM, FDID FROM E911")),
             QStringList({QStringLiteral("null|%1").arg(defaultFdid)}));
}

void E911DataTest::defaultDepartmentFilledWhenNothingElseChanged()
{
    // Stored without an FDID, which is the one thing the save has to add.
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911 (ID, CADID) VALUES (5, 'STORED')"));
    dm->SetCurrentE911Id(5);
    dm->Reload();
    // Shows that the data sets hold no change, so the department written next comes from
    // ApplyE911() itself.
    QVERIFY(!dm->PendingChanges());
    QVERIFY(dm->ApplyE911());
    QCOMPARE(rows(QStringLiteral("SELECT CADID, FDID FROM E911")),
             QStringList({QStringLiteral("STORED|%1").arg(defaultFdid)}));
}

// With no record chosen or inserted, a save counts as successful and must not create an empty row.
void E911DataTest::nothingShownSavesNothing()
{
    QVERIFY(!dm->HasRecord());
    QVERIFY(dm->ApplyE911());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM E911")), QStringList({"0"}));
}

void E911DataTest::failedLookupWritesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("link");
    // Each too long for its lookup's parameter.
    QTest::newRow("business") << "DBA"
                              << "BUSINESS_ID";
    QTest::newRow("address") << "STREET_NAME"
                             << "LOCATION_ID";
}

// The "field" column names the value that makes a lookup fail, and "link" names the key which that
// lookup would have replaced.
void E911DataTest::failedLookupWritesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, link);
    // The two links get different numbers, so a mix-up between them would show.
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911 (ID, CADID, BUSINESS_ID, LOCATION_ID) "
                                     "VALUES (5, 'STORED', 41, 42)"));
    dm->SetCurrentE911Id(5);
    dm->Reload();
    setRecord(QStringLiteral("ZIP_CODE"), QStringLiteral("27501"));
    // A valid change beside the failing one: it must stay out of the database as well.
    setRecord(QStringLiteral("CADID"), QStringLiteral("CHANGED"));
    setRecord(field, QString(70, QLatin1Char('X')));
    QVERIFY(!dm->ApplyE911());
    QCOMPARE(fixture.answers->shown().size(), 1);
    QVERIFY(!fixture.answers->shown().first().text.isEmpty());
    // The link in the open record must keep its old number, 41 or 42, and not be cleared or half
    // replaced.
    QCOMPARE(dm->cdsE911.fieldByName(link).asInteger(), link == "BUSINESS_ID" ? 41 : 42);
    QCOMPARE(rows(QStringLiteral("SELECT CADID, BUSINESS_ID, LOCATION_ID FROM E911")),
             QStringList({"STORED|41|42"}));
    // The user's changes survive the failed save and can be corrected and saved again.
    QVERIFY(dm->PendingChanges());
}

// One bad row among good ones: the record, two details and the remark could be saved, but the
// refused detail holds all of them back.
void E911DataTest::refusedDetailShowsUpdateErrorAndSkipWritesNothing()
{
    dm->InsertE911();
    setRecord(QStringLiteral("CADID"), QStringLiteral("CAD-1"));
    dm->cdsE911.post();
    addDetail(QStringLiteral("E1"), QStringLiteral("D"), at("2026-03-01 10:00"));
    // Longer than the column: the database refuses this one.
    addDetail(QStringLiteral("LADDER77"), QStringLiteral("A"), at("2026-03-01 10:05"));
    addDetail(QStringLiteral("T2"), QStringLiteral("C"), at("2026-03-01 10:30"));
    TestRows::add(dm->cdsRemarks, {QStringLiteral("REMARK")}, {QStringLiteral("Kept")});

    QString caption, kind, message;
    // Registered before the save because the dialog is modal: ApplyE911() does not return until
    // something answers it.
    ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        kind = w->findChild<QLineEdit*>(QStringLiteral("edUpdateType"))->text();
        message = w->findChild<QPlainTextEdit*>(QStringLiteral("meErrorMessage"))->toPlainText();
        w->findChild<QRadioButton*>(QStringLiteral("rbSkip"))->setChecked(true);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    // A skipped change leaves the save undone: nothing is written, everything stays pending.
    QVERIFY(!dm->ApplyE911());
    QCOMPARE(caption, QStringLiteral("Update Error"));
    QCOMPARE(kind, QStringLiteral("Inserted"));
    // The dialog passes on the database's own reason, so only a word of it is compared, without
    // regard to case.
    QVERIFY2(message.contains(QStringLiteral("truncation"), Qt::CaseInsensitive),
             qPrintable(message));
    QCOMPARE(rows(QStringLiteral("SELECT CADID FROM E911")), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT UNIT FROM E911DETAILS ORDER BY DETAILID")), QStringList());
    // Looks only for this test's text and makes no claim about other rows in the table.
    QVERIFY(!rows(QStringLiteral("SELECT REMARK FROM SYSTEMREMARKS")).contains("Kept"));
    QVERIFY(dm->PendingChanges());
    // The two acceptable details count as unsaved too, so a later save sends all three again.
    QCOMPARE(dm->cdsDetails.changeCount(), 3);
}

// Leaves an edit, an added row and a removed row pending together, so that each kind of change has
// to be undone.
void E911DataTest::cancelDiscardsEveryPendingChange()
{
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911 (ID, CADID) VALUES (5, 'STORED')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT) VALUES (5, 1, 'E1')"));
    dm->SetCurrentE911Id(5);
    dm->Reload();
    setRecord(QStringLiteral("CADID"), QStringLiteral("CHANGED"));
    dm->cdsE911.post();
    addDetail(QStringLiteral("T2"), QStringLiteral("D"), at("2026-03-01 10:00"));
    dm->cdsDetails.first();
    dm->cdsDetails.remove();
    dm->CancelE911();
    QVERIFY(!dm->PendingChanges());
    QCOMPARE(dm->cdsE911.fieldByName(QStringLiteral("CADID")).asString(), QStringLiteral("STORED"));
    // The removed detail is back and the added one is gone. The third column shown is one the
    // INSERT above left empty.
    QCOMPARE(TestRows::ofDataSet(dm->cdsDetails, 3), QStringList({"5|1|null"}));
}

void E911DataTest::deleteRemovesTheRecordWithItsDetails()
{
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (5, 'STORED', '1')"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT) VALUES (5, 1, 'E1')"));
    // A second record that must survive, to show that the delete is limited to the chosen id.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO E911 (ID, CADID, FDID) VALUES (6, 'OTHER', '1')"));
    dm->SetCurrentE911Id(5);
    dm->Reload();
    // The removal goes through the same save as other changes; the tables are judged after
    // ApplyE911().
    dm->DeleteE911();
    QVERIFY(dm->ApplyE911());
    QCOMPARE(rows(QStringLiteral("SELECT ID FROM E911")), QStringList({"6"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM E911DETAILS")), QStringList({"0"}));
}

FIRE_TEST_MAIN(E911DataTest)
#include "tst_e911data.moc"
