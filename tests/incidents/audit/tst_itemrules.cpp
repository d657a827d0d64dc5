// The rules of the modules recorded per item of an incident (HazMat chemicals, apparatus,
// arson juveniles and observations), one stored exposure per case, each compared by the
// whole ordered list of texts the three sections give in their audit order. Unnamed keys
// keep the fixture's clean call (type 321, alarm 1 May 2013 10:00, arrival 10:05, cleared
// 11:00). Then every clean family of the fixture through the whole audit.
#include "ApparatusTexts.h"
#include "ArsonTexts.h"
#include "AuditCase.h"
#include "HazMatTexts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/ApparatusRules.h"
#include "incidents/audit/rules/ArsonRules.h"
#include "incidents/audit/rules/HazMatRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Checks the rules for chemicals, apparatus and arson as data-driven Qt tests. Each data method
// fills a table of incident descriptions with their expected texts, and the slot of the same name
// passes every row to one shared comparison. That comparison runs all three sections, so a case
// written for one module also shows that the other two stay silent. Each row gets a database of
// its own, built before it and dropped after it. The remaining slots run the whole audit over the
// fixture's clean families and pin the position of these sections in the audit's list.
class ItemRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, not once per slot, so no row can see exposures
    // stored by the one before. No slot reads the pointer; holding it keeps the database alive
    // while the row runs.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    // Dropped here and not left to the next init(), because make_unique builds the new database
    // before the assignment destroys the old one, and two would then be open at once.
    void cleanup() { tdb.reset(); }

    // Qt Test pairs a slot with its table by the name plus "_data". Rename both together, or the
    // slot runs without a table and its QFETCH fails.
    void hazMat_data();
    void hazMat() { compareTexts(); }
    void apparatus_data();
    void apparatus() { compareTexts(); }
    void arson_data();
    void arson() { compareTexts(); }
    void cleanFamiliesAuditErrorFree_data();
    void cleanFamiliesAuditErrorFree();
    void runInTheirPlacesInTheAudit();

private:
    // Kept out of the slots section on purpose of the runner: Qt Test runs each private slot as a
    // test, and this one has no table of its own.
    void compareTexts();
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// A named chemical in a 55-gallon container, released by accident and disposed of, with
// these columns besides.
QString chemical(const QString& columns = {})
{
    // Every column silences a rule: the name H1, the cause H5 (cause 2 would need factors), the
    // disposition H6. Cases edit this text with replace() and remove(), commas included, so the
    // chemical must stay first and the disposition must not; a changed spelling would leave those
    // edits without effect.
    const QString clean = QStringLiteral(
        "CHEMICALID:1203,CONTAINERCAPACITY:55,CAPACITYUNITS:1,CAUSEOFRELEASE:1,MODISPOSITION:1");
    // Begins without a semicolon, unlike the apparatus helper, so callers write it after
    // "type=411;". Text added after the result with a "|" starts a second chemical in the same
    // list.
    return QStringLiteral("HAZMATINCIDENT=") + clean +
           (columns.isEmpty() ? QString() : QLatin1Char(',') + columns);
}

// An apparatus with its identifier and use, and these times (HH:mm on the alarm's day).
QString apparatusRow(const char* id, const char* dispatch, const char* arrival, const char* clear,
                     const char* use = "1")
{
    // An empty identifier still writes the column, with nothing after the colon; the "empty
    // identifier" case depends on that.
    QStringList columns{QStringLiteral("APPARATUSID:") + QLatin1String(id)};
    // An empty use leaves the column out altogether, which is how the A4 cases are made. The
    // pointer is read straight away, so pass "" and not null.
    if (*use)
        columns << QStringLiteral("APPARATUSUSE:") + QLatin1String(use);
    // Appends to the captured list, and an empty time adds no column. "ARRIVALDATE" with "10:05"
    // becomes "ARRIVALDATE:2013-05-01 10:05"; the day is fixed, so a case cannot cross midnight
    // through this helper.
    const auto time = [&columns](const char* column, const char* at) {
        if (*at)
            columns << QLatin1String(column) + QStringLiteral(":2013-05-01 ") + QLatin1String(at);
    };
    time("INSERVICEDATE", dispatch);
    time("ARRIVALDATE", arrival);
    time("CLEARDATE", clear);
    // The leading semicolon lets units be chained after other keys or after each other:
    // cleanUnit() + cleanUnit("T2") stores E1 and then T2, the order in which their texts are
    // expected.
    return QStringLiteral(";APPARATUSRESPONSE=") + columns.join(QLatin1Char(','));
}

