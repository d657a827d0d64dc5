// "Main Investigation Form": the tabs a location fills, investigations made, listed and
// deleted (the delete used to leave every sub-row), Insert with no incident to hang on, the
// inspections and permits that now follow the selected pre-plan, the rights asked before each
// opening (none were asked), and the launcher with its command.
#include "core/app/Access.h"
#include "core/app/CommandTable.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/UpdateSql.h"
#include "prevention/investigations/TArsonInvestigation.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfmArsonMainInvestigation.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/TfmEditPermit.h"
#include "shell/MainCommands.h"
#include "tests/prevention/investigations/InvestigationSession.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/RecordedIncidentWindow.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace fire;
using test::TestAccess;

namespace {

// The user the session logs in. Rights are granted to this number, and an incident counts as
// another user's when its USERID differs.
constexpr int userId = test::InvestigationSession::userId;

// Gets the wording by letting the program show its refusal once, so the tests keep no copy of it.
// The answerer is a local one: this message is recorded there and does not turn up in
// session->texts(), which the callers compare in the same statement.
QString deniedText()
{
    ScriptedAnswerer answerer;
    ScopedAnswerer scoped(answerer);
    ShowAccessDenied();
    return answerer.shown().first().text;
}

} // namespace

class ArsonMainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findFillsTheTabsOfTheLocation_data();
    void findFillsTheTabsOfTheLocation();
    void cancelledPickerEmptiesTheAddress();
    void newInvestigationIsStoredAndListed();
    void insertNeedsAnIncident();
    void deleteAsksThenTakesEverything_data();
    void deleteAsksThenTakesEverything();
    void deleteKeepsWhatAnotherWorkstationSaved_data();
    void deleteKeepsWhatAnotherWorkstationSaved();
    void tabsOpenTheirRowsAfterTheRight_data();
    void tabsOpenTheirRowsAfterTheRight();
    void inspectionsFollowTheSelectedPrePlan();
    void permitsFollowTheSelectedPrePlan();
    void incidentOpensThroughTheHandler_data();
    void incidentOpensThroughTheHandler();
    void arsonFormIsReadOnlyForAnotherUsersIncident_data();
    void arsonFormIsReadOnlyForAnotherUsersIncident();
    void launcherFreesWhatItMade();

private:
    // Holds the login, the database and the incident modules that the window works on, so it is
    // made before the window and dropped after it.
    std::unique_ptr<test::InvestigationSession> session;
    std::unique_ptr<TfmArsonMainInvestigation> window;
    int location = 0;

    test::InvestigationFixture& rows() { return session->rows; }
    QTabWidget* tabs() const { return window->findChild<QTabWidget*>("pcLocation"); }
    // A hidden tab still counts in the QTabWidget and keeps its index. The visible ones are
    // therefore picked out one by one, in tab order.
    QStringList shownTabs() const
    {
        QStringList shown;
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->isTabVisible(i))
                shown << tabs()->tabText(i);
        return shown;
    }
    QString activeTab() const { return tabs()->tabText(tabs()->currentIndex()); }
    void openWindow();
    void find(int locationId);
    // The index counts hidden tabs too, so it stays the same whichever tabs the location fills.
    void showInvestigations() { tabs()->setCurrentIndex(5); }
};

void ArsonMainTest::init()
{
    session = std::make_unique<test::InvestigationSession>();
    location = rows().location(12, "ELM");
}

void ArsonMainTest::cleanup()
{
    // The window goes first, and the check then shows that it took the investigation module with
    // it. The session with the database under both can only go after that.
    window.reset();
    QVERIFY(!dmInvestigation);
    session.reset();
}

void ArsonMainTest::openWindow()
{
    window = std::make_unique<TfmArsonMainInvestigation>();
    window->show();
    QVERIFY(dmInvestigation);
}

// Opens the window on the first call only; a second call searches again in the same window, which
// is how a test shows rows added in between.
void ArsonMainTest::find(int locationId)
{
    if (!window)
        openWindow();
    // Stands for the location picker: it fills in the key and answers true, as if the user had
    // chosen. The key is captured by value because the window keeps this function after find() has
    // returned.
    window->runLocationBrowser = [locationId](TLocationBrowser& browser) {
        browser.LocationID = locationId;
        return true;
    };
    window->Find();
}

