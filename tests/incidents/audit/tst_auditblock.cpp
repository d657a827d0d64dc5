// The batch audit reads its exposures by blocks, each table once for a whole block, where an
// audit alone reads each table once per exposure. On exposures with every module's rows, some
// with errors, the block must give every rule the very rows the reads by one key give (same
// rows, same order), so every exposure gets the same texts, in far fewer statements.
#include "bench/IncidentGenerator.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/data/ModuleTables.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QTest>

using namespace fire;

class AuditBlockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { tdb.reset(); }

    void blockGivesTheSameRows();
    void blockGivesTheSameTexts_data();
    void blockGivesTheSameTexts();
    void exposureOutsideTheBlockIsReadOnItsOwn();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::vector<test::StoredIncident> exposures;
};

namespace {

constexpr int generatedIncidents = 450;

// Descriptions the generator writes no error into: lists with a none code among others,
// a patient's and an apparatus's rows, a structure fire missing its fields.
const char* const faultyExposures[] = {
    "family=ems;EMSSAFETYEQUIPMENT=CODE:N|CODE:1;EMSHUMANFACTORS=CODE:N|CODE:2",
    "family=ems;EMSPROCEDURESUSED=CODE:NN|CODE:12",
    "type=111;FIRESTRUCTURE=STRUCTURETYPE:1",
    "family=wildland;aid=3",
    "family=hazmat;cleared=",
    "family=cancelled;actions=",
    "type=12A;actions=",
    // The tables the generator leaves empty.
    "family=structure;EQUIPMENTINVOLVED=EQUIPMENTTYPE:100;ARSON=;ARSONAGENCYREFERRAL=AGENCYNAME:"
    "POLICE;ARSONINVOLVEMENT=CODE:1;ARSONOTHERINFO=CODE:1;ARSONLABUSED=CODE:1;ARSONREMARKS="
    "REMARK:seen",
    "family=ems;PERSONNELRESPONSE=;PERSONNELACTIONTAKEN=CODE:10",
};

QString rowsText(const AuditRows& rows)
{
    QStringList lines;
    for (const AuditRow& row : rows) {
        QStringList values;
        for (const QString& column : {QStringLiteral("ID"), QStringLiteral("PATIENTNUMBER"),
                                      QStringLiteral("APPARATUSNO"), QStringLiteral("CODE")})
            if (row.hasColumn(column))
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
// a patient's lists by the patient and an apparatus's actions by the apparatus.
QStringList everyRead(AuditReader& reader, int id)
{
    QStringList reads;
    const auto read = [&](const QString& table, const QString& column, const QVariant& key) {
        reads << table + QLatin1Char('.') + column + QLatin1Char('=') + key.toString() +
                     QStringLiteral(": ") + rowsText(reader.select(table, column, key));
    };
    for (const QString& table : tablesById())
        read(table, QStringLiteral("ID"), id);
    for (const AuditRow& patient : reader.select(QStringLiteral("EMS"), QStringLiteral("ID"), id))
        for (const ModuleTable& t : ModuleTables::All())
            if (QLatin1String(t.parent) == QLatin1String("EMS"))
                read(QString::fromLatin1(t.table), QStringLiteral("PATIENTNUMBER"),
                     patient.value(QStringLiteral("PATIENTNUMBER")));
    for (const AuditRow& unit :
         reader.select(QStringLiteral("APPARATUSRESPONSE"), QStringLiteral("ID"), id))
        read(QStringLiteral("APPARATUSACTION"), QStringLiteral("APPARATUSNO"),
             unit.value(QStringLiteral("APPARATUSNO")));
    return reads;
}

// "id: rule text" for every error of every exposure, audited in blocks of blockSize
// (0: one by one), and the statements it took.
struct AuditRun {
    QStringList errors;
    long long statements = 0;
};

AuditRun auditAll(const std::vector<test::StoredIncident>& exposures, std::size_t blockSize)
{
    TAuditReporter reporter;
    AuditRun run;
    const auto audit = [&](const test::StoredIncident& e) {
        reporter.IncidentId = e.id;
        reporter.IncidentType = e.type;
        reporter.FDID = e.fdid;
        reporter.IncidentNo = e.incidentNo;
        reporter.Exposure = e.exposure;
        reporter.Audit();
        for (const AuditError& error : reporter.Errors)
            run.errors << QString::number(e.id) + QStringLiteral(": ") + error.rule +
                              QLatin1Char(' ') + error.text;
    };
    const std::size_t step = blockSize ? blockSize : exposures.size();
    for (std::size_t at = 0; at < exposures.size(); at += step) {
        const std::size_t end = std::min(at + step, exposures.size());
        std::vector<int> ids;
        for (std::size_t i = at; i < end; ++i)
            ids.push_back(exposures[i].id);
        std::unique_ptr<TAuditReporter::Block> block;
        if (blockSize)
            block = std::make_unique<TAuditReporter::Block>(reporter, ids);
        for (std::size_t i = at; i < end; ++i)
            audit(exposures[i]);
    }
    run.statements = reporter.statementsRun();
    return run;
}

} // namespace

void AuditBlockTest::initTestCase()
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
        test::IncidentFixture().store(QString::fromLatin1(description));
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

void AuditBlockTest::blockGivesTheSameRows()
{
    AuditReader oneByOne(QStringLiteral("FIRE"));
    AuditReader byBlock(QStringLiteral("FIRE"));
    std::vector<int> ids;
    for (const test::StoredIncident& e : exposures)
        ids.push_back(e.id);
    const AuditReader::Block block(byBlock, ids);
    for (const test::StoredIncident& e : exposures)
        QCOMPARE(everyRead(byBlock, e.id), everyRead(oneByOne, e.id));
    QVERIFY(byBlock.statementsRun() * 20 < oneByOne.statementsRun());
}

void AuditBlockTest::blockGivesTheSameTexts_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::newRow("blocks of the batch's commit") << 200;
    QTest::newRow("blocks of one") << 1;
    QTest::newRow("blocks of seven") << 7;
}

void AuditBlockTest::blockGivesTheSameTexts()
{
    QFETCH(int, blockSize);
    const AuditRun alone = auditAll(exposures, 0);
    const AuditRun byBlock = auditAll(exposures, std::size_t(blockSize));
    QVERIFY(alone.errors.size() > 50);
    QCOMPARE(byBlock.errors, alone.errors);
    if (blockSize == 200)
        QVERIFY(byBlock.statements * 20 < alone.statements);
}

void AuditBlockTest::exposureOutsideTheBlockIsReadOnItsOwn()
{
    std::vector<int> ids;
    for (std::size_t i = 0; i < 100; ++i)
        ids.push_back(exposures[i].id);
    AuditReader plain(QStringLiteral("FIRE"));
    AuditReader blocked(QStringLiteral("FIRE"));
    const AuditReader::Block block(blocked, ids);
    for (std::size_t i = 100; i < exposures.size(); ++i)
        QCOMPARE(everyRead(blocked, exposures[i].id), everyRead(plain, exposures[i].id));
}

FIRE_TEST_GUILESS_MAIN(AuditBlockTest)
#include "tst_auditblock.moc"
