// The incident handler with a stand-in incident window: who may edit (creator, holder of
// the edit-others right, anybody for an unowned incident) and what each open writes to the
// audit trail, always under the incident's own department and number; the E911 first open
// that makes the opener the owner; a new incident recorded only once numbered and its
// cancel added, never deleted; an incident deleted meanwhile opening nothing; the module
// form types getting the read-only answer and the alarm times.
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentAuditTrail.h"
#include "incidents/handler/TIncidentHandler.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <memory>
#include <QTest>

using namespace fire;

namespace {

// The dispatch helpers open as this user by default, and it is the one granted right (0,13). An
// incident owned by otherUser is therefore somebody else's to it.
constexpr int user = 7;
constexpr int otherUser = 3;
const QString fdid = QStringLiteral("12345");
// The message expected when a module form type is dispatched with no launcher registered for it.
const QString notYetAvailable = QStringLiteral("This feature is not yet available.");

// Records what the handler asked for and the master's owner while it was shown.
class FakeWindow : public IncidentWindowHost {
public:
    // Copies the request, samples the owner, runs the test's hook and then returns the scripted
    // result. The sample comes before onShow because a hook may save the incident, and the tests
    // want the owner the handler had set before that.
    IncidentWindowResult ShowIncident(const IncidentOpenRequest& request) override
    {
        shown.append(request);
        // Reads through the global data module, which init points at the same object the handler
        // is given. The field therefore shows the handler's current record, including an owner not
        // yet saved.
        const Field& owner = dmNewFireAdmin->tqFireIncidentMaster.fieldByName("USERID");
        // An invalid QVariant marks an empty USERID, which keeps it apart from a stored 0.
        ownerWhileShown = owner.isNull() ? QVariant() : QVariant(owner.asInteger());
        // Calling an empty std::function throws, and several tests leave the hook unset.
        if (onShow)
            onShow();
        return result;
    }
    // Grows with each open within a test, so a test with several opens picks its request by index
    // or with last().
    QList<IncidentOpenRequest> shown;
    QVariant ownerWhileShown;
    std::function<void()> onShow;
    IncidentWindowResult result = IncidentWindowResult::Closed;
};

} // namespace

// Each test gets its own database, data module, window and answer script from init. The dispatch
// helpers build a fresh handler per call, so state can pass from one open to the next only through
// those shared objects. Checks then compare the recorded requests, the messages and the stored
// rows.
class IncidentHandlerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each row of a data-driven one, so
    // the rows of ownership() do not see one another's incidents.
    void init()
    {
        // The database has to exist, with its department row, before the data module is created on
        // top of it. cleanup takes them down in the opposite order.
        tdb = std::make_unique<test::TestDatabase>();
        test::addDepartment(*tdb, fdid, QStringLiteral("Quellin Fire"), {QStringLiteral("E1")});
        dm = std::make_unique<TdmNewFireAdmin>();
        dmNewFireAdmin = dm.get();
        // Assigning a fresh value drops the recorded requests, the hook and the scripted result of
        // the previous test. It also drops hooks that captured that test's locals by reference.
        window = FakeWindow();
        answers.clear();
    }
    void cleanup()
    {
        // Runs the event loop until no scripted dialog answer is pending, so none is left to act
        // after the module and database are gone.
        QTRY_VERIFY(!test::ModalDriver::pending());
        dm.reset();
        // This module hangs on a plain global pointer that no smart pointer here owns, so it is
        // deleted by hand while the database still exists.
        delete dmCopyIncident;
        tdb.reset();
    }

    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row that
    // the _data slot adds.
    void ownership_data();
    void ownership();
    void e911FirstOpenOwnsTheIncident();
    void newIncidentRecordedOnceNumbered();
    void cancelledNewIncidentKeepsItsTrail();
    void unnumberedNewIncidentRecordsNothing();
    void viewOnlyThenNewIsEditable();
    void deletedIncidentOpensNothing_data();
    void deletedIncidentOpensNothing();
    void moduleFormTypes_data();
    void moduleFormTypes();
    void apparatusResponseGetsAlarmTimes();
    void otherFormTypesDoNothing();
    void anIncidentsTrailReadsNoPagesOfOtherIncidents();

