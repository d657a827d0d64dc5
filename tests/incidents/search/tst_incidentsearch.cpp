// The incident search: the statement built from the criteria (every value a parameter), the
// nine orderings, the criteria pages as a user fills them, the ordering kept in Reports.ini,
// the launcher's *fixture.answers and its six kinds of search, the delete of the selected incidents
// (access, editability, one commit per incident with its audit row), the status texts, the
// result read a page at a time, and the main window's search loop with a stand-in window.
#include "core/app/TdmMain.h"
#include "core/shell/MainCommands.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentWindowHost.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/search/IncidentSearchDelete.h"
#include "incidents/search/IncidentSearchLoop.h"
#include "incidents/search/IncidentSearchOrderSetting.h"
#include "incidents/search/IncidentSearchStatement.h"
#include "incidents/search/TfmNewIncidentSearchDlg.h"
#include "incidents/search/TIncidentSearchForm.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Drives the incident search against a test database with scripted dialogs and compares what is
// listed, shown, stored and audited with worked expectations. Before a test function or data row
// runs, init fills the database with the six incidents and builds the data module; cleanup takes
// both down. Many tests open the search dialog directly and press its controls through the
// helpers; others go through the launcher, the search loop or a main window command, which show
// modal dialogs. A modal call blocks until its dialog closes, so its handler must be registered
// with ModalDriver before the click or call that opens it.
Q_DECLARE_METATYPE(fire::IncidentSearchCriteria)

using namespace fire;
using test::ModalDriver;

namespace {

// The two IDs match the OVUSERS rows that init inserts (7 CAPTAIN, 3 MEDIC), and the audit query
// in deleteSelected spells out 7 in its SQL. A change here has to be made in those places too.
constexpr int user = 7;
constexpr int otherUser = 3;

// One stored incident: its base ID, department, number, street, alarm, type and creator.
struct Incident {
    int id;
    // Department and number identify an incident together. Tests add incidents that repeat a
    // number in the other department, such as 0000004 in both 11001 and 11002.
    QString fdid;
    QString number;
    QString street;
    // Text in the form "2024-03-05 10:00:00". store() cuts the first 11 characters, the date and
    // the space after it, to build the arrival and cleared times, so the layout must stay the
    // same.
    QString alarm;
    QString type;
    // A null QVariant stores NULL, an incident without an owner. Incident 4 is the one that has
    // none.
    QVariant owner;
};

// Six incidents whose orderings all differ: two departments, streets sharing beginnings
// (MAIN, MAINLAND; OAK, OAKWOOD; O'NEIL), distinct dates and types, three owners.
const QList<Incident> incidents{
    {1, "11001", "0000005", "OAK", "2024-03-05 10:00:00", "111", user},
    {2, "11001", "0000002", "MAIN", "2024-03-02 09:00:00", "321", user},
    {3, "11002", "0000001", "MAINLAND", "2024-03-01 08:00:00", "611", otherUser},
    {4, "11002", "0000004", "ELM", "2024-02-10 12:00:00", "113", QVariant()},
    {5, "11001", "0000003", "O'NEIL", "2024-04-01 07:00:00", "711", otherUser},
    {6, "11002", "0000006", "OAKWOOD", "2024-03-20 23:30:00", "412", user},
};

// Values are bound by position to parameters named P0, P1 and so on, so the SQL must use exactly
// those names and the list must follow their numbering. A value holding an apostrophe, such as
// O'NEIL, needs no quoting this way.
void exec(const QString& sql, const QVariantList& values = {})
{
    Query q(QStringLiteral("FIRE"), sql);
    for (int i = 0; i < values.size(); ++i)
        q.paramByName(QStringLiteral("P%1").arg(i)).setValue(values.at(i));
    q.execSql();
}

// Writes one incident across four tables. The location gets the incident's ID plus 100, so
// incident 7 has location 107, which streetFoundHoweverTyped relies on. The base row refers to
// both the location and the master row, so those two are written first; the alarm row shares the
// base row's ID. Exposure is '0' and shift 'B' for each stored incident.
void store(const Incident& incident)
{
    exec("INSERT INTO LOCATION (LOCATION_ID, STREET_NAME, LEGAL_DESCRIPTION) "
         "VALUES (:P0, :P1, :P2)",
         {incident.id + 100, incident.street, incident.street + QStringLiteral(" 12")});
    exec("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, USERID) "
         "VALUES (:P0, '0', :P1, :P2)",
         {incident.number, incident.fdid, incident.owner});
    exec("INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID, "
         "LOCATION_ID, INCIDENTTYPE, SHIFT) VALUES (:P0, :P1, '0', :P2, :P3, :P4, 'B')",
         {incident.id, incident.number, incident.fdid, incident.id + 100, incident.type});
    // Arrival and clearing are fixed at 23:00 and 23:30 of the alarm's own day. For the alarm
    // "2024-03-20 23:30:00" this gives "2024-03-20 23:00:00" and "2024-03-20 23:30:00", the values
    // launcherAnswers expects for incident 6.
    exec("INSERT INTO ALARM_STATISTICS (ID, ALARMDATE, ARRIVALDATE, CLEAREDDATE) "
         "VALUES (:P0, :P1, :P2, :P3)",
         {incident.id, incident.alarm, incident.alarm.left(11) + QStringLiteral("23:00:00"),
          incident.alarm.left(11) + QStringLiteral("23:30:00")});
}

// Lists one column of the result in display order, joined by commas, so one comparison checks both
// which rows were found and how they are ordered. A result without rows gives an empty string.
QString ids(IncidentSearchResult& result, const QString& column = QStringLiteral("ID"))
{
    // The result is read a page at a time, so the remaining pages are fetched first; rowCount
    // alone would cover only what has been read so far. Afterwards the result is fully read, which
    // is why resultReadInPages does not use this helper.
    while (result.canFetchMore({}))
        result.fetchMore({});
    QStringList values;
    for (int row = 0; row < result.rowCount(); ++row)
        values << result.value(row, column).toString();
    return values.join(QLatin1Char(','));
}

// Finds a control by type and object name at any depth below root. A wrong name or type ends the
// whole run with qFatal instead of handing back a null pointer, so callers use the result
// unchecked.
template <typename T> T* child(QWidget* root, const char* name)
{
    auto* widget = root->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// The same lookup for menu actions, with the same stop on an unknown name. Tests trigger the
// action itself, so no menu has to be opened.
QAction* action(QWidget* root, const char* name)
{
    auto* item = root->findChild<QAction*>(QString::fromLatin1(name));
    if (!item)
        qFatal("no action %s", name);
    return item;
}

// Works the street page as a user does: index 1 of the selection combo, keystrokes, then Add.
// Keystrokes go after whatever the edit already holds, so calling this twice depends on the dialog
// emptying the edit after Add; criteriaAsTyped checks that it does.
void addStreet(QWidget* dialog, const QString& text)
{
    child<QComboBox>(dialog, "cbSelectionType")->setCurrentIndex(1);
    QTest::keyClicks(child<QLineEdit>(dialog, "edStreet"), text);
    child<QPushButton>(dialog, "btnAddStreet")->click();
}

// Adds a date range through index 2 of the selection combo. Both days belong to the range: 1 to 10
// March finds incident 3, whose alarm is on 1 March at 08:00.
void addDates(QWidget* dialog, QDate begin, QDate end)
{
    child<QComboBox>(dialog, "cbSelectionType")->setCurrentIndex(2);
    child<QDateEdit>(dialog, "dtpBeginDate")->setDate(begin);
    child<QDateEdit>(dialog, "dtpEndDate")->setDate(end);
    child<QPushButton>(dialog, "btnAddDates")->click();
}

void doubleClickRow(QWidget* dialog, int row)
{
    auto* grid = child<QTableView>(dialog, "dbgIncidents");
    // The row counts in the grid's present order and must already be fetched. In an empty grid the
    // index is invalid, and launcherAnswers uses just that to double-click a grid without rows.
    const QModelIndex index = grid->model()->index(row, 0);
    // The row is made current before the signal goes out, because the answer is taken from the
    // current row. Emitting the signal directly needs no visible grid and no mouse position.
    grid->setCurrentIndex(index);
    emit grid->doubleClicked(index);
}

// Returns the text exactly as shown. Several status texts begin with a space, and the expectations
// include it.
QString status(QWidget* dialog)
{
    return child<QStatusBar>(dialog, "sbStatus")->currentMessage();
}

// The incident window as the handler drives it: records each request.
class FakeWindow : public IncidentWindowHost {
public:
    // The request is recorded before onShow runs, so the callback can tell from shown.size() which
    // opening it is in; during the first one the size is 1. Closed is the only answer this window
    // gives.
    IncidentWindowResult ShowIncident(const IncidentOpenRequest& request) override
    {
        shown.append(request);
        if (onShow)
            onShow();
        return IncidentWindowResult::Closed;
    }
    QList<IncidentOpenRequest> shown;
    // Optional; an empty function is skipped. It runs while the incident counts as open, the last
    // moment at which a test can register a handler for the search that follows.
    std::function<void()> onShow;
};

} // namespace

class IncidentSearchTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with the same six incidents and may change or delete them freely.
    void init()
    {
        // dmMain is a global the program code reads, so it is set, with the user's ID in it,
        // before the database starts and the data module is built.
        main = std::make_unique<TdmMain>();
        main->UserID = user;
        dmMain = main.get();
        fixture.start();
        // Departments and users are inserted ahead of the incidents. The department picker is
        // filled from such data, and the "Created by" column shows the name belonging to USERID.
        fixture.tdb->exec(
            "INSERT INTO FDID (FDID, NAME, STATE) VALUES ('11001', 'Harbor Fire', 'NC')");
        fixture.tdb->exec(
            "INSERT INTO FDID (FDID, NAME, STATE) VALUES ('11002', 'Quellin Fire', 'NC')");
        fixture.tdb->exec(
            "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E1', '11001', 'One')");
        fixture.tdb->exec("INSERT INTO OVUSERS (USERID, USERNAME) VALUES (7, 'CAPTAIN')");
        fixture.tdb->exec("INSERT INTO OVUSERS (USERID, USERNAME) VALUES (3, 'MEDIC')");
        for (const Incident& incident : incidents)
            store(incident);
        dm = std::make_unique<TdmNewFireAdmin>();
        dmNewFireAdmin = dm.get();
        // An ordering can outlive a launcher inside the process, as
        // unwritableFolderKeepsTheOrdering shows. Without this call the 5 chosen there would be
        // the starting ordering of later tests.
        IncidentSearchOrderSetting::ForgetKept();
        orderFile = folder.filePath(QStringLiteral("Reports.ini"));
        // The folder lasts as long as the test object, so a Reports.ini left by an earlier test or
        // data row would still be there. The "none" row of orderingInReportsIni needs it gone.
        QFile::remove(orderFile);
    }
    void cleanup()
    {
        // A handler still waiting means a dialog the test expected was not shown. This turns it
        // into a failure here instead of letting the handler answer a dialog of the next test.
        QTRY_VERIFY(!ModalDriver::pending());
        // The data modules are destroyed while the database still runs, and dmMain is cleared
        // before the object it points to goes. Deleting dmCopyIncident is harmless when no copy
        // module was made, as deleting a null pointer does nothing.
        dm.reset();
        delete dmCopyIncident;
        fixture.stop();
        dmMain = nullptr;
        main.reset();
    }

