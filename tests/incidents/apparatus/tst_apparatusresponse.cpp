// The apparatus of an incident driven through the list as a user would: Insert through
// "Find Vehicle" starting a row with the incident's times (a unit listed already opening its
// row instead, with only the "Edit" audit row), the eight checks of the times (the clear
// check only against a clear time the incident has), an incident without dispatch time,
// the crew recount, the shift date, a failed save keeping the window open, the list's
// Delete and the incident's delete removing apparatus, actions and crews by the incident
// (also of a unit deleted since), read-only incidents, and the two callers. A time typed into
// a pair of pickers counts as typed, left or not: Escape asks over it and OK stores it.
#include "core/app/TdmMain.h"
#include "incidents/apparatus/ApparatusLaunchers.h"
#include "incidents/apparatus/TAppRespForm.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/persresp/TfmSelectPersonnelResp.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/Database.h"
#include "platform/data/WallClock.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/TypedPickers.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <utility>

using namespace fire;
using test::ModalDriver;

namespace {

// The signed-in user of every test. theHandlerOpensTheList gives the incident to user 3 instead,
// which makes its list read-only.
constexpr int userId = 7;
// Department of the units that addUnit stores. "Find Vehicle" is given it together with the unit
// id, and the expected rows repeat it as 12345.
const QString fdid = QStringLiteral("12345");
// The incident's times as the data layer gives them: wall-clock values.
const QDateTime incidentAlarm = wallClock(QDate(2013, 5, 1), QTime(10, 0));
// The times rise from alarm to clear, and checks_data picks its values a minute to either side of
// them: 09:59 lies before the alarm at 10:00, 10:04 before the arrival at 10:05, 11:01 after the
// clear at 11:00.
const QDateTime incidentDispatch = wallClock(QDate(2013, 5, 1), QTime(10, 1));
const QDateTime incidentEnroute = wallClock(QDate(2013, 5, 1), QTime(10, 2));
const QDateTime incidentArrival = wallClock(QDate(2013, 5, 1), QTime(10, 5));
const QDateTime incidentClear = wallClock(QDate(2013, 5, 1), QTime(11, 0));

// The default name is the grid of the apparatus list; the detail window's grid of actions is asked
// for as "dbgActions". The cast gives null for a child of another class, and the callers use the
// result at once, so the name must be that of a DBGrid.
DBGrid* grid(QWidget* window, const char* name = "dbgData")
{
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QLatin1String(name)));
}

// Opens the list's current row as a double click does.
void openRow(QWidget* list, int row = 0)
{
    DBGrid* g = grid(list);
    const QModelIndex index = g->model()->index(row, 0);
    // Emitting the signal moves no selection by itself, so the row is made current first, as the
    // first press of a real double click would do.
    g->setCurrentIndex(index);
    // The detail window runs modally inside this signal, so its handler has to be registered
    // before openRow is called, and the call returns when that window has closed.
    emit g->doubleClicked(index);
}

// The pickers of one time: "Dispatch" -> dtpDispatchDate and dtpDispatchTime.
void setTime(QWidget* detail, const QString& name, const QDateTime& value)
{
    // The object names are put together from the name, so it must match the pickers' spelling
    // exactly, as in "Enroute".
    auto* date = qobject_cast<QDateEdit*>(ModalDriver::child(detail, "dtp" + name + "Date"));
    auto* time = qobject_cast<QTimeEdit*>(ModalDriver::child(detail, "dtp" + name + "Time"));
    // An invalid value makes the time blank: the date picker goes to its minimum date, which
    // stands for no date, and the time picker is left as it was.
    if (!value.isValid()) {
        date->setDate(date->minimumDate());
        return;
    }
    // The date is set as well as the time, since a value may lie on another day than the stored
    // row: the daylight saving test moves a row of May 2013 to March 2024.
    date->setDate(value.date());
    time->setTime(value.time());
}

// A time on a day of May 2013, by default the incident's own. setTime takes the date and the time
// of day out of it separately, so the time zone of the value plays no part.
QDateTime at(const QString& hhmm, int day = 1)
{
    return QDateTime(QDate(2013, 5, day), QTime::fromString(hhmm, QStringLiteral("hh:mm")));
}

// A window a faulty test left open is closed, so the test fails instead of hanging.
bool closed(QWidget* window)
{
    // The state is read before reject() changes it, so the result tells whether the window had
    // closed by itself. After a click on OK, false means that OK was refused.
    const bool isClosed = !window->isVisible();
    if (!isClosed)
        qobject_cast<QDialog*>(window)->reject();
    return isClosed;
}

// Includes the picker's first two actions and presses OK; their codes.
QStringList pickTwoActions(QWidget* picker)
{
    auto* source =
        qobject_cast<QListWidget*>(ModalDriver::child(picker, QStringLiteral("SrcList")));
    // Whatever the picker selected on opening is dropped, so that exactly rows 0 and 1 are
    // included.
    source->clearSelection();
    QStringList picked;
    for (int i = 0; i < 2; ++i) {
        source->item(i)->setSelected(true);
        // The code is the item's user data, not its text. It is read before Include is clicked,
        // while the row numbers still mean the same items.
        picked << source->item(i)->data(Qt::UserRole).toString();
    }
    ModalDriver::click(picker, QStringLiteral("IncludeBtn"));
    ModalDriver::click(picker, QStringLiteral("OKBtn"));
    return picked;
}

} // namespace

// The windows run modally, so a click that opens one returns only when it has closed. What a test
// does in a window is therefore registered before that click, and the handlers nest as the windows
// do: the list, then "Find Vehicle" or the detail window, then a picker. The handlers mostly just
// note what they see, and the comparisons follow after Execute(), because a failed QCOMPARE inside
// a lambda leaves only the lambda.
class ApparatusResponseTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, while init and cleanup run around each test
    // and each data row.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void insertStartsARowWithTheIncidentsTimes();
    void aListedUnitOpensItsRow();
    void anUnknownUnitAddsNothing();
    // Qt Test does not run a slot ending in _data as a test: it fills the table whose rows the
    // slot of the same name is then run over.
    void checks_data();
    void checks();
    void timesOfTheDaylightSavingGapAreStored_data();
    void timesOfTheDaylightSavingGapAreStored();
    void withoutDispatchTheDispatchPickersAreOff();
    void withoutEnrouteTheEnroutePickersAreOff();
    void aUnitOfAnNfirsTypeIsAddedAndRecorded();
    void theCrewIsRecounted();
    void shiftDate_data();
    void shiftDate();
    void aFailedSaveKeepsTheWindowOpen();
    void cancelDropsTheEdits();
    void aTypedTimeIsTheApparatus_data();
    void aTypedTimeIsTheApparatus();
    void pickedActionsAreStoredAtOnce();
    void personnelResponseChecksTheTimesFirst_data();
    void personnelResponseChecksTheTimesFirst();
    void personnelResponseAddsTheCrew();
    void listDeleteRemovesTheApparatus();
    void listDeleteOverAnotherUsersChange_data();
    void listDeleteOverAnotherUsersChange();
    void incidentDeleteRemovesEveryApparatus();
    void aRefusedIncidentDeleteLeavesEveryRow();
    void readOnlyChangesNothing();
    void theHandlerOpensTheList();
    void theIncidentWindowButtonOpensTheList_data();
    void theIncidentWindowButtonOpensTheList();
    void actionsOfANewApparatusWaitForOk_data();
    void actionsOfANewApparatusWaitForOk();

