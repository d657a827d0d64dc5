// The incident window as the handler opens it: the new-incident button's road (department,
// number, the window, OK writing every group and the audit row), Cancel of a new incident
// (nothing keyed by it left, its audit rows kept with the cancel), the editable or view-only
// window by ownership (a stored incident's key boxes read only), one window serving a
// view-only then a new incident, Cancel of an existing incident with pending edits (one
// question, Yes drops them), a new exposure taking the number it showed, and the first and
// second E911 opens. Opening a stored incident and its OK each wait for the disk once: the
// engine counts one read-write commit for each, also when the audit records its verdict. So
// do the new-incident button's open (the number taken with its trail row) and its OK.
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentAuditTrail.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/window/NewIncidentLauncher.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/EngineCounters.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/incidents/window/IncidentWithStreet.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/SearchRowWrites.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <utility>

using namespace fire;

namespace {

constexpr int user = 7;
constexpr int otherUser = 3;
const QString fdid = QStringLiteral("12345");

// What the window showed while it was open.
struct Seen {
    QString caption;
    bool okEnabled = false;
    bool locationEnabled = false;
    QString focus;
    QString mode;
    QString station;
    QString key; // FDID|number|exposure as shown
    bool keysEditable = false;
};

Seen seenIn(QWidget* w)
{
    auto* window = qobject_cast<TfmNewIncident*>(w);
    Seen seen;
    if (!window)
        qFatal("not the incident window: %s %s", w->metaObject()->className(),
               qPrintable(w->windowTitle()));
    seen.caption = w->windowTitle();
    seen.okEnabled = w->findChild<QWidget*>(QStringLiteral("btnOK"))->isEnabled();
    seen.locationEnabled = w->findChild<QWidget*>(QStringLiteral("tsLocation"))->isEnabled();
    seen.focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
    seen.mode = window ? window->Mode : QString();
    seen.station = w->findChild<QComboBox*>(QStringLiteral("cbStation"))->currentText();
    QStringList key;
    seen.keysEditable = true;
    for (const char* name : {"edFDID", "edIncidentNo", "edExposure"}) {
        const auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        key << box->text();
        seen.keysEditable = seen.keysEditable && !box->isReadOnly();
    }
    seen.key = key.join(QLatin1Char('|'));
    return seen;
}

void typeInto(QWidget* root, const char* name, const QString& text)
{
    auto* edit = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit)
        if (auto* combo = root->findChild<QComboBox*>(QString::fromLatin1(name)))
            edit = combo->lineEdit();
    QVERIFY2(edit, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// What every box of every page shows, by name; the ZIP's own city and state are left out.
QStringList boxesShown(QWidget* window)
{
    QStringList shown;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.isEmpty() || name == QLatin1String("edZip") || name == QLatin1String("edCity") ||
            name == QLatin1String("edZipState"))
            continue;
        shown << name + QLatin1Char('=') + box->text();
    }
    for (QDateTimeEdit* date : window->findChildren<QDateTimeEdit*>())
        shown << date->objectName() + QLatin1Char('=') + date->text();
    shown.sort();
    return shown;
}

// What a user types into a new incident before its ZIP, box by box: the four times among them.
const std::pair<const char*, const char*> typedBeforeTheZip[] = {
    {"edNumber", "12"},           {"cbStreet", "MAIN"},           {"edIncidentType", "111"},
    {"dtAlarm", "3-1-24 10:00"},  {"dtDispatch", "3-1-24 10:01"}, {"dtEnroute", "3-1-24 10:02"},
    {"dtArrival", "3-1-24 10:05"}};

// A key every so often, as a user types: on an X server each key and each focus move passes
// through the window system before the next one.
constexpr int userKeyDelayMs = 25;

// Shows the page of the box, types into it as a user does and leaves it with Tab.
void typeAndTab(QWidget* window, const char* name, const QString& text)
{
    auto* box = window->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(box, name);
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("pcIncident"));
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(box))
            pages->setCurrentIndex(i);
    QWidget* keys = box;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        keys = combo->lineEdit();
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier, userKeyDelayMs);
    QTest::keyClicks(keys, text, Qt::NoModifier, userKeyDelayMs);
    QTest::keyClick(keys, Qt::Key_Tab, Qt::NoModifier, userKeyDelayMs);
}

} // namespace

class NewIncidentRoadTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        tdb = std::make_unique<test::TestDatabase>();
        test::addDepartment(*tdb, fdid, QStringLiteral("Quellin Fire"), {QStringLiteral("E1")});
        test::addStreetZip(*tdb);
        dm = std::make_unique<TdmNewFireAdmin>();
        dmNewFireAdmin = dm.get();
        answers.clear();
    }
    void cleanup()
    {
        QTRY_VERIFY(!test::ModalDriver::pending());
        dm.reset();
        delete dmCopyIncident;
        tdb.reset();
    }

    void newIncidentRoad();
    void cancelledNewIncidentLeavesNothing();
    void ownership_data();
    void ownership();
    void viewOnlyThenNewIsEditable();
    void cancelOfExistingAsksOnce_data();
    void cancelOfExistingAsksOnce();
    void newExposureTakesTheNumberShown_data();
    void newExposureTakesTheNumberShown();
    void e911OpensOwnAndRecord();
    void oneCommitForTheOpenAndOneForOk_data();
    void oneCommitForTheOpenAndOneForOk();
    void newIncidentCommitsOnceToOpenAndOnceForOk();
    void zipPromptsChangeNothingElse_data();
    void zipPromptsChangeNothingElse();
    void zipPromptsTypedThroughTheWindowSystem();

private:
    // Answers the department picker (shown for two departments or more) and the number
    // boxes (a number in use asks for the exposure too), then runs inWindow in the
    // incident window.
    static void driveNewIncident(const std::function<void(QWidget*)>& inWindow)
    {
        test::ModalDriver::onNextModal([inWindow](QWidget* w) {
            if (qobject_cast<TfmNewIncident*>(w)) {
                inWindow(w);
                return;
            }
            driveNewIncident(inWindow);
            if (auto* box = qobject_cast<QInputDialog*>(w)) {
                box->accept();
                return;
            }
            auto* names = w->findChild<QComboBox*>(QStringLiteral("cbName"));
            const int index = names->findText(QStringLiteral("Quellin Fire"));
            names->setCurrentIndex(index);
            emit names->activated(index);
            test::ModalDriver::click(w, QStringLiteral("bbOK"));
        });
    }
    // Fills every required entry of a new incident as a user types them.
    static void fillRequired(QWidget* w)
    {
        typeInto(w, "edNumber", QStringLiteral("12"));
        typeInto(w, "cbStreet", QStringLiteral("MAIN"));
        typeInto(w, "edZip", QStringLiteral("28801"));
        w->findChild<QRadioButton*>(QStringLiteral("rgLocationType0"))->click();
        typeInto(w, "edIncidentType", QStringLiteral("111"));
        w->findChild<QRadioButton*>(QStringLiteral("rgMutualAid5"))->click();
        typeInto(w, "edPropertyLoss", QStringLiteral("1000"));
        typeInto(w, "edContentsLoss", QStringLiteral("200"));
        // The alarm time as its picker writes it.
        Query& alarms = dmNewFireAdmin->tqAlarms;
        if (alarms.isEmpty())
            alarms.append();
        else if (!alarms.isEditing())
            alarms.edit();
        alarms.fieldByName(QStringLiteral("ALARMDATE"))
            .setValue(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    }
    void dispatch(const QString& process, const test::StoredIncident& incident, int userId,
                  TfmNewIncident& window)
    {
        TIncidentHandler handler(*dm, &window);
        handler.FormType = QStringLiteral("I");
        handler.Process = process;
        handler.FDID = incident.fdid;
        handler.IncidentNo = incident.incidentNo;
        handler.Exposure = incident.exposure;
        handler.UserID = userId;
        handler.DispatchIncident();
    }
    test::StoredIncident storeOwnedBy(const QVariant& owner)
    {
        const test::StoredIncident stored = test::storeWithStreet(*tdb, "type=111");
        tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = %1 WHERE INCIDENTNO "
                                 "= '%2'")
                      .arg(owner.isNull() ? QStringLiteral("NULL") : owner.toString(),
                           stored.incidentNo));
        return stored;
    }
    QStringList trail()
    {
        return test::rowsAsText(tdb->db(), QStringLiteral("SELECT FDID, INCIDENTNO, FORMNAME "
                                                          "FROM INCIDENT_AUDIT_TRAIL ORDER BY "
                                                          "AUDIT_TRAIL_ID"));
    }
    // Every incident row but the audit trail, for comparisons before and after.
    QStringList incidentRows()
    {
        QStringList rows;
        for (const char* table : {"FIRE_INCIDENT_MASTER", "FIRE_INCIDENT_BASE_INFORMATION",
                                  "INCIDENTADDRESS", "ALARM_STATISTICS", "CALL_SUMMARY",
                                  "INCIDENTAPPR", "INCIDENTAID", "ACTION_TAKEN", "LOCATION"})
            rows << QString::fromLatin1(table)
                 << test::rowsAsText(tdb->db(),
                                     QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        return rows;
    }
    int count(const QString& sql) { return tdb->scalar(sql).toInt(); }

    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
    ScriptedAnswerer answers;
};