// Dispatch, arrival and clear all lie between the alarm at 10:00 and the clearing at 11:00. The
// arrival equals the incident's own 10:05, so this unit is clean only as long as equal times pass.
QString cleanUnit(const char* id = "E1")
{
    return apparatusRow(id, "10:01", "10:05", "10:50");
}

// The arson record is there in every result, and the lists follow it, so juveniles and
// observations come after the record they belong to.
QString arsonOn(const char* type, const QString& lists = {})
{
    return QStringLiteral("type=") + QLatin1String(type) + QStringLiteral(";ARSON=CASESTATUS:1") +
           (lists.isEmpty() ? QString() : QLatin1Char(';') + lists);
}

} // namespace

void ItemRulesTest::compareTexts()
{
    // QFETCH finds a column by its name and exact type, so these two must agree with the columns
    // test::addTextColumns() declares.
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    // A failed QCOMPARE returns from this helper only, not from the calling slot. That is harmless
    // while the slots do nothing after the call; a step added there would still run after a
    // failure.
    QCOMPARE(test::runSections(
                 {&HazMatRules::section(), &ApparatusRules::section(), &ArsonRules::section()},
                 incident),
             texts);
}

void ItemRulesTest::hazMat_data()
{
    // The columns have to exist before the first newRow(), as each << fills the next column of the
    // current row.
    test::addTextColumns();
    QTest::newRow("no chemical: the section does not run")
        << QStringLiteral("type=372") << QStringList{};
    QTest::newRow("chemical on 371 allowed")
        << "type=371;" + chemical("ESTAMOUNTRELEASED:5,RELEASEDUNITS:1") << QStringList{};
    // This row also lacks a name and a disposition, which give H1 and H6 on an allowed type. Only
    // H0 is expected, so the refusal ends the section's tests.
    QTest::newRow("chemical on 372: the refusal alone")
        << QStringLiteral("type=372;HAZMATINCIDENT=ESTAMOUNTRELEASED:60,CONTAINERCAPACITY:55")
        << QStringList{H0("372")};
    QTest::newRow("type 12A is no HazMat type")
        << "type=12A;" + chemical() << QStringList{H0("12A")};
    QTest::newRow("H1 the second chemical without name")
        << "type=411;" + chemical() + "|CONTAINERCAPACITY:5,MODISPOSITION:2" << QStringList{H1};
    QTest::newRow("H2 60 gallons from a 55-gallon container")
        << "type=411;" + chemical("ESTAMOUNTRELEASED:60,RELEASEDUNITS:1") << QStringList{H2};
    // 60 is more than 55, but the release is in unit 2 and the capacity in unit 1, and amounts in
    // different units are not compared.
    QTest::newRow("H2 60 pounds from a 55-gallon container passes")
        << "type=411;" + chemical("ESTAMOUNTRELEASED:60,RELEASEDUNITS:2") << QStringList{};
    QTest::newRow("H2 55 of 55 passes")
        << "type=411;" + chemical("ESTAMOUNTRELEASED:55,RELEASEDUNITS:1") << QStringList{};
    QTest::newRow("H3 none evacuated with people counted")
        << "type=411;" + chemical("AREAEVACUATEDNONE:1,ESTNOPEOPLEEVAC:4,ESTNOBLDGEVAC:0")
        << QStringList{H3};
    // A count cut down to a whole number would turn 0.5 into 0 and lose the text.
    QTest::newRow("H3 none evacuated with half a person counted")
        << "type=411;" + chemical("AREAEVACUATEDNONE:1,ESTNOPEOPLEEVAC:0.5") << QStringList{H3};
    QTest::newRow("H3 none evacuated with a building counted")
        << "type=411;" + chemical("AREAEVACUATEDNONE:1,ESTNOBLDGEVAC:1") << QStringList{H3};
    QTest::newRow("H3 area evacuated with people counted passes")
        << "type=411;" + chemical("AREAEVACUATEDNONE:0,ESTNOPEOPLEEVAC:40") << QStringList{};
    QTest::newRow("H4 explosion on 411")
        << "type=411;" + chemical("FIREEXPFLAG:2") << QStringList{H4};
    QTest::newRow("H4 fire on 244 passes")
        << "type=244;" + chemical("FIREEXPFLAG:1") << QStringList{};
    QTest::newRow("H4 no fire or explosion on 411 passes")
        << "type=411;" + chemical("FIREEXPFLAG:N") << QStringList{};
    // The factors belong to the chemical stored before them.
    QTest::newRow("H5 cause 2 with its factors passes")
        << "type=411;" + chemical().replace("CAUSEOFRELEASE:1", "CAUSEOFRELEASE:2") +
               ";HAZMATFACTORS=CODE:11"
        << QStringList{};
    // The first chemical has cause 1 and takes the factor row that follows it. The second has
    // cause 2 and no factors after it, so H5 shows that factors are looked up per chemical and not
    // per exposure.
    QTest::newRow("H5 cause 2, the factors of the other chemical")
        << "type=411;" + chemical() + ";HAZMATFACTORS=CODE:11;" +
               chemical().replace("CAUSEOFRELEASE:1", "CAUSEOFRELEASE:2")
        << QStringList{H5};
    QTest::newRow("H6 without disposition")
        << "type=411;" + chemical().remove(",MODISPOSITION:1") << QStringList{H6};
    // The first chemical gives H1 (no name), H2 (11 from a container of 10, both in unit 3), H4
    // (fire flag on 451) and H6. The second gives H3 (two buildings), H5 (cause 2 without factors)
    // and H6 again, which must appear only once.
    QTest::newRow("every rule over two chemicals, each text once, in order")
        << QStringLiteral("type=451;HAZMATINCIDENT=CONTAINERCAPACITY:10,CAPACITYUNITS:3,"
                          "ESTAMOUNTRELEASED:11,RELEASEDUNITS:3,FIREEXPFLAG:1|CHEMICALID:1005,"
                          "AREAEVACUATEDNONE:1,ESTNOBLDGEVAC:2,CAUSEOFRELEASE:2")
        << QStringList{H1, H2, H3, H4, H5, H6};
}