private:
    void storeIncident(const QString& extra = QString());
    void addUnit(const QString& id, int type);
    int addApparatus(const QString& vehicle, int crew = 0, int actions = 0);
    TAppRespForm form();
    QStringList trail();
    QStringList texts();
    QStringList rows(const QString& sql);
    // Reads the first value of any query as a number, not just a COUNT: theCrewIsRecounted reads
    // NUMBERPEOPLE with it.
    int count(const QString& sql) { return fixture.tdb->scalar(sql).toInt(); }
    void addRefusal(const QString& table);

    // Declared before the fixture and so destroyed after it, the same order that cleanup keeps by
    // hand.
    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture fixture;
    // Borrowed from the fixture, which makes the module; init sets it afresh for each test.
    TdmNewFireAdmin* dm = nullptr;
    // The incident that addApparatus adds to and form() opens. Each storeIncident replaces it, so
    // a test with two incidents has to keep the first one itself.
    test::StoredIncident incident;
    // The ids of actions and crew rows come from this number times ten: apparatus 9001 gets 90010
    // and 90011, apparatus 9002 starts at 90020. More than ten rows of a kind for one apparatus
    // would run into the next one's ids.
    int nextApparatusNo = 9001;
};

void ApparatusResponseTest::init()
{
    // The global dmMain is set, with its user, before the fixture starts and the data module is
    // made, so both find a signed-in user from the beginning.
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    fixture.start();
    test::addDepartment(*fixture.tdb, fdid, QStringLiteral("Quellin Fire"), {QStringLiteral("E1")});
    dm = &fixture.makeModule<TdmNewFireAdmin>();
    // The windows reach the data module through this global as well as through the launcher's
    // IncidentData, so both must point to the same module.
    dmNewFireAdmin = dm;
    fixture.tdb->exec(QStringLiteral("INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC) VALUES (1, "
                                     "'Engine')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO UNIT_TYPES (UNIT_TYPE_ID, TYPE_DESC) VALUES (2, "
                                     "'Ladder')"));
    // The unit type is what a new apparatus row takes over: E1 of type 1 is stored with
    // APPARATUSTYPE 1 in insertStartsARowWithTheIncidentsTimes, and the list shows it as "Engine".
    addUnit(QStringLiteral("E1"), 1);
    addUnit(QStringLiteral("L1"), 2);
    test::TestAccess::grant(userId, 2, 12, 1);
    // Qt Test runs all tests on one object, so without this the numbers would go on from the test
    // before.
    nextApparatusNo = 9001;
}

void ApparatusResponseTest::cleanup()
{
    // A handler still waiting means that a window the test counted on never came up, which its own
    // comparisons may not notice.
    QVERIFY2(!ModalDriver::pending(), "a window never opened");
    // Each global is cleared before the object behind it goes: dmNewFireAdmin before the fixture
    // stops, dmMain before main is destroyed.
    dmNewFireAdmin = nullptr;
    fixture.stop();
    dmMain = nullptr;
    main.reset();
}

// Stores a further incident and makes it the current one. The extra text is appended to "type=111"
// as it stands, so it has to bring its own separator.
void ApparatusResponseTest::storeIncident(const QString& extra)
{
    incident = test::IncidentFixture().store(QStringLiteral("type=111") + extra);
    // The data module finds its incident by these three key fields, not by the ID, so they have to
    // follow each newly stored incident.
    dm->CurrentFDID = incident.fdid;
    dm->CurrentIncidentNo = incident.incidentNo;
    dm->CurrentExposure = incident.exposure;
}

// Both texts go into one arg() call, which fills the repeated %2 in both places: id E1 gives the
// description 'Unit E1', which theIncidentWindowButtonOpensTheList expects in the list.
void ApparatusResponseTest::addUnit(const QString& id, int type)
{
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID) "
                       "VALUES ('%1', '%2', 'Unit %2', %3)")
            .arg(fdid, id)
            .arg(type));
}

// Adds an apparatus with crew and actions by plain SQL, past the windows, so no audit row is
// written and trail() shows only what the windows did. Its times lie in order and within the
// incident's, so the window accepts the row unchanged. Returns the new APPARATUSNO.
int ApparatusResponseTest::addApparatus(const QString& vehicle, int crew, int actions)
{
    const int number = nextApparatusNo++;
    // NUMBERPEOPLE is stored as 0 whatever the crew, so a 2 found later can only come from the
    // recount. The clear time is 10:50, not the incident's 11:00, which leaves room to change it
    // without breaking a check.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID, "
                       "APPARATUSTYPE, APPARATUSUSE, SENTFLAG, NUMBERPEOPLE, INSERVICEDATE, "
                       "DISPATCHDATE, ENROUTEDATE, ARRIVALDATE, CLEARDATE) VALUES (%1, %2, "
                       "'%3', '%4', '1', '2', 1, 0, '2013-05-01 10:00', '2013-05-01 10:01', "
                       "'2013-05-01 10:02', '2013-05-01 10:05', '2013-05-01 10:50')")
            .arg(incident.id)
            .arg(number)
            .arg(incident.fdid, vehicle));
    for (int i = 0; i < crew; ++i)
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) "
                           "VALUES (%1, %2, %3)")
                .arg(incident.id)
                .arg(number)
                .arg(number * 10 + i));
    // The code is a 1 followed by the counter, so the actions get '10', '11' and so on.
    // listDeleteOverAnotherUsersChange relies on the first one being '10'.
    for (int i = 0; i < actions; ++i)
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID, CODE) "
                           "VALUES (%1, %2, %3, '1%4')")
                .arg(incident.id)
                .arg(number)
                .arg(number * 10 + i)
                .arg(i));
    return number;
}

// A launcher as an editable incident's caller fills it, made anew at each call. The times are the
// constants above and are not read from the database, so a test gets an incident without a
// dispatch time just by blanking the field.
TAppRespForm ApparatusResponseTest::form()
{
    TAppRespForm form;
    form.IncidentId = incident.id;
    form.FDID = incident.fdid;
    form.Shift = QStringLiteral("B");
    form.SelectedDate = incidentAlarm.date();
    form.AlarmDate = incidentAlarm;
    form.DispatchDate = incidentDispatch;
    form.EnrouteDate = incidentEnroute;
    form.ArrivalDate = incidentArrival;
    form.ClearDate = incidentClear;
    form.IncidentData = dm;
    return form;
}

// The audit rows about apparatus in the order they were written; rows that other parts of the
// program write are left out by the LIKE.
QStringList ApparatusResponseTest::trail()
{
    return rows(QStringLiteral("SELECT FORMNAME FROM INCIDENT_AUDIT_TRAIL WHERE FORMNAME LIKE "
                               "'%Apparatus%' ORDER BY AUDIT_TRAIL_ID"));
}

// The texts of all messages shown so far, in order. An empty list therefore also proves that no
// question and no error came up.
QStringList ApparatusResponseTest::texts()
{
    QStringList shown;
    for (const MessageRequest& m : fixture.answers->shown())
        shown << m.text;
    return shown;
}

// One text for each row, its columns joined by bars and a null written as "null". Times come out
// with a Z but are not converted: a stored 10:05 reads as 10:05:00.000Z.
QStringList ApparatusResponseTest::rows(const QString& sql)
{
    return test::rowsAsText(fixture.tdb->db(), sql);
}

// Every write of the table fails from now on.
void ApparatusResponseTest::addRefusal(const QString& table)
{
    test::TestRefusals::add(*fixture.tdb, {table});
    test::TestRefusals::refuse(*fixture.tdb, table);
}

