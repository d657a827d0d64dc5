// The EMS rules, one stored exposure per case, each compared by the whole ordered list of
// texts the EMS section gives. Unnamed keys keep the fixture's clean call (type 321, alarm
// 1 May 2013 10:00, arrival 10:05, cleared 11:00); a "clean" patient has an impression, a
// status, a pulse on transfer and a disposition, and passes every rule. A patient's lists
// hang on the patient stored before them.
#include "AuditCase.h"
#include "EMSTexts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/rules/EMSRules.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;
using namespace fire::test::texts;

// Stores an incident described by a short text, runs the EMS section over it and compares the
// texts that come back, in order, with those the row expects. texts_data() builds the descriptions
// from small helpers that nest: patient() completes a column list, patientThen() adds a patient's
// lists, and incident() and onePatient() put the call type in front. Qt Test then hands texts()
// one row at a time, with a database made by init() and dropped by cleanup() around it.
// runFourthInTheAudit() stores no incident and pins the section's place and gate table.
class EMSRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void texts_data();
    void texts();
    void runFourthInTheAudit();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

namespace {

// patient() only appends to these columns, so a row that needs another value for one of them
// writes its columns out or starts from noPulse.
const QString cleanColumns =
    QStringLiteral("PROVIDERASSESSMENT:10,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3");

// A clean patient but for its pulse on transfer.
const QString noPulse = QStringLiteral("PROVIDERASSESSMENT:10,PATIENTSTATUS:2,DISPOSITION:3");

// A clean patient with further columns.
QString patient(const QString& columns = {})
{
    // The comma goes in only when something follows: patient() gives the clean columns alone, and
    // patient("POSTARRIVALARREST:1") gives them with ",POSTARRIVALARREST:1" at the end.
    return columns.isEmpty() ? cleanColumns : cleanColumns + QLatin1Char(',') + columns;
}

// A clean patient stored with these rows after it (its lists).
QString patientThen(const QString& lists)
{
    // The leading semicolon lets two results be joined with a plus: each brings its own EMS key,
    // and the lists after that key belong to its patient.
    return QStringLiteral(";EMS=") + cleanColumns + QLatin1Char(';') + lists;
}

// An incident of the fixture's clean call with these patients and lists, in this order.
QString incident(const QString& patients)
{
    return QStringLiteral("type=320") + patients;
}

// An incident with one patient of these columns.
QString onePatient(const QString& columns)
{
    return incident(QStringLiteral(";EMS=") + columns);
}

} // namespace

