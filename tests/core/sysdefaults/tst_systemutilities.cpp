// The Utilities page of "System Defaults": an incident number deleted with every exposure
// and every row of its modules, renumbered in every table that holds it and never onto a
// number a department concerned already uses, each step whole or not at all when another
// workstation holds a row; owners assigned, apparatus without an id removed with their
// crews; the street-name editor behind its right.
#include "core/app/CommandTable.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "core/sysdefaults/SystemUtilities.h"
#include "core/sysdefaults/TfmSystemDefault.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/core/sysdefaults/InstallationFixture.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// The fixture is built for this user and streetNames() grants the right to the same id, so both
// have to use this constant.
constexpr int userId = 4;

// The tables that keep the number itself; the audit trail outlives a deleted incident.
const QStringList numberTables{"FIRE_INCIDENT_MASTER", "FIRE_INCIDENT_BASE_INFORMATION",
                               "E911TOINCIDENT",       "INCIDENT_SEARCH",
                               "FIRESPECIFICS",        "FIRESTRUCTURE",
                               "CIVILIAN_CASUALTY",    "SERVICE_CASUALTY_INCIDENT",
                               "INCIDENT_AUDIT_TRAIL"};

} // namespace

// QtTest calls init() and cleanup() around each data row, so every row starts from a new
// installation and its own stored incidents. The tests mostly compare two texts: the messages
// shown and the row counts that remnants() collects before and after a step.
class SystemUtilitiesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deleteNumber_data();
    void deleteNumber();
    void renumber_data();
    void renumber();
    void heldRowLeavesEverythingAsItWas_data();
    void heldRowLeavesEverythingAsItWas();
    void assignAndRemoveInvalidApparatus();
    void streetNames_data();
    void streetNames();