// Goes the whole way from Insert to the stored row. The unit is found by id and department, the
// row opens in the detail window, and OK there stores it with nothing changed by the user.
void ApparatusResponseTest::insertStartsARowWithTheIncidentsTimes()
{
    storeIncident();
    bool detailOpened = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* browser) {
            ModalDriver::onNextModal([&](QWidget* detail) {
                detailOpened = detail->windowTitle() == QLatin1String("Apparatus Response");
                ModalDriver::click(detail, QStringLiteral("bbOK"));
                // Does nothing after an accepted OK. If OK was refused, it closes the window,
                // which would otherwise keep the click on bkAdd from returning.
                closed(detail);
            });
            ModalDriver::type(browser, QStringLiteral("edUnitID"), QStringLiteral("E1"));
            ModalDriver::type(browser, QStringLiteral("edFDID"), fdid);
            ModalDriver::click(browser, QStringLiteral("btOK"));
        });
        ModalDriver::click(list, QStringLiteral("bkAdd"));
        // The click on Insert has returned, so "Find Vehicle" and the detail window are closed
        // again and the list must already show the new row.
        QCOMPARE(grid(list)->model()->rowCount(), 1);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QVERIFY(detailOpened);
    QCOMPARE(texts(), QStringList());
    // The row joins three sources: E1's department, id and type, the starting values for use, sent
    // flag and crew, and the incident's times. The alarm at 10:00 becomes INSERVICEDATE, and the
    // clear time is the incident's 11:00.
    QCOMPARE(
        rows(QStringLiteral(
            "SELECT FDID, APPARATUSID, APPARATUSTYPE, APPARATUSUSE, SENTFLAG, NUMBERPEOPLE, "
            "INSERVICEDATE, DISPATCHDATE, ENROUTEDATE, ARRIVALDATE, CLEARDATE FROM "
            "APPARATUSRESPONSE")),
        QStringList{QStringLiteral("12345|E1|1|1|1|0|2013-05-01T10:00:00.000Z|2013-05-01T10:01:"
                                   "00.000Z|2013-05-01T10:02:00.000Z|2013-05-01T10:05:"
                                   "00.000Z|2013-05-01T11:00:00.000Z")});
    // Two audit rows for one Insert: one for adding the row, one for the detail window opened on
    // it.
    QCOMPARE(trail(), (QStringList{QStringLiteral("Insert Apparatus - E1"),
                                   QStringLiteral("Edit Apparatus - E1")}));
    // Asked of a new launcher, which carries nothing over from the one that inserted the row.
    QVERIFY(form().HasAppRespRecord());
}

// Inserting a unit that is already on the incident tells the user so and then opens the existing
// row. The count of one and the missing "Insert" audit row show that no second row was started and
// dropped again.
void ApparatusResponseTest::aListedUnitOpensItsRow()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    QString shownId;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* browser) {
            ModalDriver::onNextModal([&](QWidget* detail) {
                shownId = qobject_cast<QLineEdit*>(
                              ModalDriver::child(detail, QStringLiteral("edApparatusID")))
                              ->text();
                ModalDriver::click(detail, QStringLiteral("bbCancel"));
            });
            ModalDriver::type(browser, QStringLiteral("edUnitID"), QStringLiteral("E1"));
            ModalDriver::type(browser, QStringLiteral("edFDID"), fdid);
            ModalDriver::click(browser, QStringLiteral("btOK"));
        });
        ModalDriver::click(list, QStringLiteral("bkAdd"));
        ModalDriver::click(list, QStringLiteral("btCancel"));
    });
    // Execute() is false because the list was left with Cancel; the tests that leave it with OK
    // expect true.
    QVERIFY(!form().Execute());
    QCOMPARE(shownId, QStringLiteral("E1"));
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "There is already a record existing with this piece of Equipment")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), 1);
    QCOMPARE(trail(), QStringList{QStringLiteral("Edit Apparatus - E1")});
}

// An id typed in "Find Vehicle" that no unit has opens nothing and records nothing.
void ApparatusResponseTest::anUnknownUnitAddsNothing()
{
    storeIncident();
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* browser) {
            ModalDriver::type(browser, QStringLiteral("edUnitID"), QStringLiteral("X9"));
            ModalDriver::click(browser, QStringLiteral("btOK"));
        });
        ModalDriver::click(list, QStringLiteral("bkAdd"));
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    // The list's OK is a success even when nothing was added.
    QVERIFY(form().Execute());
    QCOMPARE(texts(), QStringList());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), 0);
    QCOMPARE(trail(), QStringList());
}

// Each row changes some times of a stored apparatus with dispatch 10:01, en-route 10:02, arrival
// 10:05 and clear 10:50, and names the message and the picker expected to have the focus. Times a
// row does not mention keep these values, so they also have to suit the check that is meant.
void ApparatusResponseTest::checks_data()
{
    QTest::addColumn<QByteArray>("zone");      // the local time zone of the run
    QTest::addColumn<QString>("times");        // picker=hh:mm, ... ("-" blank)
    QTest::addColumn<bool>("incidentCleared"); // the incident has its clear time
    QTest::addColumn<QString>("message");      // empty: accepted
    QTest::addColumn<QString>("focus");

    // The same results whatever the zone: every time compares as the clock reads.
    for (const char* zone : {"UTC", "America/New_York"}) {
        // Names the row after its zone and already fills the first column, so the values streamed
        // after it start at "times".
        const auto row = [zone](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, zone) << QByteArray(zone);
        };
        const QString dispatchFirst =
            QStringLiteral("Apparatus Dispatch time may not preceed Basic Incident Alarm time.");
        row("dispatch before the alarm")
            << "Dispatch=09:59" << true << dispatchFirst << "dtpDispatchTime";
        // The stored dispatch at 10:01 is the limit here. 10:00 is not before the incident's
        // alarm, so just this order is at fault.
        row("en-route before dispatch")
            << "Enroute=10:00" << true
            << "Apparatus Enroute time may not preceed Apparatus Dispatch time."
            << "dtpEnrouteTime";
        // 10:04 is still after the apparatus's own en-route time of 10:02, so the fault lies only
        // with the incident's arrival at 10:05.
        row("arrival before the incident's arrival")
            << "Arrival=10:04" << true
            << "Apparatus Arrival time may not preceed Basic Incident Arrival time."
            << "dtpArrivalTime";
        // An arrival at exactly the incident's 10:05 passes that check, as equal times are
        // allowed, and then fails against the en-route time of 10:06.
        row("arrival before en-route, with a dispatch time")
            << "Enroute=10:06,Arrival=10:05" << true
            << "Apparatus Arrival time may not preceed Apparatus Enroute time."
            << "dtpArrivalTime";
        // The same two times as in the row above, but accepted: arrival is compared with en-route
        // only when there is a dispatch time.
        row("arrival before en-route, without a dispatch time")
            << "Dispatch=-,Enroute=10:06,Arrival=10:05" << true << ""
            << "";
        // En-route is blanked because its stored 10:02 lies before the new dispatch at 10:06, and
        // that fault would be told first.
        row("arrival before dispatch")
            << "Dispatch=10:06,Enroute=-,Arrival=10:05" << true
            << "Apparatus Arrival time may not preceed Apparatus Dispatch time."
            << "dtpArrivalTime";
        row("clear after the incident's clear")
            << "Clear=11:01" << true
            << "Apparatus Clear time may not be after Basic Incident Clear time."
            << "dtpClearTime";
        // The same 11:01 as in the row above, but the incident has no clear time to exceed.
        row("clear on an incident without one") << "Clear=11:01" << false << ""
                                                << "";
        // Arrival moves to 10:06 while clear at 10:04 stays after the dispatch at 10:01, so only
        // the order of clear and arrival is wrong.
        row("clear before arrival")
            << "Clear=10:04,Arrival=10:06" << true
            << "Apparatus Clear time may not preceed Apparatus Arrival time."
            << "dtpClearTime";
        // Without an arrival the clear time is measured against dispatch instead: 10:00 lies
        // before 10:01.
        row("clear before dispatch, without arrival")
            << "Arrival=-,Clear=10:00,Dispatch=10:01" << true
            << "Apparatus Clear time may not preceed Apparatus Dispatch time."
            << "dtpClearTime";
        // Only the first failing check is told.
        row("two faults, the first told")
            << "Dispatch=09:59,Clear=11:30" << true << dispatchFirst << "dtpDispatchTime";
        // No time is touched, so the row goes through as stored. Its dispatch, en-route and
        // arrival equal the incident's own, which shows again that equal times pass.
        row("every time in order") << "" << true << ""
                                   << "";
    }
}