void NewIncidentRoadTest::newIncidentRoad()
{
    test::addDepartment(*tdb, QStringLiteral("54321"), QStringLiteral("Brava Fire"));
    const test::SearchRowWrites searchWrites(*tdb);
    ScopedAnswerer scope(answers);
    // The audit of the saved fire finds its modules missing; No closes the window.
    answers.queue(QMessageBox::No);
    Seen seen;
    bool closed = false;
    driveNewIncident([&](QWidget* w) {
        seen = seenIn(w);
        fillRequired(w);
        test::ModalDriver::click(w, QStringLiteral("btnOK"));
        closed = !w->isVisible();
    });
    LaunchNewIncident(nullptr);
    QVERIFY(closed);
    QVERIFY(!fmNewIncident);
    QCOMPARE(seen.caption, QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    QCOMPARE(seen.mode, QStringLiteral("I"));
    QCOMPARE(seen.focus, QStringLiteral("edNumber"));
    // Not yet written: the new incident's keys may still be typed.
    QVERIFY(seen.keysEditable);
    // The picked department's stations, its first preset.
    QCOMPARE(seen.station, QStringLiteral("Station E1"));
    QVERIFY(seen.okEnabled);
    QStringList texts;
    for (const MessageRequest& m : answers.shown())
        texts << m.text;
    QCOMPARE(texts, QStringList{"Would you like to Correct these Errors now?"});

    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE FROM "
                                                        "FIRE_INCIDENT_MASTER")),
             QStringList{"12345|0000001|0"});
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT B.INCIDENTTYPE, B.MUTUALAID, B.PROPERTYLOSS, "
                                             "L.STREET_NAME, L.ZIP_CODE, A.LOCATIONTYPE, "
                                             "S.ALARMDATE FROM FIRE_INCIDENT_BASE_INFORMATION B "
                                             "JOIN LOCATION L ON L.LOCATION_ID = B.LOCATION_ID "
                                             "JOIN INCIDENTADDRESS A ON A.ID = B.ID "
                                             "JOIN ALARM_STATISTICS S ON S.ID = B.ID")),
             QStringList{"111|N|1000|MAIN|28801|1|2024-03-01T10:00:00.000Z"});
    QCOMPARE(trail(), QStringList{"12345|0000001|Created New Incident"});
    // The search row is written once, with its alarm: no index keeps an empty alarm date.
    QCOMPARE(searchWrites.all(), QStringList{"INSERT|2024-03-01 10:00:00"});
}

void NewIncidentRoadTest::cancelledNewIncidentLeavesNothing()
{
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::Yes);
    const QStringList before = incidentRows();
    driveNewIncident([](QWidget* w) {
        typeInto(w, "edNumber", QStringLiteral("12"));
        typeInto(w, "cbStreet", QStringLiteral("MAIN"));
        test::ModalDriver::click(w, QStringLiteral("btnCancel"));
    });
    LaunchNewIncident(nullptr);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("If you cancel the report, all changes will be lost. Do you want to "
                            "cancel?"));
    QCOMPARE(incidentRows(), before);
    QCOMPARE(trail(), (QStringList{"12345|0000001|Created New Incident",
                                   "12345|0000001|Cancelled New Incident"}));
}