private:
    // Two exposures of one number in department 12345 with module rows, verification, an
    // E911 link, copies of the number and an audit row; a third incident of another number.
    void storeIncidents()
    {
        // The fixture stores three separate incidents. The second becomes an exposure of the first
        // once its master row is given the first one's number below, so the number in `second` is
        // no longer current after that.
        first = test::IncidentFixture().store(QStringLiteral("family=structure"));
        const test::StoredIncident second =
            test::IncidentFixture().store(QStringLiteral("family=ems;exposure=1"));
        other = test::IncidentFixture().store(QStringLiteral("family=hazmat"));
        tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET INCIDENTNO = '%1' WHERE "
                                 "INCIDENTNO = '%2'")
                      .arg(first.incidentNo, second.incidentNo));
        // Only the two exposures go in here. The third incident stays outside, so counts by id in
        // remnants() never include it.
        ids = {first.id, second.id};
        for (int id : ids) {
            tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID) VALUES (%1)").arg(id));
            // The first arg fills both %1 places, so the casualty number equals the incident id
            // and the two exposures get different ones. The number is stored here as a copy, which
            // a renumbering has to change as well.
            tdb->exec(QStringLiteral("INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO, "
                                     "INCIDENTNO) VALUES (%1, %1, '%2')")
                          .arg(id)
                          .arg(first.incidentNo));
        }
        // Each apparatus has a crew member and an action.
        tdb->exec(QStringLiteral("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO, "
                                 "PERSONNELID) SELECT ID, APPARATUSNO, 1, 11 FROM "
                                 "APPARATUSRESPONSE"));
        // The action id is derived from the apparatus number: apparatus 12 gets action 5012. Like
        // the crew insert above, this covers the apparatus of all three incidents, not just the
        // two exposures.
        tdb->exec(QStringLiteral("INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID, CODE) "
                                 "SELECT ID, APPARATUSNO, APPARATUSNO + 5000, '32' FROM "
                                 "APPARATUSRESPONSE"));
        tdb->exec(QStringLiteral("UPDATE FIRESPECIFICS SET INCIDENTNO = '%1' WHERE ID = %2")
                      .arg(first.incidentNo)
                      .arg(first.id));
        // Exposure 1 is the one the second incident was stored with. remnants() looks for this
        // link by its incident number.
        tdb->exec(QStringLiteral("INSERT INTO E911TOINCIDENT (ID, FDID, INCIDENTNO, EXPOSURE) "
                                 "VALUES (3, '%1', '%2', '1')")
                      .arg(first.fdid, first.incidentNo));
        // deleteNumber() expects this to be the one audit row at the end of each of its cases, so
        // a second row here would break that check.
        tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                                 "FDID, FORMNAME) VALUES (1, '%1', '%2', 'Created')")
                      .arg(first.incidentNo, first.fdid));
    }
    // Every row the exposures still have: "TABLE n" for each table holding any; by their
    // ids too unless only the number counts.
    QStringList remnants(const QString& number, bool withAudit, bool byId = true)
    {
        // The order of the result is fixed: counts by id, then numberTables in their order, then
        // INCIDENTVERIFIED. That lets callers compare two lists directly. The "id:" prefix keeps a
        // table counted by id apart from the same table counted by number.
        QStringList found;
        QStringList idList;
        for (int id : ids)
            idList << QString::number(id);
        for (const ModuleTable& table : ModuleTables::All()) {
            // After a renumbering the exposures keep their ids, so a count by id would still find
            // them. Callers asking what is left under the old number therefore skip this whole
            // loop.
            if (!byId)
                break;
            if (!table.onBaseRow())
                continue;
            const int n = tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID IN (%2)")
                                          .arg(QLatin1String(table.table), idList.join(',')))
                              .toInt();
            if (n > 0)
                found << QStringLiteral("id:%1 %2").arg(QLatin1String(table.table)).arg(n);
        }
        // INCIDENTVERIFIED is looked up by id instead of by number, so it is added here rather
        // than to numberTables, which the checks in renumber() query by INCIDENTNO. It drops out
        // when only the number counts.
        for (const QString& table : numberTables + QStringList{"INCIDENTVERIFIED"}) {
            if ((table == QLatin1String("INCIDENT_AUDIT_TRAIL") && !withAudit) ||
                (table == QLatin1String("INCIDENTVERIFIED") && !byId))
                continue;
            // With ids 7 and 8 this gives "ID IN (7,8)" for INCIDENTVERIFIED. The other tables get
            // "INCIDENTNO = '...'", which also counts rows of an incident outside ids if it has
            // the same number.
            const QString where = table == QLatin1String("INCIDENTVERIFIED")
                                      ? QStringLiteral("ID IN (%1)").arg(idList.join(','))
                                      : QStringLiteral("INCIDENTNO = '%1'").arg(number);
            const int n =
                tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
                    .toInt();
            if (n > 0)
                found << QStringLiteral("%1 %2").arg(table).arg(n);
        }
        return found;
    }
    int count(const QString& sql) { return tdb->scalar(sql).toInt(); }
    void runWindow(const std::function<void(QWidget*)>& act)
    {
        test::InstallationFixture::runSystemDefaults(act);
    }
    QStringList texts() const { return installation->texts(); }

    std::unique_ptr<test::InstallationFixture> installation;
    // Points into the object that `installation` owns, so it is valid only between init() and
    // cleanup().
    test::TestDatabase* tdb = nullptr;
    test::StoredIncident first;
    test::StoredIncident other;
    QList<int> ids;
};

void SystemUtilitiesTest::init()
{
    installation = std::make_unique<test::InstallationFixture>(userId);
    tdb = &installation->db();
    tdb->exec(QStringLiteral("UPDATE SYSTEM SET SYSTEM_ID = 'A', INCIDENTNO = '0'"));
    storeIncidents();
}

void SystemUtilitiesTest::cleanup()
{
    // Waits until no modal driver is pending before the installation and its database are taken
    // down. The pointer into the installation is cleared before its owner goes.
    QTRY_VERIFY(!ModalDriver::pending());
    tdb = nullptr;
    installation.reset();
}

void SystemUtilitiesTest::deleteNumber_data()
{
    // QtTest builds the data rows before init() has stored anything, so a row can't contain the
    // real number. The word "first" stands for it and is replaced in the test.
    QTest::addColumn<QString>("typed"); // "first": the number of the two exposures
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("reply");
    QTest::newRow("two exposures with their modules")
        << "first" << int(QMessageBox::Yes) << true
        << "Incident Number %1 has been removed and can now be re-entered.";
    QTest::newRow("a number not stored")
        << "7777777" << int(QMessageBox::Yes) << false << "Incident Number %1 was not found.";
    // An empty reply means that the question is the only message expected.
    QTest::newRow("answered No") << "first" << int(QMessageBox::No) << false << QString();
}

