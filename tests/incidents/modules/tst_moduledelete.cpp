// Taking a module's rows off an exposure.
// Two workstations on one database (A and B): A takes a module's rows off an exposure after
// A read them (the form asked whether the exposure has them, the people window asked about
// the person). B changed, deleted or added a row of them meanwhile and committed: A's delete
// is refused with "The record was changed or deleted by another user." and B's rows stay.
// The deletes used to go by the exposure's key alone.
// One workstation: a civilian casualty or a rescue record deleted from its module's list
// (No keeps everything) or with its person from the people list (a person of another type
// takes none) goes with every list row of it; the other person's record, its rows and the
// people stay.
#include "incidents/arson/TArsonForm.h"
#include "incidents/civiliancasualty/TfrmCivCasualtySelect.h"
#include "incidents/ems/TEMSForm.h"
#include "incidents/hazmat/THazMatForm.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmSelectRescue.h"
#include "incidents/window/people/PersonTypeRows.h"
#include "incidents/window/people/TfrmIncidentPeople.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

using namespace fire;

class ModuleDeleteTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void deleteTakesThePersonsRecordAndItsLists_data();
    void deleteTakesThePersonsRecordAndItsLists();

private:
    std::unique_ptr<Database> other; // workstation B
};

void ModuleDeleteTest::init()
{
    startIncidentData();
    other = tdb->attachAgain(QStringLiteral("OTHER"));
}