private:
    // Pages this connection has read from the cache or the file so far.
    qlonglong pageFetches()
    {
        // Firebird keeps its I/O counters per statistics row. Joining through the attachment and
        // filtering on CURRENT_CONNECTION leaves out work done by other connections.
        return tdb
            ->scalar(QStringLiteral("SELECT S.MON$PAGE_FETCHES FROM MON$IO_STATS S "
                                    "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = "
                                    "S.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = "
                                    "CURRENT_CONNECTION"))
            .toLongLong();
    }
    // Pages one read of the incident's audit trail fetches.
    qlonglong trailFetches(const test::StoredIncident& incident)
    {
        // The answer of IsEmpty is dropped; what counts is how far the counter moves. The
        // difference can include some cost of the counting queries themselves, so compare it only
        // with other results of this helper.
        const qlonglong before = pageFetches();
        IncidentAuditTrail::IsEmpty(*dm, incident.fdid, incident.incidentNo);
        return pageFetches() - before;
    }
    // Stores an ordinary incident and then sets its owner by SQL, so the handler meets the owner
    // as data already in the database. An invalid QVariant becomes NULL while QVariant(0) becomes
    // 0, which lets the ownership rows test both kinds of unowned incident.
    test::StoredIncident storeOwnedBy(const QVariant& owner)
    {
        const test::StoredIncident stored = test::IncidentFixture().store("type=111");
        tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = %1 WHERE INCIDENTNO "
                                 "= '%2'")
                      .arg(owner.isNull() ? QStringLiteral("NULL") : owner.toString(),
                           stored.incidentNo));
        return stored;
    }
    // Fills a new handler's fields as a caller would and dispatches once. With the default empty
    // launchers a module form type has nothing to start.
    void dispatch(const QString& formType, const QString& process,
                  const test::StoredIncident& incident, int userId = user,
                  const QHash<QString, TIncidentHandler::ModuleLauncher>& launchers = {})
    {
        // The script is in force until the end of this function. It is declared before the handler
        // so that it outlives it.
        ScopedAnswerer scoped(answers);
        TIncidentHandler handler(*dm, &window);
        handler.FormType = formType;
        handler.Process = process;
        handler.FDID = incident.fdid;
        handler.IncidentNo = incident.incidentNo;
        handler.Exposure = incident.exposure;
        handler.IncidentId = incident.id;
        handler.UserID = userId;
        handler.ModuleLaunchers = launchers;
        handler.DispatchIncident();
    }
    // Opens a new incident, so no department, number or ID is set. The list holds the replies to
    // the boxes shown on the way. An empty but non-null string leads to a numbered incident, while
    // a null QString leads to no window at all.
    void dispatchNew(const QStringList& boxAnswers)
    {
        ScopedAnswerer scoped(answers);
        QList<test::Asked> asked;
        // The replies must be lined up before DispatchIncident, because the boxes come up during
        // that call.
        test::answerBoxes(asked, boxAnswers);
        TIncidentHandler handler(*dm, &window);
        handler.FormType = QStringLiteral("I");
        handler.Process = QStringLiteral("I");
        handler.UserID = user;
        handler.DispatchIncident();
    }
    // Every audit row as "FDID|INCIDENTNO|USERID|FORMNAME", oldest first.
    QStringList trail()
    {
        // Rows the tests insert with ID -2 or -1 sort ahead of those the handler adds, so the
        // expected lists put them first.
        return test::rowsAsText(tdb->db(), QStringLiteral("SELECT FDID, INCIDENTNO, USERID, "
                                                          "FORMNAME FROM INCIDENT_AUDIT_TRAIL "
                                                          "ORDER BY AUDIT_TRAIL_ID"));
    }
    // Builds the text trail() gives for one row, for example "12345|0000042|7|Created New
    // Incident". The text is filled in last, so nothing in it can be taken for a placeholder.
    QString row(const test::StoredIncident& incident, const QString& text, int userId = user)
    {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(incident.fdid, incident.incidentNo)
            .arg(userId)
            .arg(text);
    }
    QStringList messages()
    {
        QStringList texts;
        for (const MessageRequest& m : answers.shown())
            texts << m.text;
        return texts;
    }
    // A row with an empty owner reads as "null", while no row at all gives an empty string. Tests
    // use the difference to tell an unowned incident from one that was not saved.
    QString storedOwner(const QString& number)
    {
        return test::rowsAsText(tdb->db(),
                                QStringLiteral("SELECT USERID FROM FIRE_INCIDENT_MASTER WHERE "
                                               "INCIDENTNO = :N"),
                                {{QStringLiteral("N"), number}})
            .join(',');
    }

    // Members are destroyed in reverse order, so the data module goes before the database even if
    // cleanup stopped early. Keep dm declared after tdb.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
    FakeWindow window;
    ScriptedAnswerer answers;
};

