// The synthetic incidents the benchmarks run on are valid ones: every query below counts
// the rows that break one rule of a real incident, and must find none, and the NFIRS audit
// finds every exposure error free. Also the same seed gives the same incidents.
#include "bench/IncidentGenerator.h"
#include "incidents/audit/TAuditReporter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <stdexcept>

#include <QTest>

using namespace fire;

// Fills one database with generated incidents before the first slot and puts count queries and the
// NFIRS audit to it. A rule query must count 0 offending rows, a query for a kind of incident must
// give 1, and the audit must return no error text. The tests of set shares, and that of the seed,
// each fill a second database named OTHER, so the shared one keeps the default shares. Qt Test
// runs the slots in the order declared, between initTestCase and cleanupTestCase; the one slot
// that changes a shared row puts its old value back. Exposures reach the audit as text rows with
// '|' between the columns.
class GeneratedIncidentsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyRuleHolds_data();
    void everyRuleHolds();
    void everyKindOccurs_data();
    void everyKindOccurs();
    void theAuditFindsNoError();
    void theSameSeedGivesTheSameIncidents();
    void moduleSharesAsSet();
    void structureFiresAsSet();
    void wildlandFiresAsSet();
    void arsonRecordsAsSet();

private:
    // Held by pointer so that the database is made in initTestCase, not with the test object, and
    // is gone after cleanupTestCase.
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// The number of incidents asked for. Further exposures have rows of their own on top of it, so
// FIRE_INCIDENT_BASE_INFORMATION holds more than 600 rows.
constexpr int incidents = 600;
// Shared by every generator here. With a fixed seed the shares measured below repeat from run to
// run, so a range check fails when the generator changes, not by chance.
constexpr std::uint32_t seed = 7;

QString fingerprint(test::TestDatabase& tdb)
{
    // Joins the number, exposure, department, type and alarm time of every exposure into one
    // string. The inner ORDER BY gives LIST its order; without it two equal databases could give
    // different strings. Only these columns are compared, and the ID is left out.
    return tdb
        .scalar(QStringLiteral(
            "SELECT LIST(X, ',') FROM (SELECT B.INCIDENTNO || B.EXPOSURE || B.FDID || "
            "B.INCIDENTTYPE || A.ALARMDATE AS X FROM FIRE_INCIDENT_BASE_INFORMATION B "
            "JOIN ALARM_STATISTICS A ON A.ID = B.ID ORDER BY B.INCIDENTNO, B.EXPOSURE)"))
        .toString();
}

// Audits one exposure given as "ID|INCIDENTTYPE|FDID|INCIDENTNO|EXPOSURE".
bool audit(TAuditReporter& reporter, const QString& row)
{
    // The positions follow the column order of the SELECT, so every query whose rows come here
    // must select ID, INCIDENTTYPE, FDID, INCIDENTNO and EXPOSURE in that order. A row with fewer
    // columns would run past the end of the list at key.at(4).
    const QStringList key = row.split(QLatin1Char('|'));
    reporter.IncidentId = key.at(0).toInt();
    reporter.IncidentType = key.at(1);
    reporter.FDID = key.at(2);
    reporter.IncidentNo = key.at(3);
    reporter.Exposure = key.at(4);
    // True means that no error was found; after false the errors are in reporter.Errors.
    return reporter.Audit();
}

// Every error the audit of the named database finds in the exposures, each with its
// exposure and rule.
QStringList auditErrors(const QStringList& exposures,
                        const QString& databaseName = QStringLiteral("FIRE"))
{
    // One reporter serves all rows, so the errors of a row are copied out before the next audit.
    // The name picks the database: rows read from OTHER must be audited with that name, or their
    // IDs would be looked up among the shared incidents.
    TAuditReporter reporter(nullptr, databaseName);
    QStringList found;
    for (const QString& row : exposures)
        if (!audit(reporter, row))
            for (const AuditError& error : reporter.Errors)
                found << row + QStringLiteral(": ") + error.rule + QLatin1Char(' ') + error.text;
    // An entry reads like "12|111|11001|7|0: B2 text". wildlandFiresAsSet compares a whole entry,
    // so a change of this form breaks that test.
    return found;
}