void ApparatusResponseTest::checks()
{
    QFETCH(QByteArray, zone);
    // Set before anything is stored or opened and held to the end of the test, so all of it runs
    // in the one zone.
    const test::ScopedTimeZone local(zone.constData());
    QFETCH(QString, times);
    QFETCH(bool, incidentCleared);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    storeIncident();
    addApparatus(QStringLiteral("E1"));

    bool stayedOpen = false;
    QString focused;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            // Splits a text such as "Dispatch=-,Enroute=10:06" into its pickers and times.
            // Skipping empty parts makes the empty text of the last row mean no change at all.
            for (const QString& entry : times.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList pair = entry.split(QLatin1Char('='));
                setTime(detail, pair[0], pair[1] == QLatin1String("-") ? QDateTime() : at(pair[1]));
            }
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            // Visibility and focus are noted before closed() rejects the window, as both are lost
            // after that.
            stayedOpen = detail->isVisible();
            // focusWidget() names the child that was last given the focus within this window, even
            // if the test's window is not the active one. It can be null, hence the empty name.
            focused = detail->focusWidget() ? detail->focusWidget()->objectName() : QString();
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    // Blanks the launcher's clear time only; the apparatus keeps its own and is then not held
    // against the incident's.
    if (!incidentCleared)
        launcher.ClearDate = QDateTime();
    QVERIFY(launcher.Execute());
    QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused OK must both tell its message and stay open; an accepted one must do neither.
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(focused, focus);
}

// UTC has no gap, so its row shows what the New York row must give as well.
void ApparatusResponseTest::timesOfTheDaylightSavingGapAreStored_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
}

void ApparatusResponseTest::timesOfTheDaylightSavingGapAreStored()
{
    QFETCH(QByteArray, zone);
    const test::ScopedTimeZone local(zone.constData());
    // 02:00-03:00 did not happen in New York on 10 March 2024: clocks went on to 03:00.
    const QDate day(2024, 3, 10);
    // Hides the function of the same name above: here the times are wall-clock values on the day
    // of the change, built just as the data layer builds them.
    const auto at = [day](int h, int m) { return wallClock(day, QTime(h, m)); };
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            // The times are in order only as the clock reads. If 02:40 were taken as local time
            // and moved an hour on past the gap, the arrival would become 03:40, after the clear
            // time of 03:20, and OK would be refused.
            setTime(detail, QStringLiteral("Dispatch"), at(2, 30));
            setTime(detail, QStringLiteral("Enroute"), at(2, 35));
            setTime(detail, QStringLiteral("Arrival"), at(2, 40));
            setTime(detail, QStringLiteral("Clear"), at(3, 20));
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    // The incident moves to the same day, with each time at or before the apparatus's own and its
    // clear time after it, so that none of the checks stops the save.
    launcher.AlarmDate = at(2, 25);
    launcher.DispatchDate = at(2, 26);
    launcher.EnrouteDate = at(2, 27);
    launcher.ArrivalDate = at(2, 40);
    launcher.ClearDate = at(3, 30);
    QVERIFY(launcher.Execute());
    QCOMPARE(texts(), QStringList());
    // What was typed must come back to the minute, in both zones.
    QCOMPARE(rows(QStringLiteral("SELECT DISPATCHDATE, ENROUTEDATE, ARRIVALDATE, CLEARDATE "
                                 "FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("2024-03-10T02:30:00.000Z|2024-03-10T02:35:00.000Z|"
                                        "2024-03-10T02:40:00.000Z|2024-03-10T03:20:00.000Z")});
}

// An incident without a dispatch time switches off the apparatus's dispatch pickers, and OK then
// drops the dispatch time that the row had. The test also covers a row without a use, which the
// window shows as it is but stores as 1.
void ApparatusResponseTest::withoutDispatchTheDispatchPickersAreOff()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    fixture.tdb->exec(QStringLiteral("UPDATE APPARATUSRESPONSE SET APPARATUSUSE = NULL"));
    bool dispatchOff = false;
    bool enrouteOn = false;
    bool noUse = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            dispatchOff =
                !ModalDriver::child(detail, QStringLiteral("dtpDispatchDate"))->isEnabled() &&
                !ModalDriver::child(detail, QStringLiteral("dtpDispatchTime"))->isEnabled();
            enrouteOn = ModalDriver::child(detail, QStringLiteral("dtpEnrouteDate"))->isEnabled();
            // Starts out false and becomes true only here, so the test also fails if the detail
            // window never opened.
            noUse = true;
            for (const char* use : {"rbSuppression", "rbEMS", "rbOther"})
                noUse = noUse &&
                        !qobject_cast<QRadioButton*>(ModalDriver::child(detail, QLatin1String(use)))
                             ->isChecked();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    // Only the launcher lacks the time; the stored row still has 10:01, so a null found afterwards
    // was written by OK.
    launcher.DispatchDate = QDateTime();
    QVERIFY(launcher.Execute());
    QVERIFY(dispatchOff);
    QVERIFY(enrouteOn);
    QVERIFY(noUse);
    QCOMPARE(texts(), QStringList());
    // No dispatch time, not a zero date; no use stored as suppression.
    QCOMPARE(rows(QStringLiteral("SELECT DISPATCHDATE, APPARATUSUSE FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("null|1")});
    // The en-route time stays, so only the time whose pickers were off was dropped.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE WHERE ENROUTEDATE IS "
                                  "NOT NULL")),
             1);
}

// The counterpart for en-route: its pickers are off and its stored 10:02 is dropped, while
// dispatch stays on and keeps 10:01.
void ApparatusResponseTest::withoutEnrouteTheEnroutePickersAreOff()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    bool enrouteOff = false;
    bool dispatchOn = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            enrouteOff =
                !ModalDriver::child(detail, QStringLiteral("dtpEnrouteDate"))->isEnabled() &&
                !ModalDriver::child(detail, QStringLiteral("dtpEnrouteTime"))->isEnabled();
            dispatchOn = ModalDriver::child(detail, QStringLiteral("dtpDispatchDate"))->isEnabled();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    launcher.EnrouteDate = QDateTime();
    QVERIFY(launcher.Execute());
    QVERIFY(enrouteOff);
    QVERIFY(dispatchOn);
    QCOMPARE(texts(), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT ENROUTEDATE, DISPATCHDATE FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("null|2013-05-01T10:01:00.000Z")});
}

// A new installation ships the NFIRS apparatus types: a unit added in "Find Vehicle" with one
// of them is recorded on the incident with that type's NFIRS code.
void ApparatusResponseTest::aUnitOfAnNfirsTypeIsAddedAndRecorded()
{
    storeIncident();
    QStringList listed;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* browser) {
            ModalDriver::onNextModal([&](QWidget* detail) {
                ModalDriver::click(detail, QStringLiteral("bbOK"));
                closed(detail);
            });
            // New comes first, as it turns the browser from looking up a unit to entering one; the
            // fields are filled after that.
            ModalDriver::click(browser, QStringLiteral("btNew"));
            ModalDriver::type(browser, QStringLiteral("edFDID"), fdid);
            ModalDriver::type(browser, QStringLiteral("edUnitID"), QStringLiteral("Q1"));
            ModalDriver::type(browser, QStringLiteral("edDescription"), QStringLiteral("Quint"));
            auto* types =
                qobject_cast<QComboBox*>(ModalDriver::child(browser, QStringLiteral("dlcbType")));
            // Picked from the list, as a user does.
            const int quint = types->findText(QStringLiteral("Quint"));
            types->setCurrentIndex(quint);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the test has to send it for the window to notice the pick.
            emit types->activated(quint);
            ModalDriver::click(browser, QStringLiteral("btOK"));
        });
        ModalDriver::click(list, QStringLiteral("bkAdd"));
        // Read while the list is still open. The description typed as "Quint" is expected back in
        // capitals, after the unit type's own name.
        listed = test::TestRows::ofModel(*grid(list)->model());
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(texts(), QStringList());
    QCOMPARE(listed, QStringList{QStringLiteral("Q1|Quint|QUINT")});
    // The joins follow the code all the way: the unit's type 13 must be the apparatus type stored
    // on the incident, and that code must also mean "Quint" in the NFIRS table. init adds only
    // types 1 and 2, so type 13 comes with the database itself.
    QCOMPARE(rows(QStringLiteral("SELECT U.UNIT_TYPE_ID, R.APPARATUSTYPE, C.DESCRIPTION FROM "
                                 "APPARATUSRESPONSE R JOIN UNITS U ON U.VEHICLE_ID = "
                                 "R.APPARATUSID JOIN FIRECODESAPPARATUSTYPE C ON C.CODE = "
                                 "R.APPARATUSTYPE")),
             QStringList{QStringLiteral("13|13|Quint")});
}