    void statementBuilder_data();
    void statementBuilder();
    void orderings_data();
    void orderings();
    void searchesTheEngineIsToldToRead_data();
    void searchesTheEngineIsToldToRead();
    void criteriaAsTyped();
    void anEmptyDateRangeMatchesNothing_data();
    void anEmptyDateRangeMatchesNothing();
    void typesFromThePicker();
    void orderingWhileAddingANewIncident();
    void orderingInReportsIni_data();
    void orderingInReportsIni();
    void unwritableFolderKeepsTheOrdering();
    void launcherAnswers();
    void searchKinds_data();
    void searchKinds();
    void countFollowsModuleRows_data();
    void countFollowsModuleRows();
    void deleteSelected_data();
    void deleteSelected();
    void failedDeleteWritesNoAuditRow();
    void deleteAfterAnotherWorkstationsChange_data();
    void deleteAfterAnotherWorkstationsChange();
    void statusTexts();
    void resultReadInPages();
    void searchLoop();
    void apparatusSearchLoopOpensTheList();
    void administrationCommandOpensTheResponsesOfThePickedIncident();
    void emsSearchLoopOpensThePatientList();
    void streetFoundHoweverTyped_data();
    void streetFoundHoweverTyped();
    void laterSaveIsFoundByItsNewValues_data();
    void laterSaveIsFoundByItsNewValues();
    void mainWindowCommand();

private:
    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture fixture;
    std::unique_ptr<TdmNewFireAdmin> dm;
    QTemporaryDir folder;
    QString orderFile;

    // The texts of the message boxes shown so far in the test, questions included, so a confirmed
    // delete has its question as the first entry.
    QStringList messages() { return fixture.texts(); }
    // The search's launcher on the test's own Reports.ini.
    TIncidentSearchForm launcher(const QString& formType = QStringLiteral("I"))
    {
        // Each call gives a new launcher. The last search, the last page and the answer live in
        // the returned object, so a test that reopens the search must run Execute again on the
        // same one.
        TIncidentSearchForm search;
        search.FormType = formType;
        search.OrderFile = orderFile;
        return search;
    }
};

// The third and fourth columns hold the exact SQL and the parameters as "NAME=value" joined by
// semicolons, so spacing, grouping, numbering and parameter order are all part of the check.
void IncidentSearchTest::statementBuilder_data()
{
    QTest::addColumn<IncidentSearchCriteria>("criteria");
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("params");

    // Without criteria there is no WHERE at all, and the ordering clause follows directly.
    QTest::newRow("nothing") << IncidentSearchCriteria() << 0
                             << "SELECT * from VIEWSEARCHINCIDENT ORDER BY FDID, STREET_NAME, "
                                "INCIDENTNO, EXPOSURE"
                             << "";
    // Parameters of one kind are numbered from 1 in the order added. The apostrophe in O'NEIL
    // appears only in the parameter value, so it cannot end a string inside the statement.
    IncidentSearchCriteria streets;
    streets.streets = QStringList{"MAIN", "O'NEIL"};
    QTest::newRow("streets by OR, typed text a value")
        << streets << 2
        << "SELECT * from VIEWSEARCHINCIDENT WHERE (STREET_NAME STARTING WITH :STREET1 OR "
           "STREET_NAME STARTING WITH :STREET2) ORDER BY ALARMDATE"
        << "STREET1=MAIN;STREET2=O'NEIL";
    // The fields are set here with the department first, yet the statement begins with the street
    // and ends with the department: the builder decides the order of the groups, not the caller.
    // Ordering 12 lies outside 0 to 8 and yields the same clause as ordering 0.
    IncidentSearchCriteria all;
    all.departments = QStringList{"11001"};
    all.incidentNumbers = QStringList{"0000002", "0000003"};
    all.types = QStringList{"111"};
    all.hasDates = true;
    all.beginDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    all.endDate = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
    all.streets = QStringList{"OAK"};
    QTest::newRow("groups by AND in their order")
        << all << 12
        << "SELECT * from VIEWSEARCHINCIDENT WHERE (STREET_NAME STARTING WITH :STREET1) AND "
           "(ALARMDATE >= :BEGINDATE AND ALARMDATE <= :ENDDATE) AND (INCIDENTTYPE = :TYPE1) "
           "AND (INCIDENTNO = :INCIDENTNO1 OR INCIDENTNO = :INCIDENTNO2) AND (FDID = :FDID1) "
           "ORDER BY FDID, STREET_NAME, INCIDENTNO, EXPOSURE"
        << "STREET1=OAK;BEGINDATE=2024-03-01T00:00:00;ENDDATE=2024-03-31T23:59:59;TYPE1=111;"
           "INCIDENTNO1=0000002;INCIDENTNO2=0000003;FDID1=11001";
}

// Builds the statement from the criteria alone, without a dialog or a query, so a failure here
// points at the builder and not at the form or the database.
void IncidentSearchTest::statementBuilder()
{
    QFETCH(IncidentSearchCriteria, criteria);
    QFETCH(int, ordering);
    QFETCH(QString, sql);
    QFETCH(QString, params);
    const IncidentSearchStatement statement =
        IncidentSearchStatement::Build(QStringLiteral("VIEWSEARCHINCIDENT"), criteria, ordering);
    QCOMPARE(statement.sql, sql);
    QStringList values;
    // Dates are formatted by hand because QVariant::toString() adds milliseconds to a QDateTime.
    // With ISODate the begin date reads 2024-03-01T00:00:00, as the expectation writes it.
    for (const auto& [name, value] : statement.params)
        values << name + QLatin1Char('=') +
                      (value.metaType().id() == QMetaType::QDateTime
                           ? value.toDateTime().toString(Qt::ISODate)
                           : value.toString());
    QCOMPARE(values.join(QLatin1Char(';')), params);
}

void IncidentSearchTest::orderings_data()
{
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("rows");
    // Within 11001 the streets sort MAIN, O'NEIL, OAK, since the apostrophe comes before the
    // letter A. That puts incident 5 ahead of incident 1, and 11002 follows with ELM, MAINLAND,
    // OAKWOOD.
    QTest::newRow("0 FDID, street, number") << 0 << "ID"
                                            << "2,5,1,4,3,6";
    QTest::newRow("1 location") << 1 << "ID"
                                << "4,2,3,5,1,6";
    QTest::newRow("2 date") << 2 << "ID"
                            << "4,3,2,1,6,5";
    QTest::newRow("3 incident type") << 3 << "ID"
                                     << "1,4,2,6,3,5";
    // Ordering by department alone leaves three rows tied in each one, and the database may return
    // ties in any order. So the FDID column is compared here, not the IDs.
    QTest::newRow("4 FDID") << 4 << "FDID"
                            << "11001,11001,11001,11002,11002,11002";
    QTest::newRow("5 FDID, number, exposure") << 5 << "ID"
                                              << "2,5,1,3,4,6";
    // Within 11001 the alarms run 2 March, 5 March, 1 April (2, 1, 5), and within 11002 10
    // February, 1 March, 20 March (4, 3, 6). No two alarms of a department are equal, so adding
    // the type in ordering 7 changes nothing.
    QTest::newRow("6 FDID, alarm") << 6 << "ID"
                                   << "2,1,5,4,3,6";
    QTest::newRow("7 FDID, alarm, type") << 7 << "ID"
                                         << "2,1,5,4,3,6";
    // No street occurs twice within a department among the six, so the alarm breaks no tie and the
    // rows equal those of ordering 0. The tie is tried in searchesTheEngineIsToldToRead, where
    // 11001 has two incidents on OAK.
    QTest::newRow("8 FDID, street, alarm") << 8 << "ID"
                                           << "2,5,1,4,3,6";
}

