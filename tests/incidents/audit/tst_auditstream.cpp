// The batch audit reads its exposures through a stream, each table once for the whole run
// in the order of the exposures' IDs, where an audit alone reads each table once per
// exposure. On exposures with every module's rows, some with errors of every kind, the
// stream must give every rule the very rows the reads by one key give (same rows, same
// values, same order), so every exposure gets the same texts, in far fewer statements:
// read as one range when the exposures lie close together, by their IDs when they lie far
// apart, across the ends of the statements that take a share of the IDs each.
#include "bench/IncidentGenerator.h"
#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/data/ModuleTables.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QTest>

using namespace fire;

class AuditStreamTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { tdb.reset(); }

    void streamGivesTheSameRows_data() { streams(); }
    void streamGivesTheSameRows();
    void streamGivesTheSameTexts_data() { streams(); }
    void streamGivesTheSameTexts();
    void everyFaultyKindGivesItsTexts();
    void exposureOutsideTheStreamIsReadOnItsOwn();
    void exposuresOutOfOrderAreReadOnTheirOwn();

private:
    void streams();
    std::unique_ptr<test::TestDatabase> tdb;
    std::vector<test::StoredIncident> exposures;
    std::vector<int> faulty;
};

namespace {

constexpr int generatedIncidents = 450;

// Descriptions the generator writes no error into: lists with a none code among others,
// a patient's and an apparatus's rows, a structure fire missing its fields, arson lists,
// a chemical released without its factors, rows stored out of the order of their keys.
const char* const faultyExposures[] = {
    "type=320;EMS=PROVIDERASSESSMENT:10,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3;"
    "EMSSAFETYEQUIPMENT=CODE:N|CODE:1;EMSHUMANFACTORS=CODE:N|CODE:2",
    "type=320;EMS=PROVIDERASSESSMENT:10,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3;"
    "EMSPROCEDURESUSED=CODE:NN|CODE:12;EMS=PROVIDERASSESSMENT:10,PATIENTSTATUS:2,"
    "PULSEONTRANSFERFLAG:1,DISPOSITION:3;EMSBODYSITEOFINJURY=BODYSITE:1",
    "type=111;FIRESTRUCTURE=STRUCTURETYPE:1",
    "family=hazmat;cleared=",
    "family=hazmat;HAZMATINCIDENT=CHEMICALID:1203,CONTAINERCAPACITY:55,CAPACITYUNITS:1,"
    "CAUSEOFRELEASE:2,MODISPOSITION:1",
    "family=cancelled;actions=",
    "type=12A;actions=",
    "type=111;actions=86,11,32",
    "type=111;ARSON=CASESTATUS:1;ARSONJUVENILE=AGE:19|AGE:12;ARSONINITOBSERV=CODE:3|CODE:4",
    "type=611;ARSON=CASESTATUS:1",
    "type=111;civinjuries=2;CIVILIAN_CASUALTY=CASUALTYNO:2,GENDER:1,SEVERITY:2,AGE:30;"
    "HUMANFACTORSINVINCASUALTY=CODE:N|CODE:1;CIVILIAN_CASUALTY=CASUALTYNO:1,GENDER:1,"
    "SEVERITY:2,AGE:30;FACTORSCONTRIBUTINGTOINJURY=CODE:UU|CODE:12",
    "type=321;APPARATUSRESPONSE=APPARATUSID:E2,APPARATUSUSE:1,INSERVICEDATE:2013-05-01 10:01,"
    "CLEARDATE:2013-05-01 10:03;APPARATUSACTION=CODE:UU;APPARATUSRESPONSE=APPARATUSID:E1,"
    "APPARATUSUSE:1,ARRIVALDATE:2013-05-01 09:55;APPARATUSACTION=CODE:93",
};

// Clean ones: aid given, and the tables the generator leaves empty.
const char* const otherExposures[] = {
    "family=wildland;aid=3",
    "family=structure;EQUIPMENTINVOLVED=EQUIPMENTTYPE:100;ARSON=;ARSONAGENCYREFERRAL=AGENCYNAME:"
    "POLICE;ARSONINVOLVEMENT=CODE:1;ARSONOTHERINFO=CODE:1;ARSONLABUSED=CODE:1;ARSONREMARKS="
    "REMARK:seen",
    "family=ems;PERSONNELRESPONSE=;PERSONNELACTIONTAKEN=CODE:10",
};

// Every value of every row, in the order read.
QString rowsText(const AuditRows& rows)
{
    QStringList lines;
    for (const AuditRow& row : rows) {
        QStringList values;
        for (const QString& column : row.columns())
            values << column + QLatin1Char('=') + row.value(column).toString();
        lines << values.join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char(';'));
}

// The tables the audit reads by the exposure's ID.
QStringList tablesById()
{
    QStringList tables{QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
                       QStringLiteral("ACTION_TAKEN"), QStringLiteral("ALARM_STATISTICS"),
                       QStringLiteral("INCIDENTADDRESS")};
    for (const ModuleTable& t : ModuleTables::All())
        if (t.keyColumns().contains(QStringLiteral("ID")))
            tables << QString::fromLatin1(t.table);
    return tables;
}

// Every read the audit makes of one exposure, as "table.column=key: rows": by its ID, then
// a patient's lists by the patient, an apparatus's actions by the apparatus and the arson
// lists by the arson record.
QStringList everyRead(AuditReader& reader, int id)
{
    AuditFacts facts(reader, id);
    QStringList reads;
    const auto read = [&](const QString& table, const QString& column, const QVariant& key) {
        reads << table + QLatin1Char('.') + column + QLatin1Char('=') + key.toString() +
                     QStringLiteral(": ") + rowsText(facts.rowsWhere(table, column, key));
    };
    for (const QString& table : tablesById())
        reads << table + QStringLiteral(": ") + rowsText(facts.rows(table));
    for (const AuditRow& patient : facts.rows(QStringLiteral("EMS")))
        for (const ModuleTable& t : ModuleTables::All())
            if (QLatin1String(t.parent) == QLatin1String("EMS"))
                read(QString::fromLatin1(t.table), QStringLiteral("PATIENTNUMBER"),
                     patient.integer(QStringLiteral("PATIENTNUMBER")));
    for (const AuditRow& unit : facts.rows(QStringLiteral("APPARATUSRESPONSE")))
        read(QStringLiteral("APPARATUSACTION"), QStringLiteral("APPARATUSNO"),
             unit.integer(QStringLiteral("APPARATUSNO")));
    for (const AuditRow& arson : facts.rows(QStringLiteral("ARSON")))
        for (const ModuleTable& t : ModuleTables::All())
            if (QLatin1String(t.parent) == QLatin1String("ARSON"))
                read(QString::fromLatin1(t.table), QStringLiteral("ID"),
                     arson.integer(QStringLiteral("ID")));
    return reads;
}

// "id: rule text" for every error of every exposure, audited in the order given, and the
// statements it took.
struct AuditRun {
    QStringList errors;
    QHash<int, QStringList> texts;
    long long statements = 0;
};

void audit(TAuditReporter& reporter, const test::StoredIncident& e, AuditRun& run)
{
    reporter.IncidentId = e.id;
    reporter.IncidentType = e.type;
    reporter.FDID = e.fdid;
    reporter.IncidentNo = e.incidentNo;
    reporter.Exposure = e.exposure;
    reporter.Audit();
    for (const AuditError& error : reporter.Errors)
        run.errors << QString::number(e.id) + QStringLiteral(": ") + error.rule + QLatin1Char(' ') +
                          error.text;
    run.texts[e.id] = reporter.Messages;
}

std::vector<int> idsOf(const std::vector<test::StoredIncident>& exposures)
{
    std::vector<int> ids;
    for (const test::StoredIncident& e : exposures)
        ids.push_back(e.id);
    return ids;
}

// The exposures in the order of their IDs: every one, or every fifth, far apart.
std::vector<test::StoredIncident> streamed(std::vector<test::StoredIncident> all, int every)
{
    std::sort(
        all.begin(), all.end(),
        [](const test::StoredIncident& a, const test::StoredIncident& b) { return a.id < b.id; });
    std::vector<test::StoredIncident> some;
    for (std::size_t i = 0; i < all.size(); i += std::size_t(every))
        some.push_back(all[i]);
    return some;
}

AuditRun auditAll(const std::vector<test::StoredIncident>& exposures, bool streamed,
                  std::size_t idsPerStatement, std::size_t idsPerRange = AuditReader::idsPerRange)
{
    TAuditReporter reporter;
    AuditRun run;
    {
        std::unique_ptr<TAuditReporter::Stream> stream;
        if (streamed)
            stream = std::make_unique<TAuditReporter::Stream>(reporter, idsOf(exposures),
                                                              idsPerStatement, idsPerRange);
        for (const test::StoredIncident& e : exposures)
            audit(reporter, e, run);
    }
    run.statements = reporter.statementsRun();
    return run;
}

} // namespace