// The Investigation tab is expected in every row, even for a location with nothing. The active tab
// is in each case the first of those shown.
void ArsonMainTest::findFillsTheTabsOfTheLocation_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("active");
    QTest::newRow("incidents, one with an arson form")
        << "incidents+arson" << QStringList{"Incidents", "Arson Forms", "Investigation"}
        << "Incidents";
    QTest::newRow("incidents only")
        << "incidents" << QStringList{"Incidents", "Investigation"} << "Incidents";
    QTest::newRow("an occupancy with an inspection")
        << "occupancy" << QStringList{"Pre-Plans", "Inspections", "Investigation"} << "Pre-Plans";
    QTest::newRow("nothing") << "" << QStringList{"Investigation"} << "Investigation";
}

void ArsonMainTest::findFillsTheTabsOfTheLocation()
{
    QFETCH(QString, place);
    QFETCH(QStringList, shown);
    QFETCH(QString, active);
    // "incidents+arson" stores two incidents and an arson form for the first of them; "incidents"
    // stores the same two and no form. The empty place falls through both branches and stores
    // nothing.
    if (place.startsWith("incidents")) {
        const int first = rows().incident(QStringLiteral("24-0001"), location);
        rows().incident(QStringLiteral("24-0002"), location);
        if (place.endsWith("+arson"))
            rows().arson(first);
    } else if (place == "occupancy") {
        rows().inspection(rows().occupancy(location, QStringLiteral("ACME MILLS")), "2024-01-05");
    }
    // What another location holds shows nowhere.
    const int elsewhere = rows().location(99, "PINE");
    rows().arson(rows().incident(QStringLiteral("24-0900"), elsewhere));
    rows().occupancy(elsewhere, QStringLiteral("OTHER"));
    openWindow();
    // Before the first search no tab is visible, so the tabs seen below come from the search.
    QCOMPARE(shownTabs(), QStringList{});
    find(location);
    QCOMPARE(shownTabs(), shown);
    QCOMPARE(activeTab(), active);
    QCOMPARE(window->findChild<QLineEdit*>("edAddress")->text(), QStringLiteral("ELM 12"));
    QCOMPARE(window->findChild<QLineEdit*>("edCity")->text(), QStringLiteral("BOSTON"));
    // The other location's incident makes three in the table, but only the two of this location
    // may be listed.
    QCOMPARE(window->tqIncidents.recordCount(), place.startsWith("incidents") ? 2 : 0);
}

// The first search fills the address boxes. Without it the four would be empty from the start and
// the cancelled second search would prove nothing.
void ArsonMainTest::cancelledPickerEmptiesTheAddress()
{
    rows().incident(QStringLiteral("24-0001"), location);
    find(location);
    window->runLocationBrowser = [](TLocationBrowser&) { return false; };
    window->Find();
    for (const char* edit : {"edAddress", "edCity", "edState", "edZip"})
        QCOMPARE(window->findChild<QLineEdit*>(edit)->text(), QString());
}

void ArsonMainTest::newInvestigationIsStoredAndListed()
{
    const int incident = rows().incident(QStringLiteral("24-0001"), location);
    find(location);
    showInvestigations();
    QList<int> made;
    // Stands for running the editor: it shows the window, chooses a case status, notes the new
    // number and presses OK. What it returns is the dialog's result, which the main window goes
    // by.
    window->runEditor = [&](TfrmArsonInvestigation& editor) {
        editor.show();
        QTreeWidget* tree = editor.InvestigationTree();
        // The node is selected before Frame() is asked for its controls, since the case status
        // button is looked up in that frame.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        dmInvestigation->runCodeBrowser = [](TCodeBrowser& browser) {
            browser.Code = QStringLiteral("2");
            return true;
        };
        // The button is looked up as a plain QWidget, which has no click(). The call goes by name
        // through the meta-object instead.
        editor.Frame()
            ->findChild<QWidget*>("sbCaseStatus")
            ->metaObject()
            ->invokeMethod(editor.Frame()->findChild<QWidget*>("sbCaseStatus"), "click");
        made << dmInvestigation->InvestigationId;
        auto* ok = editor.findChild<QPushButton*>("bbOK");
        // One press need not close the editor, so OK is pressed while it is still visible. The
        // limit of three keeps an editor that never closes from holding up the test for good.
        for (int press = 0; press < 3 && editor.isVisible(); ++press)
            ok->click();
        return editor.result();
    };
    for (int i = 0; i < 2; ++i)
        window->findChild<QPushButton*>("sbInsertInvestigation")->click();
    QCOMPARE(made.size(), 2);
    // Both investigations hang on the same incident. If the incident had ID 4 and the numbers made
    // were 7 and 8, the rows would read "4|7|2" and "4|8|2", the last part being the status chosen
    // in the editor.
    QCOMPARE(session->select(QStringLiteral(
                 "SELECT ID, INVESTIGATIONID, CASESTATUS FROM INVESTIGATION ORDER BY 2")),
             (QStringList{QStringLiteral("%1|%2|2").arg(incident).arg(made[0]),
                          QStringLiteral("%1|%2|2").arg(incident).arg(made[1])}));
    // Numbers that follow each other show that each insert draws just one from the generator; a
    // second draw would leave a gap.
    QCOMPARE(made[1], made[0] + 1);
    QCOMPARE(window->tqInvestigations.recordCount(), 2);
}

