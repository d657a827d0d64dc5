// Two workstations on one database (A and B): A takes a module's rows off an exposure after
// A read them (the form asked whether the exposure has them, the people window asked about
// the person). B changed, deleted or added a row of them meanwhile and committed: A's delete
// is refused with "The record was changed or deleted by another user." and B's rows stay.
// The deletes used to go by the exposure's key alone.
#include "incidents/arson/TArsonForm.h"
#include "incidents/ems/TEMSForm.h"
#include "incidents/hazmat/THazMatForm.h"
#include "incidents/window/people/PersonTypeRows.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class ModuleDeleteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Database> other; // workstation B
};

void ModuleDeleteTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    other = tdb->attachAgain(QStringLiteral("OTHER"));
}

void ModuleDeleteTest::cleanup()
{
    other.reset();
    tdb.reset();
}

void ModuleDeleteTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("module"); // EMS, HAZMAT, ARSON, or a person type: C, V
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("bSaves"); // %1: the exposure's ID; empty: nothing meanwhile
    QTest::addColumn<QString>("rows");   // what A's delete takes, counted

    const QString ems = QStringLiteral("type=321;EMS=AGE:30;EMSHUMANFACTORS=CODE:1");
    const QString emsRows = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM EMS) || '|' || (SELECT COUNT(*) FROM EMSHUMANFACTORS) "
        "|| '|' || (SELECT COALESCE(MIN(CODE), '-') FROM EMSHUMANFACTORS) FROM RDB$DATABASE");
    QTest::newRow("EMS, nothing meanwhile") << "EMS" << ems << QString() << emsRows;
    QTest::newRow("EMS, a list row changed")
        << "EMS" << ems << "UPDATE EMSHUMANFACTORS SET CODE = '2'" << emsRows;
    QTest::newRow("EMS, the patient changed")
        << "EMS" << ems << "UPDATE EMS SET AGE = 31 WHERE ID = %1" << emsRows;

    const QString hazmat = QStringLiteral("type=411;HAZMATINCIDENT=CHEMICALID:C1;"
                                          "HAZMATACTIONSTAKEN=CODE:11");
    const QString hazmatRows = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM HAZMATINCIDENT) || '|' || (SELECT COUNT(*) FROM "
        "HAZMATACTIONSTAKEN) || '|' || (SELECT COALESCE(MIN(CHEMICALID), '-') FROM HAZMATINCIDENT) "
        "FROM "
        "RDB$DATABASE");
    QTest::newRow("HAZMAT, nothing meanwhile") << "HAZMAT" << hazmat << QString() << hazmatRows;
    QTest::newRow("HAZMAT, the chemical changed")
        << "HAZMAT" << hazmat << "UPDATE HAZMATINCIDENT SET CHEMICALID = 'C2' WHERE ID = %1"
        << hazmatRows;
    QTest::newRow("HAZMAT, a list row deleted")
        << "HAZMAT" << hazmat << "DELETE FROM HAZMATACTIONSTAKEN" << hazmatRows;

    const QString arson = QStringLiteral("type=111;ARSON=CASESTATUS:1");
    const QString arsonRows =
        QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(MIN(CASESTATUS), '-') FROM ARSON");
    QTest::newRow("ARSON, nothing meanwhile") << "ARSON" << arson << QString() << arsonRows;
    QTest::newRow("ARSON, the record changed")
        << "ARSON" << arson << "UPDATE ARSON SET CASESTATUS = '2' WHERE ID = %1" << arsonRows;

    const QString rescue =
        QStringLiteral("type=357;RESCUE=NAME_ID:9001,GENDER:2;RESCUEACTIONS=CODE:11");
    const QString rescueRows = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RESCUE) || '|' || (SELECT COUNT(*) FROM RESCUEACTIONS) "
        "|| '|' || (SELECT COALESCE(MIN(CODE), '-') FROM RESCUEACTIONS) FROM RDB$DATABASE");
    QTest::newRow("rescue, nothing meanwhile") << "V" << rescue << QString() << rescueRows;
    QTest::newRow("rescue, an action changed")
        << "V" << rescue << "UPDATE RESCUEACTIONS SET CODE = '12'" << rescueRows;

    const QString casualty =
        QStringLiteral("type=111;CIVILIAN_CASUALTY=NAME_ID:9001,GENDER:2,SEVERITY:1;"
                       "HUMANFACTORSINVINCASUALTY=CODE:1");
    const QString casualtyRows = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM CIVILIAN_CASUALTY) || '|' || (SELECT COUNT(*) FROM "
        "HUMANFACTORSINVINCASUALTY) || '|' || (SELECT COALESCE(MIN(SEVERITY), '-') FROM "
        "CIVILIAN_CASUALTY) "
        "FROM RDB$DATABASE");
    QTest::newRow("casualty, nothing meanwhile") << "C" << casualty << QString() << casualtyRows;
    QTest::newRow("casualty, the casualty changed")
        << "C" << casualty << "UPDATE CIVILIAN_CASUALTY SET SEVERITY = '3' WHERE ID = %1"
        << casualtyRows;
    QTest::newRow("casualty, a factor added")
        << "C" << casualty
        << "INSERT INTO HUMANFACTORSINVINCASUALTY (ID, CASUALTYNO, HUMANFACTORID, CODE) SELECT "
           "ID, CASUALTYNO, 99, '2' FROM CIVILIAN_CASUALTY WHERE ID = %1"
        << casualtyRows;
}

void ModuleDeleteTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, module);
    QFETCH(QString, stored);
    QFETCH(QString, bSaves);
    QFETCH(QString, rows);
    const int id = test::IncidentFixture().store(stored).id;
    const QString before = test::rowsAsText(*other, rows).value(0);

    // A reads, as the form or the people window does, then B saves.
    TEMSForm ems;
    THazMatForm hazmat;
    TArsonForm arson;
    PersonTypeRows people;
    ems.IncidentId = hazmat.IncidentId = arson.IncidentId = id;
    if (module == QLatin1String("EMS"))
        QVERIFY(ems.HasEMSRecord());
    else if (module == QLatin1String("HAZMAT"))
        QVERIFY(hazmat.HasHazMatRecord());
    else if (module == QLatin1String("ARSON"))
        QVERIFY(arson.HasArsonRecord());
    else
        people.Read(module, id);
    if (!bSaves.isEmpty())
        test::execOn(*other, bSaves.contains(QLatin1String("%1")) ? bSaves.arg(id) : bSaves);
    const QString bLeft = test::rowsAsText(*other, rows).value(0);

    QString failure;
    try {
        if (module == QLatin1String("EMS"))
            ems.DeleteEMSRecord(id);
        else if (module == QLatin1String("HAZMAT"))
            hazmat.DeleteHazMatRecord(id);
        else if (module == QLatin1String("ARSON"))
            arson.DeleteArsonRecord(id);
        else
            people.DeleteFor(module, id, 9001);
    } catch (const DatabaseError& e) {
        failure = e.message();
    }
    const QString after = test::rowsAsText(*other, rows).value(0);
    if (bSaves.isEmpty()) {
        QCOMPARE(failure, QString());
        QVERIFY2(after.startsWith(QLatin1String("0|")), qPrintable(before + " -> " + after));
        return;
    }
    QCOMPARE(failure, UpdateSql::recordChangedText());
    QCOMPARE(after, bLeft);
}

FIRE_TEST_MAIN(ModuleDeleteTest)
#include "tst_moduledelete.moc"