void ItemRulesTest::apparatus_data()
{
    test::addTextColumns();
    QTest::newRow("no apparatus: the section does not run")
        << QStringLiteral("type=321") << QStringList{};
    QTest::newRow("clean apparatus") << cleanUnit() + cleanUnit("T2") << QStringList{};
    // Alarm and arrival are moved to 10:07 and 10:12 so that the dispatch at 10:05 is the only
    // time out of order.
    QTest::newRow("A1a E1 dispatched 10:05 for a 10:07 alarm")
        << "alarm=2013-05-01 10:07;arrival=10:12" + apparatusRow("E1", "10:05", "10:12", "10:50")
        << QStringList{unit("E1", A1a)};
    QTest::newRow("A1b dispatched after the incident cleared, never arrived")
        << apparatusRow("E1", "11:10", "", "") << QStringList{unit("E1", A1b)};
    QTest::newRow("A1b dispatch after clear passes while the incident is open")
        << "cleared=;" + apparatusRow("E1", "11:10", "11:15", "11:20") << QStringList{};
    // One unit with its times reversed: dispatch 10:03, arrival 10:02, clear 10:01. Arrival and
    // clear also fall before the incident's arrival at 10:05, which adds A2b and A3a.
    QTest::newRow("A1c A1d A2b A2d A3a A3d A3e arrival and clear before dispatch")
        << apparatusRow("E1", "10:03", "10:02", "10:01")
        << QStringList{unit("E1", A1c), unit("E1", A1d), unit("E1", A2b), unit("E1", A2d),
                       unit("E1", A3a), unit("E1", A3d), unit("E1", A3e)};
    // The incident's own arrival is set to 09:50, so the unit's 09:55 is not early against it and
    // A2b stays out; only the alarm at 10:00 is broken.
    QTest::newRow("A2a A3b arrival before the alarm")
        << "arrival=09:50" + apparatusRow("E1", "", "09:55", "10:50")
        << QStringList{unit("E1", A2a), unit("E1", A3b)};
    QTest::newRow("A2b arrival before the incident's")
        << apparatusRow("E1", "10:01", "10:03", "10:50") << QStringList{unit("E1", A2b)};
    // The same times without action 93 give A2b in the row before, so the silence here comes from
    // the cancellation.
    QTest::newRow("A2 nothing on an incident cancelled en route")
        << "actions=32,93" + apparatusRow("E1", "10:01", "10:03", "10:50") << QStringList{};
    QTest::newRow("A2 an unknown action does not cancel")
        << "actions=UU" + apparatusRow("E1", "10:01", "10:03", "10:50")
        << QStringList{unit("E1", A2b)};
    QTest::newRow("A2c A3f arrival and clear after the incident cleared")
        << apparatusRow("E1", "10:01", "11:10", "11:20")
        << QStringList{unit("E1", A2c), unit("E1", A3f)};
    QTest::newRow("A3a cleared before the incident's arrival, not cancelled")
        << apparatusRow("E1", "10:01", "", "10:03") << QStringList{unit("E1", A3a)};
    QTest::newRow("A3a cleared at the incident's arrival passes")
        << apparatusRow("E1", "10:01", "", "10:05") << QStringList{};
    QTest::newRow("A3a never arrived, cleared after the incident's arrival passes")
        << apparatusRow("E1", "10:01", "", "10:50") << QStringList{};
    QTest::newRow("A3a cleared early while the incident has no arrival passes")
        << "arrival=" + apparatusRow("E1", "10:01", "", "10:03") << QStringList{};
    // Its arrival before the alarm is A2's to report, not A3's.
    QTest::newRow("A3 skips a unit cancelled on its own that never cleared")
        << apparatusRow("E1", "", "09:55", "") + ";APPARATUSACTION=CODE:93"
        << QStringList{unit("E1", A2a), unit("E1", A2b)};
    // The clear at 09:55 precedes both the alarm and the incident's arrival, yet the cancelled
    // unit gets A3c alone: A3a does not apply to it.
    QTest::newRow("A3 tests a cancelled unit that cleared")
        << apparatusRow("E1", "", "", "09:55") + ";APPARATUSACTION=CODE:93"
        << QStringList{unit("E1", A3c)};
    QTest::newRow("A3a an unknown unit action does not cancel")
        << apparatusRow("E1", "10:01", "", "10:03") + ";APPARATUSACTION=CODE:UU"
        << QStringList{unit("E1", A3a)};
    QTest::newRow("A3a a unit cancelled on its own may clear early")
        << apparatusRow("E1", "10:01", "", "10:03") + ";APPARATUSACTION=CODE:93" << QStringList{};
    // E1 arrives at 10:40, after its own clear at 10:30 and after the latest clear of all, T2's
    // 10:35. T2 is in order and gets no text.
    QTest::newRow("A3e arrival after the last unit cleared")
        << apparatusRow("E1", "10:01", "10:40", "10:30") +
               apparatusRow("T2", "10:01", "10:05", "10:35")
        << QStringList{unit("E1", A2d), unit("E1", A3d), unit("E1", A3e)};
    // Texts come rule by rule, and within a rule apparatus by apparatus in table order.
    QTest::newRow("two units, rule by rule")
        << "alarm=2013-05-01 10:07;arrival=10:12" + apparatusRow("E1", "10:05", "10:12", "10:50") +
               apparatusRow("T2", "10:06", "", "10:10")
        << QStringList{unit("E1", A1a), unit("T2", A1a), unit("T2", A3a)};
    QTest::newRow("empty identifier") << apparatusRow("", "10:01", "", "10:03")
                                      << QStringList{QStringLiteral("Apparatus ") + A3a};
    // A4 names no unit, so two units without a use still give a single text.
    QTest::newRow("A4 two of three without use, once")
        << cleanUnit() + apparatusRow("T2", "10:01", "10:05", "10:50", "") +
               apparatusRow("T3", "10:01", "10:05", "10:50", "")
        << QStringList{A4};
    QTest::newRow("A4 after the time rules")
        << apparatusRow("E1", "10:01", "10:03", "10:50", "") << QStringList{unit("E1", A2b), A4};
    // Each time rule compares with a strict test: two times in the same minute are in order.
    // (Alarm 10:00, incident arrival 10:05, incident cleared 11:00.)
    QTest::newRow("A1a A2a A3b dispatch and arrival in the alarm's own minute pass")
        << "arrival=10:00" + apparatusRow("E1", "10:00", "10:00", "10:50") << QStringList{};
    QTest::newRow("A1b dispatch in the incident's clearing minute passes")
        << apparatusRow("E1", "11:00", "", "") << QStringList{};
    // 10:05 is also the incident's arrival, so this one minute sits on the boundary of six rules
    // at once.
    QTest::newRow("A1c A1d A2b A3a A3d A3e every unit time in one minute passes")
        << apparatusRow("E1", "10:05", "10:05", "10:05") << QStringList{};
    QTest::newRow("A2c A2d A3f arrival and clear in the incident's clearing minute pass")
        << apparatusRow("E1", "10:01", "11:00", "11:00") << QStringList{};
    QTest::newRow("A3c a cancelled unit cleared in the alarm's minute passes")
        << apparatusRow("E1", "", "", "10:00") + ";APPARATUSACTION=CODE:93" << QStringList{};
    // With the fixture's alarm row these times give A3a, as in the earlier case. Without the row
    // there is nothing to compare with, and only A4, which reads no time, remains.
    QTest::newRow("no alarm row: the times against nothing")
        << "alarmrow=no" + apparatusRow("E1", "10:01", "", "10:03", "") << QStringList{A4};
}