void SystemUtilitiesTest::deleteNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, removed);
    QFETCH(QString, reply);
    const QString number = typed == QLatin1String("first") ? first.incidentNo : typed;
    // Taken with the audit trail, because a case that removes nothing must leave those rows alone
    // too.
    const QStringList before = remnants(first.incidentNo, true);
    // The answer has to be queued before the window runs, since the question comes up while the
    // click is being handled.
    installation->answers.queue(static_cast<QMessageBox::StandardButton>(answer));
    runWindow([&](QWidget* w) {
        ModalDriver::type(w, QStringLiteral("edIncidentNo"), number);
        ModalDriver::click(w, QStringLiteral("SpeedButton2"));
    });
    // The question comes first even for a number that isn't stored. For 7777777 the two texts are
    // "Are you sure you wish to Delete Incident Number 7777777 ?" and "Incident Number 7777777 was
    // not found."
    QStringList expected{
        QStringLiteral("Are you sure you wish to Delete Incident Number %1 ?").arg(number)};
    if (!reply.isEmpty())
        expected << reply.arg(number);
    QCOMPARE(texts(), expected);
    QCOMPARE(installation->answers.shown().first().kind, MessageKind::Warning);
    // After a removal nothing but the audit trail may remain under the number or the ids. The
    // cases without a removal are judged by the next comparison, against the list taken
    // beforehand.
    QCOMPARE(remnants(first.incidentNo, false),
             removed ? QStringList() : remnants(first.incidentNo, false));
    if (!removed)
        QCOMPARE(remnants(first.incidentNo, true), before);
    // The audit trail keeps who did what, and the other incident is untouched.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM INCIDENT_AUDIT_TRAIL")), 1);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM HAZMATINCIDENT WHERE ID = %1").arg(other.id)),
        1);
}

void SystemUtilitiesTest::renumber_data()
{
    // As in deleteNumber_data(), the stored number isn't known yet, so "other" stands for it until
    // the test runs.
    QTest::addColumn<QString>("target"); // the new number; "other": the other incident's
    QTest::addColumn<QString>("otherFdid");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("reply");
    QTest::newRow("every table moves")
        << "0000500"
        << "12345" << true << "Incident Number %1 has been changed to %2";
    QTest::newRow("a number the department uses is refused")
        << "other"
        << "12345" << false
        << "Incident Number %2 is already used by FDID 12345: Incident Number %1 has not been "
           "changed.";
    // The same number as in the refused case; only the department of the other incident differs. A
    // number is therefore taken per department, not across the whole database.
    QTest::newRow("a number only another department uses")
        << "other"
        << "22222" << true << "Incident Number %1 has been changed to %2";
}

void SystemUtilitiesTest::renumber()
{
    QFETCH(QString, target);
    QFETCH(QString, otherFdid);
    QFETCH(bool, moved);
    QFETCH(QString, reply);
    // Puts the third incident in the department the row asks for, which decides whether its number
    // clashes with the two exposures in 12345.
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET FDID = '%1' WHERE INCIDENTNO = '%2'")
                  .arg(otherFdid, other.incidentNo));
    const QString newNumber = target == QLatin1String("other") ? other.incidentNo : target;
    const QStringList before = remnants(first.incidentNo, true);
    installation->answers.queue(QMessageBox::Yes);
    runWindow([&](QWidget* w) {
        auto* change = w->findChild<QPushButton*>(QStringLiteral("bbChange"));
        // The button is off while the fields are empty and on once both numbers are typed.
        QVERIFY(!change->isEnabled());
        ModalDriver::type(w, QStringLiteral("edOldNumber"), first.incidentNo);
        ModalDriver::type(w, QStringLiteral("edNewNumber"), newNumber);
        QVERIFY(change->isEnabled());
        ModalDriver::click(w, QStringLiteral("bbChange"));
        // A completed change clears the old number and turns the button off again. A refusal keeps
        // the typed number and leaves the button on, so the user can try another.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("edOldNumber"))->text().isEmpty(), moved);
        QCOMPARE(change->isEnabled(), !moved);
    });
    QCOMPARE(texts(),
             QStringList({QStringLiteral("Are you sure you wish to Change the Incident Number %1?")
                              .arg(first.incidentNo),
                          reply.arg(first.incidentNo, newNumber)}));
    if (!moved) {
        QCOMPARE(remnants(first.incidentNo, true), before);
        return;
    }
    // Counted by number only, audit trail included: unlike a deletion, a renumbering takes the
    // audit rows along to the new number.
    QCOMPARE(remnants(first.incidentNo, true, false), QStringList());
    // The expected counts under the new number are worked out from the counts under the old one.
    // Rows with the "id:" prefix and INCIDENTVERIFIED are left as they are, since they aren't in
    // numberTables.
    QStringList movedRows = before;
    // Where the other department's incident already had the number, it is counted too.
    const int otherHas = newNumber == other.incidentNo ? 1 : 0;
    for (QString& row : movedRows) {
        const QString table = row.section(QLatin1Char(' '), 0, 0);
        int n = row.section(QLatin1Char(' '), 1).toInt();
        // The three tables in which the other incident has a row with its own number.
        // "FIRE_INCIDENT_MASTER 2" for the two exposures becomes "FIRE_INCIDENT_MASTER 3" when the
        // target is that incident's number.
        if (otherHas && (table == QLatin1String("FIRE_INCIDENT_MASTER") ||
                         table == QLatin1String("FIRE_INCIDENT_BASE_INFORMATION") ||
                         table == QLatin1String("INCIDENT_SEARCH")))
            n += otherHas;
        if (!numberTables.contains(table))
            continue;
        row = QStringLiteral("%1 %2").arg(table).arg(n);
    }
    for (const QString& table : numberTables) {
        // Yields an empty text for a table that had no rows under the old number. The comparison
        // below turns a count of 0 into an empty text too, so such a table must still be empty
        // under the new number.
        const QString expected = [&]() {
            for (const QString& row : movedRows)
                if (row.section(QLatin1Char(' '), 0, 0) == table)
                    return row;
            return QString();
        }();
        const int n = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE INCIDENTNO = '%2'")
                                .arg(table, newNumber));
        QCOMPARE(n == 0 ? QString() : QStringLiteral("%1 %2").arg(table).arg(n), expected);
    }
}