// Ordering 0 has no action among the eight tried here, so it is tested as the state the dialog
// opens in, through the Select button.
void IncidentSearchTest::orderings()
{
    QFETCH(int, ordering);
    QFETCH(QString, column);
    QFETCH(QString, rows);
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    if (ordering == 0) {
        child<QPushButton>(&dialog, "bbSelect")->click();
    } else {
        // Choosing the ordering runs the search at once.
        action(&dialog, qPrintable(QStringLiteral("pmOrderBy%1").arg(ordering)))->trigger();
        // Each ordering has two actions, miOrderBy and pmOrderBy. Only the pm one is triggered, so
        // this loop also proves that its mi twin follows and that the seven others of both sets
        // are unchecked.
        for (int other = 1; other <= 8; ++other) {
            const bool marked = other == ordering;
            QCOMPARE(
                action(&dialog, qPrintable(QStringLiteral("miOrderBy%1").arg(other)))->isChecked(),
                marked);
            QCOMPARE(
                action(&dialog, qPrintable(QStringLiteral("pmOrderBy%1").arg(other)))->isChecked(),
                marked);
        }
    }
    QCOMPARE(ids(dialog.Result(), column), rows);
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Every row sets criteria, an ordering and the IDs expected in order. The expectations follow from
// the stored values alone, so they hold however the engine is told to reach the rows.
void IncidentSearchTest::searchesTheEngineIsToldToRead_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QStringList>("streets");
    QTest::addColumn<bool>("march");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<int>("ordering");
    QTest::addColumn<QString>("rows");
    // One department (11001) unless numbers are given: 8 PINE 0000001 on 1 March, 2 MAIN 0000002 on
    // 2 March, 1 OAK 0000005 on 5 March, 9 OAK 0000004 on 20 March, 5 O'NEIL 0000003 on 1 April;
    // EMS rows on 1 and 8.
    const QStringList none;
    const QStringList o{"O"};
    // Compare this row with "March, 8". Both sort MAIN, OAK, PINE, but incidents 9 and 1 share
    // OAK: by number 0000004 comes before 0000005, giving 9,1, while by alarm 5 March comes before
    // 20 March, giving 1,9.
    QTest::newRow("March, 0") << "I" << none << true << none << 0 << "2,9,1,8";
    QTest::newRow("March, 2") << "I" << none << true << none << 2 << "8,2,1,9";
    QTest::newRow("March, 5") << "I" << none << true << none << 5 << "8,2,9,1";
    QTest::newRow("March, 6") << "I" << none << true << none << 6 << "8,2,1,9";
    QTest::newRow("March, 8") << "I" << none << true << none << 8 << "2,1,9,8";
    QTest::newRow("EMS in March, 0") << "E" << none << true << none << 0 << "1,8";
    QTest::newRow("EMS in March, 5") << "E" << none << true << none << 5 << "8,1";
    QTest::newRow("EMS in March, 8") << "E" << none << true << none << 8 << "1,8";
    // The beginning "O" takes in OAK and O'NEIL. By number that is 0000003, 0000004, 0000005, so
    // 5,9,1; by alarm in the next row it is 5 March, 20 March, 1 April, so 1,9,5.
    QTest::newRow("O, 5") << "I" << o << false << none << 5 << "5,9,1";
    QTest::newRow("O, 6") << "I" << o << false << none << 6 << "1,9,5";
    QTest::newRow("O, 7") << "I" << o << false << none << 7 << "1,9,5";
    QTest::newRow("MAIN or OAK, 5")
        << "I" << QStringList{"MAIN", "OAK"} << false << none << 5 << "2,9,1";
    QTest::newRow("O in March, 0") << "I" << o << true << none << 0 << "9,1";
    QTest::newRow("O in March, 5") << "I" << o << true << none << 5 << "9,1";
    QTest::newRow("O in March, 6") << "I" << o << true << none << 6 << "1,9";
    QTest::newRow("O in March, 8") << "I" << o << true << none << 8 << "1,9";
    // Numbers, of any department: 0000002 is 2 (11001, MAIN, 2 March), 0000004 are 9 (11001,
    // OAK, 20 March) and 4 (11002, ELM, 10 February).
    const QStringList numbers{"0000002", "0000004"};
    QTest::newRow("numbers, 0") << "I" << none << false << numbers << 0 << "2,9,4";
    QTest::newRow("numbers, 2") << "I" << none << false << numbers << 2 << "4,2,9";
    QTest::newRow("numbers, 5") << "I" << none << false << numbers << 5 << "2,9,4";
    QTest::newRow("numbers in March, 6") << "I" << none << true << numbers << 6 << "2,9";
    // Incidents 2, 9 and 4 have these numbers, but of them only 4 has an EMS row, so the kind of
    // search narrows the result further.
    QTest::newRow("EMS numbers, 0") << "E" << none << false << numbers << 0 << "4";
}

void IncidentSearchTest::searchesTheEngineIsToldToRead()
{
    QFETCH(QString, formType);
    QFETCH(QStringList, streets);
    QFETCH(bool, march);
    QFETCH(QStringList, numbers);
    QFETCH(int, ordering);
    QFETCH(QString, rows);
    // Incident 8 repeats the number of incident 3 and incident 9 that of incident 4, each in the
    // other department. Incident 9 also shares OAK with incident 1, which gives the street
    // orderings a tie to break.
    store({8, "11001", "0000001", "PINE", "2024-03-01 06:00:00", "113", user});
    store({9, "11001", "0000004", "OAK", "2024-03-20 12:00:00", "111", user});
    // The incident's ID doubles as the patient number, which only has to differ between rows.
    // Incident 4 belongs to 11002, so the EMS rows limited to 11001 list only 1 and 8.
    for (const int id : {1, 8, 4})
        exec("INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (:P0, :P1)", {id, id});
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(formType, {}, 1, 0);
    for (const QString& street : streets)
        addStreet(&dialog, street);
    if (march)
        addDates(&dialog, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Each number is typed and added separately, and the search takes them as alternatives:
    // 0000002 or 0000004.
    for (const QString& number : numbers) {
        child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(4);
        QTest::keyClicks(child<QLineEdit>(&dialog, "edIncidentNo"), number);
        child<QPushButton>(&dialog, "btnAddIncidentNo")->click();
    }
    // The department narrows the searches without numbers. The rows with numbers leave it out so
    // that 0000004 can be found in both departments.
    if (numbers.isEmpty()) {
        child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(5);
        auto* departments = child<QComboBox>(&dialog, "dblcFDID");
        // The combo's items carry the department code as their data, so the entry is found by code
        // and does not depend on how its text is put together.
        departments->setCurrentIndex(departments->findData(QStringLiteral("11001")));
        child<QPushButton>(&dialog, "btnAddFDID")->click();
    }
    if (ordering == 0)
        child<QPushButton>(&dialog, "bbSelect")->click();
    else
        action(&dialog, qPrintable(QStringLiteral("pmOrderBy%1").arg(ordering)))->trigger();
    // Checked before the rows, so that a statement the engine refuses fails with its own message
    // and not merely with an empty list.
    QVERIFY2(fixture.answers->shown().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(ids(dialog.Result()), rows);
    // The statement shown is the search as built, whatever access the engine is told.
    QVERIFY(!child<QPlainTextEdit>(&dialog, "mmSQL")->toPlainText().contains("PLAN"));
}

// Goes through the criteria pages on one dialog, clearing between groups. What one step leaves
// behind is the starting point of the next, so the order of the steps matters.
void IncidentSearchTest::criteriaAsTyped()
{
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 0, 0);
    addStreet(&dialog, QStringLiteral("main"));
    QCOMPARE(child<QLineEdit>(&dialog, "edStreet")->text(), QString());
    addStreet(&dialog, QStringLiteral("OAK"));
    addDates(&dialog, QDate(2024, 3, 1), QDate(2024, 3, 10));
    // Adding shows the statement without running it.
    QCOMPARE(child<QPlainTextEdit>(&dialog, "mmSQL")->toPlainText(), dialog.Statement().sql);
    // Select has not been pressed yet: the criteria and the statement text are up to date while
    // the result is still closed.
    QVERIFY(!dialog.Result().isOpen());
    // "main" was typed and "MAIN" is kept, so the street is already in capitals when it becomes a
    // criterion.
    QCOMPARE(dialog.LastSearch().streets, QStringList({"MAIN", "OAK"}));
    child<QPushButton>(&dialog, "bbSelect")->click();
    // MAIN and OAK as beginnings match incidents 1, 2, 3 and 6; the dates up to 10 March drop 6,
    // whose alarm is on 20 March. By department and street this leaves 2 and 1 of 11001, then 3 of
    // 11002.
    QCOMPARE(ids(dialog.Result()), QStringLiteral("2,1,3"));

    // A second range replaces the first.
    addDates(&dialog, QDate(2024, 3, 15), QDate(2024, 3, 31));
    // The streets are still in force. If the two ranges were joined, 1, 2 and 3 would be listed as
    // well; only OAKWOOD falls between 15 and 31 March.
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(ids(dialog.Result()), QStringLiteral("6"));

    child<QToolButton>(&dialog, "sbClear")->click();
    // Clearing drops every criterion and shows the bare statement, with its trailing space and
    // without an ORDER BY.
    QCOMPARE(child<QPlainTextEdit>(&dialog, "mmSQL")->toPlainText(),
             QStringLiteral("SELECT * from VIEWSEARCHINCIDENT "));
    addStreet(&dialog, QStringLiteral("o'neil"));
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(ids(dialog.Result()), QStringLiteral("5"));

    child<QToolButton>(&dialog, "sbClear")->click();
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(4);
    // The spaces around the number are part of the test: they must be gone before the value is
    // compared with the stored 0000004.
    QTest::keyClicks(child<QLineEdit>(&dialog, "edIncidentNo"), QStringLiteral(" 0000004 "));
    child<QPushButton>(&dialog, "btnAddIncidentNo")->click();
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(5);
    auto* departments = child<QComboBox>(&dialog, "dblcFDID");
    departments->setCurrentIndex(departments->findData(QStringLiteral("11002")));
    child<QPushButton>(&dialog, "btnAddFDID")->click();
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(ids(dialog.Result()), QStringLiteral("4"));

    // A number typed without its leading zeros is padded to seven digits, as the incident
    // window stores it.
    child<QToolButton>(&dialog, "sbClear")->click();
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(4);
    QTest::keyClicks(child<QLineEdit>(&dialog, "edIncidentNo"), QStringLiteral("4"));
    child<QPushButton>(&dialog, "btnAddIncidentNo")->click();
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(ids(dialog.Result()), QStringLiteral("4"));
}

// A null date means the test does not touch that picker, so it stays as the dialog opened it. Both
// one-sided cases are here because neither may turn into a search with only one bound.
void IncidentSearchTest::anEmptyDateRangeMatchesNothing_data()
{
    QTest::addColumn<QDate>("begin"); // null: left empty
    QTest::addColumn<QDate>("end");
    QTest::newRow("both empty") << QDate() << QDate();
    QTest::newRow("no begin") << QDate() << QDate(2024, 3, 31);
    QTest::newRow("no end") << QDate(2024, 3, 1) << QDate();
}

// "Range of Date Search" with a picker left empty: no incident, and no word of a parameter.
void IncidentSearchTest::anEmptyDateRangeMatchesNothing()
{
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 0, 0);
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(2);
    if (begin.isValid())
        child<QDateEdit>(&dialog, "dtpBeginDate")->setDate(begin);
    if (end.isValid())
        child<QDateEdit>(&dialog, "dtpEndDate")->setDate(end);
    child<QPushButton>(&dialog, "btnAddDates")->click();
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(messages(), QStringList());
    // An open result with no rows means the search ran and matched nothing, which the empty ID
    // list alone would not tell apart from a search that was not started.
    QVERIFY(dialog.Result().isOpen());
    QCOMPARE(ids(dialog.Result()), QString());
}