// The row starts with NUMBERPEOPLE 0 and two crew rows. The detail window must show 2, counted
// from the crew, and OK must store that count without the user changing anything.
void ApparatusResponseTest::theCrewIsRecounted()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"), 2);
    QString shown;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            shown = qobject_cast<QLineEdit*>(
                        ModalDriver::child(detail, QStringLiteral("edNumberPeople")))
                        ->text();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(shown, QStringLiteral("2"));
    QCOMPARE(count(QStringLiteral("SELECT NUMBERPEOPLE FROM APPARATUSRESPONSE")), 2);
}

void ApparatusResponseTest::shiftDate_data()
{
    QTest::addColumn<QString>("rosters"); // FDID=shift start, ...
    QTest::addColumn<QDateTime>("time");  // its time of day counts
    QTest::addColumn<QDateTime>("expected");

    // 06:30 on 5 March, the one time that every row uses; only the shift starts vary around it.
    const QDateTime march5(QDate(2013, 3, 5), QTime(6, 30));
    // 06:30 is before 07:00, so the time still belongs to the shift that began on 4 March. The
    // result keeps its time of day: 4 March, 06:30.
    QTest::newRow("before the shift start: the day before")
        << "12345=07:00" << march5 << march5.addDays(-1);
    QTest::newRow("at the shift start: the same day") << "12345=06:30" << march5 << march5;
    // The two departments would give different days: 06:00 would leave it at 5 March, while 07:00
    // of the incident's own department gives 4 March. The result therefore tells which one was
    // used.
    QTest::newRow("the incident's department before the first")
        << "10000=06:00,12345=07:00" << march5 << march5.addDays(-1);
    QTest::newRow("another department's when it has none") << "10000=06:00" << march5 << march5;
    // A shift that starts at midnight has no time of day before it, so the date never moves back.
    QTest::newRow("no roster method: midnight") << "" << march5 << march5;
}

void ApparatusResponseTest::shiftDate()
{
    QFETCH(QString, rosters);
    QFETCH(QDateTime, time);
    QFETCH(QDateTime, expected);
    for (const QString& entry : rosters.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = entry.split(QLatin1Char('='));
        // Only the time of day of the shift start matters; the first of January 2000 just
        // completes the timestamp.
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_START_DATE) VALUES "
                           "('%1', '2000-01-01 %2')")
                .arg(pair[0], pair[1]));
    }
    // The module is asked directly, without a window. It needs only the department to look up the
    // shift start.
    TdmApparatusResponse module;
    module.FDID = fdid;
    QCOMPARE(module.ShiftDate(time.time(), time), expected);
}