void NewIncidentRoadTest::ownership_data()
{
    QTest::addColumn<QVariant>("owner"); // null: empty USERID
    QTest::addColumn<bool>("holdsEditOthers");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("creator") << QVariant(user) << false << false;
    QTest::newRow("holder of (0,13)") << QVariant(otherUser) << true << false;
    QTest::newRow("other user") << QVariant(otherUser) << false << true;
    QTest::newRow("empty USERID") << QVariant() << false << false;
}

void NewIncidentRoadTest::ownership()
{
    QFETCH(QVariant, owner);
    QFETCH(bool, holdsEditOthers);
    QFETCH(bool, readOnly);
    const test::StoredIncident incident = storeOwnedBy(owner);
    if (holdsEditOthers)
        test::TestAccess::grant(user, 0, 13, 1);
    const QStringList before = incidentRows();
    ScopedAnswerer scope(answers);
    Seen seen;
    test::ModalDriver::onNextModal([&](QWidget* w) {
        seen = seenIn(w);
        w->close();
    });
    {
        TfmNewIncident window;
        dispatch(QStringLiteral("V"), incident, user, window);
    }
    QCOMPARE(seen.caption, readOnly ? QStringLiteral("NFIRS 5.0 Incident File Maintenance - View "
                                                     "Incident Only")
                                    : QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    QCOMPARE(seen.okEnabled, !readOnly);
    QCOMPARE(seen.locationEnabled, !readOnly);
    QCOMPARE(seen.mode, QStringLiteral("V"));
    // A stored incident keeps its key.
    QVERIFY(!seen.keysEditable);
    // Nothing changed: closing asks nothing and writes nothing.
    QCOMPARE(answers.shown().size(), 0);
    QCOMPARE(incidentRows(), before);
    QCOMPARE(trail(), QStringList{QStringLiteral("%1|%2|%3")
                                      .arg(incident.fdid, incident.incidentNo,
                                           readOnly ? IncidentAuditTrail::ViewOnly
                                                    : IncidentAuditTrail::ViewEdit)});
}

void NewIncidentRoadTest::viewOnlyThenNewIsEditable()
{
    const test::StoredIncident incident = storeOwnedBy(otherUser);
    ScopedAnswerer scope(answers);
    TfmNewIncident window;
    Seen first;
    test::ModalDriver::onNextModal([&](QWidget* w) {
        first = seenIn(w);
        w->close();
    });
    dispatch(QStringLiteral("V"), incident, user, window);
    QVERIFY(!first.okEnabled);
    // A number of its own, so that no exposure of the stored incident is made.
    tdb->exec(QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = '40'"));

    Seen second;
    driveNewIncident([&](QWidget* shown) {
        second = seenIn(shown);
        answers.queue(QMessageBox::Yes);
        test::ModalDriver::click(shown, QStringLiteral("btnCancel"));
    });
    TIncidentHandler handler(*dm, &window);
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("I");
    handler.UserID = user;
    handler.DispatchIncident();
    QCOMPARE(second.caption, QStringLiteral("NFIRS 5.0 Incident File Maintenance"));
    QVERIFY(second.okEnabled);
    QVERIFY(second.locationEnabled);
    QCOMPARE(second.mode, QStringLiteral("I"));
}

void NewIncidentRoadTest::cancelOfExistingAsksOnce_data()
{
    QTest::addColumn<int>("answer"); // to "all changes will be lost"
    QTest::addColumn<bool>("stayedOpen");

    QTest::newRow("yes drops every group") << int(QMessageBox::Yes) << false;
    QTest::newRow("no keeps the window and its edits") << int(QMessageBox::No) << true;
}

void NewIncidentRoadTest::cancelOfExistingAsksOnce()
{
    QFETCH(int, answer);
    QFETCH(bool, stayedOpen);
    const test::StoredIncident incident = storeOwnedBy(user);
    tdb->exec(QStringLiteral("UPDATE INCIDENTADDRESS SET CENSUSTRACT = '1234.5'"));
    tdb->exec(QStringLiteral("INSERT INTO CALL_SUMMARY (ID, NOOFALARMS) VALUES (%1, 1)")
                  .arg(incident.id));
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::StandardButton(answer));
    bool open = false;
    QString kept;
    test::ModalDriver::onNextModal([&](QWidget* w) {
        typeInto(w, "edShift", QStringLiteral("Z"));
        typeInto(w, "edCensus", QStringLiteral("77.1"));
        typeInto(w, "edAlarms", QStringLiteral("4"));
        // The approval row, started by its date as its picker writes it.
        Query& approval = dmNewFireAdmin->tqApproval;
        approval.append();
        approval.fieldByName(QStringLiteral("DATEREPORTED")).setValue(QDate(2024, 5, 6));
        test::ModalDriver::click(w, QStringLiteral("btnCancel"));
        open = w->isVisible();
        if (!open)
            return;
        kept = dmNewFireAdmin->tqIncident.fieldByName(QStringLiteral("SHIFT")).asString();
        answers.queue(QMessageBox::Yes);
        test::ModalDriver::click(w, QStringLiteral("btnCancel"));
    });
    {
        TfmNewIncident window;
        dispatch(QStringLiteral("V"), incident, user, window);
    }
    QCOMPARE(open, stayedOpen);
    QCOMPARE(kept, stayedOpen ? QStringLiteral("Z") : QString());
    // One question for each Cancel, none about committing.
    QStringList texts;
    for (const MessageRequest& m : answers.shown())
        texts << m.text;
    const QString question = QStringLiteral(
        "If you cancel the report, all changes will be lost. Do you want to cancel?");
    QCOMPARE(texts, stayedOpen ? (QStringList{question, question}) : (QStringList{question}));
    QCOMPARE(
        test::rowsAsText(tdb->db(), QStringLiteral("SELECT COALESCE(B.SHIFT, ''), A.CENSUSTRACT, "
                                                   "C.NOOFALARMS, P.DATEREPORTED FROM "
                                                   "FIRE_INCIDENT_BASE_INFORMATION B "
                                                   "JOIN INCIDENTADDRESS A ON A.ID = B.ID "
                                                   "JOIN CALL_SUMMARY C ON C.ID = B.ID "
                                                   "LEFT JOIN INCIDENTAPPR P ON P.ID = B.ID")),
        QStringList{"|1234.5|1|null"});
    // An existing incident is never deleted by Cancel.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FIRE_INCIDENT_MASTER")), 1);
}

void NewIncidentRoadTest::newExposureTakesTheNumberShown_data()
{
    QTest::addColumn<QString>("typed"); // in the exposure box; empty: the offered one kept

    QTest::newRow("offered kept") << "";
    QTest::newRow("another typed") << "7";
}

void NewIncidentRoadTest::newExposureTakesTheNumberShown()
{
    QFETCH(QString, typed);
    // Keyed apart from the new exposure's ID, which the key procedure starts at 1.
    const QString number = QStringLiteral("0000042");
    test::addExposure(*tdb, fdid, number, QStringLiteral("0"), 801);
    ScopedAnswerer scope(answers);
    answers.queue(QMessageBox::Yes);
    Seen seen;
    QStringList offered;
    QStringList stored;
    // The number box takes the stored incident's number, so that its next exposure starts.
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        if (qobject_cast<TfmNewIncident*>(w)) {
            seen = seenIn(w);
            stored = test::rowsAsText(tdb->db(), QStringLiteral("SELECT INCIDENTNO, EXPOSURE "
                                                                "FROM FIRE_INCIDENT_MASTER "
                                                                "ORDER BY EXPOSURE"));
            test::ModalDriver::click(w, QStringLiteral("btnCancel"));
            return;
        }
        test::ModalDriver::onNextModal(answer);
        auto* box = qobject_cast<QInputDialog*>(w);
        QVERIFY(box);
        offered << box->textValue();
        if (offered.size() == 1)
            box->setTextValue(number);
        else if (!typed.isEmpty())
            box->setTextValue(typed);
        box->accept();
    };
    test::ModalDriver::onNextModal(answer);
    LaunchNewIncident(nullptr);
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered.at(1), QStringLiteral("1"));
    QCOMPARE(stored, (QStringList{number + "|0", number + "|1"}));
    QCOMPARE(seen.key, QStringLiteral("%1|%2|1").arg(fdid, number));
    QCOMPARE(seen.mode, QStringLiteral("I"));
    // Written before the window opened: its key is the stored one's.
    QVERIFY(!seen.keysEditable);
}