void SystemUtilitiesTest::heldRowLeavesEverythingAsItWas_data()
{
    // Each statement sets a column to its own value: no data changes, but the rows stay locked for
    // as long as the transaction is open.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("step");
    QTest::newRow("renumber, copy of the number held")
        << "UPDATE CIVILIAN_CASUALTY SET INCIDENTNO = INCIDENTNO"
        << "renumber";
    QTest::newRow("renumber, audit row held")
        << "UPDATE INCIDENT_AUDIT_TRAIL SET FORMNAME = FORMNAME"
        << "renumber";
    QTest::newRow("remove apparatus, a crew row held")
        << "UPDATE PERSONNELRESPONSE SET ATTENDFLAG = ATTENDFLAG"
        << "apparatus";
}

void SystemUtilitiesTest::heldRowLeavesEverythingAsItWas()
{
    QFETCH(QString, held);
    QFETCH(QString, step);
    tdb->exec(QStringLiteral("UPDATE APPARATUSRESPONSE SET APPARATUSID = ''"));
    const QStringList before = remnants(first.incidentNo, true);
    // remnants() covers only the two exposures, while removing apparatus works on all incidents,
    // so the whole table is counted as well.
    const int apparatus = count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE"));
    // Two further attachments play two workstations: OTHER holds the rows and QUICK runs the step.
    // On a single attachment the step would not run into a foreign lock.
    const auto holder = tdb->attachAgain(QStringLiteral("OTHER"));
    const auto quick = tdb->attachAgain(QStringLiteral("QUICK"), 1);
    {
        // The transaction has to stay open until the step has thrown. The block ends its life
        // before the counts are read. The update must run on the same attachment, OTHER, to belong
        // to it.
        Transaction holding(*holder);
        Query(QStringLiteral("OTHER"), held).execSql();
        // Called directly instead of through the window, so that the step runs on the QUICK
        // attachment and the exception itself can be checked.
        SystemUtilities utilities(QStringLiteral("QUICK"));
        if (step == QLatin1String("renumber"))
            QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                     utilities.Renumber(first.incidentNo, QStringLiteral("900")));
        else
            QVERIFY_THROWS_EXCEPTION(DatabaseError, utilities.RemoveInvalidApparatus());
    }
    // The failed step may leave no half-done work: the old number still has all its rows, 900
    // appears nowhere in the master table, and no apparatus is gone.
    QCOMPARE(remnants(first.incidentNo, true), before);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER WHERE INCIDENTNO = "
                                  "'900'")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), apparatus);
}