// The share in percent of base exposures that have a row of the table.
int moduleShare(test::TestDatabase& tdb, const char* table)
{
    // An incident with several rows in the table counts once, through DISTINCT, and further
    // exposures are left out above and below the division. The division is one of integers and
    // drops the fraction: 81 of 200 incidents give 8100 / 200 = 40. The table name is put into the
    // text because SQL takes no parameter in its place.
    return tdb
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT T.ID) * 100 / (SELECT COUNT(*) FROM "
                               "FIRE_INCIDENT_MASTER WHERE EXPOSURE = '0') FROM %1 T "
                               "JOIN FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = T.ID "
                               "WHERE B.EXPOSURE = '0'")
                    .arg(QLatin1String(table)))
        .toInt();
}

} // namespace

void GeneratedIncidentsTest::initTestCase()
{
    tdb = std::make_unique<test::TestDatabase>();
    // The generator writes through the attachment of the test database, so that database has to
    // exist first and outlive it.
    bench::IncidentGenerator generator(tdb->db().attachment(), seed);
    const auto totals = generator.generate(incidents);
    // A failure here keeps Qt Test from running the other slots, which would have nothing sound to
    // query.
    QCOMPARE(totals.incidents, incidents);
}

void GeneratedIncidentsTest::cleanupTestCase()
{
    tdb.reset();
}