void IncidentHandlerTest::ownership_data()
{
    QTest::addColumn<QString>("process");
    QTest::addColumn<QVariant>("owner"); // null: empty USERID
    // Whether the opening user is granted right (0,13) before the dispatch.
    QTest::addColumn<bool>("holdsEditOthers");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");

    const QVariant empty;
    // Both ways of opening follow the same ownership rules and differ in the audit text, so the
    // five cases run for each, ten rows in all.
    for (const QString& process : {QStringLiteral("V"), QStringLiteral("Z")}) {
        const bool e911 = process == QLatin1String("Z");
        const QString edit = e911 ? QStringLiteral("View/Edit Incident - (E911)")
                                  : QStringLiteral("View/Edit Incident");
        const QString view = e911 ? QStringLiteral("View Incident Only - (E911)")
                                  : QStringLiteral("View Incident Only");
        // Prefixes the row name with the process, as in "Z: creator", so that names stay distinct
        // and a failure shows which way of opening it concerns.
        const QByteArray p = process.toLatin1() + ": ";
        QTest::newRow(p + "creator") << process << QVariant(user) << false << false << edit;
        QTest::newRow(p + "holder of (0,13)")
            << process << QVariant(otherUser) << true << false << edit;
        // The one case that ends read-only: the incident has another owner and the right is not
        // held.
        QTest::newRow(p + "other user") << process << QVariant(otherUser) << false << true << view;
        QTest::newRow(p + "empty USERID") << process << empty << false << false << edit;
        QTest::newRow(p + "USERID 0") << process << QVariant(0) << false << false << edit;
    }
}

void IncidentHandlerTest::ownership()
{
    QFETCH(QString, process);
    QFETCH(QVariant, owner);
    QFETCH(bool, holdsEditOthers);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    const test::StoredIncident incident = storeOwnedBy(owner);
    // Another department's row under the same number must not count as this incident's.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                             "FDID, USERID, FORMNAME) VALUES (-2, '%1', '99999', 1, 'x')")
                  .arg(incident.incidentNo));
    // Taken after the foreign row is in place, so the final check asks for the old rows unchanged
    // plus exactly one new row.
    QStringList expected = trail();
    // With an empty trail and no owner, an E911 open would count as the first one and make the
    // opener the owner, as e911FirstOpenOwnsTheIncident shows. The earlier row keeps this test on
    // the ordinary path.
    if (process == QLatin1String("Z")) {
        // An E911 incident opened before.
        tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                                 "FDID, USERID, FORMNAME) VALUES (-1, '%1', '%2', 1, 'y')")
                      .arg(incident.incidentNo, incident.fdid));
        expected = trail();
    }
    if (holdsEditOthers)
        test::TestAccess::grant(user, 0, 13, 1);

    dispatch(QStringLiteral("I"), process, incident);

    // QCOMPARE returns from the test on failure, so first() below is not reached with an empty
    // list.
    QCOMPARE(window.shown.size(), 1);
    const IncidentOpenRequest& shown = window.shown.first();
    QCOMPARE(shown.readOnly(), readOnly);
    QCOMPARE(shown.caption, readOnly ? QStringLiteral("NFIRS 5.0 Incident File Maintenance - View "
                                                      "Incident Only")
                                     : QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    // The window mode is "V" for E911 opens as well; fromE911 is what tells the two apart.
    QCOMPARE(shown.windowMode, QStringLiteral("V"));
    QCOMPARE(shown.fromE911, process == QLatin1String("Z"));
    QCOMPARE(shown.incidentNo, incident.incidentNo);
    QCOMPARE(shown.fdid, incident.fdid);
    expected << row(incident, text);
    QCOMPARE(trail(), expected);
    // The owner stays as it was: only the audit trail changed.
    QCOMPARE(storedOwner(incident.incidentNo),
             owner.isNull() ? QStringLiteral("null") : owner.toString());
    QVERIFY(messages().isEmpty());
}