void SystemUtilitiesTest::assignAndRemoveInvalidApparatus()
{
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = NULL WHERE INCIDENTNO = "
                             "'%1'")
                  .arg(first.incidentNo));
    // An incident that already has an owner, to show that the assignment fills only missing ones.
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = 9 WHERE INCIDENTNO = '%1'")
                  .arg(other.incidentNo));
    // The structure fire's apparatus loses its id; the HazMat one has blanks only.
    tdb->exec(QStringLiteral("UPDATE APPARATUSRESPONSE SET APPARATUSID = NULL WHERE ID = %1")
                  .arg(first.id));
    tdb->exec(QStringLiteral("UPDATE APPARATUSRESPONSE SET APPARATUSID = '  ' WHERE ID = %1")
                  .arg(other.id));
    // A valid apparatus beside an invalid one in the same incident, so the removal is seen to go
    // by apparatus and not by incident. It is added after storeIncidents() and so has no crew or
    // action, which lets the last counts be zero.
    tdb->exec(QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, APPARATUSID) "
                             "VALUES (%1, 9001, 'E7')")
                  .arg(first.id));
    // Without crews and actions to begin with, the zero counts at the end would prove nothing.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE")) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION")) > 0);
    runWindow([](QWidget* w) {
        ModalDriver::click(w, QStringLiteral("BitBtn3"));
        ModalDriver::click(w, QStringLiteral("BitBtn2"));
    });
    QCOMPARE(texts(), QStringList({"All blank incidents have been assigned a valid USERID.",
                                   "All invalid apparatus have been removed."}));
    // Both exposures go from no owner to 1, which is not the id the fixture was built with, and
    // the third incident keeps 9.
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT EXPOSURE, USERID FROM "
                                                        "FIRE_INCIDENT_MASTER ORDER BY "
                                                        "INCIDENTNO, EXPOSURE")),
             QStringList({"0|1", "1|1", "0|9"}));
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT APPARATUSID FROM "
                                                        "APPARATUSRESPONSE WHERE ID IN (%1, %2)")
                                             .arg(first.id)
                                             .arg(other.id)),
             QStringList({"E7"}));
    // The removed apparatus took their crews and actions with them.
    for (const char* table : {"PERSONNELRESPONSE", "APPARATUSACTION"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID IN (%2, %3)")
                           .arg(QLatin1String(table))
                           .arg(first.id)
                           .arg(other.id)),
                 0);
}

void SystemUtilitiesTest::streetNames_data()
{
    // An access of 1 lets the program start, while 3 is refused just like a missing row.
    QTest::addColumn<QVariant>("access"); // of (2,14); null: no row
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("started");
    QTest::newRow("without the right") << QVariant() << true << false;
    QTest::newRow("denied") << QVariant(3) << true << false;
    QTest::newRow("allowed") << QVariant(1) << true << true;
    QTest::newRow("allowed, not installed") << QVariant(1) << false << false;
}

void SystemUtilitiesTest::streetNames()
{
    QFETCH(QVariant, access);
    QFETCH(bool, installed);
    QFETCH(bool, started);
    // With a null access nothing is granted, which is the case of a user without the right.
    if (!access.isNull())
        test::TestAccess::grant(userId, 2, 14, access);
    const QString path = installation->programFile(QStringLiteral("Sandivar/Sandivar"));
    const QString marker = path + QStringLiteral(".args");
    if (installed) {
        QVERIFY(QDir().mkpath(installation->programFile(QStringLiteral("Sandivar"))));
        // A small script takes the program's place and writes the number of its arguments to its
        // own path plus ".args". The file shows both that it was started and how.
        test::TestFiles::write(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.args\"\n");
        // Without the execute bit the script could not be started.
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    runWindow([](QWidget* w) { ModalDriver::click(w, QStringLiteral("BitBtn1")); });
    if (started) {
        QVERIFY(texts().isEmpty());
        // The script runs as its own process and may write the file after the click has returned,
        // so the test keeps trying. "0" means it was started without arguments.
        QTRY_COMPARE(test::TestFiles::read(marker), QByteArray("0\n"));
        return;
    }
    QCOMPARE(texts().size(), 1);
    // An installed program that isn't started can only be the denied case here, since the one row
    // without the program has the right. The two causes give different messages.
    if (installed)
        QCOMPARE(texts().first(), QStringLiteral("Access to this Item is Denied.  Please contact "
                                                 "\n\ryour System Administrator for Access."));
    else
        QCOMPARE(texts().first(), QStringLiteral("Could not find program %1.").arg(path));
    // A message alone isn't enough: the missing marker shows that the script did not run.
    QVERIFY(!QFile::exists(marker));
}

FIRE_TEST_MAIN(SystemUtilitiesTest)
#include "tst_systemutilities.moc"