void ApparatusResponseTest::aFailedSaveKeepsTheWindowOpen()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    // Added after the apparatus is stored, as the test's own insert would be refused too.
    addRefusal(QStringLiteral("APPARATUSRESPONSE"));
    bool stayedOpen = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            // Changes the row, so that OK has something to write and runs into the refusal.
            qobject_cast<QCheckBox*>(ModalDriver::child(detail, QStringLiteral("cbSent")))->click();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            stayedOpen = detail->isVisible();
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.answers->shown().size(), 1);
    // Only the beginning is compared, since the rest of the message is not fixed by this test.
    QVERIFY(fixture.answers->shown().first().text.startsWith(
        QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.")));
    // The flag is still 1 as stored: the change made by the click did not reach the database.
    QCOMPARE(count(QStringLiteral("SELECT SENTFLAG FROM APPARATUSRESPONSE")), 1);
}

// One checkbox and one time are changed before Cancel. The new arrival at 10:30 lies between 10:05
// and the clear time of 10:50, so OK would have accepted it, and only Cancel can be the reason it
// is not stored.
void ApparatusResponseTest::cancelDropsTheEdits()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            qobject_cast<QCheckBox*>(ModalDriver::child(detail, QStringLiteral("cbSent")))->click();
            setTime(detail, QStringLiteral("Arrival"), at(QStringLiteral("10:30")));
            ModalDriver::click(detail, QStringLiteral("bbCancel"));
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(rows(QStringLiteral("SELECT SENTFLAG, ARRIVALDATE FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("1|2013-05-01T10:05:00.000Z")});
}

void ApparatusResponseTest::aTypedTimeIsTheApparatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    // Stored: arrival 10:05, clear 10:50 of 05/01/2013; the incident clears at 11:00.
    QTest::newRow("arrival") << "Arrival"
                             << "ARRIVALDATE";
    QTest::newRow("clear") << "Clear"
                           << "CLEARDATE";
}

// The text is typed into the picker, not set by setTime, and the picker is not left before Escape
// and then OK are tried. 10:30:15 suits both rows: as an arrival it comes before the clear at
// 10:50, as a clear after the arrival at 10:05 and before 11:00.
void ApparatusResponseTest::aTypedTimeIsTheApparatus()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    QStringList asked;
    bool stayed = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so one cast serves both
            // halves of the pair.
            const auto picker = [&](const char* part) {
                return qobject_cast<QDateTimeEdit*>(
                    ModalDriver::child(detail, "dtp" + name + QLatin1String(part)));
            };
            // Nothing is typed for the date, so the stored 1 May must survive; the digits 103015
            // fill hours, minutes and seconds.
            test::typeDateAndTime(picker("Date"), QString(), picker("Time"),
                                  QStringLiteral("103015"));
            asked = test::escapeAnswering(detail, *fixture.answers);
            stayed = detail->isVisible();
            // Forgets the discard question, so that texts() at the end holds only what OK itself
            // might say.
            fixture.answers->clear();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(asked, QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(stayed);
    QCOMPARE(texts(), QStringList());
    // The cast lets the database write the time out, so the typed 15 seconds are checked as they
    // are stored.
    QCOMPARE(
        rows(QStringLiteral("SELECT CAST(%1 AS VARCHAR(24)) FROM APPARATUSRESPONSE").arg(column)),
        QStringList{QStringLiteral("2013-05-01 10:30:15.0000")});
}

// Actions picked for an apparatus already stored do not wait for the detail window's OK. The
// window is left with Cancel, and both codes must still be in the table.
void ApparatusResponseTest::pickedActionsAreStoredAtOnce()
{
    storeIncident();
    const int number = addApparatus(QStringLiteral("E1"));
    QStringList picked;
    QStringList shownAfter;
    QString actionsTitle;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            ModalDriver::onNextModal([&](QWidget* picker) { picked = pickTwoActions(picker); });
            ModalDriver::click(detail, QStringLiteral("sbActions"));
            // The click on sbActions has returned, so the picker is closed and the grid must
            // already show the new actions.
            shownAfter = test::TestRows::ofModel(*grid(detail, "dbgActions")->model());
            actionsTitle =
                grid(detail, "dbgActions")->model()->headerData(0, Qt::Horizontal).toString();
            // Stored with the picker's OK, whatever the window does next.
            ModalDriver::click(detail, QStringLiteral("bbCancel"));
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(texts(), QStringList());
    // Ordered by ACTIONID, so the codes must also be stored in the order they were picked.
    QCOMPARE(rows(QStringLiteral("SELECT CODE FROM APPARATUSACTION WHERE APPARATUSNO = %1 ORDER "
                                 "BY ACTIONID")
                      .arg(number)),
             picked);
    QCOMPARE(shownAfter.size(), 2);
    QCOMPARE(actionsTitle, QStringLiteral("Actions Taken"));
}

void ApparatusResponseTest::personnelResponseChecksTheTimesFirst_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("stored");
    // 10:00 is before the incident's arrival at 10:05, so the row keeps its old arrival, which
    // happens to be 10:05 as well.
    QTest::newRow("refused: nothing stored, nothing opened")
        << "10:00"
        << QStringList{QStringLiteral(
               "Apparatus Arrival time may not preceed Basic Incident Arrival time.")}
        << "2013-05-01T10:05:00.000Z";
    QTest::newRow("accepted: stored before the crew")
        << "10:07" << QStringList{} << "2013-05-01T10:07:00.000Z";
}

void ApparatusResponseTest::personnelResponseChecksTheTimesFirst()
{
    QFETCH(QString, arrival);
    QFETCH(QStringList, messages);
    QFETCH(QString, stored);
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    bool crewListOpened = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            setTime(detail, QStringLiteral("Arrival"), at(arrival));
            // The handler for the crew list is registered only when that list should open. In the
            // refused case it would be left waiting and make cleanup fail.
            if (messages.isEmpty())
                ModalDriver::onNextModal([&](QWidget* crew) {
                    crewListOpened = true;
                    qobject_cast<QDialog*>(crew)->reject();
                });
            ModalDriver::click(detail, QStringLiteral("btPersonnelResponse"));
            // Leaves with Cancel, so an arrival of 10:07 in the table can only have been stored by
            // the Personnel Response button.
            ModalDriver::click(detail, QStringLiteral("bbCancel"));
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(texts(), messages);
    QCOMPARE(crewListOpened, messages.isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT ARRIVALDATE FROM APPARATUSRESPONSE")),
             QStringList{stored});
}

// Two members picked in the crew list: "# Personnel" shows 2 and OK stores it. The picker's
// roster day is the duty day of the dispatch: 06:30 on 5 March lies before the 07:00 shift
// start, so it is 4 March.
void ApparatusResponseTest::personnelResponseAddsTheCrew()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_START_DATE) VALUES ('%1', "
                       "'2000-01-01 07:00')")
            .arg(fdid));
    // Moves the apparatus to 5 March and clears the later times, so that only service and dispatch
    // are left for the checks.
    fixture.tdb->exec(
        QStringLiteral("UPDATE APPARATUSRESPONSE SET INSERVICEDATE = '2013-03-05 06:25', "
                       "DISPATCHDATE = '2013-03-05 06:30', ENROUTEDATE = NULL, "
                       "ARRIVALDATE = NULL, CLEARDATE = NULL"));
    // The two members get the ids 1 and 2, with their names under 101 and 102. The picker below
    // chooses them by these ids.
    for (int member : {1, 2}) {
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME) VALUES (%1, 'MEMBER %1')")
                .arg(100 + member));
        fixture.tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                         "STATUSCDE) VALUES (%1, '%2', '%1', %3, '1')")
                              .arg(member)
                              .arg(fdid)
                              .arg(100 + member));
    }
    QDate pickerDate;
    QString shownCrew;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* detail) {
            ModalDriver::onNextModal([&](QWidget* window) {
                // The handler needs the real class here, as RunPicker is a member of it and cannot
                // be reached by a child's name.
                auto* crew = qobject_cast<TfmSelectPersonnelResp*>(window);
                QVERIFY(crew);
                // Takes the place of the personnel picker's window: it notes the date the picker
                // was given, selects both members and returns true as if OK had been pressed.
                crew->RunPicker = [&](TPersonnelBrowser& browser) {
                    pickerDate = browser.SelectedDate;
                    browser.Selected = {QStringLiteral("1"), QStringLiteral("2")};
                    return true;
                };
                crew->bkAdd()->click();
                crew->btOK()->click();
            });
            ModalDriver::click(detail, QStringLiteral("btPersonnelResponse"));
            // Read after the crew list has closed and before OK, so the window itself must have
            // counted the crew again.
            shownCrew = qobject_cast<QLineEdit*>(
                            ModalDriver::child(detail, QStringLiteral("edNumberPeople")))
                            ->text();
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    // The incident's times match the row's new day: the alarm at 06:25 comes before the dispatch
    // at 06:30, and there are no others to compare with.
    launcher.AlarmDate = QDateTime(QDate(2013, 3, 5), QTime(6, 25));
    launcher.DispatchDate = QDateTime(QDate(2013, 3, 5), QTime(6, 30));
    launcher.EnrouteDate = QDateTime();
    launcher.ArrivalDate = QDateTime();
    launcher.ClearDate = QDateTime();
    QVERIFY(launcher.Execute());
    QCOMPARE(texts(), QStringList());
    QCOMPARE(pickerDate, QDate(2013, 3, 4));
    QCOMPARE(shownCrew, QStringLiteral("2"));
    QCOMPARE(count(QStringLiteral("SELECT NUMBERPEOPLE FROM APPARATUSRESPONSE")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE")), 2);
}

// Deletes one of two apparatus from the list. They have different numbers of crew and actions, two
// of each against one, so the one row left in each table must be that of L1.
void ApparatusResponseTest::listDeleteRemovesTheApparatus()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"), 2, 2);
    addApparatus(QStringLiteral("L1"), 1, 1);
    // Queued before the list opens, because the question comes up in the middle of the click on
    // bkDelete.
    fixture.answers->queue(QMessageBox::Yes);
    int listedAfter = -1;
    ModalDriver::onNextModal([&](QWidget* list) {
        grid(list)->setCurrentIndex(grid(list)->model()->index(0, 0));
        ModalDriver::click(list, QStringLiteral("bkDelete"));
        listedAfter = grid(list)->model()->rowCount();
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());
    QCOMPARE(listedAfter, 1);
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Are you sure you wish to delete this Apparatus Response Record?")});
    QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("L1")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE")), 1);
    QCOMPARE(trail(), QStringList{QStringLiteral("Delete Apparatus - E1")});
}

// Each row lets the other workstation change or add something in one of the three tables. The
// message must name the data set of just that table, and the query then shows the other user's
// work still there.
void ApparatusResponseTest::listDeleteOverAnotherUsersChange_data()
{
    // Another workstation's statement (%1: the engine's APPARATUSNO), committed while the
    // question is asked; every row of the engine stays.
    QTest::addColumn<QString>("interference");
    QTest::addColumn<QString>("lost");
    QTest::addColumn<QString>("check"); // a count over the engine's rows after the delete
    QTest::addColumn<int>("checked");

    const QString text = QStringLiteral(": The record was changed or deleted by another user.");
    QTest::newRow("B changed the apparatus row")
        << "UPDATE APPARATUSRESPONSE SET NUMBERPEOPLE = 5 WHERE APPARATUSNO = %1"
        << "tqAppResp" + text << "SELECT NUMBERPEOPLE FROM APPARATUSRESPONSE WHERE APPARATUSNO = %1"
        << 5;
    // The list shows only vehicle, type and description, so a change of the remarks counts even
    // though the user could not see it there.
    QTest::newRow("B changed only its remarks")
        << "UPDATE APPARATUSRESPONSE SET REMARKS = 'Pump failed' WHERE APPARATUSNO = %1"
        << "tqAppResp" + text
        << "SELECT COUNT(*) FROM APPARATUSRESPONSE WHERE APPARATUSNO = %1 AND "
           "REMARKS = 'Pump failed'"
        << 1;
    // '10' is the first action that addApparatus makes. Both actions must be left, the changed one
    // included, hence 2.
    QTest::newRow("B changed an action")
        << "UPDATE APPARATUSACTION SET CODE = '99' WHERE APPARATUSNO = %1 AND CODE = '10'"
        << "tqAppAction" + text << "SELECT COUNT(*) FROM APPARATUSACTION WHERE APPARATUSNO = %1"
        << 2;
    // The two stored actions and the added one make 3. Its id 99999 lies well away from the 90010
    // and 90011 of the engine's own.
    QTest::newRow("B added an action")
        << "INSERT INTO APPARATUSACTION (ID, APPARATUSNO, ACTIONID, CODE) SELECT ID, APPARATUSNO, "
           "99999, '12' FROM APPARATUSRESPONSE WHERE APPARATUSNO = %1"
        << "tqAppAction" + text << "SELECT COUNT(*) FROM APPARATUSACTION WHERE APPARATUSNO = %1"
        << 3;
    // The statement reaches both crew rows, so both must be left with the changed flag.
    QTest::newRow("B changed a crew row")
        << "UPDATE PERSONNELRESPONSE SET ATTENDFLAG = 0 WHERE APPARATUSNO = %1"
        << "tqPersonnelResp" + text
        << "SELECT COUNT(*) FROM PERSONNELRESPONSE WHERE APPARATUSNO = %1 AND ATTENDFLAG = 0" << 2;
    QTest::newRow("B added a crew member")
        << "INSERT INTO PERSONNELRESPONSE (ID, APPARATUSNO, PERSRESPNO) SELECT ID, APPARATUSNO, "
           "99999 FROM APPARATUSRESPONSE WHERE APPARATUSNO = %1"
        << "tqPersonnelResp" + text
        << "SELECT COUNT(*) FROM PERSONNELRESPONSE WHERE APPARATUSNO = %1" << 3;
}

void ApparatusResponseTest::listDeleteOverAnotherUsersChange()
{
    QFETCH(QString, interference);
    QFETCH(QString, lost);
    QFETCH(QString, check);
    QFETCH(int, checked);
    storeIncident();
    const int engineNo = addApparatus(QStringLiteral("E1"), 2, 2);
    addApparatus(QStringLiteral("L1"), 1, 1);
    // A second connection to the same database, with transactions of its own, stands for the other
    // workstation.
    const auto other = fixture.tdb->attachAgain(QStringLiteral("OTHER"));
    // The other workstation writes while the question is on the screen; then Yes.
    struct Interfering : ScriptedAnswerer {
        std::function<void()> atQuestion;
        QMessageBox::StandardButton answer(const MessageRequest& request) override
        {
            // Taking the function out before calling it makes it run once only, at the delete
            // question. The message about the lost record passes through here too and must not
            // change the data again.
            if (auto f = std::exchange(atQuestion, {}))
                f();
            return ScriptedAnswerer::answer(request);
        }
    } answers;
    answers.atQuestion = [&]() {
        other->run([&](fb::TransactionHandle& t) {
            other->attachment().execute(t, interference.arg(engineNo));
        });
    };
    answers.queue(QMessageBox::Yes);
    // Replaces the fixture's answers until the test ends, so the messages are read from this
    // object below and not with texts().
    ScopedAnswerer scopedAnswers(answers);
    int listedAfter = -1;
    ModalDriver::onNextModal([&](QWidget* list) {
        grid(list)->setCurrentIndex(grid(list)->model()->index(0, 0));
        ModalDriver::click(list, QStringLiteral("bkDelete"));
        listedAfter = grid(list)->model()->rowCount();
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    QVERIFY(form().Execute());

    QStringList shown;
    for (const MessageRequest& m : answers.shown())
        shown << m.text;
    // The question comes first and then the loss: the delete had been confirmed and was stopped
    // only when the changed row was met.
    QCOMPARE(shown, (QStringList{QStringLiteral("Are you sure you wish to delete this Apparatus "
                                                "Response Record?"),
                                 lost}));
    QCOMPARE(listedAfter, 2);
    QCOMPARE(rows(QStringLiteral("SELECT APPARATUSID FROM APPARATUSRESPONSE ORDER BY APPARATUSNO")),
             (QStringList{QStringLiteral("E1"), QStringLiteral("L1")}));
    // Shows both that the other user's change survived and that none of the engine's rows in that
    // table was deleted before the conflict was found.
    QCOMPARE(count(check.arg(engineNo)), checked);
    // A delete that did not happen leaves no "Delete" row in the audit trail either.
    QCOMPARE(trail(), QStringList());
}

// Deletes an incident whose apparatus are no longer all tidy: L1 has lost its unit and carries
// another department. Its rows must go all the same, since they belong to the incident by ID, and
// a second incident must keep its own.
void ApparatusResponseTest::incidentDeleteRemovesEveryApparatus()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"), 2, 2);
    addApparatus(QStringLiteral("L1"), 1, 1);
    // A unit deleted since, and a row of another department on the same incident.
    fixture.tdb->exec(QStringLiteral("DELETE FROM UNITS WHERE VEHICLE_ID = 'L1'"));
    fixture.tdb->exec(
        QStringLiteral("UPDATE APPARATUSRESPONSE SET FDID = '99999' WHERE APPARATUSID = "
                       "'L1'"));
    QVERIFY(form().HasAppRespRecord());
    // storeIncident overwrites the member, so the first incident is put aside while the second is
    // stored and given its apparatus.
    const test::StoredIncident kept = incident;
    storeIncident();
    addApparatus(QStringLiteral("E1"), 1, 1);
    incident = kept;

    // storeIncident also pointed the data module at the second incident, and restoring the member
    // does not undo that. Without these lines the wrong incident would be deleted.
    dm->CurrentFDID = incident.fdid;
    dm->CurrentIncidentNo = incident.incidentNo;
    dm->CurrentExposure = incident.exposure;
    // DeleteIncident works on the open data sets, so the master is opened first and then the
    // tables that depend on it.
    dm->tqFireIncidentMaster.open();
    dm->OpenIncidentDataSets();
    dm->DeleteIncident();

    for (const char* table : {"APPARATUSRESPONSE", "APPARATUSACTION", "PERSONNELRESPONSE"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2")
                           .arg(QLatin1String(table))
                           .arg(incident.id)),
                 0);
    // The other incident keeps its apparatus.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE")), 1);
}

// The refusal is on the incident's own table while the three apparatus tables still take writes.
// Their rows can all be there afterwards only if the delete is carried out as a whole or not at
// all.
void ApparatusResponseTest::aRefusedIncidentDeleteLeavesEveryRow()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"), 2, 2);
    addRefusal(QStringLiteral("FIRE_INCIDENT_MASTER"));
    dm->tqFireIncidentMaster.open();
    dm->OpenIncidentDataSets();
    // The failure must reach the caller as an exception; the rows are counted after it.
    QVERIFY_THROWS_EXCEPTION(std::exception, dm->DeleteIncident());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE")), 2);
}

void ApparatusResponseTest::readOnlyChangesNothing()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"), 2);
    QStringList enabled;
    ModalDriver::onNextModal([&](QWidget* list) {
        // Collects the names of the buttons that are on, so a failure shows which one was wrongly
        // offered.
        for (const char* name : {"bkAdd", "bkDelete"})
            if (ModalDriver::child(list, QLatin1String(name))->isEnabled())
                enabled << QLatin1String(name);
        ModalDriver::onNextModal([&](QWidget* detail) {
            for (const char* name : {"cbSent", "sbActions", "btPersonnelResponse"})
                if (ModalDriver::child(detail, QLatin1String(name))->isEnabled())
                    enabled << QLatin1String(name);
            // OK is pressed, not Cancel, because the point is that even OK writes nothing for a
            // read-only incident.
            ModalDriver::click(detail, QStringLiteral("bbOK"));
            closed(detail);
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TAppRespForm launcher = form();
    launcher.ReadOnly = true;
    // Gives the window two reasons to write: the crew of two against the stored 0, and a dispatch
    // time that an editable incident would drop.
    launcher.DispatchDate = QDateTime();
    QVERIFY(launcher.Execute());
    QCOMPARE(enabled, QStringList());
    // Neither the recount nor the missing dispatch time is written.
    QCOMPARE(rows(QStringLiteral("SELECT NUMBERPEOPLE, DISPATCHDATE FROM APPARATUSRESPONSE")),
             QStringList{QStringLiteral("0|2013-05-01T10:01:00.000Z")});
    // Opening the row is recorded even when it is only viewed.
    QCOMPARE(trail(), QStringList{QStringLiteral("Edit Apparatus - E1")});
}

void ApparatusResponseTest::theHandlerOpensTheList()
{
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    // The handler is given the alarm, arrival and clear times below but neither dispatch nor
    // en-route, so those two are put where the incident keeps them.
    fixture.tdb->exec(
        QStringLiteral("UPDATE ALARM_STATISTICS SET DISPATCHDATE = '2013-05-01 10:01', "
                       "ENROUTEDATE = '2013-05-01 10:02' WHERE ID = %1")
            .arg(incident.id));
    // Another user's incident: the list is read-only.
    fixture.tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = 3"));
    QString caption;
    QStringList titles;
    // Starts out true, so the test fails as well if the list never opened and nothing was read.
    bool insertOffered = true;
    QString dispatchShown;
    ModalDriver::onNextModal([&](QWidget* list) {
        caption = list->windowTitle();
        for (int column = 0; column < 3; ++column)
            titles << grid(list)->model()->headerData(column, Qt::Horizontal).toString();
        insertOffered = ModalDriver::child(list, QStringLiteral("bkAdd"))->isEnabled();
        ModalDriver::onNextModal([&](QWidget* detail) {
            dispatchShown = qobject_cast<QTimeEdit*>(
                                ModalDriver::child(detail, QStringLiteral("dtpDispatchTime")))
                                ->time()
                                .toString(QStringLiteral("hh:mm"));
            ModalDriver::click(detail, QStringLiteral("bbCancel"));
        });
        openRow(list);
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    TIncidentHandler handler(*dm);
    // "AP" is the form type that leads the handler to the apparatus list.
    handler.FormType = QStringLiteral("AP");
    handler.IncidentId = incident.id;
    handler.FDID = incident.fdid;
    handler.IncidentNo = incident.incidentNo;
    handler.Exposure = incident.exposure;
    handler.AlarmDate = incidentAlarm;
    handler.ArrivalDate = incidentArrival;
    handler.ClearDate = incidentClear;
    handler.DispatchIncident();
    QCOMPARE(caption, QStringLiteral("Select Apparatus Record to View"));
    QCOMPARE(titles, (QStringList{QStringLiteral("Vehicle Id"), QStringLiteral("Unit Type"),
                                  QStringLiteral("Description")}));
    QVERIFY(!insertOffered);
    QCOMPARE(dispatchShown, QStringLiteral("10:01"));
}

void ApparatusResponseTest::theIncidentWindowButtonOpensTheList_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("editable incident") << false;
    QTest::newRow("incident only viewed") << true;
}

// Opens the list from the incident window, whose view-only state has to reach it: the apparatus is
// listed either way, but Insert is offered only for an editable incident.
void ApparatusResponseTest::theIncidentWindowButtonOpensTheList()
{
    QFETCH(bool, viewOnly);
    storeIncident();
    addApparatus(QStringLiteral("E1"));
    // The incident window shows the data module's open data sets, so they are opened before it is
    // made.
    dm->tqFireIncidentMaster.open();
    dm->OpenIncidentDataSets();
    TfmNewIncident incidentWindow;
    incidentWindow.SetViewOnly(viewOnly);
    QStringList listed;
    bool insertOffered = false;
    ModalDriver::onNextModal([&](QWidget* list) {
        listed = test::TestRows::ofModel(*grid(list)->model());
        insertOffered = ModalDriver::child(list, QStringLiteral("bkAdd"))->isEnabled();
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    // The launcher is taken from the table of module buttons and called directly, so the test
    // depends on the entry for the apparatus panel and not on a button's name.
    const Launcher& launcher = ModuleButtons::of(ModulePanel::Apparatus).launcher;
    QVERIFY(launcher);
    launcher(&incidentWindow);
    QCOMPARE(listed, QStringList{QStringLiteral("E1|Engine|Unit E1")});
    QCOMPARE(insertOffered, !viewOnly);
}

void ApparatusResponseTest::actionsOfANewApparatusWaitForOk_data()
{
    QTest::addColumn<QString>("arrival");
    // The buttons pressed in the detail window, in this order.
    QTest::addColumn<QStringList>("closing");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Cancel") << "10:05" << QStringList{"bbCancel"} << false;
    // An arrival at 10:00 is before the incident's 10:05, so OK stores nothing and leaves the
    // window open for Cancel to drop the apparatus and its actions together.
    QTest::newRow("OK refused by a time check, then Cancel")
        << "10:00" << QStringList{"bbOK", "bbCancel"} << false;
    QTest::newRow("OK") << "10:05" << QStringList{"bbOK"} << true;
}

// Actions picked for an apparatus not yet stored wait with it for OK's time checks.
void ApparatusResponseTest::actionsOfANewApparatusWaitForOk()
{
    QFETCH(QString, arrival);
    QFETCH(QStringList, closing);
    QFETCH(bool, stored);
    storeIncident();
    QStringList picked;
    // Starts at -1, as 0 is the expected result and would also be found if the detail window never
    // opened.
    int storedWhilePicked = -1;
    int shownWhilePicked = -1;
    ModalDriver::onNextModal([&](QWidget* list) {
        ModalDriver::onNextModal([&](QWidget* browser) {
            ModalDriver::onNextModal([&](QWidget* detail) {
                ModalDriver::onNextModal([&](QWidget* picker) {
                    // Built in the form of the joined rows read at the end, "E1|" and the code.
                    // The code is trimmed here because the query trims it there.
                    for (const QString& code : pickTwoActions(picker))
                        picked << QStringLiteral("E1|") + code.trimmed();
                });
                setTime(detail, QStringLiteral("Arrival"), at(arrival));
                ModalDriver::click(detail, QStringLiteral("sbActions"));
                // The counts of both tables are added, so 0 means that neither the apparatus nor
                // an action has been stored yet.
                storedWhilePicked =
                    count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")) +
                    count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION"));
                // The grid shows the two picked actions already, although the database has none of
                // them.
                shownWhilePicked = grid(detail, "dbgActions")->model()->rowCount();
                for (const QString& button : closing)
                    ModalDriver::click(detail, button);
                closed(detail);
            });
            ModalDriver::type(browser, QStringLiteral("edUnitID"), QStringLiteral("E1"));
            ModalDriver::type(browser, QStringLiteral("edFDID"), fdid);
            ModalDriver::click(browser, QStringLiteral("btOK"));
        });
        ModalDriver::click(list, QStringLiteral("bkAdd"));
        ModalDriver::click(list, QStringLiteral("btOK"));
    });
    form().Execute();
    QCOMPARE(storedWhilePicked, 0);
    QCOMPARE(shownWhilePicked, 2);
    QCOMPARE(picked.size(), 2);
    // The join on ID and APPARATUSNO proves that the waiting actions were stored under the number
    // the new apparatus received.
    QCOMPARE(rows(QStringLiteral("SELECT R.APPARATUSID, TRIM(A.CODE) FROM APPARATUSRESPONSE R "
                                 "JOIN APPARATUSACTION A ON A.ID = R.ID AND A.APPARATUSNO = "
                                 "R.APPARATUSNO ORDER BY A.ACTIONID")),
             stored ? picked : QStringList());
    // Counted separately from the join, which would not show an apparatus stored without its
    // actions or actions stored without their apparatus.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE")), stored ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM APPARATUSACTION")), stored ? 2 : 0);
}

// The class with Q_OBJECT stands in a .cpp file, so the code that moc generates for it is included
// at the end, where the class is already declared.
FIRE_TEST_MAIN(ApparatusResponseTest)
#include "tst_apparatusresponse.moc"