void AuditStreamTest::initTestCase()
{
    tdb = std::make_unique<test::TestDatabase>();
    {
        bench::IncidentGenerator generator(tdb->db().attachment(), 11);
        generator.setFailingPercent(20);
        generator.setModulePercent(IncidentModule::CivilianCasualty, 30);
        generator.setModulePercent(IncidentModule::ServiceCasualty, 15);
        generator.setModulePercent(IncidentModule::Structure, 10);
        generator.setModulePercent(IncidentModule::Wildland, 8);
        generator.setModulePercent(IncidentModule::Ems, 15);
        generator.setModulePercent(IncidentModule::HazMat, 10);
        generator.setModulePercent(IncidentModule::Rescue, 5);
        generator.setModulePercent(IncidentModule::Arson, 30);
        generator.generate(generatedIncidents);
    }
    for (const char* description : faultyExposures)
        faulty.push_back(test::IncidentFixture().store(QString::fromLatin1(description)).id);
    for (const char* description : otherExposures)
        test::IncidentFixture().store(QString::fromLatin1(description));
    // Actions added to early exposures once every other was stored lie after the later
    // exposures' rows, where a read of many IDs meets them last.
    tdb->exec(QStringLiteral("INSERT INTO ACTION_TAKEN (ID, ACTIONTAKEN) SELECT ID, '0' FROM "
                             "FIRE_INCIDENT_BASE_INFORMATION WHERE MOD(ID, 7) = 3"));
    for (const QString& row : test::rowsAsText(
             tdb->db(), QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, EXPOSURE FROM "
                                       "FIRE_INCIDENT_BASE_INFORMATION ORDER BY FDID, "
                                       "INCIDENTNO, EXPOSURE"))) {
        const QStringList v = row.split(QLatin1Char('|'));
        exposures.push_back({v.at(0).toInt(), v.at(2), v.at(3), v.at(4), v.at(1)});
    }
    // Every module table has rows to read.
    QStringList empty;
    for (const ModuleTable& t : ModuleTables::All())
        if (tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)).toInt() == 0)
            empty << QString::fromLatin1(t.table);
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char(' '))));
}