void NewIncidentRoadTest::e911OpensOwnAndRecord()
{
    const test::StoredIncident incident = storeOwnedBy(QVariant());
    ScopedAnswerer scope(answers);
    for (int open = 0; open < 2; ++open) {
        test::ModalDriver::onNextModal(
            [](QWidget* w) { test::ModalDriver::click(w, QStringLiteral("btnOK")); });
        TfmNewIncident window;
        dispatch(QStringLiteral("Z"), incident, user, window);
    }
    QCOMPARE(trail(), (QStringList{QStringLiteral("%1|%2|Created Incident - (E911) ")
                                       .arg(incident.fdid, incident.incidentNo),
                                   QStringLiteral("%1|%2|View/Edit Incident - (E911)")
                                       .arg(incident.fdid, incident.incidentNo)}));
    QCOMPARE(count(QStringLiteral("SELECT USERID FROM FIRE_INCIDENT_MASTER")), user);
}

void NewIncidentRoadTest::newIncidentCommitsOnceToOpenAndOnceForOk()
{
    EngineCounters::installCommitCounter(tdb->db());
    ScopedAnswerer scope(answers);
    // The audit of the saved fire finds its modules missing; No closes the window.
    answers.queue(QMessageBox::No);
    EngineCounters::Reading opened, saved;
    QStringList trailAtOpen;
    bool closed = false;
    const EngineCounters::Reading before = EngineCounters::read(tdb->db());
    driveNewIncident([&](QWidget* w) {
        opened = EngineCounters::between(before, EngineCounters::read(tdb->db()));
        trailAtOpen = trail();
        fillRequired(w);
        const EngineCounters::Reading typed = EngineCounters::read(tdb->db());
        test::ModalDriver::click(w, QStringLiteral("btnOK"));
        saved = EngineCounters::between(typed, EngineCounters::read(tdb->db()));
        closed = !w->isVisible();
    });
    LaunchNewIncident(nullptr);
    QVERIFY(closed);
    QCOMPARE(opened.readWriteCommits, 1);
    QCOMPARE(saved.readWriteCommits, 1);
    // Both the number and the trail row were stored before the window showed.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT INCIDENTNO FROM SYSTEM")).toString(),
             QStringLiteral("1"));
    QCOMPARE(trailAtOpen, QStringList{"12345|0000001|Created New Incident"});
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE FROM "
                                                        "FIRE_INCIDENT_MASTER")),
             QStringList{"12345|0000001|0"});
}