// Types are chosen in a separate modal picker and pass through three stages: selected in the
// picker, listed on the page, then added to the criteria. Only the last one changes the search.
void IncidentSearchTest::typesFromThePicker()
{
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 3, 0);
    QString caption;
    // Registered before btnPickTypes is clicked, because that click does not return until the
    // picker is closed. The handler refers to caption by reference, which is fine as it runs
    // inside this function.
    ModalDriver::onNextModal([&](QWidget* picker) {
        caption = picker->windowTitle();
        auto* source = picker->findChild<QListWidget*>(QStringLiteral("SrcList"));
        for (int i = 0; i < source->count(); ++i) {
            const QString code = source->item(i)->data(Qt::UserRole).toString();
            // Each item is set both ways, so whatever was selected when the picker opened is
            // cleared along with picking 111 and 412. Include moves the selection over and OK
            // hands it back.
            source->item(i)->setSelected(code == "111" || code == "412");
        }
        ModalDriver::click(picker, QStringLiteral("IncludeBtn"));
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    child<QPushButton>(&dialog, "btnPickTypes")->click();
    QCOMPARE(caption, QStringLiteral("Select Incident Type Dialog"));
    auto* chosen = child<QListWidget>(&dialog, "lbIncidentTypes");
    QCOMPARE(chosen->count(), 2);
    QCOMPARE(chosen->item(0)->text(), QStringLiteral("Building fire"));
    // Chosen, not yet searched for: "&Add" takes them in.
    QVERIFY(dialog.LastSearch().types.isEmpty());
    child<QPushButton>(&dialog, "btnAddTypes")->click();
    QCOMPARE(dialog.LastSearch().types, QStringList({"111", "412"}));
    child<QPushButton>(&dialog, "bbSelect")->click();
    // Type 111 is incident 1 and type 412 is incident 6. The two types are alternatives, so both
    // are listed, 11001 before 11002.
    QCOMPARE(ids(dialog.Result()), QStringLiteral("1,6"));
}

// Index 0 of the selection combo is "Add a New Incident". There Select is disabled and Insert
// enabled, and choosing an ordering is remembered without running a search, unlike on the criteria
// pages.
void IncidentSearchTest::orderingWhileAddingANewIncident()
{
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(0);
    QVERIFY(!child<QPushButton>(&dialog, "bbSelect")->isEnabled());
    QVERIFY(child<QPushButton>(&dialog, "bbInsert")->isEnabled());
    action(&dialog, "miOrderBy2")->trigger();
    QCOMPARE(dialog.Ordering(), 2);
    QVERIFY(!dialog.Result().isOpen());
    QVERIFY(!child<QPlainTextEdit>(&dialog, "mmSQL")->toPlainText().contains("ORDER BY"));
    child<QComboBox>(&dialog, "cbSelectionType")->setCurrentIndex(1);
    child<QPushButton>(&dialog, "bbSelect")->click();
    // Back on the street page with nothing added, the search lists all six incidents, now by the
    // remembered date ordering from 10 February (4) to 1 April (5).
    QCOMPARE(ids(dialog.Result()), QStringLiteral("4,3,2,1,6,5"));
}

// "stored" is what Reports.ini holds before the run, null for no file. "opened" is the ordering
// the dialog starts with, "chosen" the one picked in it (0 picks none), and "written" what the
// file holds afterwards.
void IncidentSearchTest::orderingInReportsIni_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("none") << QString() << 0 << 0 << "0";
    QTest::newRow("kept") << "6" << 6 << 0 << "6";
    // An ordering must lie between 0 and 8. 12, -1 and text all open as 0, and that 0 then
    // replaces the unusable entry in the file.
    QTest::newRow("out of range") << "12" << 0 << 0 << "0";
    QTest::newRow("negative") << "-1" << 0 << 0 << "0";
    QTest::newRow("not a number") << "date" << 0 << 0 << "0";
    QTest::newRow("chosen") << "3" << 3 << 8 << "8";
}

void IncidentSearchTest::orderingInReportsIni()
{
    QFETCH(QString, stored);
    QFETCH(int, opened);
    QFETCH(int, chosen);
    QFETCH(QString, written);
    if (!stored.isNull())
        IniFile(orderFile).writeString("IncidentSearch", "OrderBy", stored);
    int seen = -1;
    // The handler reads the ordering before it changes it, so "seen" is what the launcher took
    // from the file. Closing with bbClose is a cancel, and the ordering is written all the same.
    ModalDriver::onNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<TfmNewIncidentSearchDlg*>(window);
        seen = dialog->Ordering();
        if (chosen)
            action(window, qPrintable(QStringLiteral("miOrderBy%1").arg(chosen)))->trigger();
        ModalDriver::click(window, "bbClose");
    });
    TIncidentSearchForm search = launcher();
    // Execute returns false when the dialog is closed without an answer.
    QVERIFY(!search.Execute());
    QCOMPARE(seen, opened);
    QCOMPARE(IniFile(orderFile).readString("IncidentSearch", "OrderBy"), written);
}

// The folder "missing" does not exist, so Reports.ini cannot be written there. The ordering must
// then survive in memory, and the user is not bothered with a message.
void IncidentSearchTest::unwritableFolderKeepsTheOrdering()
{
    TIncidentSearchForm search = launcher();
    search.OrderFile = folder.filePath(QStringLiteral("missing/Reports.ini"));
    // One run of the search: returns the ordering it opened with and, if "choose" is not 0, picks
    // that ordering before closing.
    const auto run = [&](int choose) {
        int seen = -1;
        ModalDriver::onNextModal([&](QWidget* window) {
            seen = qobject_cast<TfmNewIncidentSearchDlg*>(window)->Ordering();
            if (choose)
                action(window, qPrintable(QStringLiteral("miOrderBy%1").arg(choose)))->trigger();
            ModalDriver::click(window, "bbClose");
        });
        search.Execute();
        return seen;
    };
    // The first run opens with 0 and picks 5. The second opens with 5 although no file exists, so
    // the value can only have come from memory.
    QCOMPARE(run(5), 0);
    QCOMPARE(run(0), 5);
    QVERIFY(!QFile::exists(search.OrderFile));
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Runs one launcher through four searches in a row: a picked incident, a cancel, an empty result
// and an insert. It checks what each one leaves in the launcher's fields for the next.
void IncidentSearchTest::launcherAnswers()
{
    TIncidentSearchForm search = launcher();
    // A double-click *fixture.answers the current row's incident.
    ModalDriver::onNextModal([&](QWidget* window) {
        addStreet(window, QStringLiteral("OAK"));
        child<QPushButton>(window, "bbSelect")->click();
        doubleClickRow(window, 1);
    });
    QVERIFY(search.Execute());
    // "V" answers that an existing incident was picked, "I" that a new one is to be entered.
    QCOMPARE(search.Process, QStringLiteral("V"));
    QCOMPARE(QStringList({search.FDID, search.IncidentNo, search.Exposure, search.Shift}),
             QStringList({"11002", "0000006", "0", "B"}));
    // OAK matches OAK (incident 1, 11001) and OAKWOOD (incident 6, 11002). The double-click was on
    // row 1, the second one, so incident 6 is the answer.
    QCOMPARE(search.IncidentId, 6);
    QCOMPARE(search.AlarmDate, QDateTime(QDate(2024, 3, 20), QTime(23, 30)));
    QCOMPARE(search.SelectedDate, QDate(2024, 3, 20));
    QCOMPARE(search.ArrivalDate, QDateTime(QDate(2024, 3, 20), QTime(23, 0)));
    QCOMPARE(search.ClearDate, QDateTime(QDate(2024, 3, 20), QTime(23, 30)));
    // The position of the criteria page last used; 1 is the street page that addStreet switched
    // to.
    QCOMPARE(search.LastBtnPos, 1);
    QCOMPARE(search.LastSearch.streets, QStringList({"OAK"}));

    // Reopened: the same search at once, the chosen incident current; an ordering reruns it.
    int current = -1;
    QString rows;
    QString reordered;
    ModalDriver::onNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<TfmNewIncidentSearchDlg*>(window);
        current = child<QTableView>(window, "dbgIncidents")->currentIndex().row();
        // Nothing was added and Select was not pressed in this run, so these rows come from the
        // search kept in LastSearch.
        rows = ids(dialog->Result());
        action(window, "miOrderBy2")->trigger();
        reordered = ids(dialog->Result());
        ModalDriver::click(window, "bbClose");
    });
    QVERIFY(!search.Execute());
    QCOMPARE(rows, QStringLiteral("1,6"));
    QCOMPARE(current, 1);
    // The date ordering gives the same list, 5 March before 20 March. What is tested is that the
    // rerun keeps the street criterion instead of listing all six incidents.
    QCOMPARE(reordered, QStringLiteral("1,6"));
    // Cancel empties the answer; the next run is a plain incident search again.
    QCOMPARE(search.FormType, QString());
    QCOMPARE(search.IncidentId, 0);
    QCOMPARE(search.Process, QString());

    QString caption;
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        addStreet(window, QStringLiteral("NOWHERE"));
        child<QPushButton>(window, "bbSelect")->click();
        // No street begins with NOWHERE, so the grid is empty and the double-click has no row. The
        // answer is then "I", as if Insert had been pressed. It also shows that the earlier OAK is
        // gone: with it, row 0 would be an incident.
        doubleClickRow(window, 0);
    });
    QVERIFY(search.Execute());
    QCOMPARE(caption, QStringLiteral("NFIRS 5.0 Search Dialog"));
    QCOMPARE(search.FormType, QStringLiteral("I"));
    QCOMPARE(search.Process, QStringLiteral("I"));

    // Insert comes with "Add a New Incident".
    ModalDriver::onNextModal([&](QWidget* window) {
        child<QComboBox>(window, "cbSelectionType")->setCurrentIndex(0);
        ModalDriver::click(window, "bbInsert");
    });
    QVERIFY(search.Execute());
    QCOMPARE(search.Process, QStringLiteral("I"));
    QCOMPARE(search.LastBtnPos, 0);
    // Adding a new incident leaves no criteria behind, so the next search starts empty.
    QVERIFY(search.LastSearch.isEmpty());
}