void ItemRulesTest::arson_data()
{
    test::addTextColumns();
    QTest::newRow("no arson record: nothing") << QStringLiteral("type=200") << QStringList{};
    QTest::newRow("record on 111 with a juvenile of 17")
        << arsonOn("111", "ARSONJUVENILE=AGE:17") << QStringList{};
    // The lowest age that is refused; 17 passes in the row before.
    QTest::newRow("R1 juvenile of 18") << arsonOn("111", "ARSONJUVENILE=AGE:18") << QStringList{R1};
    QTest::newRow("R1 two of three juveniles, once")
        << arsonOn("173", "ARSONJUVENILE=AGE:12|AGE:19|AGE:20") << QStringList{R1};
    QTest::newRow("R2 observations 3 and 4")
        << arsonOn("100", "ARSONINITOBSERV=CODE:3|CODE:1|CODE:4") << QStringList{R2};
    QTest::newRow("R2 observations 3 and 5 pass")
        << arsonOn("111", "ARSONINITOBSERV=CODE:3|CODE:5") << QStringList{};
    // The codes are stored as 4 and then 3, so the pair is found in either order.
    QTest::newRow("R1 R2 on one record")
        << arsonOn("111", "ARSONJUVENILE=AGE:18;ARSONINITOBSERV=CODE:4|CODE:3")
        << QStringList{R1, R2};
    // The juvenile of 18 and the pair 3 and 4 would give R1 and R2 on an allowed type; here the
    // refusal replaces them.
    QTest::newRow("R3 only on 200")
        << arsonOn("200", "ARSONJUVENILE=AGE:18;ARSONINITOBSERV=CODE:3|CODE:4")
        << QStringList{R3("200")};
    QTest::newRow("R3 on 174") << arsonOn("174") << QStringList{R3("174")};
    QTest::newRow("R3 on 12A") << arsonOn("12A") << QStringList{R3("12A")};

    // The three sections in their order over one exposure.
    QTest::newRow("chemical, apparatus and arson on 200")
        << arsonOn("200") + ";" + chemical().remove("CHEMICALID:1203,") +
               ";alarm=2013-05-01 10:07;arrival=10:12" +
               apparatusRow("E1", "10:05", "10:12", "10:50")
        << QStringList{H1, unit("E1", A1a), R3("200")};
}