void NewIncidentRoadTest::oneCommitForTheOpenAndOneForOk_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("verdict"); // what the audit stores: a verified row or none

    // Error free: the audit inserts its INCIDENTVERIFIED row with the save.
    QTest::newRow("error free") << "family=ems"
                                << "verified";
    // Modules missing: the row is deleted with the save.
    QTest::newRow("with errors") << "type=111"
                                 << "none";
}

void NewIncidentRoadTest::oneCommitForTheOpenAndOneForOk()
{
    QFETCH(QString, description);
    QFETCH(QString, verdict);
    const test::StoredIncident incident = test::storeWithStreet(*tdb, description);
    tdb->exec(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = %1").arg(user));
    tdb->exec(QStringLiteral("INSERT INTO INCIDENTVERIFIED (ID, DATE_STAMP) VALUES (%1, "
                             "'2024-01-01')")
                  .arg(incident.id));
    EngineCounters::installCommitCounter(tdb->db());
    ScopedAnswerer scope(answers);
    // "Would you like to Correct these Errors now?": No closes the window.
    answers.queue(QMessageBox::No);
    EngineCounters::Reading opened, saved;
    bool closed = false;
    const EngineCounters::Reading before = EngineCounters::read(tdb->db());
    test::ModalDriver::onNextModal([&](QWidget* w) {
        opened = EngineCounters::between(before, EngineCounters::read(tdb->db()));
        typeInto(w, "edShift", QStringLiteral("Z"));
        typeInto(w, "edCensus", QStringLiteral("77.1"));
        typeInto(w, "cbStreet", QStringLiteral("MAIN"));
        // A fire's losses as typed: no question about a zero amount.
        typeInto(w, "edPropertyLoss", QStringLiteral("1000"));
        typeInto(w, "edContentsLoss", QStringLiteral("200"));
        const EngineCounters::Reading typed = EngineCounters::read(tdb->db());
        test::ModalDriver::click(w, QStringLiteral("btnOK"));
        saved = EngineCounters::between(typed, EngineCounters::read(tdb->db()));
        closed = !w->isVisible();
        if (!closed)
            w->close();
    });
    {
        TfmNewIncident window;
        dispatch(QStringLiteral("V"), incident, user, window);
    }
    QStringList shown;
    for (const MessageRequest& m : answers.shown())
        shown << m.text;
    QVERIFY2(closed, qPrintable(shown.join(QLatin1Char('|'))));
    // The trail row (with its key) at the open; rows, narrative and verdict at OK.
    QCOMPARE(opened.readWriteCommits, 1);
    QCOMPARE(saved.readWriteCommits, 1);
    QCOMPARE(trail().size(), 1);
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT SHIFT FROM "
                                                        "FIRE_INCIDENT_BASE_INFORMATION")),
             QStringList{"Z"});
    const int verified =
        count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED WHERE DATE_STAMP > "
                             "'2024-01-01'"));
    const int dropped = count(QStringLiteral("SELECT COUNT(*) FROM INCIDENTVERIFIED")) == 0;
    QCOMPARE(verdict == QLatin1String("verified") ? verified : dropped, 1);
}