// Each kind lists only incidents that have a row of its module, and Delete and Insert are offered
// by the plain incident search alone.
void IncidentSearchTest::searchKinds_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("help");
    QTest::addColumn<bool>("deleteAndInsert");
    QTest::addColumn<QString>("rows");
    QTest::newRow("I") << "I"
                       << "NFIRS 5.0 Search Dialog" << 36 << true << "2,5,1,4,3,6";
    QTest::newRow("A") << "A"
                       << "Search for an Incident containing an Arson Investigation" << 130 << false
                       << "1";
    QTest::newRow("H") << "H"
                       << "Search for an Incident containing a HazMat Investigation" << 129 << false
                       << "4";
    QTest::newRow("AP") << "AP"
                        << "Search for an Incident containing an Apparatus Response Record" << 36
                        << false << "2,3";
    QTest::newRow("P") << "P"
                       << "Search for an Incident containing a Personnel Response Record" << 36
                       << false << "3";
    QTest::newRow("E") << "E"
                       << "Search for an Incident containing an EMS Record" << 131 << false
                       << "5,6";
}

void IncidentSearchTest::searchKinds()
{
    QFETCH(QString, formType);
    QFETCH(QString, caption);
    QFETCH(int, help);
    QFETCH(bool, deleteAndInsert);
    QFETCH(QString, rows);
    // Incident 3 has both an apparatus and a crew member, so it appears under "AP" and "P", while
    // incident 2 has only an apparatus. Incident 6 has two EMS rows and must still be listed once.
    fixture.tdb->exec("INSERT INTO ARSON (ID) VALUES (1)");
    fixture.tdb->exec("INSERT INTO HAZMATINCIDENT (ID, HAZMATNO) VALUES (4, 1)");
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) VALUES (2, 1)");
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) VALUES (3, 2)");
    fixture.tdb->exec(
        "INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) VALUES (3, 2, 1)");
    fixture.tdb->exec("INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (5, 1)");
    fixture.tdb->exec("INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (6, 2)");
    fixture.tdb->exec("INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (6, 3)");

    TIncidentSearchForm search = launcher(formType);
    QString shown;
    QString title;
    QVariant helpContext;
    bool deleteShown = false;
    bool insertShown = false;
    QString counted;
    ModalDriver::onNextModal([&](QWidget* window) {
        title = window->windowTitle();
        helpContext = window->property("helpContext");
        // isVisibleTo asks whether the button would be visible if the window were, so the check
        // concerns the button itself and not the state of the window around it.
        deleteShown = child<QPushButton>(window, "bbDelete")->isVisibleTo(window);
        insertShown = child<QPushButton>(window, "bbInsert")->isVisibleTo(window);
        child<QPushButton>(window, "bbSelect")->click();
        shown = ids(qobject_cast<TfmNewIncidentSearchDlg*>(window)->Result());
        action(window, "miIncidentCount")->trigger();
        counted = status(window);
        ModalDriver::click(window, "bbClose");
    });
    search.Execute();
    QCOMPARE(title, caption);
    QCOMPARE(helpContext.toInt(), help);
    QCOMPARE(deleteShown, deleteAndInsert);
    QCOMPARE(insertShown, deleteAndInsert);
    QCOMPARE(shown, rows);
    // The count is of the rows the kind lists (an exposure with two EMS patients once).
    QCOMPARE(counted, QStringLiteral(" %1 total incidents found.").arg(rows.split(',').size()));
}

// One data row for each kind of module search. An arson row is keyed by the incident alone, so an
// exposure can have one; for the others two rows are given, to tell counting exposures from
// counting rows.
void IncidentSearchTest::countFollowsModuleRows_data()
{
    // The statements that give exposure %1 its module row number %2, and that take that
    // row away again.
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QStringList>("add");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<int>("rowsPerExposure");
    QTest::newRow("A") << "A" << QStringList{"INSERT INTO ARSON (ID) VALUES (%1)"}
                       << "DELETE FROM ARSON WHERE ID = %1" << 1;
    QTest::newRow("H") << "H"
                       << QStringList{"INSERT INTO HAZMATINCIDENT (ID, HAZMATNO) VALUES (%1, %2)"}
                       << "DELETE FROM HAZMATINCIDENT WHERE ID = %1 AND HAZMATNO = %2" << 2;
    QTest::newRow("AP") << "AP"
                        << QStringList{"INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) "
                                       "VALUES (%1, %2)"}
                        << "DELETE FROM APPARATUSRESPONSE WHERE ID = %1 AND APPARATUSNO = %2" << 2;
    // The apparatus stays when its crew goes.
    QTest::newRow("P") << "P"
                       << QStringList{"UPDATE OR INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO) "
                                      "VALUES (%1, %2) MATCHING (ID, APPARATUSNO)",
                                      "INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) "
                                      "VALUES (%1, %2, 1)"}
                       << "DELETE FROM PERSONNELRESPONSE WHERE ID = %1 AND APPARATUSNO = %2" << 2;
    QTest::newRow("E") << "E" << QStringList{"INSERT INTO EMS (ID, PATIENTNUMBER) VALUES (%1, %2)"}
                       << "DELETE FROM EMS WHERE ID = %1 AND PATIENTNUMBER = %2" << 2;
}

// Follows the count through adding, removing and restoring module rows and compares it each time
// with the rows a search lists, so the two cannot drift apart unnoticed.
void IncidentSearchTest::countFollowsModuleRows()
{
    QFETCH(QString, formType);
    QFETCH(QStringList, add);
    QFETCH(QString, remove);
    QFETCH(int, rowsPerExposure);
    // Plain text replacement, since some statements have no %2 and QString::arg would warn about a
    // missing placeholder. The statement is taken by value, so the template can be used again.
    auto withKeys = [](QString sql, int exposure, int row) {
        return sql.replace(QStringLiteral("%1"), QString::number(exposure))
            .replace(QStringLiteral("%2"), QString::number(row));
    };
    auto addRow = [&](int exposure, int row) {
        for (const QString& sql : add)
            exec(withKeys(sql, exposure, row));
    };
    auto removeRow = [&](int exposure, int row) { exec(withKeys(remove, exposure, row)); };
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(formType, {}, 1, 0);
    // The dialog's count beside the rows its search lists.
    auto countAndRows = [&] {
        action(&dialog, "miIncidentCount")->trigger();
        const QString counted = status(&dialog);
        child<QPushButton>(&dialog, "bbSelect")->click();
        return counted + QLatin1Char('|') + ids(dialog.Result());
    };
    QCOMPARE(countAndRows(), QStringLiteral(" 0 total incidents found.|"));

    // A new incident saved with its module rows in one transaction.
    {
        // The incident and its module rows become visible together at the commit. With two rows
        // for incident 7 the count must still rise by one.
        Transaction saving(fixture.tdb->db());
        store({7, "11002", "0000007", "PINE", "2024-05-01 10:00:00", "111", user});
        for (int row = 1; row <= rowsPerExposure; ++row)
            addRow(7, row);
        saving.commit();
    }
    QCOMPARE(countAndRows(), QStringLiteral(" 1 total incidents found.|7"));
    // A stored incident given its first module row.
    addRow(2, 10);
    QCOMPARE(countAndRows(), QStringLiteral(" 2 total incidents found.|2,7"));
    // One of two rows taken away, then the last.
    if (rowsPerExposure > 1) {
        removeRow(7, 1);
        QCOMPARE(countAndRows(), QStringLiteral(" 2 total incidents found.|2,7"));
    }
    // rowsPerExposure is also the number of the last row, 1 for arson and 2 for the others, so
    // this takes away what remains and incident 7 leaves both the count and the list.
    removeRow(7, rowsPerExposure);
    QCOMPARE(countAndRows(), QStringLiteral(" 1 total incidents found.|2"));
    // A row taken away in a transaction that gives it back.
    {
        // Within the transaction incident 2 has no module row for a moment. After the commit it
        // has one again, so it must be counted once, neither lost nor doubled.
        Transaction editing(fixture.tdb->db());
        removeRow(2, 10);
        addRow(2, 10);
        editing.commit();
    }
    QCOMPARE(countAndRows(), QStringLiteral(" 1 total incidents found.|2"));
    QVERIFY(fixture.answers->shown().isEmpty());
}

// A null right means nothing is granted. "remaining" lists the IDs left in the database and
// "trail" the incident numbers with an audit row, in ascending order.
void IncidentSearchTest::deleteSelected_data()
{
    QTest::addColumn<QVariant>("deleteRight");
    QTest::addColumn<QVariant>("editOthersRight");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<QStringList>("texts");
    const QString question = TfmNewIncidentSearchDlg::DeleteQuestion;
    // Rows 2, 5 and 1 of the first ordering are 11001's: 0000002 and 0000005 are the
    // user's, 0000003 another user's.
    QTest::newRow("may delete and edit all") << QVariant(1) << QVariant(1) << "3,4,6"
                                             << "0000002,0000003,0000005" << QStringList{question};
    // Without the right to edit others' incidents, 0000003 is skipped while the two of the user's
    // own are deleted. The second text reports how many stayed, here 1.
    QTest::newRow("another user's incident stays")
        << QVariant(1) << QVariant() << "3,4,5,6"
        << "0000002,0000005" << QStringList{question, IncidentSearchDelete::NotEditableText.arg(1)};
    // The refusal is the only text: without the delete right the question is not even asked.
    QTest::newRow("no delete right")
        << QVariant() << QVariant(1) << "1,2,3,4,5,6"
        << ""
        << QStringList{"Access to this Item is Denied.  Please contact \n\r"
                       "your System Administrator for Access."};
}