void GeneratedIncidentsTest::everyRuleHolds_data()
{
    // Each row is a query that counts the offenders against one rule. The plain literals become
    // QString in the test data, which is the type the column and QFETCH need.
    QTest::addColumn<QString>("offending");
    // Neighbouring times may be equal. CONTROLLEDDATE may be null; when set it must lie from
    // arrival to clearing, both ends included.
    QTest::newRow("incident times out of order")
        << "SELECT COUNT(*) FROM ALARM_STATISTICS WHERE NOT (ALARMDATE <= DISPATCHDATE AND "
           "DISPATCHDATE <= ENROUTEDATE AND ENROUTEDATE <= ARRIVALDATE AND ARRIVALDATE <= "
           "CLEAREDDATE AND (CONTROLLEDDATE IS NULL OR CONTROLLEDDATE BETWEEN ARRIVALDATE AND "
           "CLEAREDDATE))";
    // The apparatus times must be in order among themselves and lie within the incident: no
    // dispatch before the incident's dispatch, no clearing after the incident's.
    QTest::newRow("apparatus times outside the incident's")
        << "SELECT COUNT(*) FROM APPARATUSRESPONSE R JOIN ALARM_STATISTICS A ON A.ID = R.ID "
           "WHERE NOT (A.DISPATCHDATE <= R.DISPATCHDATE AND R.DISPATCHDATE <= R.ENROUTEDATE AND "
           "R.ENROUTEDATE <= R.ARRIVALDATE AND R.ARRIVALDATE <= R.CLEARDATE AND R.CLEARDATE <= "
           "A.CLEAREDDATE)";
    // Wrong in either direction counts: 2 injuries with 1 casualty row, and 0 injuries with 1 row.
    // Without casualty rows the subquery gives 0, not null, so the comparison still works.
    QTest::newRow("civilian injuries unlike casualty rows")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.OTHERINJURIES <> "
           "(SELECT COUNT(*) FROM CIVILIAN_CASUALTY C WHERE C.ID = B.ID)";
    QTest::newRow("fire-service injuries unlike casualty rows")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.FIRESERVICEINJURIES <> "
           "(SELECT COUNT(*) FROM SERVICE_CASUALTY_INCIDENT C WHERE C.ID = B.ID)";
    // LIST puts commas between the actions, so a 611 with actions 93 and 11 gives a list of two
    // codes, which differs from '93' and is counted.
    QTest::newRow("611 without action 93 alone")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.INCIDENTTYPE = '611' "
           "AND (SELECT LIST(ACTIONTAKEN) FROM ACTION_TAKEN A WHERE A.ID = B.ID) <> '93'";
    // In this and the next three queries a null code counts as an offender too, since it equals no
    // code of the table and NOT EXISTS is then true.
    QTest::newRow("incident type not a seeded code")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE NOT EXISTS (SELECT 1 FROM "
           "FIRECODESINCIDENTTYPE C WHERE C.CODE = B.INCIDENTTYPE)";
    QTest::newRow("property use not a seeded code")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE NOT EXISTS (SELECT 1 FROM "
           "FIRECODESPROPERTYUSE C WHERE C.CODE = B.PROPERTYUSE)";
    QTest::newRow("action not a seeded code")
        << "SELECT COUNT(*) FROM ACTION_TAKEN A WHERE NOT EXISTS (SELECT 1 FROM "
           "FIRECODESACTIONTAKEN C WHERE C.CODE = A.ACTIONTAKEN)";
    QTest::newRow("person type not a seeded code")
        << "SELECT COUNT(*) FROM INCIDENTPEOPLE P WHERE NOT EXISTS (SELECT 1 FROM "
           "FIRECODESPEOPLETYPE C WHERE C.CODE = P.PERSONTYPE)";
    // Holds for the default shares. A wildland fire made by a set Wildland share also has a type
    // starting with 1 but no FIRESPECIFICS row, as wildlandFiresAsSet checks, so this query would
    // count it.
    QTest::newRow("fire without its fire row")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.INCIDENTTYPE STARTING "
           "WITH '1' AND NOT EXISTS (SELECT 1 FROM FIRESPECIFICS F WHERE F.ID = B.ID)";
    // BETWEEN compares text here, which for codes of three digits is the same as number order; 112
    // and 120, for example, fall inside.
    QTest::newRow("building fire without its structure row")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.INCIDENTTYPE "
           "BETWEEN '111' AND '123' AND NOT EXISTS (SELECT 1 FROM FIRESTRUCTURE F WHERE F.ID = "
           "B.ID)";
    QTest::newRow("exposure with a cause of its own")
        << "SELECT COUNT(*) FROM FIRESPECIFICS F WHERE F.EXPOSURE <> '0' AND "
           "F.CAUSEOFIGNITION <> '0'";
    // The crew is matched by APPARATUSNO alone, without the incident's ID. This works only while
    // an apparatus number belongs to one response in the whole database; a number used again in
    // another incident would add that crew to the count.
    QTest::newRow("apparatus crew unlike its count")
        << "SELECT COUNT(*) FROM APPARATUSRESPONSE R WHERE R.NUMBERPEOPLE <> (SELECT COUNT(*) "
           "FROM PERSONNELRESPONSE P WHERE P.APPARATUSNO = R.APPARATUSNO)";
    QTest::newRow("base incident without one to four apparatus")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.EXPOSURE = '0' AND "
           "(SELECT COUNT(*) FROM APPARATUSRESPONSE R WHERE R.ID = B.ID) NOT BETWEEN 1 AND 4";
    // The three counts must add up to the apparatus rows: 2 + 1 + 0 needs exactly 3 rows with that
    // ID.
    QTest::newRow("call summary unlike the apparatus")
        << "SELECT COUNT(*) FROM CALL_SUMMARY C WHERE C.NOOFSUPPRESSIONAPPARATUS + "
           "C.NOOFEMSAPPARATUS + C.NOOFOTHERAPPARATUS <> (SELECT COUNT(*) FROM APPARATUSRESPONSE "
           "R WHERE R.ID = C.ID)";
    QTest::newRow("aid given or received without an aid row")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B WHERE B.MUTUALAID <> 'N' AND "
           "B.EXPOSURE = '0' AND NOT EXISTS (SELECT 1 FROM INCIDENTAID A WHERE A.ID = B.ID)";
    // This query and the next are the two directions of one rule: rescue records and people of
    // type V match one to the other by incident and NAME_ID.
    QTest::newRow("rescue record not of a victim")
        << "SELECT COUNT(*) FROM RESCUE R WHERE NOT EXISTS (SELECT 1 FROM INCIDENTPEOPLE P WHERE "
           "P.ID = R.ID AND P.NAME_ID = R.NAME_ID AND P.PERSONTYPE = 'V')";
    QTest::newRow("victim without a rescue record")
        << "SELECT COUNT(*) FROM INCIDENTPEOPLE P WHERE P.PERSONTYPE = 'V' AND NOT EXISTS "
           "(SELECT 1 FROM RESCUE R WHERE R.ID = P.ID AND R.NAME_ID = P.NAME_ID)";
    QTest::newRow("station not of the department")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER M WHERE NOT EXISTS (SELECT 1 FROM COMPANY C "
           "WHERE C.FDID = M.FDID AND C.COMPANYID = M.COMPANY_ID)";
    // The casts matter, since as text '99' is greater than '100'. A counter equal to the highest
    // number used is accepted.
    QTest::newRow("counter behind the numbers used")
        << "SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER M, SYSTEM S WHERE CAST(M.INCIDENTNO AS "
           "INTEGER) > CAST(S.INCIDENTNO AS INTEGER)";
}

void GeneratedIncidentsTest::everyRuleHolds()
{
    QFETCH(QString, offending);
    QCOMPARE(tdb->scalar(offending).toInt(), 0);
}

void GeneratedIncidentsTest::everyKindOccurs_data()
{
    // The counterpart of everyRuleHolds: a rule query on an empty table counts 0 and passes
    // without having tested anything, so these queries make sure there are rows to test. IIF turns
    // each condition into 1 or 0, so one comparison serves them all.
    QTest::addColumn<QString>("present");
    QTest::newRow("several departments")
        << "SELECT IIF(COUNT(DISTINCT FDID) >= 3, 1, 0) FROM FIRE_INCIDENT_MASTER";
    // Tests for more than a third of all exposures. The division drops the fraction: of 700 rows,
    // 700 / 3 = 233, so at least 234 must have a type starting with 3.
    QTest::newRow("EMS the largest group")
        << "SELECT IIF(SUM(IIF(INCIDENTTYPE STARTING WITH '3', 1, 0)) > COUNT(*) / 3, 1, 0) "
           "FROM FIRE_INCIDENT_BASE_INFORMATION";
    for (const char* table :
         {"FIRESTRUCTURE", "HAZMATINCIDENT", "EMS", "RESCUE", "CIVILIAN_CASUALTY", "INCIDENTAID",
          "INCIDENTPEOPLE", "INCIDENTNARRATIVE", "INCIDENTAPPR", "INCIDENTVERIFIED",
          "HUMANFACTORSINVINCASUALTY", "FACTORSCONTRIBUTINGTOINJURY", "LOCATIONATTIMEOFINCIDENT",
          "CIVILIANCASUALTYREMARKS", "RESCUEACTIONS", "RESCUECOMPLAINTS", "RESCUEEQUIPMENT",
          "RESCUEINJURYSITE", "RESCUEOBSERVED"})
        QTest::newRow(table)
            << QStringLiteral("SELECT IIF(COUNT(*) > 0, 1, 0) FROM %1").arg(QLatin1String(table));
    QTest::newRow("false alarms")
        << "SELECT IIF(COUNT(*) > 0, 1, 0) FROM FIRE_INCIDENT_BASE_INFORMATION WHERE "
           "INCIDENTTYPE STARTING WITH '7'";
    QTest::newRow("further exposures")
        << "SELECT IIF(COUNT(*) > 0, 1, 0) FROM FIRE_INCIDENT_MASTER WHERE EXPOSURE <> '0'";
}

void GeneratedIncidentsTest::everyKindOccurs()
{
    QFETCH(QString, present);
    QCOMPARE(tdb->scalar(present).toInt(), 1);
}

void GeneratedIncidentsTest::theAuditFindsNoError()
{
    const QStringList exposures = test::rowsAsText(
        tdb->db(), QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, EXPOSURE FROM "
                                  "FIRE_INCIDENT_BASE_INFORMATION ORDER BY ID"));
    // An empty list would pass the audit without a single check; more rows than incidents also
    // shows that further exposures are audited.
    QVERIFY(exposures.size() > incidents);
    const QStringList found = auditErrors(exposures);
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));

    // The same run does see a fault: a building fire given a structure type other than
    // an enclosed building.
    const QString fire =
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT FIRST 1 B.ID, B.INCIDENTTYPE, "
                                                   "B.FDID, B.INCIDENTNO, B.EXPOSURE FROM "
                                                   "FIRE_INCIDENT_BASE_INFORMATION B JOIN "
                                                   "FIRESTRUCTURE S ON S.ID = B.ID WHERE "
                                                   "B.INCIDENTTYPE = '111' ORDER BY B.ID"))
            .value(0);
    // value(0) gives an empty string when no 111 has a structure row, so the test stops here and
    // not with a broken key further on.
    QVERIFY(!fire.isEmpty());
    const QString id = fire.section(QLatin1Char('|'), 0, 0);
    // Kept so that the shared database can be given back its own value below.
    const QString structureType =
        tdb->scalar(QStringLiteral("SELECT STRUCTURETYPE FROM FIRESTRUCTURE WHERE ID = %1").arg(id))
            .toString();
    tdb->exec(QStringLiteral("UPDATE FIRESTRUCTURE SET STRUCTURETYPE = '5' WHERE ID = %1").arg(id));
    TAuditReporter reporter;
    QVERIFY(!audit(reporter, fire));
    // Exactly one error, so the changed column upsets no other rule of the audit.
    QCOMPARE(reporter.Errors.size(), 1);
    QCOMPARE(reporter.Errors.at(0).rule, QStringLiteral("B2"));
    tdb->exec(QStringLiteral("UPDATE FIRESTRUCTURE SET STRUCTURETYPE = '%1' WHERE ID = %2")
                  .arg(structureType, id));
    // The same reporter passes the same exposure once the value is back, so the error came from
    // the structure type alone and does not stick to the reporter.
    QVERIFY(audit(reporter, fire));
}