void NewIncidentRoadTest::zipPromptsChangeNothingElse_data()
{
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QStringList>("boxAnswers"); // null cancels
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("zipRows");

    QTest::newRow("known ZIP") << "28801" << QStringList{} << QStringList{}
                               << QStringList{"28801|Quellin|NC"};
    QTest::newRow("new ZIP answered")
        << "29999" << QStringList{"SC", "Brava"} << QStringList{} << QStringList{"29999|Brava|SC"};
    QTest::newRow("new ZIP cancelled")
        << "29999" << QStringList{QString()} << QStringList{} << QStringList{};
    // Digits are no state: the prompt asks again with its own words.
    QTest::newRow("refused state")
        << "29999" << QStringList{"32", "SC", "Brava"}
        << QStringList{"'32' is not a valid value for field 'State Code'"}
        << QStringList{"29999|Brava|SC"};
    QTest::newRow("unlisted letters refused")
        << "29999" << QStringList{"QQ", QString()}
        << QStringList{"'QQ' is not a valid value for field 'State Code'"} << QStringList{};
}

// A new ZIP's prompts used to put a new base record in the window: the typed dates went blank
// and the jurisdiction showed its preset again.
void NewIncidentRoadTest::zipPromptsChangeNothingElse()
{
    QFETCH(QString, zip);
    QFETCH(QStringList, boxAnswers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, zipRows);
    ScopedAnswerer scope(answers);
    QStringList before, after, asked;
    QList<test::Asked> prompts;
    QStringList shown; // the messages of the typing, before the window closes
    bool ran = false;
    driveNewIncident([&](QWidget* w) {
        ran = true;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const auto& [box, text] : typedBeforeTheZip)
            typeAndTab(w, box, QString::fromLatin1(text));
        typeAndTab(w, "edCensus", QStringLiteral("1234"));
        typeAndTab(w, "edJurisdiction", QStringLiteral("2"));
        typeAndTab(w, "edShift", QStringLiteral("B"));
        typeAndTab(w, "edPropertyLoss", QStringLiteral("1000"));
        typeAndTab(w, "edSuppApparatus", QStringLiteral("3"));
        typeAndTab(w, "edReportingLast", QStringLiteral("SMITH"));
        before = boxesShown(w);
        answers.clear();
        test::answerBoxes(prompts, boxAnswers, test::EmptyAnswer::AcceptsOffer, userKeyDelayMs);
        // The prompts open once the window runs on its own again, as a user meets them.
        QTimer::singleShot(0, w, [&, w] {
            typeAndTab(w, "edZip", zip);
            QTRY_VERIFY(!test::ModalDriver::pending());
            after = boxesShown(w);
            for (const MessageRequest& m : answers.shown())
                shown << m.text;
            w->close();
        });
    });
    answers.queue(QMessageBox::Yes); // the cancel question of the new incident
    LaunchNewIncident(nullptr);
    QVERIFY(ran);
    for (const test::Asked& prompt : prompts)
        asked << prompt.prompt;
    QVERIFY(before.contains(QStringLiteral("dtAlarm=03/01/2024 10:00:00")));
    QVERIFY(before.contains(QStringLiteral("edJurisdiction=2")));
    QCOMPARE(after, before);
    QCOMPARE(shown.join(QLatin1Char('|')), messages.join(QLatin1Char('|')));
    // The state's prompt keeps its words each time it asks.
    for (int i = 0; i + 1 < asked.size(); ++i)
        if (asked.at(i + 1) != QLatin1String("Enter City related to this Zip Code"))
            QCOMPARE(asked.at(i + 1), asked.at(i));
    QCOMPARE(test::rowsAsText(tdb->db(),
                              QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE WHERE "
                                             "ZIP_CODE = :Z"),
                              {{QStringLiteral("Z"), zip}}),
             zipRows);
}