void AuditStreamTest::streams()
{
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("idsPerStatement");
    QTest::addColumn<int>("idsPerRange");
    QTest::newRow("every exposure, one range") << 1 << 3000 << 20000;
    // A range ends and the next begins between the rows of one table.
    QTest::newRow("every exposure, ranges of 37") << 1 << 3000 << 37;
    QTest::newRow("every exposure, ranges of one") << 1 << 3000 << 1;
    // Far apart, the faulty ones among them: read by their IDs.
    QTest::newRow("every fifth, by their IDs") << 5 << 3000 << 20000;
    QTest::newRow("every fifth, seven to a statement") << 5 << 7 << 20000;
    QTest::newRow("every fifth, one to a statement") << 5 << 1 << 20000;
}

void AuditStreamTest::streamGivesTheSameRows()
{
    QFETCH(int, every);
    QFETCH(int, idsPerStatement);
    QFETCH(int, idsPerRange);
    std::vector<test::StoredIncident> some = streamed(exposures, every);
    // The faulty exposures, stored after the generated ones, are among them.
    for (int id : faulty)
        if (std::none_of(some.begin(), some.end(), [id](const auto& e) { return e.id == id; }))
            some.push_back({id, {}, {}, {}, {}});
    AuditReader oneByOne(QStringLiteral("FIRE"));
    AuditReader streaming(QStringLiteral("FIRE"));
    const AuditReader::Stream stream(streaming, idsOf(some), std::size_t(idsPerStatement),
                                     std::size_t(idsPerRange));
    for (const test::StoredIncident& e : some)
        QCOMPARE(everyRead(streaming, e.id), everyRead(oneByOne, e.id));
    if (idsPerStatement > 7 && idsPerRange > 7)
        QVERIFY(streaming.statementsRun() * 5 < oneByOne.statementsRun());
}