void GeneratedIncidentsTest::theSameSeedGivesTheSameIncidents()
{
    test::TestDatabase other(QStringLiteral("OTHER"));
    // Both the seed and the number of incidents must be those of initTestCase, or the fingerprints
    // differ.
    bench::IncidentGenerator generator(other.db().attachment(), seed);
    generator.generate(incidents);
    QCOMPARE(fingerprint(other), fingerprint(*tdb));
}

void GeneratedIncidentsTest::moduleSharesAsSet()
{
    test::TestDatabase other(QStringLiteral("OTHER"));
    bench::IncidentGenerator generator(other.db().attachment(), seed);
    // The share of Apparatus cannot be set at all: 10 would be a valid percentage. The other three
    // modules are refused for being over 100. The generator stays usable after these exceptions
    // and is the one filled below.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             generator.setModulePercent(IncidentModule::Apparatus, 10));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             generator.setModulePercent(IncidentModule::Arson, 101));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             generator.setModulePercent(IncidentModule::Fire, 101));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             generator.setModulePercent(IncidentModule::CivilianCasualty, 101));
    generator.setModulePercent(IncidentModule::Fire, 50);
    generator.setModulePercent(IncidentModule::HazMat, 20);
    // Casualty shares are shares of the fires, beside the shares of the calls.
    generator.setModulePercent(IncidentModule::CivilianCasualty, 50);
    // With 100 percent nothing is left to the draw, so the casualty share can be compared exactly
    // with the share of fires.
    generator.setModulePercent(IncidentModule::ServiceCasualty, 100);
    generator.generate(200);
    const auto share = [&other](const char* table) { return moduleShare(other, table); };
    // About half are fires and a fifth HazMat calls; the other calls keep their share.
    QVERIFY2(share("FIRESPECIFICS") >= 40 && share("FIRESPECIFICS") <= 60,
             qPrintable(QString::number(share("FIRESPECIFICS"))));
    // The range is wide because 200 incidents only come near the share. 20 percent would be 40
    // incidents; 24 give 12 and just pass, 58 give 29 and fail.
    QVERIFY2(share("HAZMATINCIDENT") >= 12 && share("HAZMATINCIDENT") <= 28,
             qPrintable(QString::number(share("HAZMATINCIDENT"))));
    // The share of EMS was not set, so its calls must come out of what Fire and HazMat leave.
    QVERIFY(share("EMS") > 0);
    // Every base fire has its fire-service casualty, about half their civilian ones, each
    // civilian with the four lists.
    QCOMPARE(share("SERVICE_CASUALTY_INCIDENT"), share("FIRESPECIFICS"));
    // Half of the fires, which are half of the incidents, make about 25 percent of all base
    // incidents.
    QVERIFY2(share("CIVILIAN_CASUALTY") >= 15 && share("CIVILIAN_CASUALTY") <= 35,
             qPrintable(QString::number(share("CIVILIAN_CASUALTY"))));
    // A casualty is matched by incident and casualty number; by incident alone, the list of one
    // casualty would hide the missing list of another.
    for (const char* list : {"HUMANFACTORSINVINCASUALTY", "FACTORSCONTRIBUTINGTOINJURY",
                             "LOCATIONATTIMEOFINCIDENT", "CIVILIANCASUALTYREMARKS"})
        QCOMPARE(other
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM CIVILIAN_CASUALTY C WHERE NOT "
                                            "EXISTS (SELECT 1 FROM %1 L WHERE L.ID = C.ID AND "
                                            "L.CASUALTYNO = C.CASUALTYNO)")
                                 .arg(QLatin1String(list)))
                     .toInt(),
                 0);
}