// Selects the first three rows and deletes them under the rights of the data row, then checks the
// tables, the audit trail and the refreshed list.
void IncidentSearchTest::deleteSelected()
{
    QFETCH(QVariant, deleteRight);
    QFETCH(QVariant, editOthersRight);
    QFETCH(QString, remaining);
    QFETCH(QString, trail);
    QFETCH(QStringList, texts);
    // Item 12 carries the delete right and item 13 the right to edit others' incidents. Each is
    // granted only if the row names a value, so the case of no entry at all is covered too.
    if (deleteRight.isValid())
        test::TestAccess::grant(user, 0, 12, deleteRight);
    if (editOthersRight.isValid())
        test::TestAccess::grant(user, 0, 13, editOthersRight);
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    child<QPushButton>(&dialog, "bbSelect")->click();
    auto* grid = child<QTableView>(&dialog, "dbgIncidents");
    // The grid may already have a selection after a search. It is cleared first, so that exactly
    // rows 0 to 2 are deleted: incidents 2, 5 and 1.
    grid->selectionModel()->clearSelection();
    for (int row = 0; row < 3; ++row)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Queued before the click, because the question is answered while the click is still being
    // handled.
    fixture.answers->queue(QMessageBox::Yes);
    child<QPushButton>(&dialog, "bbDelete")->click();

    QCOMPARE(messages(), texts);
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              "SELECT ID FROM FIRE_INCIDENT_BASE_INFORMATION ORDER BY "
                              "ID")
                 .join(','),
             remaining);
    // Every row keyed by a deleted incident went with it; the search shows what is left.
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), "SELECT ID FROM INCIDENT_SEARCH ORDER BY ID").join(','),
        remaining);
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), "SELECT ID FROM ALARM_STATISTICS ORDER BY ID")
                 .join(','),
             remaining);
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              "SELECT INCIDENTNO FROM INCIDENT_AUDIT_TRAIL WHERE FORMNAME = "
                              "'Deleted Incident Report' AND USERID = 7 ORDER BY INCIDENTNO")
                 .join(','),
             trail);
    // The dialog lists by department and street, the expectation by ID, so the list is sorted
    // before comparing. Sorting as text is enough for the single-digit IDs.
    QStringList left = ids(dialog.Result()).split(',');
    left.sort();
    QCOMPARE(left.join(','), remaining);
}

// A delete that fails for one incident must leave that one whole and without an audit row, and
// must not keep the others from being deleted.
void IncidentSearchTest::failedDeleteWritesNoAuditRow()
{
    test::TestAccess::grant(user, 0, 12, 1);
    fixture.tdb->exec("CREATE EXCEPTION E_KEPT 'kept by the test'");
    // The trigger makes the database itself refuse to delete the master row of 0000002, so the
    // failure comes in the middle of a real delete and not from a check made beforehand.
    fixture.tdb->exec("CREATE TRIGGER KEEP_ONE FOR FIRE_INCIDENT_MASTER BEFORE DELETE AS BEGIN "
                      "IF (OLD.INCIDENTNO = '0000002') THEN EXCEPTION E_KEPT; END");
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    // Choosing ordering 5 also runs the search. It puts 0000002 first, so the five deletions after
    // the failed one show that the loop goes on.
    action(&dialog, "miOrderBy5")->trigger();
    auto* grid = child<QTableView>(&dialog, "dbgIncidents");
    grid->selectAll();
    // 11001's two incidents of the user, then all of 11002 (one unowned).
    fixture.answers->queue(QMessageBox::Yes);
    // Needed because incidents 3 and 5 belong to another user and would otherwise be skipped as
    // not editable, leaving more than one incident behind.
    test::TestAccess::grant(user, 0, 13, 1);
    child<QPushButton>(&dialog, "bbDelete")->click();
    const QStringList shown = messages();
    // The question and one failure. The failure names the incident by number, exposure and
    // department and passes on the database's own text.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).startsWith("Incident 0000002, exposure 0 of FDID 11001 could not be "
                                    "deleted."),
             qPrintable(shown.at(1)));
    QVERIFY(shown.at(1).contains("kept by the test"));
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), "SELECT ID FROM FIRE_INCIDENT_BASE_INFORMATION")
                 .join(','),
             QStringLiteral("2"));
    // Five numbers, with 0000002 absent: an audit row exists only for an incident that is really
    // gone.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              "SELECT INCIDENTNO FROM INCIDENT_AUDIT_TRAIL ORDER BY "
                              "INCIDENTNO")
                 .join(','),
             QStringLiteral("0000001,0000003,0000004,0000005,0000006"));
    QCOMPARE(ids(dialog.Result()), QStringLiteral("2"));
}

// Two workstations: A selects an incident in the search and presses Delete; while A reads
// the question, B changes its fire module or a casualty's severity, or adds a module, and
// commits; A's Yes is refused with the shared text, the incident stays whole with B's rows
// and no audit row is written. The incident is read when Delete is pressed, not when its
// row became current: what B saved before that is what A was asked about.
void IncidentSearchTest::deleteAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("bSaves");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("beforeDelete");
    QTest::newRow("nothing meanwhile") << QString() << false << false;
    QTest::newRow("the fire module's cause")
        << "UPDATE FIRESPECIFICS SET ACRESBURNED = 'by B' WHERE ID = 2" << true << false;
    QTest::newRow("a casualty now fatal")
        << "UPDATE CIVILIAN_CASUALTY SET SEVERITY = '5' WHERE ID = 2" << true << false;
    QTest::newRow("a module added") << "INSERT INTO ARSON (ID) VALUES (2)" << true << false;
    QTest::newRow("the alarm time")
        << "UPDATE ALARM_STATISTICS SET ALARMDATE = DATEADD(1 MINUTE TO ALARMDATE) WHERE ID = 2"
        << true << false;
    // Incident 5 is not selected, so a change to it is no reason to refuse the delete of incident
    // 2.
    QTest::newRow("another incident's module")
        << "UPDATE FIRESPECIFICS SET ACRESBURNED = 'by B' WHERE ID = 5" << false << false;
    QTest::newRow("a module added before Delete was pressed")
        << "INSERT INTO ARSON (ID) VALUES (2)" << false << true;
}

void IncidentSearchTest::deleteAfterAnotherWorkstationsChange()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, refused);
    QFETCH(bool, beforeDelete);
    test::TestAccess::grant(user, 0, 12, 1);
    // Both incidents get a fire module and incident 2 a casualty, so that the UPDATE statements of
    // the data rows have a row to change.
    for (const int id : {2, 5})
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO FIRESPECIFICS (ID, ACRESBURNED) VALUES (%1, '1')").arg(id));
    fixture.tdb->exec(
        "INSERT INTO CIVILIAN_CASUALTY (ID, CASUALTYNO, SEVERITY) VALUES (2, 1, '2')");
    // A second connection plays workstation B. It sees only what has been committed, so reading
    // through it also proves that A's delete was completed or fully undone.
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    child<QPushButton>(&dialog, "bbSelect")->click();
    auto* grid = child<QTableView>(&dialog, "dbgIncidents");
    grid->selectionModel()->clearSelection();
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(ids(dialog.Result()).split(',').first(), QStringLiteral("2"));
    // Reads the incident as tagged rows: B base, F fire module, C casualty, A arson, S alarm. The
    // tags keep the tables apart in one sorted list, so two such lists can be compared as a whole.
    const QString incident = QStringLiteral(
        "SELECT 'B', ID, INCIDENTNO FROM FIRE_INCIDENT_BASE_INFORMATION WHERE ID = 2 UNION ALL "
        "SELECT 'F', ID, ACRESBURNED FROM FIRESPECIFICS UNION ALL SELECT 'C', ID, SEVERITY FROM "
        "CIVILIAN_CASUALTY UNION ALL SELECT 'A', ID, NULL FROM ARSON UNION ALL SELECT 'S', ID, "
        "ALARMDATE FROM ALARM_STATISTICS WHERE ID = 2 ORDER BY 1, 2");
    QStringList bLeft;
    // Saves B's change, if there is one, and records the state B left, which a refused delete must
    // not alter.
    const auto bSave = [&] {
        if (!bSaves.isEmpty())
            test::execOn(*other, bSaves);
        bLeft = test::rowsAsText(*other, incident);
    };
    if (beforeDelete)
        bSave();
    fixture.answers->queue(QMessageBox::Yes);
    {
        // Runs the callback while the delete question is open, which is after A's dialog has read
        // the incident and before Yes is taken. The block ends the arrangement once the click has
        // returned.
        test::ChangeWhileAsked whileAsked(*fixture.answers, [&] {
            if (!beforeDelete)
                bSave();
        });
        child<QPushButton>(&dialog, "bbDelete")->click();
    }
    const QStringList shown = messages();
    const QString trail = QStringLiteral("SELECT COUNT(*) FROM INCIDENT_AUDIT_TRAIL WHERE "
                                         "FORMNAME = 'Deleted Incident Report'");
    if (!refused) {
        QCOMPARE(shown, QStringList{TfmNewIncidentSearchDlg::DeleteQuestion});
        // The base, casualty and alarm rows must be gone. The F rows are left out of the
        // comparison because incident 5 keeps its fire module.
        QCOMPARE(test::rowsAsText(*other, incident).filter(QRegularExpression("^[BCS]\\|")),
                 QStringList());
        QCOMPARE(fixture.tdb->scalar(trail).toInt(), 1);
        return;
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).startsWith("Incident 0000002, exposure 0 of FDID 11001 could not be "
                                    "deleted.") &&
                 shown.at(1).endsWith(UpdateSql::recordChangedText()),
             qPrintable(shown.at(1)));
    // The state equals what B left, so no part of the incident was deleted before the refusal.
    QCOMPARE(test::rowsAsText(*other, incident), bLeft);
    QCOMPARE(fixture.tdb->scalar(trail).toInt(), 0);
}