// Three opens of one incident, each relying on what the one before left: the first takes ownership
// and saves it, the second finds a trail and an owner, and the third comes from a different user.
void IncidentHandlerTest::e911FirstOpenOwnsTheIncident()
{
    const test::StoredIncident incident = storeOwnedBy(QVariant());
    // The window's OK saves the incident with its new owner.
    window.onShow = [this] { QVERIFY(dm->SaveIncident()); };

    dispatch(QStringLiteral("I"), QStringLiteral("Z"), incident);
    // Sampled before the hook saves, so this shows that the handler set the owner before showing
    // the window.
    QCOMPARE(window.ownerWhileShown, QVariant(user));
    QCOMPARE(storedOwner(incident.incidentNo), QString::number(user));
    // The trailing space is part of the recorded text and has to match.
    QCOMPARE(trail(), QStringList{row(incident, QStringLiteral("Created Incident - (E911) "))});

    // From here on the window saves nothing, so the owner checked at the end is the one stored by
    // the first open.
    window.onShow = nullptr;
    dispatch(QStringLiteral("I"), QStringLiteral("Z"), incident);
    QCOMPARE(trail().last(), row(incident, QStringLiteral("View/Edit Incident - (E911)")));
    QVERIFY(!window.shown.last().readOnly());

    // Now owned: another user without the right sees it read-only.
    dispatch(QStringLiteral("I"), QStringLiteral("Z"), incident, otherUser);
    QCOMPARE(trail().last(),
             row(incident, QStringLiteral("View Incident Only - (E911)"), otherUser));
    QVERIFY(window.shown.last().readOnly());
    QCOMPARE(storedOwner(incident.incidentNo), QString::number(user));
}