// An occupancy alone fills the location but gives an investigation nothing to belong to, so the
// button stays off. The incident added afterwards counts only once the location is searched again.
void ArsonMainTest::insertNeedsAnIncident()
{
    rows().occupancy(location, QStringLiteral("ACME MILLS"));
    find(location);
    showInvestigations();
    auto* insert = window->findChild<QPushButton*>("sbInsertInvestigation");
    QVERIFY(!insert->isEnabled());
    rows().incident(QStringLiteral("24-0001"), location);
    find(location);
    QVERIFY(insert->isEnabled());
}

void ArsonMainTest::deleteAsksThenTakesEverything_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("no") << int(QMessageBox::No) << 1;
    QTest::newRow("yes") << int(QMessageBox::Yes) << 0;
}

void ArsonMainTest::deleteAsksThenTakesEverything()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    const int incident = rows().incident(QStringLiteral("24-0001"), location);
    const int investigation = rows().investigation(incident);
    // The remark's text is in SYSTEMREMARKS and carries no investigation number; only the
    // INVREMARKS row leads to it through REMARKID 5. The delete has to take the text as well as
    // the link.
    session->tdb.exec(
        QStringLiteral("INSERT INTO SYSTEMREMARKS (REMARKID, REMARK) VALUES (5, 'x')"));
    session->tdb.exec(QStringLiteral("INSERT INTO INVREMARKS (INVESTIGATIONID, INVREMARKID, "
                                     "REMARKID) VALUES (%1, 1, 5)")
                          .arg(investigation));
    session->tdb.exec(QStringLiteral("INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) "
                                     "VALUES (%1, 1)")
                          .arg(investigation));
    find(location);
    showInvestigations();
    // Queued before the click, because the question is asked and answered inside it.
    session->answerer.queue(QMessageBox::StandardButton(answer));
    window->findChild<QPushButton*>("sbDeleteInvestigation")->click();
    QCOMPARE(session->texts(), QStringList{"Permanently delete this investigation record?"});
    // Each table holds one row at the start, so a single number serves for all: 1 everywhere after
    // "no" and 0 everywhere after "yes". A table the delete forgot would still show 1.
    for (const char* table : {"INVESTIGATION", "INVREMARKS", "INVEVIDENCE", "SYSTEMREMARKS"})
        QCOMPARE(rows().count(QString::fromLatin1(table)).toInt(), left);
    QCOMPARE(window->tqInvestigations.recordCount(), left);
}

// A presses Delete on the incident's investigation; while A reads the question, B changes
// the investigation or adds evidence to it, and commits: A's delete is refused and B's rows
// stay. The investigation is read when Delete is pressed: what B saved before that is what
// A was asked about, and goes with it.
void ArsonMainTest::deleteKeepsWhatAnotherWorkstationSaved_data()
{
    QTest::addColumn<QString>("bSaves"); // %1: the investigation
    QTest::addColumn<bool>("beforeDelete");

    const QString status =
        QStringLiteral("UPDATE INVESTIGATION SET CASESTATUS = 'C' WHERE INVESTIGATIONID = %1");
    const QString evidence =
        QStringLiteral("INSERT INTO INVEVIDENCE (INVESTIGATIONID, EVIDENCEID) VALUES (%1, 777)");
    QTest::newRow("the status") << status << false;
    QTest::newRow("evidence added") << evidence << false;
    QTest::newRow("evidence added before Delete was pressed") << evidence << true;
}