// The same user on a desktop, every key through the X server as a keyboard sends it: the
// prompts take the keys once the window manager gives them the focus.
void NewIncidentRoadTest::zipPromptsTypedThroughTheWindowSystem()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs an X server and xdotool");
    ScopedAnswerer scope(answers);
    QStringList before, after, zipShown;
    bool ran = false;
    // Keys as the X server delivers them, a key every 60 ms, while the window runs.
    const auto keys = [](const QStringList& steps) {
        QProcess keyboard;
        keyboard.start(QStringLiteral("xdotool"), steps);
        QVERIFY(QTest::qWaitFor([&] { return keyboard.state() == QProcess::NotRunning; }, 60000));
    };
    // Over what the box shows, then the key that leaves it ("type" takes all that follows).
    const auto typeThenPress = [&](const QString& text, const QString& last) {
        keys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        keys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
        keys({QStringLiteral("key"), last});
    };
    const auto typeAndLeave = [&](QWidget* w, const char* name, const QString& text) {
        auto* box = w->findChild<QWidget*>(QString::fromLatin1(name));
        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("pcIncident"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box))
                pages->setCurrentIndex(i);
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(
            box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()),
            qPrintable(QStringLiteral("%1, the focus on %2")
                           .arg(QLatin1String(name), QApplication::focusWidget()
                                                         ? QApplication::focusWidget()->objectName()
                                                         : QStringLiteral("nothing"))));
        typeThenPress(text, QStringLiteral("Tab"));
    };
    driveNewIncident([&](QWidget* w) {
        ran = true;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const auto& [box, text] : typedBeforeTheZip)
            typeAndLeave(w, box, QString::fromLatin1(text));
        before = boxesShown(w);
        answers.clear();
        QTimer::singleShot(0, w, [&, w] {
            // The ZIP, Tab, and each prompt answered once the window manager has made it the
            // active window.
            QStringList toAnswer{QStringLiteral("SC"), QStringLiteral("Brava")};
            std::function<void(QWidget*)> answer = [&](QWidget* prompt) {
                QVERIFY(qobject_cast<QInputDialog*>(prompt));
                const QString typed = toAnswer.takeFirst();
                if (!toAnswer.isEmpty())
                    test::ModalDriver::onNextModal(answer);
                QVERIFY(QTest::qWaitForWindowActive(prompt));
                typeThenPress(typed, QStringLiteral("Return"));
            };
            test::ModalDriver::onNextModal(answer);
            typeAndLeave(w, "edZip", QStringLiteral("29999"));
            QTRY_VERIFY(!test::ModalDriver::pending());
            QTRY_COMPARE(QApplication::activeModalWidget(), w);
            after = boxesShown(w);
            zipShown << w->findChild<QLineEdit*>(QStringLiteral("edCity"))->text()
                     << w->findChild<QLineEdit*>(QStringLiteral("edZipState"))->text();
            w->close();
        });
    });
    answers.queue(QMessageBox::Yes); // the cancel question of the new incident
    LaunchNewIncident(nullptr);
    QVERIFY(ran);
    QVERIFY2(before.contains(QStringLiteral("dtAlarm=03/01/2024 10:00:00")),
             qPrintable(before.join(QLatin1Char('|'))));
    QCOMPARE(after, before);
    QCOMPARE(zipShown, (QStringList{"Brava", "SC"}));
    QCOMPARE(test::rowsAsText(tdb->db(), QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM "
                                                        "ZIP_CODE WHERE ZIP_CODE = '29999'")),
             QStringList{"29999|Brava|SC"});
}

FIRE_TEST_MAIN(NewIncidentRoadTest)
#include "tst_newincidentroad.moc"