void GeneratedIncidentsTest::structureFiresAsSet()
{
    test::TestDatabase other(QStringLiteral("OTHER"));
    bench::IncidentGenerator generator(other.db().attachment(), seed);
    generator.setModulePercent(IncidentModule::Structure, 40);
    generator.generate(200);
    // The structure fires come on top of the fires the other calls keep.
    const int structures = moduleShare(other, "FIRESTRUCTURE");
    // The upper bound lies further from 40 than the lower one because structure fires occur
    // without a set share too.
    QVERIFY2(structures >= 30 && structures <= 60, qPrintable(QString::number(structures)));
    QCOMPARE(other
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM FIRESTRUCTURE S WHERE NOT EXISTS "
                                        "(SELECT 1 FROM FIRESPECIFICS F WHERE F.ID = S.ID)"))
                 .toInt(),
             0);
    // Every type of structure fire, 112 in another structure than a building among them.
    QCOMPARE(other
                 .scalar(QStringLiteral("SELECT COUNT(DISTINCT B.INCIDENTTYPE) FROM "
                                        "FIRE_INCIDENT_BASE_INFORMATION B JOIN FIRESTRUCTURE S "
                                        "ON S.ID = B.ID WHERE B.INCIDENTTYPE IN ('111', '112', "
                                        "'120', '121', '122', '123')"))
                 .toInt(),
             6);
    // Audits every exposure with a structure row, further exposures included.
    const QStringList found = auditErrors(
        test::rowsAsText(other.db(), QStringLiteral("SELECT B.ID, B.INCIDENTTYPE, B.FDID, "
                                                    "B.INCIDENTNO, B.EXPOSURE FROM "
                                                    "FIRE_INCIDENT_BASE_INFORMATION B "
                                                    "JOIN FIRESTRUCTURE S ON S.ID = B.ID "
                                                    "ORDER BY B.ID")),
        QStringLiteral("OTHER"));
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));
}