void ArsonMainTest::deleteKeepsWhatAnotherWorkstationSaved()
{
    QFETCH(QString, bSaves);
    QFETCH(bool, beforeDelete);
    const int incident = rows().incident(QStringLiteral("24-0001"), location);
    const int investigation = rows().investigation(incident);
    // A second connection to the same database plays workstation B, with its own transactions. It
    // also reads the outcome, so only what A has committed is seen.
    const auto other = session->tdb.attachAgain(QStringLiteral("OTHER"));
    // One list covers both tables, with 'I' marking the investigation and 'E' its evidence, so a
    // row lost from either of them shows in the comparison.
    const QString stored = QStringLiteral(
        "SELECT 'I', INVESTIGATIONID, CASESTATUS FROM INVESTIGATION UNION ALL SELECT 'E', "
        "INVESTIGATIONID, EVIDENCEID FROM INVEVIDENCE ORDER BY 1, 2, 3");
    find(location);
    showInvestigations();
    QStringList afterB;
    // The rows are noted straight after B's change. Comparing with them later shows that A's
    // refused delete removed nothing.
    const auto bCommits = [&] {
        test::execOn(*other, bSaves.arg(investigation));
        afterB = test::rowsAsText(*other, stored);
    };
    // The flag decides when B's change runs: before the click, or while the question is open. The
    // answer to the question is yes in both cases.
    test::ChangeWhileAsked::answerYes(session->answerer, beforeDelete, bCommits, [&] {
        window->findChild<QPushButton*>("sbDeleteInvestigation")->click();
    });
    const QString question = QStringLiteral("Permanently delete this investigation record?");
    // Evidence saved before the click goes with the investigation although A's window had not
    // listed it, and no second message appears.
    if (beforeDelete) {
        QCOMPARE(session->texts(), QStringList{question});
        QCOMPARE(test::rowsAsText(*other, stored), QStringList());
        return;
    }
    // Here the yes is followed by the message that the record has changed, and the investigation
    // stays in A's list.
    QCOMPARE(session->texts(), (QStringList{question, UpdateSql::recordChangedText()}));
    QCOMPARE(test::rowsAsText(*other, stored), afterB);
    QCOMPARE(window->tqInvestigations.recordCount(), 1);
}

void ArsonMainTest::tabsOpenTheirRowsAfterTheRight_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("granted");
    QTest::newRow("pre-plan, allowed") << "prePlan" << true;
    QTest::newRow("pre-plan, denied") << "prePlan" << false;
    QTest::newRow("arson form, allowed") << "arson" << true;
    QTest::newRow("arson form, denied") << "arson" << false;
    QTest::newRow("inspection, denied") << "inspection" << false;
}

void ArsonMainTest::tabsOpenTheirRowsAfterTheRight()
{
    QFETCH(QString, tab);
    QFETCH(bool, granted);
    const int incident = rows().incident(QStringLiteral("24-0001"), location);
    rows().arson(incident);
    const int occupancy = rows().occupancy(location, QStringLiteral("ACME MILLS"));
    rows().inspection(occupancy, QStringLiteral("2024-01-05"));
    // The two numbers of a tab are passed on to grant(). Denied rows grant nothing at all, so they
    // also show that a user without an entry is refused.
    const QHash<QString, QPair<int, int>> rights{
        {"prePlan", {4, 1}}, {"arson", {4, 4}}, {"inspection", {5, 1}}};
    if (granted)
        TestAccess::grant(userId, rights[tab].first, rights[tab].second, 1);
    find(location);
    int opened = 0;
    // The three functions stand for the windows. Each notes that it was reached and answers as if
    // cancelled, so nothing is saved. The inspection uses -1, which differs from the 0 expected
    // when nothing opens.
    window->runPrePlanForm = [&](TPrePlanForm& form) {
        opened = form.Occup_Id;
        return false;
    };
    window->runArsonForm = [&](TArsonForm& form) {
        opened = form.IncidentId;
        return false;
    };
    window->InspectionForm.runWindow = [&](TfmEditInspection&) {
        opened = -1;
        return int(QDialog::Rejected);
    };
    if (tab == "prePlan")
        window->OpenPrePlan();
    else if (tab == "arson")
        window->OpenArsonForm();
    else
        window->OpenInspection();
    QCOMPARE(session->texts(), granted ? QStringList() : QStringList{deniedText()});
    // A refusal must come before the window is made, so the value stays 0. When allowed, the form
    // must carry the right key: the occupancy for the pre-plan, the incident for the arson form.
    QCOMPARE(opened, !granted ? 0 : tab == "prePlan" ? occupancy : incident);
}