void ModuleDeleteTest::cleanup()
{
    other.reset();
    stopIncidentData();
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

void ModuleDeleteTest::deleteTakesThePersonsRecordAndItsLists_data()
{
    QTest::addColumn<QString>("type");   // of the two persons with a record: C or V
    QTest::addColumn<QString>("stored"); // a record of each, the first with a row in every list
    QTest::addColumn<bool>("fromList");  // the module's list, else the people list
    QTest::addColumn<bool>("menuItem");  // the list's Yes through its menu item, else its button
    QTest::addColumn<QString>("left");   // the records' names, the lists' rows, counted
    QTest::addColumn<QString>("leftAfter");
    QTest::addColumn<int>("peopleAfter");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("auditTrail");

    const QString casualties = QStringLiteral(
        "type=111;CIVILIAN_CASUALTY=NAME_ID:9001,GENDER:2,SEVERITY:1;"
        "HUMANFACTORSINVINCASUALTY=CODE:1;FACTORSCONTRIBUTINGTOINJURY=CODE:NN;"
        "CIVILIANCASUALTYREMARKS=REMARKS:BURNS;LOCATIONATTIMEOFINCIDENT=CODE:1;"
        "CIVILIAN_CASUALTY=NAME_ID:9003,GENDER:1,SEVERITY:2;HUMANFACTORSINVINCASUALTY=CODE:2");
    // The last count: the list rows that still hang on a casualty.
    const QString casualtyRows = QStringLiteral(
        "SELECT (SELECT LIST(NAME_ID) FROM CIVILIAN_CASUALTY) || '|' || (SELECT COUNT(*) FROM "
        "HUMANFACTORSINVINCASUALTY) || '|' || (SELECT COUNT(*) FROM FACTORSCONTRIBUTINGTOINJURY) "
        "|| '|' || (SELECT COUNT(*) FROM CIVILIANCASUALTYREMARKS) || '|' || (SELECT COUNT(*) FROM "
        "LOCATIONATTIMEOFINCIDENT) || '|' || (SELECT COUNT(*) FROM HUMANFACTORSINVINCASUALTY L "
        "JOIN CIVILIAN_CASUALTY C ON C.ID = L.ID AND C.CASUALTYNO = L.CASUALTYNO) "
        "FROM RDB$DATABASE");
    const QString casualtyQuestion =
        QStringLiteral("Are you sure you wish to delete this Civilian Casualty Record?");
    QTest::newRow("casualty, from its list")
        << "C" << casualties << true << false << casualtyRows << "9003|1|0|0|0|1" << 3
        << casualtyQuestion << QStringList{QStringLiteral("Deleted Civilian Casualty")};
    QTest::newRow("casualty, with the person")
        << "C" << casualties << false << false << casualtyRows << "9003|1|0|0|0|1" << 1
        << "Are you sure you wish to delete this Person?" << QStringList();

    const QString rescues = QStringLiteral(
        "type=357;RESCUE=NAME_ID:9001,GENDER:2;RESCUEACTIONS=CODE:11;RESCUECOMPLAINTS=CODE:1;"
        "RESCUEEQUIPMENT=CODE:1;RESCUEINJURYSITE=CODE:1;RESCUEOBSERVED=CODE:1;"
        "RESCUE=NAME_ID:9003,GENDER:1;RESCUEACTIONS=CODE:12");
    const QString rescueRows = QStringLiteral(
        "SELECT (SELECT LIST(NAME_ID) FROM RESCUE) || '|' || (SELECT COUNT(*) FROM RESCUEACTIONS) "
        "|| '|' || (SELECT COUNT(*) FROM RESCUECOMPLAINTS) || '|' || (SELECT COUNT(*) FROM "
        "RESCUEEQUIPMENT) || '|' || (SELECT COUNT(*) FROM RESCUEINJURYSITE) || '|' || (SELECT "
        "COUNT(*) FROM RESCUEOBSERVED) || '|' || (SELECT COUNT(*) FROM RESCUEACTIONS L JOIN "
        "RESCUE R ON R.PATIENTNUMBER = L.PATIENTNUMBER) FROM RDB$DATABASE");
    QTest::newRow("rescue, from its list")
        << "V" << rescues << true << true << rescueRows << "9003|1|0|0|0|0|1" << 3
        << "Are you sure you wish to delete this Rescue Incident?" << QStringList();
    QTest::newRow("rescue, with the victim")
        << "V" << rescues << false << false << rescueRows << "9003|1|0|0|0|0|1" << 1
        << "Are you sure you wish to delete this Person?" << QStringList();
}

void ModuleDeleteTest::deleteTakesThePersonsRecordAndItsLists()
{
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(bool, fromList);
    QFETCH(bool, menuItem);
    QFETCH(QString, left);
    QFETCH(QString, leftAfter);
    QFETCH(int, peopleAfter);
    QFETCH(QString, question);
    QFETCH(QStringList, auditTrail);
    addThreeNames();
    const bool casualty = type == QLatin1String("C");
    // The rescue module is there before the exposure opens, as in the program.
    std::unique_ptr<TdmRescue> rescue;
    if (!casualty) {
        rescue = std::make_unique<TdmRescue>(*dm);
        dmRescue = rescue.get();
    }
    // Two persons of the type among the people, and a witness between them.
    const test::StoredIncident incident = openExposure(
        stored + QStringLiteral(";INCIDENTPEOPLE=SEQUENCE:1,PERSONTYPE:%1,NAME_ID:9001|SEQUENCE:2,"
                                "PERSONTYPE:W,NAME_ID:9002|SEQUENCE:3,PERSONTYPE:%1,NAME_ID:9003")
                     .arg(type));
    const QString before = tdb->scalar(left).toString();
    ScopedAnswerer scoped(answers);

    if (fromList) {
        std::unique_ptr<QDialog> list;
        QAction* deleteItem = nullptr;
        if (casualty) {
            auto casualties = std::make_unique<TfrmCivCasualtySelect>(*dm);
            deleteItem = casualties->miDeletePerson;
            list = std::move(casualties);
        } else {
            auto rescues = std::make_unique<TfmSelectRescue>(*rescue);
            deleteItem = rescues->miDeletePerson;
            list = std::move(rescues);
        }
        list->show();
        answers.queue(QMessageBox::No);
        click(list.get(), "sbDelete");
        QCOMPARE(tdb->scalar(left).toString(), before);
        answers.queue(QMessageBox::Yes);
        if (menuItem)
            deleteItem->trigger();
        else
            click(list.get(), "sbDelete");
        // The list still shows both persons.
        QCOMPARE((casualty ? dm->tqCivCasView : rescue->tqRescueView).recordCount(), 2);
    } else {
        TfrmIncidentPeople people(*dm);
        answers.queue(QMessageBox::Yes);
        dm->tqPeople.setRecNo(1);
        QCOMPARE(dm->tqPeople.fieldByName(QStringLiteral("PERSONTYPE")).asString().trimmed(),
                 QStringLiteral("W"));
        people.sbDeletePersonClick();
        QCOMPARE(tdb->scalar(left).toString(), before);
        answers.queue(QMessageBox::Yes);
        dm->tqPeople.first();
        QCOMPARE(dm->tqPeople.fieldByName(QStringLiteral("NAME_ID")).asInteger(), 9001);
        people.sbDeletePersonClick();
    }
    QCOMPARE(texts(), QStringList(2, question));
    QCOMPARE(tdb->scalar(left).toString(), leftAfter);
    QCOMPARE(rowsOf(QStringLiteral("INCIDENTPEOPLE"), incident.id), peopleAfter);
    QCOMPARE(auditTrailOf(incident.incidentNo), auditTrail);
}

FIRE_TEST_MAIN(ModuleDeleteTest)
#include "tst_moduledelete.moc"