// Checks the wording to the character. The text after Select has no leading space, the one after
// choosing an ordering has one.
void IncidentSearchTest::statusTexts()
{
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    addStreet(&dialog, QStringLiteral("NOWHERE"));
    action(&dialog, "miIncidentCount")->trigger();
    // The count is of all six incidents, although a street that matches none has been added: the
    // criteria play no part in it.
    QCOMPARE(status(&dialog), QStringLiteral(" 6 total incidents found."));
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(status(&dialog), QStringLiteral("No record found"));
    QVERIFY(!child<QPushButton>(&dialog, "bbDelete")->isEnabled());
    action(&dialog, "miOrderBy1")->trigger();
    QCOMPARE(status(&dialog), QStringLiteral(" No record found"));

    // A statement the database rejects: its message, and the criteria stay.
    fixture.tdb->exec("DROP VIEW VIEWFULLEMS");
    TfmNewIncidentSearchDlg ems;
    ems.Open(QStringLiteral("E"), {}, 1, 0);
    addStreet(&ems, QStringLiteral("OAK"));
    child<QPushButton>(&ems, "bbSelect")->click();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().at(0).contains("VIEWFULLEMS"), qPrintable(messages().at(0)));
    QCOMPARE(ems.LastSearch().streets, QStringList({"OAK"}));
    // Either the dialog is visible or its result is still 0, so the failed search has not closed
    // it with an answer.
    QVERIFY(ems.isVisible() || !ems.result());
}

// The 39 incidents are one short of two pages of 20, so the second page is a partial one and the
// end of the result is reached on it.
void IncidentSearchTest::resultReadInPages()
{
    // The number is "10" followed by the counter padded to five digits: 0 gives 1000000 and 38
    // gives 1000038. Department and street are the same throughout, so the rows sort by number.
    for (int i = 0; i < 39; ++i)
        store({1000 + i, "11003", QStringLiteral("10%1").arg(i, 5, 10, QLatin1Char('0')), "PINE",
               "2024-05-01 10:00:00", "111", user});
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, 1, 0);
    // Shown for real, unlike in the other dialog tests, because fetching on scrolling is the
    // view's own work and needs a grid that is laid out.
    dialog.show();
    addStreet(&dialog, QStringLiteral("PINE"));
    child<QPushButton>(&dialog, "bbSelect")->click();
    IncidentSearchResult& result = dialog.Result();
    QCOMPARE(result.rowCount(), 20);
    QVERIFY(result.canFetchMore({}));
    // Scrolling to the end of the grid reads the next page.
    auto* grid = child<QTableView>(&dialog, "dbgIncidents");
    grid->scrollToBottom();
    // Waits for the next page instead of checking at once, as the view need not fetch it within
    // the scroll call.
    QTRY_COMPARE(result.rowCount(), 39);
    QVERIFY(result.atEnd());
    QCOMPARE(result.value(38, "INCIDENTNO").toString(), QStringLiteral("1000038"));
    QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Created by"));
    // The grid shows names in place of codes: user 7 appears as CAPTAIN and incident type 111 as
    // its description.
    QCOMPARE(grid->model()->index(0, 6).data().toString(), QStringLiteral("CAPTAIN"));
    QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("Building fire"));
}

void IncidentSearchTest::searchLoop()
{
    FakeWindow window;
    TIncidentSearchForm search = launcher();
    // The user's own incident opens editable, another user's view-only, and the search
    // comes back each time with the opened incident current.
    int currentWhenBack = -1;
    // MAIN matches incident 2 on MAIN (row 0, the user's own) and incident 3 on MAINLAND (row 1,
    // another user's), so the two rows cover both opening modes.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        addStreet(dialog, QStringLiteral("MAIN"));
        child<QPushButton>(dialog, "bbSelect")->click();
        doubleClickRow(dialog, 0);
    });
    // Called from inside ShowIncident. When that returns the loop shows the search again, so its
    // handler must be in place by then: the first time it picks row 1, the second time it closes
    // the search and ends the loop.
    window.onShow = [&] {
        if (window.shown.size() == 1) {
            ModalDriver::onNextModal([&](QWidget* dialog) {
                currentWhenBack = child<QTableView>(dialog, "dbgIncidents")->currentIndex().row();
                doubleClickRow(dialog, 1);
            });
        } else {
            ModalDriver::onNextModal(
                [&](QWidget* dialog) { ModalDriver::click(dialog, "bbClose"); });
        }
    };
    IncidentSearchLoop::Run(search, *dm, &window);
    QCOMPARE(window.shown.size(), 2);
    QCOMPARE(window.shown.at(0).incidentNo, QStringLiteral("0000002"));
    QCOMPARE(window.shown.at(0).mode, IncidentOpenMode::ViewEdit);
    QCOMPARE(currentWhenBack, 0);
    QCOMPARE(window.shown.at(1).incidentNo, QStringLiteral("0000001"));
    QCOMPARE(window.shown.at(1).mode, IncidentOpenMode::ViewOnly);
    // Opening an incident from the search leaves an audit row, and its form name tells whether it
    // was opened for editing or only for viewing.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              "SELECT INCIDENTNO, FORMNAME FROM INCIDENT_AUDIT_TRAIL "
                              "ORDER BY AUDIT_TRAIL_ID"),
             QStringList({"0000002|View/Edit Incident", "0000001|View Incident Only"}));
}

// Picking an incident in the apparatus search opens the list of its apparatus instead of the
// incident window. When the list is closed the search comes back.
void IncidentSearchTest::apparatusSearchLoopOpensTheList()
{
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID) "
                      "VALUES (3, 1, '11002', 'E1')");
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID) "
                      "VALUES (3, 2, '11002', 'T2')");
    FakeWindow window;
    TIncidentSearchForm search = launcher(QStringLiteral("AP"));
    QString listCaption;
    int listRows = -1;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        child<QPushButton>(dialog, "bbSelect")->click();
        ModalDriver::onNextModal([&](QWidget* list) {
            listCaption = list->windowTitle();
            listRows = list->findChild<QTableView*>()->model()->rowCount();
            // Registered before btCancel is pressed, because closing the list brings up the search
            // again at once. That second search is closed, which ends the loop.
            ModalDriver::onNextModal([&](QWidget* again) { ModalDriver::click(again, "bbClose"); });
            ModalDriver::click(list, "btCancel");
        });
        doubleClickRow(dialog, 0);
    });
    // A launcher of the caller's joins the handler's own, which still opens "AP".
    int arsonOpened = 0;
    // The extra launcher is for kind "A" only. It must neither replace the built-in one for "AP"
    // nor be called for it, so the counter stays at 0.
    IncidentSearchLoop::Run(
        search, *dm, &window,
        {{QStringLiteral("A"), [&](const ModuleOpenRequest&) { ++arsonOpened; }}});
    QVERIFY2(fixture.answers->shown().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(listCaption, QStringLiteral("Select Apparatus Record to View"));
    QCOMPARE(listRows, 2);
    QCOMPARE(arsonOpened, 0);
    QVERIFY(window.shown.isEmpty());
}

// Follows a main window command down four levels: the search, the apparatus list, one apparatus
// and its crew list. Each handler registers the next before opening it, and the dialogs close from
// the innermost outwards.
void IncidentSearchTest::administrationCommandOpensTheResponsesOfThePickedIncident()
{
    // The user's incident 2 has an engine with one member aboard; incident 3 an apparatus of
    // its own.
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID) "
                      "VALUES (2, 1, '11001', 'E1')");
    fixture.tdb->exec("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID) "
                      "VALUES (3, 2, '11002', 'T9')");
    fixture.tdb->exec(
        "INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES (501, 'Ada', 'Gray')");
    fixture.tdb->exec("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE) "
                      "VALUES (51, '11001', '0451', 501, '1')");
    fixture.tdb->exec("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO, PERSONNELID) "
                      "VALUES (2, 1, 1, 51)");
    test::TestAccess::grant(user, 1, 3, 1);
    QString searchCaption, picked, listCaption, detailCaption, crewCaption;
    QStringList apparatus, crew;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        searchCaption = dialog->windowTitle();
        child<QComboBox>(dialog, "cbSelectionType")->setCurrentIndex(4);
        QTest::keyClicks(child<QLineEdit>(dialog, "edIncidentNo"), QStringLiteral("0000002"));
        child<QPushButton>(dialog, "btnAddIncidentNo")->click();
        child<QPushButton>(dialog, "bbSelect")->click();
        ModalDriver::onNextModal([&](QWidget* list) {
            listCaption = list->windowTitle();
            const QAbstractItemModel& rows = *list->findChild<QTableView*>()->model();
            for (int row = 0; row < rows.rowCount(); ++row)
                apparatus << rows.index(row, 0).data().toString().trimmed();
            ModalDriver::onNextModal([&](QWidget* detail) {
                detailCaption = detail->windowTitle();
                ModalDriver::onNextModal([&](QWidget* members) {
                    crewCaption = members->windowTitle();
                    const QAbstractItemModel& shown = *members->findChild<QTableView*>()->model();
                    for (int row = 0; row < shown.rowCount(); ++row)
                        crew << shown.index(row, 0).data().toString() + QLatin1Char(' ') +
                                    shown.index(row, 1).data().toString();
                    ModalDriver::click(members, "btOK");
                });
                // This click returns only when the crew list has been closed by its handler, so
                // the cancel after it reaches the apparatus window with nothing open above it.
                ModalDriver::click(detail, "btPersonnelResponse");
                ModalDriver::click(detail, "bbCancel");
            });
            auto* grid = list->findChild<QTableView*>();
            // Opens the first apparatus and returns when its window is closed. Only then is the
            // handler for the reopened search registered, as the next modal window up to this
            // point is the apparatus window.
            emit grid->doubleClicked(grid->model()->index(0, 0));
            ModalDriver::onNextModal([&](QWidget* again) { ModalDriver::click(again, "bbClose"); });
            ModalDriver::click(list, "btCancel");
        });
        // Read before the double-click, while the search still shows its rows. Column 3 holds the
        // incident number.
        picked = child<QTableView>(dialog, "dbgIncidents")->model()->index(0, 3).data().toString();
        doubleClickRow(dialog, 0);
    });
    const CommandTable commands = MainCommands();
    CommandTable::run(*commands.find(QStringLiteral("aiPersonnelResponse")), user, nullptr);
    QVERIFY2(fixture.answers->shown().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(searchCaption,
             QStringLiteral("Search for an Incident containing an Apparatus Response Record"));
    QCOMPARE(picked, QStringLiteral("0000002"));
    QCOMPARE(listCaption, QStringLiteral("Select Apparatus Record to View"));
    // Only E1 is listed. T9 belongs to incident 3 and would appear here if the list were not
    // limited to the picked incident.
    QCOMPARE(apparatus, QStringList{QStringLiteral("E1")});
    QCOMPARE(detailCaption, QStringLiteral("Apparatus Response"));
    QCOMPARE(crewCaption, QStringLiteral("Select Personnel Record to View"));
    QCOMPARE(crew, QStringList{QStringLiteral("0451 Gray")});
}