void ArsonMainTest::inspectionsFollowTheSelectedPrePlan()
{
    TestAccess::grant(userId, 5, 1, 1);
    TestAccess::grant(userId, 4, 9, 1);
    // The location has two occupancies with one inspection each. The search leaves the first
    // selected, so its inspection is the one listed until the selection moves.
    const int first = rows().occupancy(location, QStringLiteral("AAA BAKERY"));
    const int second = rows().occupancy(location, QStringLiteral("BBB BOOKS"));
    rows().inspection(first, QStringLiteral("2024-01-05"));
    const int inspection = rows().inspection(second, QStringLiteral("2024-02-06"));
    find(location);
    QCOMPARE(integer(window->tqInspections, "OCCUP_ID"), first);
    // Record numbers count from 0 here, so 1 selects the second pre-plan, as the next check
    // confirms. The inspections must follow without another search.
    window->tqPrePlans.setRecNo(1);
    QCOMPARE(integer(window->tqPrePlans, "OCCUP_ID"), second);
    QCOMPARE(window->tqInspections.recordCount(), 1);
    QCOMPARE(integer(window->tqInspections, "OCCUP_ID"), second);
    int shown = 0;
    // Reads which inspection dmOccupancy is on and changes a field, as the user would in the
    // window. Accepted means the change is to be saved.
    window->InspectionForm.runWindow = [&](TfmEditInspection&) {
        shown = integer(dmOccupancy->tqInspections, "INSPECTIONNO");
        setChanged(dmOccupancy->tqInspections, "USERINSPECTIONNUMBER", QStringLiteral("B-7"));
        return int(QDialog::Accepted);
    };
    window->OpenInspection();
    QCOMPARE(shown, inspection);
    // Reads the table to show that the change was stored with the inspection of the second
    // occupancy.
    QCOMPARE(session->select(QStringLiteral("SELECT OCCUP_ID, USERINSPECTIONNUMBER FROM "
                                            "INSPECTIONS WHERE INSPECTIONNO = %1")
                                 .arg(inspection)),
             QStringList{QStringLiteral("%1|B-7").arg(second)});
    // The occupancy module exists only while the window is in use; it must be gone once the
    // inspection has been saved.
    QVERIFY(!dmOccupancy);
}

void ArsonMainTest::permitsFollowTheSelectedPrePlan()
{
    const int first = rows().occupancy(location, QStringLiteral("AAA BAKERY"));
    const int second = rows().occupancy(location, QStringLiteral("BBB BOOKS"));
    // The permits have fixed numbers, one for each occupancy, so 9001 or 9002 tells at once whose
    // permit is shown.
    session->tdb.exec(QStringLiteral("INSERT INTO PERMITS (OCCUP_ID, PERMITID, PERMITNO, PURPOSE) "
                                     "VALUES (%1, 9001, '9001', 'OVENS')")
                          .arg(first));
    session->tdb.exec(QStringLiteral("INSERT INTO PERMITS (OCCUP_ID, PERMITID, PERMITNO, PURPOSE) "
                                     "VALUES (%1, 9002, '9002', 'SIGNS')")
                          .arg(second));
    find(location);
    QCOMPARE(integer(window->tqPermits, "PERMITID"), 9001);
    window->tqPrePlans.setRecNo(1);
    QCOMPARE(window->tqPermits.recordCount(), 1);
    QCOMPARE(integer(window->tqPermits, "PERMITID"), 9002);

    int shown = 0;
    window->PermitForm.runWindow = [&](TfmEditPermit&) {
        shown = integer(dmOccupancy->tqPermits, "PERMITID");
        setChanged(dmOccupancy->tqPermits, "PURPOSE", QStringLiteral("BANNERS"));
        return int(QDialog::Accepted);
    };
    // The first try comes before any right is granted: one refusal, and the window function is
    // never reached, so shown stays 0.
    window->OpenPermit();
    QCOMPARE(session->texts(), QStringList{deniedText()});
    QCOMPARE(shown, 0);

    // The rights are granted while the window is open, and the next try succeeds. The question of
    // rights is thus asked at each opening and not settled when the window is made.
    TestAccess::grant(userId, 5, 2, 1);
    TestAccess::grant(userId, 4, 10, 1);
    window->OpenPermit();
    QCOMPARE(shown, 9002);
    QCOMPARE(session->select(QStringLiteral("SELECT OCCUP_ID, PURPOSE FROM PERMITS WHERE "
                                            "PERMITID = 9002")),
             QStringList{QStringLiteral("%1|BANNERS").arg(second)});
    QVERIFY(!dmOccupancy);
}