void AuditStreamTest::streamGivesTheSameTexts()
{
    QFETCH(int, every);
    QFETCH(int, idsPerStatement);
    QFETCH(int, idsPerRange);
    const std::vector<test::StoredIncident> some = streamed(exposures, every);
    const AuditRun alone = auditAll(some, false, 0);
    const AuditRun byStream =
        auditAll(some, true, std::size_t(idsPerStatement), std::size_t(idsPerRange));
    QVERIFY(alone.errors.size() > 10);
    QCOMPARE(byStream.errors, alone.errors);
    if (every == 1 && idsPerRange > 7)
        QVERIFY(byStream.statements * 20 < alone.statements);
}

void AuditStreamTest::everyFaultyKindGivesItsTexts()
{
    std::vector<test::StoredIncident> faultyOnes;
    for (const test::StoredIncident& e : streamed(exposures, 1))
        if (std::find(faulty.begin(), faulty.end(), e.id) != faulty.end())
            faultyOnes.push_back(e);
    QCOMPARE(faultyOnes.size(), faulty.size());
    const AuditRun alone = auditAll(faultyOnes, false, 0);
    QStringList clean;
    for (std::size_t i = 0; i < faulty.size(); ++i)
        if (alone.texts.value(faulty[i]).isEmpty())
            clean << QString::fromLatin1(faultyExposures[i]);
    QVERIFY2(clean.isEmpty(), qPrintable(clean.join(QLatin1Char('\n'))));
    for (const std::size_t idsPerStatement : {std::size_t(3000), std::size_t(2)}) {
        const AuditRun byStream = auditAll(faultyOnes, true, idsPerStatement);
        for (const test::StoredIncident& e : faultyOnes)
            QCOMPARE(byStream.texts.value(e.id), alone.texts.value(e.id));
    }
}

void AuditStreamTest::exposureOutsideTheStreamIsReadOnItsOwn()
{
    const std::vector<test::StoredIncident> all = streamed(exposures, 1);
    std::vector<int> ids;
    for (std::size_t i = 100; i < 200; ++i)
        ids.push_back(all[i].id);
    AuditReader plain(QStringLiteral("FIRE"));
    AuditReader streaming(QStringLiteral("FIRE"));
    const AuditReader::Stream stream(streaming, ids);
    for (std::size_t i = 0; i < all.size(); i += 3)
        if (i < 100 || i >= 200)
            QCOMPARE(everyRead(streaming, all[i].id), everyRead(plain, all[i].id));
}

void AuditStreamTest::exposuresOutOfOrderAreReadOnTheirOwn()
{
    std::vector<test::StoredIncident> backwards = streamed(exposures, 3);
    std::reverse(backwards.begin(), backwards.end());
    const AuditRun alone = auditAll(backwards, false, 0);
    QCOMPARE(auditAll(backwards, true, 3000).errors, alone.errors);
    QCOMPARE(auditAll(backwards, true, 4).errors, alone.errors);
}

FIRE_TEST_GUILESS_MAIN(AuditStreamTest)
#include "tst_auditstream.moc"