void ItemRulesTest::cleanFamiliesAuditErrorFree_data()
{
    QTest::addColumn<QString>("family");
    for (const char* family :
         {"structure", "confined", "vehicle", "wildland", "ems", "hazmat", "cancelled", "aidgiven"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void ItemRulesTest::cleanFamiliesAuditErrorFree()
{
    QFETCH(QString, family);
    // An empty expected list covers all sections, so a new rule that any clean family breaks fails
    // here first.
    QCOMPARE(test::runSections(AuditSections::all(), QStringLiteral("family=") + family),
             QStringList{});
}

void ItemRulesTest::runInTheirPlacesInTheAudit()
{
    const auto& sections = AuditSections::all();
    // QCOMPARE needs the same type on both sides, hence the std::size_t. A wrong size returns at
    // once, before the indexes below are used.
    QCOMPARE(sections.size(), std::size_t(10));
    // Compares addresses, so section() has to return the same object on each call and not a copy.
    QCOMPARE(sections.at(6), &HazMatRules::section());
    QCOMPARE(sections.at(6)->name, QStringLiteral("AuditHazMat"));
    QCOMPARE(sections.at(6)->gateTable, QStringLiteral("HAZMATINCIDENT"));
    QCOMPARE(sections.at(7)->name, QStringLiteral("AuditWildland"));
    QCOMPARE(sections.at(8), &ApparatusRules::section());
    QCOMPARE(sections.at(8)->name, QStringLiteral("AuditApparatus"));
    QCOMPARE(sections.at(8)->gateTable, QStringLiteral("APPARATUSRESPONSE"));
    QCOMPARE(sections.at(9), &ArsonRules::section());
    QCOMPARE(sections.at(9)->name, QStringLiteral("AuditArson"));
    // No gate table, unlike the two sections above, so the arson section itself has to stay silent
    // without a record, as the type 200 case expects.
    QVERIFY(sections.at(9)->gateTable.isEmpty());
}

#include "tst_itemrules.moc"
FIRE_TEST_MAIN(ItemRulesTest)