void EMSRulesTest::texts_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("clean patient on 320") << onePatient(patient()) << QStringList{};
    QTest::newRow("no patient: the section does not run")
        << QStringLiteral("type=324") << QStringList{};
    // On 320 a pulse of 3 and the lack of impression, status and disposition would give E4, E10,
    // E11 and E12. Here those rules stay silent once the type is refused.
    QTest::newRow("patient on 324: the refusal alone")
        << QStringLiteral("type=324;EMS=PULSEONTRANSFERFLAG:3") << QStringList{E0("324")};
    QTest::newRow("patient with nothing on 320")
        << onePatient("NAME_ID:1") << QStringList{E4, E10, E11, E12};

    // Safety equipment, and E2 only when E1 passed.
    QTest::newRow("E1 none alone passes")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:N")) << QStringList{};
    QTest::newRow("E1 none with 1, E2 not tested")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:N|CODE:1")) << QStringList{E1};
    QTest::newRow("E2 seven") << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:7"))
                              << QStringList{E2};
    QTest::newRow("E2 one and nine")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:1|CODE:9")) << QStringList{E2};
    QTest::newRow("E2 codes 0 to 6 and letters pass")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:0|CODE:6|CODE:U")) << QStringList{};
    // Every patient is tested, and each text comes once.
    QTest::newRow("E1 the second patient's none with 1")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:N") +
                    patientThen("EMSSAFETYEQUIPMENT=CODE:N|CODE:1"))
        << QStringList{E1};
    QTest::newRow("E2 the second patient's seven")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:1") +
                    patientThen("EMSSAFETYEQUIPMENT=CODE:7"))
        << QStringList{E2};
    // The second patient's lists hold the none code in last place, so the rules have to find it
    // wherever it stands among the codes.
    QTest::newRow("E1 E3 both patients failing, each text once")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:N|CODE:1;EMSHUMANFACTORS=CODE:N|CODE:2") +
                    patientThen("EMSSAFETYEQUIPMENT=CODE:1|CODE:N;EMSHUMANFACTORS=CODE:3|CODE:N"))
        << QStringList{E1, E3};
    // E1 silences E2 for the whole incident, not for one patient: the first patient's 7 would give
    // E2 by itself, yet the later patient's failed E1 holds it back. A loop that finished one
    // patient before the next would report both.
    QTest::newRow("E2 not tested while another patient fails E1")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:7") +
                    patientThen("EMSSAFETYEQUIPMENT=CODE:N|CODE:1"))
        << QStringList{E1};
    QTest::newRow("E3 human factor none with another")
        << incident(patientThen("EMSHUMANFACTORS=CODE:N|CODE:1")) << QStringList{E3};
    QTest::newRow("E3 none alone and two factors pass")
        << incident(patientThen("EMSHUMANFACTORS=CODE:N") +
                    patientThen("EMSHUMANFACTORS=CODE:1|CODE:2"))
        << QStringList{};
    QTest::newRow("E3 the second patient's none with another")
        << incident(patientThen("EMSHUMANFACTORS=CODE:1") +
                    patientThen("EMSHUMANFACTORS=CODE:1|CODE:N"))
        << QStringList{E3};

    // The bar starts a second EMS row under the same key, which is enough for patients without
    // lists. Only that second row leaves out PROVIDERASSESSMENT.
    QTest::newRow("E4 the second patient without impression")
        << incident(";EMS=" + patient() + "|PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3")
        << QStringList{E4};

    // The arrival at the patient lies between the incident's arrival and cleared times.
    QTest::newRow("E5 arrival at patient within the call passes")
        << onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 10:30")) << QStringList{};
    // 10:01 is after the alarm at 10:00 but before the arrival at 10:05, so the row shows which of
    // the two is the lower limit.
    QTest::newRow("E5 before the incident arrival")
        << onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 10:01")) << QStringList{E5};
    QTest::newRow("E5 arrival at patient at the cleared time passes")
        << onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 11:00")) << QStringList{};
    QTest::newRow("E5 after cleared")
        << onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 11:30")) << QStringList{E5};
    // An empty cleared time removes the upper limit alone. 12:00 passes here, while 10:01 in the
    // next row still falls before the 10:05 arrival.
    QTest::newRow("E5 no cleared time passes")
        << "cleared=;" + onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 12:00"))
        << QStringList{};
    QTest::newRow("E5 no cleared time, before the incident arrival")
        << "cleared=;" + onePatient(patient("ARRIVEDATPATIENTDATE:2013-05-01 10:01"))
        << QStringList{E5};
    QTest::newRow("E5 the second patient after cleared")
        << incident(";EMS=" + patient("ARRIVEDATPATIENTDATE:2013-05-01 10:30") + "|" +
                    patient("ARRIVEDATPATIENTDATE:2013-05-02 09:00"))
        << QStringList{E5};

    // 10:30 lies inside 10:05 to 11:00, which keeps E5 quiet in the E6 rows. The trailing comma
    // lets the next column follow directly.
    const QString arrived = QStringLiteral("ARRIVEDATPATIENTDATE:2013-05-01 10:30,");
    QTest::newRow("E6 transfer before arrival at patient")
        << onePatient(patient(arrived + "PATIENTTRANSFERDATE:2013-05-01 10:20")) << QStringList{E6};
    QTest::newRow("E6 transfer after arrival at patient passes")
        << onePatient(patient(arrived + "PATIENTTRANSFERDATE:2013-05-01 10:40")) << QStringList{};
    // The times are those of the first E6 row, 10:20 before 10:30, but a pulse of Y turns the
    // comparison off. E11 accepts Y as well, so no text is left.
    QTest::newRow("E6 pulse not a number is not tested")
        << onePatient(noPulse + ",PULSEONTRANSFERFLAG:Y," + arrived +
                      "PATIENTTRANSFERDATE:2013-05-01 10:20")
        << QStringList{};
    QTest::newRow("E6 impression none is not tested")
        << onePatient("PROVIDERASSESSMENT:NN,PULSEONTRANSFERFLAG:1," + arrived +
                      "PATIENTTRANSFERDATE:2013-05-01 10:20")
        << QStringList{};

    QTest::newRow("E7 cardiac arrest impression without arrest")
        << onePatient("PROVIDERASSESSMENT:16,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3")
        << QStringList{E7};
    QTest::newRow("E7 E8 rhythm without arrest on impression 16")
        << onePatient("PROVIDERASSESSMENT:16,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3,"
                      "INITIALARRESTRHYTHM:U")
        << QStringList{E7, E8};
    // A stored 0 counts as no arrest, the same as a column left out, and impression 10 keeps E7
    // out of it.
    QTest::newRow("E8 rhythm without arrest")
        << onePatient(patient("INITIALARRESTRHYTHM:1,PREARRIVALARREST:0,POSTARRIVALARREST:0"))
        << QStringList{E8};
    // A pre-arrival value of 1 is an arrest, which satisfies E7; the arrest in turn asks for a
    // rhythm, which gives E9.
    QTest::newRow("E9 impression 16 with pre-arrival arrest and no rhythm")
        << onePatient("PROVIDERASSESSMENT:16,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3,"
                      "PREARRIVALARREST:1")
        << QStringList{E9};
    QTest::newRow("arrest after arrival with a rhythm passes")
        << onePatient("PROVIDERASSESSMENT:16,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1,DISPOSITION:3,"
                      "POSTARRIVALARREST:2,INITIALARRESTRHYTHM:U")
        << QStringList{};
    // The two arrest columns read differently: before arrival 1 counts, but after arrival 2 counts
    // and 1 does not. With no arrest left, the rhythm has nothing to belong to.
    QTest::newRow("E8 post-arrival 1 is no arrest")
        << onePatient(patient("POSTARRIVALARREST:1,INITIALARRESTRHYTHM:U")) << QStringList{E8};

    QTest::newRow("impression none without status, pulse or disposition passes")
        << onePatient("PROVIDERASSESSMENT:NN") << QStringList{};
    QTest::newRow("impression other without status, pulse or disposition passes")
        << onePatient("PROVIDERASSESSMENT:00") << QStringList{};
    QTest::newRow("E10 no status")
        << onePatient("PROVIDERASSESSMENT:10,PULSEONTRANSFERFLAG:1,DISPOSITION:3")
        << QStringList{E10};
    // A pulse that is present can still fail: 3 gives the same text as no pulse, while 1, 2 and Y
    // pass.
    QTest::newRow("E11 pulse 3") << onePatient(noPulse + ",PULSEONTRANSFERFLAG:3")
                                 << QStringList{E11};
    QTest::newRow("E11 pulse 2 passes")
        << onePatient(noPulse + ",PULSEONTRANSFERFLAG:2") << QStringList{};
    QTest::newRow("E11 pulse Y passes")
        << onePatient(noPulse + ",PULSEONTRANSFERFLAG:Y") << QStringList{};
    QTest::newRow("E11 no pulse") << onePatient(
                                         "PROVIDERASSESSMENT:10,PATIENTSTATUS:2,DISPOSITION:3")
                                  << QStringList{E11};
    QTest::newRow("E12 no disposition")
        << onePatient("PROVIDERASSESSMENT:10,PATIENTSTATUS:2,PULSEONTRANSFERFLAG:1")
        << QStringList{E12};

    QTest::newRow("E13 the second patient's no treatment with 12")
        << incident(patientThen("EMSPROCEDURESUSED=CODE:NN") +
                    patientThen("EMSPROCEDURESUSED=CODE:NN|CODE:12"))
        << QStringList{E13};
    QTest::newRow("E13 two procedures pass")
        << incident(patientThen("EMSPROCEDURESUSED=CODE:11|CODE:12")) << QStringList{};
    QTest::newRow("E2 E13 second patient: its equipment tested too")
        << incident(patientThen("EMSSAFETYEQUIPMENT=CODE:1") +
                    patientThen("EMSSAFETYEQUIPMENT=CODE:8;EMSPROCEDURESUSED=CODE:12|CODE:NN"))
        << QStringList{E2, E13};

    QTest::newRow("E14 body site without injury type")
        << incident(patientThen("EMSBODYSITEOFINJURY=BODYSITE:1")) << QStringList{E14};
    // Each injury row is judged by itself: the first has site 2 and type 1, but the second brings
    // a type alone.
    QTest::newRow("E14 injury type without body site")
        << incident(patientThen("EMSBODYSITEOFINJURY=BODYSITE:2,INJURYTYPE:1|INJURYTYPE:2"))
        << QStringList{E14};
    QTest::newRow("E14 both given passes")
        << incident(patientThen("EMSBODYSITEOFINJURY=BODYSITE:2,INJURYTYPE:1")) << QStringList{};
    QTest::newRow("E14 the second patient's site without type, text once")
        << incident(patientThen("EMSBODYSITEOFINJURY=INJURYTYPE:3") +
                    patientThen("EMSBODYSITEOFINJURY=BODYSITE:1"))
        << QStringList{E14};

    // Two patients are needed, as some texts exclude each other within one: the first has an
    // arrest without a rhythm (E9), the second a rhythm without an arrest (E8). The second also
    // lacks an impression (E4) and is reached at 12:00, past 11:00 (E5). E1 is absent since it
    // would silence E2, and E7 since the patient with impression 16 has an arrest.
    QTest::newRow("every rule of one patient, in order")
        << incident(";EMS=PROVIDERASSESSMENT:16,PULSEONTRANSFERFLAG:4,PREARRIVALARREST:1,"
                    "ARRIVEDATPATIENTDATE:2013-05-01 10:30,PATIENTTRANSFERDATE:2013-05-01 10:20;"
                    "EMSSAFETYEQUIPMENT=CODE:9;EMSHUMANFACTORS=CODE:N|CODE:1;"
                    "EMSPROCEDURESUSED=CODE:NN|CODE:1;EMSBODYSITEOFINJURY=BODYSITE:4;"
                    "EMS=NAME_ID:1,INITIALARRESTRHYTHM:U,ARRIVEDATPATIENTDATE:2013-05-01 12:00")
        << QStringList{E2, E3, E4, E5, E6, E8, E9, E10, E11, E12, E13, E14};
}

void EMSRulesTest::texts()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, texts);
    QCOMPARE(test::runSection(EMSRules::section(), incident), texts);
}

void EMSRulesTest::runFourthInTheAudit()
{
    const auto& sections = AuditSections::all();
    // Index 4 is read below; a failed QVERIFY leaves the function before that happens.
    QVERIFY(sections.size() > 4);
    QCOMPARE(sections.at(2)->name, QStringLiteral("AuditStructure"));
    // Compares addresses, so the list has to hold the very object that section() returns, not an
    // equal copy.
    QCOMPARE(sections.at(3), &EMSRules::section());
    QCOMPARE(sections.at(3)->name, QStringLiteral("AuditEMS"));
    QCOMPARE(sections.at(3)->gateTable, QStringLiteral("EMS"));
    QCOMPARE(sections.at(4)->name, QStringLiteral("AuditCivilianCasualty"));
}

#include "tst_emsrules.moc"
FIRE_TEST_MAIN(EMSRulesTest)