void GeneratedIncidentsTest::wildlandFiresAsSet()
{
    test::TestDatabase other(QStringLiteral("OTHER"));
    bench::IncidentGenerator generator(other.db().attachment(), seed);
    generator.setModulePercent(IncidentModule::Wildland, 40);
    generator.generate(200);
    const int wildland = moduleShare(other, "WILDLANDINCIDENT");
    QVERIFY2(wildland >= 30 && wildland <= 55, qPrintable(QString::number(wildland)));
    const auto count = [&other](const char* query) {
        return other.scalar(QLatin1String(query)).toInt();
    };
    // On a wildland type with its flag set, never beside a fire module.
    QCOMPARE(count("SELECT COUNT(*) FROM WILDLANDINCIDENT W JOIN FIRE_INCIDENT_BASE_INFORMATION B "
                   "ON B.ID = W.ID WHERE B.INCIDENTTYPE NOT IN ('140', '141', '142', '143', "
                   "'160', '170', '171', '172', '173') OR B.WILDLANDFLAG <> 1 OR EXISTS (SELECT 1 "
                   "FROM FIRESPECIFICS F WHERE F.ID = W.ID)"),
             0);
    // At least five of the nine types allowed above must occur, so the generator may not settle on
    // a few of them.
    QVERIFY(count("SELECT COUNT(DISTINCT B.INCIDENTTYPE) FROM WILDLANDINCIDENT W JOIN "
                  "FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = W.ID") >= 5);
    // Every wildland record needs a row in each of these four lists, while WILDLANDCROPS below
    // only has to be filled for some.
    for (const char* list :
         {"WILDLANDFACTORS", "WILDLANDHUMANFACTORS", "WILDLANDSUPPRESSION", "WILDLANDPROPERTY"})
        QCOMPARE(other
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM WILDLANDINCIDENT W WHERE NOT "
                                            "EXISTS (SELECT 1 FROM %1 L WHERE L.ID = W.ID)")
                                 .arg(QLatin1String(list)))
                     .toInt(),
                 0);
    QVERIFY(count("SELECT COUNT(*) FROM WILDLANDCROPS") > 0);
    // Both ways of locating the fire, and known and unknown persons responsible.
    QVERIFY(count("SELECT COUNT(*) FROM WILDLANDINCIDENT WHERE LATITUDE IS NULL") > 0);
    QVERIFY(count("SELECT COUNT(*) FROM WILDLANDINCIDENT WHERE LATITUDE IS NOT NULL") > 0);
    QVERIFY(count("SELECT COUNT(*) FROM WILDLANDINCIDENT WHERE RESPONSIBLEPERSON = '1'") > 0);
    // A record with several unknown codes still counts once, and a null code counts as unknown.
    QCOMPARE(count("SELECT COUNT(*) FROM WILDLANDINCIDENT W WHERE NOT EXISTS (SELECT 1 FROM "
                   "FCWLAREATYPE C WHERE C.CODE = W.AREATYPE) OR NOT EXISTS (SELECT 1 FROM "
                   "FCWLFIRECAUSE C WHERE C.CODE = W.FIRECAUSE) OR NOT EXISTS (SELECT 1 FROM "
                   "FCWLTYPEROW C WHERE C.CODE = W.TYPERIGHTOFWAY)"),
             0);
    QCOMPARE(count("SELECT COUNT(*) FROM WILDLANDPROPERTY P WHERE NOT EXISTS (SELECT 1 FROM "
                   "FCWLPROPOWN C WHERE C.CODE = P.CODE)"),
             0);

    const QStringList exposures = test::rowsAsText(
        other.db(), QStringLiteral("SELECT B.ID, B.INCIDENTTYPE, B.FDID, B.INCIDENTNO, "
                                   "B.EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION B "
                                   "JOIN WILDLANDINCIDENT W ON W.ID = B.ID ORDER BY B.ID"));
    QVERIFY(exposures.size() > 40);
    const QStringList found = auditErrors(exposures, QStringLiteral("OTHER"));
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));

    // The same run sees acres that are not whole.
    const QString first = exposures.first();
    // This database belongs to this test alone and is not used again, so the row is not put back.
    other.exec(QStringLiteral("UPDATE WILDLANDINCIDENT SET TOTALACRESBURNED = 2.5 WHERE ID = %1")
                   .arg(first.section(QLatin1Char('|'), 0, 0)));
    // Comparing the whole list shows that the fraction raises this one error and no other.
    QCOMPARE(auditErrors({first}, QStringLiteral("OTHER")),
             QStringList{first + QStringLiteral(": W4 Critical : Wildland Form - 'Total Acres "
                                                "Burned' is a required field.")});
}