// The same route for the EMS search: the picked incident opens its patient list, and leaving the
// list with ExitBtn brings the search back.
void IncidentSearchTest::emsSearchLoopOpensThePatientList()
{
    fixture.tdb->exec("INSERT INTO EMS (ID, PATIENTNUMBER, AGE) VALUES (3, 1, 40)");
    fixture.tdb->exec("INSERT INTO EMS (ID, PATIENTNUMBER, AGE) VALUES (3, 2, 7)");
    FakeWindow window;
    // "EMS Form" of the main window: the search for incidents with patients, then the list.
    TIncidentSearchForm search = launcher(QStringLiteral("E"));
    QString searchCaption;
    QString listCaption;
    QStringList ages;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        searchCaption = dialog->windowTitle();
        child<QPushButton>(dialog, "bbSelect")->click();
        ModalDriver::onNextModal([&](QWidget* list) {
            listCaption = list->windowTitle();
            const QAbstractItemModel& rows = *list->findChild<QTableView*>()->model();
            for (int row = 0; row < rows.rowCount(); ++row)
                ages << rows.index(row, 0).data().toString();
            ModalDriver::onNextModal([&](QWidget* again) { ModalDriver::click(again, "bbClose"); });
            ModalDriver::click(list, "ExitBtn");
        });
        doubleClickRow(dialog, 0);
    });
    IncidentSearchLoop::Run(search, *dm, &window, {});
    QVERIFY2(fixture.answers->shown().isEmpty(), qPrintable(messages().join('\n')));
    QCOMPARE(searchCaption, QStringLiteral("Search for an Incident containing an EMS Record"));
    QCOMPARE(listCaption, QStringLiteral("Select EMS Incident"));
    // Patient 1 is 40 and patient 2 is 7, so the list follows the patient numbers and not the
    // ages.
    QCOMPARE(ages, (QStringList{QStringLiteral("40"), QStringLiteral("7")}));
    QVERIFY(window.shown.isEmpty());
}

// "keystrokes" tells whether the street is typed into the dialog or handed over as a ready
// criterion, which bypasses whatever the edit does to typed text.
void IncidentSearchTest::streetFoundHoweverTyped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keystrokes");
    QTest::addColumn<QString>("rows");
    // Incident 7 is stored with the street as the incident window keeps it, as typed.
    QTest::newRow("lower case found by capitals") << "main"
                                                  << "MAIN" << true << "2,7,3";
    QTest::newRow("lower case found as typed") << "main"
                                               << "main" << true << "2,7,3";
    // "mainS" is longer than MAIN and differs from MAINLAND at its fifth letter, so only Mainsail
    // is left.
    QTest::newRow("mixed case by a beginning") << "Mainsail"
                                               << "mainS" << true << "7";
    QTest::newRow("a criterion set in lower case") << "main"
                                                   << "main" << false << "2,7,3";
}

void IncidentSearchTest::streetFoundHoweverTyped()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, keystrokes);
    QFETCH(QString, rows);
    store({7, "11001", "0000007", stored, "2024-03-03 09:00:00", "111", user});
    // The criteria stay empty when the street is to be typed, so the same Open call serves both
    // ways.
    IncidentSearchCriteria criteria;
    if (!keystrokes)
        criteria.streets = QStringList{typed};
    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), criteria, 1, 0);
    if (keystrokes)
        addStreet(&dialog, typed);
    child<QPushButton>(&dialog, "bbSelect")->click();
    QCOMPARE(ids(dialog.Result()), rows);

    // A location changed by hand is found by its new street, in any case.
    exec("UPDATE LOCATION SET STREET_NAME = 'elm' WHERE LOCATION_ID = 107");
    child<QToolButton>(&dialog, "sbClear")->click();
    addStreet(&dialog, QStringLiteral("Elm"));
    child<QPushButton>(&dialog, "bbSelect")->click();
    QStringList elm = ids(dialog.Result()).split(QLatin1Char(','));
    elm.sort();
    // Incident 4 is stored as ELM and incident 7 now as elm. Both are found, and the list is
    // sorted because only membership matters here.
    QCOMPARE(elm, QStringList({"4", "7"}));
}

// Each row changes one searchable value of incident 2. "before" finds it by the old value and
// "after" by the new one, so the pair must differ in the changed field alone.
void IncidentSearchTest::laterSaveIsFoundByItsNewValues_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<IncidentSearchCriteria>("before");
    QTest::addColumn<IncidentSearchCriteria>("after");
    IncidentSearchCriteria before;
    IncidentSearchCriteria after;
    before.types = {"321"};
    after.types = {"735"};
    QTest::newRow("type")
        << QStringList{"UPDATE FIRE_INCIDENT_BASE_INFORMATION SET INCIDENTTYPE = '735' WHERE "
                       "ID = 2"}
        << before << after;
    // Both are emptied before each case, or the criteria of the case above would still apply and
    // be joined with AND.
    before = after = {};
    before.departments = {"11001"};
    after.departments = {"11002"};
    // Department and number are the master's; the base row follows it.
    QTest::newRow("department") << QStringList{"UPDATE FIRE_INCIDENT_MASTER SET FDID = '11002' "
                                               "WHERE INCIDENTNO = '0000002'"}
                                << before << after;
    before = after = {};
    before.incidentNumbers = {"0000002"};
    after.incidentNumbers = {"0000092"};
    QTest::newRow("number") << QStringList{"UPDATE FIRE_INCIDENT_MASTER SET INCIDENTNO = "
                                           "'0000092' WHERE INCIDENTNO = '0000002'"}
                            << before << after;
    before = after = {};
    before.streets = {"MAIN"};
    after.streets = {"BIRCH"};
    // The new street is stored as Birch and searched for as BIRCH, so this case also depends on
    // the comparison ignoring case.
    QTest::newRow("location")
        << QStringList{"INSERT INTO LOCATION (LOCATION_ID, STREET_NAME) VALUES (300, 'Birch')",
                       "UPDATE FIRE_INCIDENT_BASE_INFORMATION SET LOCATION_ID = 300 WHERE ID = 2"}
        << before << after;
}

void IncidentSearchTest::laterSaveIsFoundByItsNewValues()
{
    QFETCH(QStringList, change);
    QFETCH(IncidentSearchCriteria, before);
    QFETCH(IncidentSearchCriteria, after);
    // Opens a new dialog for each question, so no earlier result can answer it. The ID is looked
    // up among the split parts, as a plain text search for "2" would also match inside a longer
    // ID.
    const auto found = [](const IncidentSearchCriteria& criteria) {
        TfmNewIncidentSearchDlg dialog;
        dialog.Open(QStringLiteral("I"), criteria, 1, 0);
        child<QPushButton>(&dialog, "bbSelect")->click();
        return ids(dialog.Result()).split(QLatin1Char(',')).contains(QStringLiteral("2"));
    };
    // Both are checked before the change as well. Without that, a criterion that matches
    // everything or nothing could pass the checks after it.
    QVERIFY(found(before));
    QVERIFY(!found(after));
    // Saved later, in a transaction of its own, as the incident window saves a change.
    for (const QString& sql : change)
        fixture.tdb->exec(sql);
    QVERIFY(!found(before));
    QVERIFY(found(after));
}

void IncidentSearchTest::mainWindowCommand()
{
    // The command's own search reads Reports.ini of the program folder; the test's ordering
    // is 0 either way, so the order of the rows does not depend on it.
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("AiNFIRS50"));
    // Stops the test if the command is unknown or has no launcher, as both are used without a
    // check further down.
    QVERIFY(command && command->launcher);
    QString openedAs;
    int currentWhenBack = -1;
    QString captionWhenBack;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        addStreet(dialog, QStringLiteral("MAIN"));
        child<QPushButton>(dialog, "bbSelect")->click();
        // The handlers are nested in the order the windows appear: the search, the incident
        // window, then the search again. Each is in place before the click that leads to the next
        // window.
        ModalDriver::onNextModal([&](QWidget* incidentWindow) {
            openedAs = incidentWindow->windowTitle();
            ModalDriver::onNextModal([&](QWidget* again) {
                captionWhenBack = again->windowTitle();
                currentWhenBack = child<QTableView>(again, "dbgIncidents")->currentIndex().row();
                ModalDriver::click(again, "bbClose");
            });
            ModalDriver::click(incidentWindow, "btnCancel");
        });
        // Row 1 for MAIN is incident 3 on MAINLAND, which belongs to user 3. It therefore opens
        // view-only, and the search must come back with row 1 current.
        doubleClickRow(dialog, 1);
    });
    command->launcher(nullptr);
    QCOMPARE(openedAs, TIncidentHandler::ViewOnlyCaption);
    QCOMPARE(captionWhenBack, QStringLiteral("NFIRS 5.0 Search Dialog"));
    QCOMPARE(currentWhenBack, 1);
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              "SELECT INCIDENTNO, FORMNAME FROM INCIDENT_AUDIT_TRAIL"),
             QStringList({"0000001|View Incident Only"}));
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated .moc has to be included
// after it; without it the class has no meta-object code and the program does not link.
FIRE_TEST_MAIN(IncidentSearchTest)
#include "tst_incidentsearch.moc"