// An incident opens read-only exactly when it belongs to another user and the right to edit
// others' incidents is missing. User 8 is that other user, seen once without and once with the
// right.
void ArsonMainTest::incidentOpensThroughTheHandler_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("mayEditOthers");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("own incident") << userId << false << false;
    QTest::newRow("another user's") << 8 << false << true;
    QTest::newRow("another user's, may edit all") << 8 << true << false;
}

void ArsonMainTest::incidentOpensThroughTheHandler()
{
    QFETCH(int, owner);
    QFETCH(bool, mayEditOthers);
    QFETCH(bool, readOnly);
    rows().incident(QStringLiteral("24-0001"), location, QStringLiteral("2024-03-01"), owner);
    if (mayEditOthers)
        TestAccess::grant(userId, 0, 13, 1);
    find(location);
    QList<IncidentOpenRequest> shown;
    // A recording host takes the place of the incident window. It puts the request into the list,
    // from which the incident number and the read-only state are checked.
    window->makeIncidentWindow = [&](QWidget*) -> std::unique_ptr<IncidentWindowHost> {
        return std::make_unique<test::RecordedIncidentWindow>(shown);
    };
    window->OpenIncident();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].incidentNo, QStringLiteral("24-0001"));
    QCOMPARE(shown[0].readOnly(), readOnly);
}

void ArsonMainTest::arsonFormIsReadOnlyForAnotherUsersIncident_data()
{
    // Uses the same rows, so that incidents and arson forms are held to one rule on ownership.
    incidentOpensThroughTheHandler_data();
}

void ArsonMainTest::arsonFormIsReadOnlyForAnotherUsersIncident()
{
    QFETCH(int, owner);
    QFETCH(bool, mayEditOthers);
    QFETCH(bool, readOnly);
    // The right to open arson forms is granted in every row. Only the owner and the right over
    // others' incidents are then left to decide the read-only state.
    TestAccess::grant(userId, 4, 4, 1);
    rows().arson(
        rows().incident(QStringLiteral("24-0001"), location, QStringLiteral("2024-03-01"), owner));
    if (mayEditOthers)
        TestAccess::grant(userId, 0, 13, 1);
    find(location);
    // Without this flag the rows that expect a writable form would pass even if no form had
    // opened, since shownReadOnly starts as false.
    bool opened = false;
    bool shownReadOnly = false;
    window->runArsonForm = [&](TArsonForm& form) {
        opened = true;
        shownReadOnly = form.ReadOnly;
        return false;
    };
    window->OpenArsonForm();
    QVERIFY(opened);
    QCOMPARE(shownReadOnly, readOnly);
}

void ArsonMainTest::launcherFreesWhatItMade()
{
    // The session's own incident modules are dropped first. The launcher then has to make them
    // itself, and the checks at the end can only pass if it also frees them.
    session->incidents.reset();
    QVERIFY(!dmNewFireAdmin);
    const CommandTable commands = MainCommands();
    // The command is only looked up to see that it exists and has a launcher. The launcher below
    // is a separate one, run directly so that its window can be replaced.
    const Command* command = commands.find(QStringLiteral("aiArson"));
    QVERIFY(command && command->launcher);

    TArsonInvestigation launcher;
    bool hadModules = false;
    launcher.runWindow = [&](TfmArsonMainInvestigation& main) {
        main.show();
        // Looked at while the window is up, the only time when all three modules must exist
        // together.
        hadModules = dmNewFireAdmin && dmFireCodes && dmInvestigation;
        return int(QDialog::Accepted);
    };
    QVERIFY(launcher.Execute());
    QVERIFY(hadModules);
    QCOMPARE(session->texts(), QStringList{"Missing DatabaseName"});
    QVERIFY(!dmNewFireAdmin);
    QVERIFY(!dmFireCodes);
    QVERIFY(!dmInvestigation);
}

FIRE_TEST_MAIN(ArsonMainTest)
#include "tst_arsonmain.moc"