// Checks the trail twice, from inside the window and after it closes, to show that the row is
// written before the user can do anything in the window.
void IncidentHandlerTest::newIncidentRecordedOnceNumbered()
{
    // The last number used is 41, so the new incident takes 42, padded to seven digits as 0000042.
    tdb->exec(QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = '41'"));
    QStringList trailWhileShown;
    window.onShow = [&] { trailWhileShown = trail(); };

    dispatchNew({QString("")});

    QCOMPARE(window.shown.size(), 1);
    const IncidentOpenRequest& shown = window.shown.first();
    QCOMPARE(shown.mode, IncidentOpenMode::New);
    QCOMPARE(shown.windowMode, QStringLiteral("I"));
    QCOMPARE(shown.caption, QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    QCOMPARE(shown.incidentNo, QStringLiteral("0000042"));
    QCOMPARE(shown.fdid, fdid);
    // The owner is already set on the unsaved record, although no master row is stored in the end.
    QCOMPARE(window.ownerWhileShown, QVariant(user));
    const QString created = QStringLiteral("12345|0000042|7|Created New Incident");
    QCOMPARE(trailWhileShown, QStringList{created});
    // Closed without Cancel: nothing more recorded; the unsaved insert is dropped.
    QCOMPARE(trail(), QStringList{created});
    QVERIFY(!dm->tqFireIncidentMaster.isOpen());
    // An empty string means that no master row carries the number; a saved row without an owner
    // would read "null".
    QCOMPARE(storedOwner(QStringLiteral("0000042")), QString());
}

void IncidentHandlerTest::cancelledNewIncidentKeepsItsTrail()
{
    // An older incident of the same number in another department keeps its rows too.
    tdb->exec(QStringLiteral("INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, "
                             "FDID, USERID, FORMNAME) VALUES (-1, '0000001', '99999', 1, 'x')"));
    // Only this result adds the cancel row; the default, Closed, leaves just the creation row, as
    // the previous test shows.
    window.result = IncidentWindowResult::Cancelled;

    // The counter is left as the fresh database has it, which gives 0000001, the same number as
    // the other department's row.
    dispatchNew({QString("")});

    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(trail(), (QStringList{QStringLiteral("99999|0000001|1|x"),
                                   QStringLiteral("12345|0000001|7|Created New Incident"),
                                   QStringLiteral("12345|0000001|7|Cancelled New Incident")}));
}

void IncidentHandlerTest::unnumberedNewIncidentRecordsNothing()
{
    // A null reply, unlike the empty one used elsewhere, ends the open before an incident has a
    // number, so there is nothing to file a trail row under.
    dispatchNew({QString()});
    QVERIFY(window.shown.isEmpty());
    QVERIFY(trail().isEmpty());
    QVERIFY(!dm->tqFireIncidentMaster.isOpen());
}

// Both opens share one data module and window, so a read-only state left over from the first would
// show up in the second.
void IncidentHandlerTest::viewOnlyThenNewIsEditable()
{
    const test::StoredIncident incident = storeOwnedBy(otherUser);
    tdb->exec(QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = '41'"));
    dispatch(QStringLiteral("I"), QStringLiteral("V"), incident);
    dispatchNew({QString("")});
    QCOMPARE(window.shown.size(), 2);
    QVERIFY(window.shown[0].readOnly());
    QVERIFY(!window.shown[1].readOnly());
    QCOMPARE(window.shown[1].caption, QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
}

void IncidentHandlerTest::deletedIncidentOpensNothing_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QString>("process");
    QTest::newRow("view/edit") << "I"
                               << "V";
    QTest::newRow("from E911") << "I"
                               << "Z";
    QTest::newRow("arson module") << "A"
                                  << "";
    QTest::newRow("apparatus response") << "AP"
                                        << "";
}

void IncidentHandlerTest::deletedIncidentOpensNothing()
{
    QFETCH(QString, formType);
    QFETCH(QString, process);
    test::StoredIncident incident = storeOwnedBy(user);
    // Empties both tables, which hold just the incident stored above. The local copy keeps its old
    // number and ID, like a list on screen that has not been refreshed.
    tdb->exec(QStringLiteral("DELETE FROM FIRE_INCIDENT_BASE_INFORMATION"));
    tdb->exec(QStringLiteral("DELETE FROM FIRE_INCIDENT_MASTER"));
    int launched = 0;
    const TIncidentHandler::ModuleLauncher launcher = [&](const ModuleOpenRequest&) { ++launched; };
    if (formType != QLatin1String("I"))
        incident.incidentNo.clear(); // modules are asked by the incident's ID

    // A launcher is registered for the type, so a count of zero shows that the vanished incident
    // stopped the open and not the lack of a module.
    dispatch(formType, process, incident, user, {{formType, launcher}});

    QVERIFY(window.shown.isEmpty());
    QCOMPARE(launched, 0);
    QVERIFY(trail().isEmpty());
    QCOMPARE(messages(), QStringList{QStringLiteral("This incident no longer exists.")});
}

void IncidentHandlerTest::moduleFormTypes_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QVariant>("owner");
    QTest::addColumn<bool>("holdsEditOthers");
    QTest::addColumn<bool>("readOnly");
    // Four module types with four ownership cases each, sixteen rows. The rule is the same as for
    // the incident window: read-only only for another user's incident without the right.
    for (const char* type : {"A", "H", "E", "AP"}) {
        const QByteArray t = QByteArray(type) + ": ";
        QTest::newRow(t + "creator") << type << QVariant(user) << false << false;
        QTest::newRow(t + "other user") << type << QVariant(otherUser) << false << true;
        QTest::newRow(t + "holder of (0,13)") << type << QVariant(otherUser) << true << false;
        QTest::newRow(t + "empty USERID") << type << QVariant() << false << false;
    }
}

// Dispatches twice per row, first without a launcher and then with one, and expects neither to
// show the incident window or write to the audit trail.
void IncidentHandlerTest::moduleFormTypes()
{
    QFETCH(QString, formType);
    QFETCH(QVariant, owner);
    QFETCH(bool, holdsEditOthers);
    QFETCH(bool, readOnly);
    test::StoredIncident incident = storeOwnedBy(owner);
    if (holdsEditOthers)
        test::TestAccess::grant(user, 0, 13, 1);

    // Until the module lands: the not-yet-available text, nothing opened or written.
    dispatch(formType, QString(), incident);
    QCOMPARE(messages(), QStringList{notYetAvailable});

    // Drops the first dispatch's message so that the later check covers the second dispatch alone.
    answers.clear();
    QList<ModuleOpenRequest> launched;
    const TIncidentHandler::ModuleLauncher launcher = [&](const ModuleOpenRequest& r) {
        launched << r;
    };
    // Kept before the field is cleared, to check that the handler looks the number up from the ID
    // and passes it on.
    const QString number = incident.incidentNo;
    incident.incidentNo.clear(); // found by the incident's ID
    dispatch(formType, QString(), incident, user, {{formType, launcher}});
    QCOMPARE(launched.size(), 1);
    QCOMPARE(launched[0].formType, formType);
    QCOMPARE(launched[0].incidentId, incident.id);
    QCOMPARE(launched[0].incidentNo, number);
    QCOMPARE(launched[0].readOnly, readOnly);
    QVERIFY(messages().isEmpty());
    QVERIFY(window.shown.isEmpty());
    QVERIFY(trail().isEmpty());
}

void IncidentHandlerTest::apparatusResponseGetsAlarmTimes()
{
    const test::StoredIncident withTimes =
        test::IncidentFixture().store("alarm=2013-05-01 10:00;arrival=10:05");
    // The four times all differ, 10:00 alarm, 10:01 dispatch, 10:02 en route and 10:05 arrival, so
    // a mix-up between them would fail a comparison.
    tdb->exec(QStringLiteral("UPDATE ALARM_STATISTICS SET DISPATCHDATE = '2013-05-01 10:01:00', "
                             "ENROUTEDATE = '2013-05-01 10:02:00' WHERE ID = %1")
                  .arg(withTimes.id));
    // This incident has no alarm statistics row, and the module must still open, with null
    // dispatch and en route times.
    const test::StoredIncident withoutRow = test::IncidentFixture().store("alarmrow=no");
    QList<ModuleOpenRequest> launched;
    const TIncidentHandler::ModuleLauncher launcher = [&](const ModuleOpenRequest& r) {
        launched << r;
    };
    const QHash<QString, TIncidentHandler::ModuleLauncher> launchers{{"AP", launcher}};

    ScopedAnswerer scoped(answers);
    // Built by hand because dispatch() does not set the shift or the dates.
    TIncidentHandler handler(*dm, &window);
    handler.FormType = QStringLiteral("AP");
    handler.IncidentId = withTimes.id;
    handler.Shift = QStringLiteral("B");
    handler.SelectedDate = QDate(2013, 5, 1);
    handler.AlarmDate = QDateTime(QDate(2013, 5, 1), QTime(10, 0));
    handler.ArrivalDate = QDateTime(QDate(2013, 5, 1), QTime(10, 5));
    handler.ClearDate = QDateTime(QDate(2013, 5, 1), QTime(11, 0));
    handler.UserID = user;
    handler.ModuleLaunchers = launchers;
    handler.DispatchIncident();

    TIncidentHandler second(*dm, &window);
    second.FormType = QStringLiteral("AP");
    second.IncidentId = withoutRow.id;
    second.UserID = user;
    second.ModuleLaunchers = launchers;
    second.DispatchIncident();

    QCOMPARE(launched.size(), 2);
    QCOMPARE(launched[0].shift, QStringLiteral("B"));
    QCOMPARE(launched[0].selectedDate, QDate(2013, 5, 1));
    // Shift, selected date, arrival and clear come through from the handler's own fields, whereas
    // the dispatch and en route times below are read from the stored row.
    QCOMPARE(launched[0].arrivalDate, handler.ArrivalDate);
    QCOMPARE(launched[0].clearDate, handler.ClearDate);
    QCOMPARE(launched[0].dispatchDate, QDateTime(QDate(2013, 5, 1), QTime(10, 1)));
    QCOMPARE(launched[0].enrouteDate, QDateTime(QDate(2013, 5, 1), QTime(10, 2)));
    QVERIFY(launched[1].dispatchDate.isNull());
    QVERIFY(launched[1].enrouteDate.isNull());
}

void IncidentHandlerTest::otherFormTypesDoNothing()
{
    const test::StoredIncident incident = storeOwnedBy(user);
    // Covers an unhandled type, a known type with an unknown process, and an unknown type with a
    // known process. Unlike a module without a launcher, these give no message either.
    for (const auto& [type, process] :
         {std::pair{"P", ""}, std::pair{"I", "Q"}, std::pair{"X", "V"}})
        dispatch(QString::fromLatin1(type), QString::fromLatin1(process), incident);
    QVERIFY(window.shown.isEmpty());
    QVERIFY(trail().isEmpty());
    QVERIFY(messages().isEmpty());
}

// The trail of one incident is read through its number; ordered by the key's index, the
// read used to walk the keys of every incident's rows, a read that grew with the table.
void IncidentHandlerTest::anIncidentsTrailReadsNoPagesOfOtherIncidents()
{
    const test::StoredIncident incident = storeOwnedBy(user);
    dispatch(QStringLiteral("I"), QStringLiteral("V"), incident);
    dispatch(QStringLiteral("I"), QStringLiteral("V"), incident);
    // The first read is thrown away, as it can carry one-time costs such as loading metadata; the
    // second gives the steady figure.
    trailFetches(incident);
    const qlonglong alone = trailFetches(incident);
    // The added rows share the department and differ in number. The appended X, as in 0000001X,
    // keeps them from matching an all-digit incident number.
    tdb->exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 50000) DO BEGIN "
        "I = :I + 1; INSERT INTO INCIDENT_AUDIT_TRAIL (AUDIT_TRAIL_ID, INCIDENTNO, FDID, USERID, "
        "FORMNAME) VALUES (GEN_ID(AUDIT_TRAIL_GEN, 1), LPAD(:I, 7, '0') || 'X', '12345', 7, "
        "'View/Edit Incident'); END END"));
    // Again one read is discarded, so that one-time work after the bulk insert does not count
    // against the limit.
    trailFetches(incident);
    // Ten extra pages leave room for a deeper index, far less than walking 50000 added rows would
    // take.
    QVERIFY2(trailFetches(incident) < alone + 10,
             qPrintable(QStringLiteral("%1 pages alone").arg(alone)));
}

// The class with Q_OBJECT is declared in this .cpp file, so its moc output has to be included here
// as well.
FIRE_TEST_MAIN(IncidentHandlerTest)
#include "tst_incidenthandler.moc"