void GeneratedIncidentsTest::arsonRecordsAsSet()
{
    // Left unset, no fire has an arson record.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ARSON")).toInt(), 0);

    test::TestDatabase other(QStringLiteral("OTHER"));
    bench::IncidentGenerator generator(other.db().attachment(), seed);
    generator.setModulePercent(IncidentModule::Fire, 60);
    // Arson is a share of the fires that allow a record, not of all calls; at 100 the queries
    // below can demand exactly 0 exceptions.
    generator.setModulePercent(IncidentModule::Arson, 100);
    generator.generate(200);
    // Every base fire of the types that allow one has its record, no other incident has one.
    QCOMPARE(other
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_BASE_INFORMATION B "
                                        "WHERE B.EXPOSURE = '0' AND CAST(B.INCIDENTTYPE AS "
                                        "INTEGER) BETWEEN 100 AND 173 AND NOT EXISTS (SELECT 1 "
                                        "FROM ARSON A WHERE A.ID = B.ID)"))
                 .toInt(),
             0);
    // The other direction: no record on a type outside 100 to 173. The codes are compared as text,
    // which fits number order for three digits.
    QCOMPARE(other
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM ARSON A JOIN "
                                        "FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = A.ID WHERE "
                                        "B.INCIDENTTYPE NOT BETWEEN '100' AND '173'"))
                 .toInt(),
             0);
    // These lists need rows somewhere, not for every record. The table name is the failure
    // message.
    for (const char* list :
         {"ARSONMOTIVATION", "ARSONINITOBSERV", "ARSONJUVENILE", "ARSONJUVENILERISK"})
        QVERIFY2(other.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(list)))
                         .toInt() > 0,
                 list);
    const QStringList found = auditErrors(
        test::rowsAsText(other.db(), QStringLiteral("SELECT B.ID, B.INCIDENTTYPE, B.FDID, "
                                                    "B.INCIDENTNO, B.EXPOSURE FROM "
                                                    "FIRE_INCIDENT_BASE_INFORMATION B "
                                                    "JOIN ARSON A ON A.ID = B.ID ORDER BY B.ID")),
        QStringLiteral("OTHER"));
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));
}

// The .moc include after this line is needed because the class with Q_OBJECT is declared in a
// source file, not in a header.
FIRE_TEST_GUILESS_MAIN(GeneratedIncidentsTest)
#include "tst_generatedincidents.moc"
