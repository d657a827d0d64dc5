// The control centre: its pages, the enabling of each page's actions by the user's modules,
// the access check in front of every action, the hover captions, the menu with the current
// user, help topics, the training form types and the closing steps. A real window,
// offscreen, over a copy of the template database.
#include "core/app/ProgramInfo.h"
#include "core/app/TAboutBox.h"
#include "core/app/TdmMain.h"
#include "core/app/TFirePasswordDlg.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Query.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "shell/ProgramBody.h"
#include "shell/TfmMainAdministration.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// The answer of a command whose launcher is empty. openWindow empties nearly all launchers, so in
// these tests this text means that the access check let the command through.
const QString notYet = QStringLiteral("This feature is not yet available.");
// Compared character for character, with the two blanks after the full stop and the line feed
// before the carriage return.
const QString denied = QStringLiteral(
    "Access to this Item is Denied.  Please contact \n\ryour System Administrator for Access.");
const QString unavailable = QStringLiteral("This Option is currently Unavailable");
// The title while no button is being described. The hover tests take any other title as a sign
// that a caption is showing.
const QString base = QStringLiteral("Kestrova - Professional Fire Software Control Center - 2017");

// Object names in tab order, which windowAndPages compares as they stand. As the visits of an
// enabling row the same list means that each page is opened once, from left to right.
const QStringList pages = {"tsIncidents",  "tsE911",     "tsAdministration", "tsOperations",
                           "tsPrevention", "tsTraining", "tsServices",       "tsSystem"};

// The actions each module's page brings to life.
const QStringList incidents = {"AiNFIRS50",      "aiPellinor",     "aiGastwyn",       "aiTamberlo",
                               "aiNFIRSReports", "aiAdHocReports", "aiBasePersonnel", "aiApparatus",
                               "aiAuditNFIRS",   "aiBrevik"};
const QStringList e911 = {"aiE911"};
// The calendar is not among these: it is a button without an action in either action list, and it
// comes alive only when the page is opened, not at start.
const QStringList administration = {"aiPersonnel", "aiRostering", "aiPersonnelResponse",
                                    "aiStation", "aiAdministrativeReports"};
const QStringList calendar = {"sbtEventsCalendar"};
const QStringList operations = {"aiFireIncident", "aiOccupancy", "aiHazMat",
                                "aiArsonForm",    "aiEMS",       "aiLibrary",
                                "aiArson",        "aiRunCards",  "aiOperationReports"};
const QStringList prevention = {"aiInspections",    "aiPermits",         "aiPermitCodes",
                                "aiViolationCodes", "aiLaptopInterface", "aiPreventionReports"};
// Module 7, whose page is named tsServices although its tab reads Equipment.
const QStringList equipment = {"aiEquipment", "aiHydrants", "aiHose",
                               "aiVehicles",  "aiSCBA",     "aiServiceReports"};
const QStringList training = {"aiTraining", "aiTrainingReports", "aiCompanyTraining", "aiMirrowen"};
// What module 2 enables on the System page. The two code editors on that page are left out,
// because they depend on module 5.
const QStringList systemPage = {
    "aiSystem",   "aiFDID",          "aiCodes",        "aiZipCodes",  "aiNFIRSTemplate",
    "aiDistrict", "aiSystemReports", "aidisplayforms", "aiBattalion", "aiUserDefinedLabels",
    "aiSecurity"};
// Also part of the prevention list, so a row that adds both lists names these two twice until
// enablingByModules removes the duplicates.
const QStringList codeEditors = {"aiPermitCodes", "aiViolationCodes"};

// Every guarded command with the pair it must ask.
struct Guard {
    // Object name of a QAction or, for a command without one, of its QToolButton.
    const char* name;
    int moduleId;
    int itemId;
};
// Each row gives two cases in accessGuardsEveryAction and also counts as coverage in
// everyActionIsCoveredAndEveryCommandExists, so a new command needs a row here or a place among
// the unguarded ones. Two commands may share a pair: AiNFIRS50 and sbNewIncident both ask (0, 1).
const Guard guards[] = {
    {"AiNFIRS50", 0, 1},
    {"sbNewIncident", 0, 1},
    {"aiPellinor", 0, 3},
    {"aiGastwyn", 0, 4},
    {"aiNFIRSReports", 0, 2},
    {"aiAdHocReports", 0, 5},
    {"aiBasePersonnel", 0, 6},
    {"aiApparatus", 0, 7},
    {"aiAuditNFIRS", 0, 8},
    {"aiBrevik", 0, 14},
    {"aiTamberlo", 0, 15},
    {"aiE911", 6, 1},
    {"aiPersonnel", 1, 1},
    {"aiRostering", 1, 2},
    {"aiPersonnelResponse", 1, 3},
    {"aiStation", 1, 4},
    {"aiAdministrativeReports", 1, 5},
    {"sbtEventsCalendar", 1, 17},
    {"aiOccupancy", 4, 1},
    {"aiArson", 4, 2},
    {"aiHazMat", 4, 3},
    {"aiArsonForm", 4, 4},
    {"aiEMS", 4, 5},
    {"aiLibrary", 4, 7},
    {"aiOperationReports", 4, 8},
    {"aiInspections", 5, 1},
    {"aiPermits", 5, 2},
    {"aiViolationCodes", 5, 3},
    {"aiPermitCodes", 5, 4},
    {"aiPreventionReports", 5, 6},
    {"aiTraining", 3, 1},
    {"aiCompanyTraining", 3, 2},
    {"aiTrainingReports", 3, 3},
    {"aiMirrowen", 3, 4},
    {"aiEquipment", 7, 1},
    {"aiHydrants", 7, 2},
    {"aiHose", 7, 3},
    {"aiVehicles", 7, 4},
    {"aiSCBA", 7, 5},
    {"aiServiceReports", 7, 6},
    {"aiSystem", 2, 1},
    {"aiFDID", 2, 2},
    {"aiZipCodes", 2, 4},
    {"aiNFIRSTemplate", 2, 5},
    {"aiDistrict", 2, 6},
    {"aiSystemReports", 2, 10},
    {"aidisplayforms", 2, 11},
    {"aiBattalion", 2, 7},
    {"aiUserDefinedLabels", 2, 8},
    {"aiSecurity", 2, 9},
};
// Commands that ask nothing: aiCodes asks two pairs and has a test of its own.
const QStringList unguarded = {"aiFireIncident", "aiRunCards", "aiLaptopInterface"};

// Cancels every item-password prompt and counts it, so a check that asks when it should not
// shows up in the count instead of blocking the test.
class PasswordPrompts : public QObject {
public:
    // A filter on the application object sees the events of every widget in the main thread, so a
    // prompt is caught without knowing who opens it. The object therefore has to exist before the
    // command under test runs.
    PasswordPrompts() { qApp->installEventFilter(this); }
    ~PasswordPrompts() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    // The rejection waits for the next turn of the event loop, because the Show event arrives
    // before a modal dialog has entered its own loop. With the dialog as the timer's context, the
    // call is dropped if the dialog is destroyed first. Returning false lets the event go on to
    // the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<TFirePasswordDlg*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            ++shown;
            QTimer::singleShot(0, dialog, [dialog]() { dialog->reject(); });
        }
        return false;
    }
};

} // namespace

// One database, one data module and one user serve the whole class, while rights, held modules and
// recorded answers start empty for each case. A case first sets modules and rights, then calls
// openWindow, acts on the window as a user would, and reads the outcome from the window or from
// the texts that the scripted answerer recorded. The modules must be set first, because the window
// enables its first actions while it opens.
class MainWindowTest : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices calls this slot by its name, so it must stay a slot called openUrl. It is
    // public because Qt Test runs private slots as test cases.
    void openUrl(const QUrl& url) { opened << url.toString(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowAndPages();
    void helpTopicsExistForEveryPage();
    void enablingByModules_data();
    void enablingByModules();
    void menuEntriesComeAliveWithTheirPage();
    void newIncidentButtonFollowsNFIRS50OnActivation_data();
    void newIncidentButtonFollowsNFIRS50OnActivation();

    void accessGuardsEveryAction_data();
    void accessGuardsEveryAction();
    void fireCodesAskTwoPairs_data();
    void fireCodesAskTwoPairs();
    void unguardedCommands();
    void everyActionIsCoveredAndEveryCommandExists();
    void everyCommandOfTheRealTableHasItsLauncher();
    void shortcutsRunTheirAction_data();
    void shortcutsRunTheirAction();
    void adHocReportsOpenTheDesigner();

    void hoverCaption_data();
    void hoverCaption();
    void hoverCaptionEnds_data();
    void hoverCaptionEnds();
    void fireIncidentSwitchesPageOnly();

    void currentUserEntry();
    void aboutShowsVersion();
    void theStoryOpensItsAddress();
    void pageHelpOpensThePageTopic_data();
    void pageHelpOpensThePageTopic();

    void trainingFormType_data();
    void trainingFormType();

    void eraseBatchOnlyFromProgramFolder();
    void escapeDoesNotCloseExitDoes();
    void layoutShowsEveryButton();

private:
    // Access 1 allows, 2 asks for the item's password and 3 refuses. A pair without a row is
    // refused too.
    void grant(int moduleId, int itemId, int access);
    // Replaces the held modules; call it before openWindow.
    void holdModules(const QList<int>& modules);
    // Launchers named in kept stay the program's own.
    std::unique_ptr<TfmMainAdministration> openWindow(const QStringList& kept = {});
    // Opens every page once, so that each page's actions get their chance to be enabled.
    static void visitAll(TfmMainAdministration& w);
    // Sorted object names, ready to be compared with a sorted list.
    static QStringList enabledNames(TfmMainAdministration& w);

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    // Works on the database that tdb owns, so it is released before tdb.
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<ScriptedAnswerer> answers;
    // Refers to the object in answers: created after it and released before it.
    std::unique_ptr<ScopedAnswerer> scoped;
    // Addresses caught by openUrl in the current case, in the order they came.
    QStringList opened;
    int userId = 0;
};

// The order matters: settings and database come first, then the user's row, then the data module
// that works on that database, and last the global pointer through which the program's code finds
// the module.
void MainWindowTest::initTestCase()
{
    // Icon theme and help key, as the program has them.
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>(QStringLiteral("SETUP"));
    // No splash: it would keep each window waiting.
    tdb->exec(QStringLiteral("UPDATE SYSTEM SET DISPLAYLOGO = '1'"));
    // The same number goes into the OVUSERS row, the data module and every grant. If they
    // differed, the granted rights would belong to someone other than the current user.
    userId = 7;
    Query add(QStringLiteral("SETUP"),
              QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, PWORD, "
                             "ADMINLEVEL) VALUES (:ID, 'JSMITH', :PWORD, 0)"));
    add.paramByName(QStringLiteral("ID")).setAsInteger(userId);
    add.paramByName(QStringLiteral("PWORD")).setValue(PasswordHash::hash(QStringLiteral("x")));
    add.execSql();
    dm = std::make_unique<TdmMain>();
    // Points the program's own connection at the test copy, so what the tests write through tdb is
    // what the windows read.
    dm->dbFire.setParams(tdb->db().params());
    dm->UserID = userId;
    dmMain = dm.get();
    // Catches http addresses inside the test instead of starting a browser. The handler keeps a
    // pointer to this object, hence the matching unset in cleanupTestCase.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
}

// Undoes initTestCase backwards: the global pointer is cleared before its object goes, and the
// data module goes before the database it is connected to.
void MainWindowTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    dmMain = nullptr;
    dm.reset();
    tdb.reset();
    settings.reset();
}

void MainWindowTest::init()
{
    // The product banner comes on every tenth start.
    tdb->exec(QStringLiteral("SET GENERATOR SHOWNPRODUCTID_GEN TO 0"));
    // Rights are rows in this table. With none left over, a case has exactly the rights it grants
    // itself, and a pair nobody granted is refused.
    tdb->exec(QStringLiteral("DELETE FROM OVITEMS"));
    dm->ModulesAllowed.List.clear();
    answers = std::make_unique<ScriptedAnswerer>();
    // From here on, message boxes are answered by the script and recorded instead of waiting for a
    // click.
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    opened.clear();
}

void MainWindowTest::cleanup()
{
    // A handler still waiting means that the window a case announced did not appear, which would
    // otherwise pass unnoticed when the case checks nothing else about it.
    QVERIFY2(!ModalDriver::pending(), "an expected window never opened");
    scoped.reset();
    answers.reset();
}

void MainWindowTest::grant(int moduleId, int itemId, int access)
{
    // The row is written for the user set up in initTestCase, in the database named SETUP.
    test::TestAccess::grant(userId, moduleId, itemId, access, QVariant(), QStringLiteral("SETUP"));
}

// The numbers are stored as text, so {0, 4} becomes "0" and "4". Their order carries no weight:
// the enabling rows list modules out of order and still expect a fixed precedence.
void MainWindowTest::holdModules(const QList<int>& modules)
{
    dm->ModulesAllowed.List.clear();
    for (int m : modules)
        dm->ModulesAllowed.List << QString::number(m);
}

// Shows a window over a changed command table. The access check stays in place, so a refused
// command answers with the refusal, an allowed one with the not-yet text, and one named in kept
// really runs.
std::unique_ptr<TfmMainAdministration> MainWindowTest::openWindow(const QStringList& kept)
{
    // The features' own windows are tested with them; here a launcher that was reached
    // says so with the not-yet text, except the options the main window itself answers.
    CommandTable table = MainCommands();
    // These two keep their launchers, which answer that the option is unavailable. Emptying them
    // would turn that answer into the not-yet text and break unguardedCommands.
    const QStringList ownAnswers{QStringLiteral("aiRunCards"), QStringLiteral("aiLaptopInterface")};
    // A second table to walk through, so that the loop never runs over the one it is changing.
    const CommandTable real = MainCommands();
    for (const Command& command : real.commands())
        if (!ownAnswers.contains(command.name) && !kept.contains(command.name))
            table.setLauncher(command.name, {});
    auto w = std::make_unique<TfmMainAdministration>(std::move(table));
    w->show();
    // Active as a user's window is: activation, shortcuts and the mouse depend on it.
    w->activateWindow();
    // QVERIFY cannot be used here, since it returns without a value and this function has to
    // return one. qFail records the failure, and the window is still handed back to the caller.
    if (!QTest::qWaitForWindowActive(w.get()))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    return w;
}

// Runs from the last page to the first. A new window stands on page 0, so selecting 0 first would
// change nothing and its page-change handler would not run. Going 7, 6 and so on down to 0 makes
// every step a real change and ends on Incidents.
void MainWindowTest::visitAll(TfmMainAdministration& w)
{
    auto* pc = w.findChild<QTabWidget*>(QStringLiteral("PC"));
    for (int i = pc->count() - 1; i >= 0; --i)
        pc->setCurrentIndex(i);
}

// Gathers the enabled actions of both action lists and adds the calendar button by hand, because
// it belongs to neither list.
QStringList MainWindowTest::enabledNames(TfmMainAdministration& w)
{
    QStringList names;
    for (const char* list : {"ActionList1", "alAdministration"})
        for (QAction* a : w.findChild<QActionGroup*>(QString::fromLatin1(list))->actions())
            if (a->isEnabled())
                names << a->objectName();
    if (w.findChild<QToolButton*>(QStringLiteral("sbtEventsCalendar"))->isEnabled())
        names << QStringLiteral("sbtEventsCalendar");
    names.sort();
    return names;
}

void MainWindowTest::windowAndPages()
{
    auto w = openWindow();
    QCOMPARE(w->windowTitle(), base);
    // The three flags together fix the title bar: minimize and context help are offered, maximize
    // is not.
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowContextHelpButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->minimumSize(), w->maximumSize()); // single border: not resizable

    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    QStringList names, captions;
    QList<int> help;
    for (int i = 0; i < pc->count(); ++i) {
        names << pc->widget(i)->objectName();
        captions << pc->tabText(i);
        help << pc->widget(i)->property("helpContext").toInt();
    }
    QCOMPARE(names, pages);
    // The blanks around the captions are part of the tab texts and must match exactly.
    QCOMPARE(captions,
             QStringList({"   Incidents   ", "     E911     ", "Administration", "  Operations  ",
                          "  Prevention  ", "   Training   ", "   Equipment   ", "   System    "}));
    // In tab order. E911 has topic 164, outside the run from 75 to 81 that the other pages share.
    QCOMPARE(help, QList<int>({75, 164, 76, 77, 78, 79, 80, 81}));
    QCOMPARE(pc->currentWidget()->objectName(), QStringLiteral("tsIncidents"));
}

void MainWindowTest::helpTopicsExistForEveryPage()
{
    // The repository's Help folder, which the build copies next to the program.
    const QDir help(test::TestFiles::checkout().filePath(QStringLiteral("Help")));
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    // Topic 0 belongs to none of the pages but needs its file as well, so with eight pages nine
    // files are looked for.
    QList<int> topics = {0};
    for (int i = 0; i < pc->count(); ++i)
        topics << pc->widget(i)->property("helpContext").toInt();
    for (int topic : topics)
        QVERIFY2(help.exists(QStringLiteral("%1.html").arg(topic)),
                 qPrintable(QString::number(topic)));
}

// Each row names the held modules, the pages opened after the start and the complete set of names
// enabled at the end. Together the rows fix a precedence at start: module 0 brings Incidents to
// life, and next to it only the first held module among the others gets its actions. The rest wait
// until their page is opened.
void MainWindowTest::enablingByModules_data()
{
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("0 and 4: Incidents and Operations at start")
        << QList<int>{0, 4} << QStringList() << incidents + operations;
    QTest::newRow("0 and 5: Incidents and Prevention at start")
        << QList<int>{0, 5} << QStringList() << incidents + prevention;
    // Both modules are held, but 4 comes before 5, so Prevention is still disabled until its page
    // is opened, as the next row shows.
    QTest::newRow("4 and 5: only Operations at start")
        << QList<int>{4, 5} << QStringList() << operations;
    QTest::newRow("4 and 5: Prevention after its page was opened")
        << QList<int>{4, 5} << QStringList{"tsPrevention"} << operations + prevention;
    // Operations is enabled at start because of module 4. Opening the System page without module 2
    // then adds just the two editors that module 5 allows, not the rest of Prevention.
    QTest::newRow("5 without 2: System page gives the two code editors")
        << QList<int>{4, 5} << QStringList{"tsSystem"} << operations + codeEditors;
    QTest::newRow("2 alone: nothing at start") << QList<int>{2} << QStringList() << QStringList();
    QTest::newRow("2 alone: the System page's own actions")
        << QList<int>{2} << QStringList{"tsSystem"} << systemPage;
    // Prevention is enabled at start through module 5, and opening the System page adds the
    // actions of module 2. The two editors are there already.
    QTest::newRow("2 and 5 on the System page")
        << QList<int>{2, 5} << QStringList{"tsSystem"} << prevention + systemPage;
    // Module 6 stands last in the list and still wins, which shows that the window goes by its own
    // precedence and not by the order of the list.
    QTest::newRow("E911 comes first") << QList<int>{3, 7, 1, 5, 4, 6} << QStringList() << e911;
    QTest::newRow("Equipment before Training") << QList<int>{3, 7} << QStringList() << equipment;
    QTest::newRow("Administration at start leaves the calendar alone")
        << QList<int>{1} << QStringList() << administration;
    QTest::newRow("Administration page enables the calendar")
        << QList<int>{1} << QStringList{"tsAdministration"} << administration + calendar;
    QTest::newRow("pages of modules not held stay disabled") << QList<int>{3} << pages << training;
    QTest::newRow("no modules: nothing anywhere") << QList<int>{} << pages << QStringList();
    // Modules 0 and 4 act at start and 7 when its page opens. Going back to earlier pages, and to
    // the System page, for which neither 2 nor 5 is held, must take nothing away.
    QTest::newRow("nothing is disabled again")
        << QList<int>{0, 4, 7}
        << QStringList{"tsServices", "tsOperations", "tsIncidents", "tsSystem", "tsServices"}
        << incidents + operations + equipment;
    QTest::newRow("every module, every page")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << pages
        << incidents + e911 + administration + calendar + operations + prevention + equipment +
               training + systemPage;
}

void MainWindowTest::enablingByModules()
{
    QFETCH(QList<int>, modules);
    QFETCH(QStringList, visits);
    QFETCH(QStringList, expected);
    holdModules(modules);
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    for (const QString& page : visits)
        pc->setCurrentWidget(pc->findChild<QWidget*>(page));
    // Rows are written as sums of lists that may overlap, whereas enabledNames reports a name once
    // and in sorted order. Both sides need the same form before they are compared.
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(enabledNames(*w), expected);
}

void MainWindowTest::menuEntriesComeAliveWithTheirPage()
{
    // Module 4 takes the start, so Prevention's actions are still disabled when the window opens.
    // With modules 0 and 5 they would be enabled at once and the first loop would fail.
    holdModules({4, 5});
    auto w = openWindow();
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnPreventionModule"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 6);
    for (QAction* a : menu->actions())
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(QStringLiteral("tsPrevention")));
    for (QAction* a : menu->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // The same action on both pages' buttons.
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("sbSysViolationCodes"))->isEnabled());
}

void MainWindowTest::newIncidentButtonFollowsNFIRS50OnActivation_data()
{
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("incident module held") << QList<int>{0} << true;
    QTest::newRow("incident module not held") << QList<int>{4} << false;
}

void MainWindowTest::newIncidentButtonFollowsNFIRS50OnActivation()
{
    QFETCH(QList<int>, modules);
    QFETCH(bool, enabled);
    holdModules(modules);
    // A wrong value set beforehand: the comparison at the end can hold only if opening the window
    // puts the program's own help file back.
    SetApplicationHelpFile(QStringLiteral("elsewhere/Other.Hlp"));
    auto w = openWindow();
    QCOMPARE(w->findChild<QToolButton*>(QStringLiteral("sbNewIncident"))->isEnabled(), enabled);
    QCOMPARE(ApplicationHelpFile(), ProgramFolder() + QStringLiteral("Help/Kestrova.Hlp"));
}

void MainWindowTest::accessGuardsEveryAction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("moduleId");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("message");
    // For example, aiStation gives "aiStation refused" with access 3 on (1, 4) and "aiStation
    // allowed" with access 1 on the same pair. The allowed row is what proves the pair: if the
    // command asked another one, no right would be found and the refusal would come instead.
    for (const Guard& g : guards) {
        const QString name = QString::fromLatin1(g.name);
        QTest::addRow("%s refused", g.name) << name << g.moduleId << g.itemId << 3 << denied;
        QTest::addRow("%s allowed", g.name) << name << g.moduleId << g.itemId << 1 << notYet;
    }
}

void MainWindowTest::accessGuardsEveryAction()
{
    QFETCH(QString, name);
    QFETCH(int, moduleId);
    QFETCH(int, itemId);
    QFETCH(int, access);
    QFETCH(QString, message);
    // All modules and all pages, so that nothing is disabled for lack of a module and the item's
    // right alone decides the answer.
    holdModules({0, 1, 2, 3, 4, 5, 6, 7});
    grant(moduleId, itemId, access);
    auto w = openWindow();
    visitAll(*w);
    // Most names are actions. The new-incident and calendar commands exist only as buttons, so the
    // search for an action finds nothing and the button is clicked.
    if (auto* action = w->findChild<QAction*>(name)) {
        QVERIFY(action->isEnabled());
        action->trigger();
    } else {
        auto* button = w->findChild<QToolButton*>(name);
        QVERIFY(button && button->isEnabled());
        button->click();
    }
    // Exactly one message: a second check or a second answer would fail here too.
    QCOMPARE(test::WindowTestFixture::texts(*answers), QStringList{message});
    QVERIFY(w->isVisible());
}

// The columns are the access to (2, 3) and to (2, 13), where 0 stands for no row at all. The
// second pair counts only when the first one is allowed.
void MainWindowTest::fireCodesAskTwoPairs_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("message");
    // A password item after a refusal would prompt; it must not be asked at all.
    QTest::newRow("(2,3) refused, (2,13) not asked") << 3 << 2 << denied;
    QTest::newRow("(2,13) refused") << 1 << 3 << denied;
    QTest::newRow("(2,13) missing") << 1 << 0 << denied;
    QTest::newRow("both allowed") << 1 << 1 << notYet;
}

void MainWindowTest::fireCodesAskTwoPairs()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, message);
    holdModules({2});
    grant(2, 3, first);
    // With 0 no row is written, which tests a missing right rather than a row holding the value 0.
    if (second)
        grant(2, 13, second);
    // Installed before the window opens, so no prompt can slip past the count.
    PasswordPrompts prompts;
    auto w = openWindow();
    visitAll(*w);
    w->findChild<QAction*>(QStringLiteral("aiCodes"))->trigger();
    QCOMPARE(test::WindowTestFixture::texts(*answers), QStringList{message});
    // In the first row (2, 13) has access 2, which would ask for a password. A count of 0 shows
    // that the check stopped at the refused first pair.
    QCOMPARE(prompts.shown, 0);
}

void MainWindowTest::unguardedCommands()
{
    // No OVITEMS rows at all: an access check would refuse.
    holdModules({4, 5});
    auto w = openWindow();
    // A disabled action ignores trigger(). With modules 4 and 5 only Operations is enabled at
    // start, so aiLaptopInterface would stay silent until its page has been opened.
    visitAll(*w);
    w->findChild<QAction*>(QStringLiteral("aiRunCards"))->trigger();
    w->findChild<QAction*>(QStringLiteral("aiLaptopInterface"))->trigger();
    QCOMPARE(test::WindowTestFixture::texts(*answers), QStringList({unavailable, unavailable}));
    QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("sbRunCards"))->isVisibleTo(w.get()));
    QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("sbLaptopInterface"))->isVisibleTo(w.get()));
}

// Guards the test's own lists. The window's actions and its two plain buttons must equal the names
// in guards, unguarded and aiCodes, and the names in the command table. Only sorting is done, so a
// name listed twice fails just as a missing one does.
void MainWindowTest::everyActionIsCoveredAndEveryCommandExists()
{
    auto w = openWindow();
    QStringList all;
    for (const char* list : {"ActionList1", "alAdministration"})
        for (QAction* a : w->findChild<QActionGroup*>(QString::fromLatin1(list))->actions())
            all << a->objectName();
    all << QStringLiteral("sbNewIncident") << QStringLiteral("sbtEventsCalendar");
    QStringList covered = unguarded;
    covered << QStringLiteral("aiCodes");
    for (const Guard& g : guards)
        covered << QString::fromLatin1(g.name);
    all.sort();
    covered.sort();
    QCOMPARE(covered, all);
    QStringList listed;
    for (const Command& command : w->Commands().commands())
        listed << command.name;
    listed.sort();
    QCOMPARE(listed, all);
}

void MainWindowTest::everyCommandOfTheRealTableHasItsLauncher()
{
    // The window as the program builds it: every subsystem's commands and the window's own.
    // None may answer that the feature is still to come; the options the window keeps
    // hidden have their own answer (unguardedCommands).
    TfmMainAdministration w;
    // Names put here would be accepted without a launcher. While it is empty, every command must
    // have one.
    const QStringList mayWait{};
    QStringList waiting;
    for (const Command& command : w.Commands().commands())
        if (!command.launcher)
            waiting << command.name;
    QCOMPARE(waiting, mayWait);
    QVERIFY(w.Commands().find(QStringLiteral("aiRunCards"))->launcher);
    QVERIFY(w.Commands().find(QStringLiteral("aiLaptopInterface"))->launcher);
}

// The item is the only one the case grants. Had the key run another action, that action's pair
// would be missing and the answer would be the refusal instead of the not-yet text.
void MainWindowTest::shortcutsRunTheirAction_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("itemId");
    QTest::newRow("Ctrl+F1 NFIRS 5.0") << int(Qt::Key_F1) << 1;
    QTest::newRow("Ctrl+F2 Ad-Hoc Reports") << int(Qt::Key_F2) << 5;
}

void MainWindowTest::shortcutsRunTheirAction()
{
    QFETCH(int, key);
    QFETCH(int, itemId);
    holdModules({0});
    grant(0, itemId, 1);
    auto w = openWindow();
    QTest::keyClick(w.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(test::WindowTestFixture::texts(*answers), QStringList{notYet});
}

void MainWindowTest::adHocReportsOpenTheDesigner()
{
    holdModules({0});
    grant(0, 5, 1);
    // The designer's launcher stays in place, so the real window opens instead of the not-yet
    // text.
    auto w = openWindow({QStringLiteral("aiAdHocReports")});
    QString caption;
    bool modal = false;
    // The handler must be set before the key is pressed, because a modal window holds up the call
    // that opened it. Title and modality are copied out here, as the window is closed at the end
    // of the handler.
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        modal = window->isModal();
        static_cast<QDialog*>(window)->reject();
    });
    QTest::keyClick(w.get(), Qt::Key_F2, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!ModalDriver::pending(), 5000);
    QCOMPARE(caption, QStringLiteral("Report Designer - Untitled"));
    QVERIFY(modal);
    // No text at all: neither a refusal nor the not-yet answer, so the launcher itself ran.
    QCOMPARE(test::WindowTestFixture::texts(*answers), QStringList{});
}

// The column "before" names a button the mouse rests on first; when it is empty, the mouse goes
// straight to the target. The two violation-code rows show that the caption belongs to the button
// and not to the action, since each page words it differently.
void MainWindowTest::hoverCaption_data()
{
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    const QString p = QStringLiteral("Kestrova 2017 -  ");
    QTest::newRow("Incidents button") << QList<int>{0} << "tsIncidents"
                                      << ""
                                      << "sbNFIRS50" << p + "View/Edit Incident Reports";
    QTest::newRow("new incident button") << QList<int>{0} << "tsIncidents"
                                         << ""
                                         << "sbNewIncident" << p + "Insert New Incident Report";
    QTest::newRow("from one button to the next") << QList<int>{0} << "tsIncidents"
                                                 << "sbBrevik"
                                                 << "sbTamberlo" << p + "Archive Incidents";
    QTest::newRow("Prevention's violation codes")
        << QList<int>{5} << "tsPrevention"
        << ""
        << "sbViolationCodes" << p + "View/Edit Violation Codes";
    QTest::newRow("System's violation codes")
        << QList<int>{5} << "tsSystem"
        << ""
        << "sbSysViolationCodes" << p + "View/Edit Inspection Violation Codes";
    QTest::newRow("calendar button") << QList<int>{1} << "tsAdministration"
                                     << ""
                                     << "sbtEventsCalendar" << p + "View/Edit Calendar";
    // Module 5 without 2 enables sbSysPermitCodes but not sbSystem. Moving from the one to the
    // other must bring back the plain title rather than leave the first button's caption standing.
    QTest::newRow("a disabled button describes nothing") << QList<int>{5} << "tsSystem"
                                                         << "sbSysPermitCodes"
                                                         << "sbSystem" << base;
}

void MainWindowTest::hoverCaption()
{
    QFETCH(QList<int>, modules);
    QFETCH(QString, page);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    holdModules(modules);
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(page));
    if (!before.isEmpty()) {
        auto* first = w->findChild<QToolButton*>(before);
        QTest::mouseMove(first, first->rect().center());
        // Waits until the first caption shows. Otherwise the title might never have changed, and
        // the row that expects the plain title would pass without testing anything.
        QTRY_VERIFY(w->windowTitle() != base);
    }
    auto* target = w->findChild<QToolButton*>(button);
    QTest::mouseMove(target, target->rect().center());
    QTRY_COMPARE(w->windowTitle(), caption);
}

// The column "area" holds the object name of the widget to move to, or one of two special words:
// "tabs" for the tab bar and "select" for a change of page without moving the mouse.
void MainWindowTest::hoverCaptionEnds_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("area");
    QTest::newRow("over the page's panel") << "tsIncidents"
                                           << "sbAuditNFIRS"
                                           << "pnIncidents";
    QTest::newRow("over the page tabs") << "tsIncidents"
                                        << "sbAuditNFIRS"
                                        << "tabs";
    QTest::newRow("over the E911 page itself") << "tsE911"
                                               << "sbE911"
                                               << "tsE911";
    QTest::newRow("another page selected") << "tsIncidents"
                                           << "sbAuditNFIRS"
                                           << "select";
}

void MainWindowTest::hoverCaptionEnds()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, area);
    // Module 0 enables sbAuditNFIRS and 6 enables sbE911. A disabled button shows no caption, so
    // there would be nothing to end.
    holdModules({0, 6});
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(page));
    auto* target = w->findChild<QToolButton*>(button);
    QTest::mouseMove(target, target->rect().center());
    QTRY_VERIFY(w->windowTitle().startsWith(QStringLiteral("Kestrova 2017 -  ")));
    if (area == QLatin1String("tabs")) {
        // The third tab, Administration, which is not the current page in any row. The mouse only
        // passes over it, so the page does not change.
        QTest::mouseMove(pc->tabBar(), pc->tabBar()->tabRect(2).center());
    } else if (area == QLatin1String("select")) {
        // From Incidents, index 0, this goes to E911, index 1.
        pc->setCurrentIndex(pc->currentIndex() + 1);
    } else {
        // A corner of the area, clear of the buttons.
        auto* background = w->findChild<QWidget*>(area);
        QTest::mouseMove(background, QPoint(2, 2));
    }
    QTRY_COMPARE(w->windowTitle(), base);
}

void MainWindowTest::fireIncidentSwitchesPageOnly()
{
    holdModules({4});
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(QStringLiteral("tsOperations")));
    auto* button = w->findChild<QToolButton*>(QStringLiteral("sbFireIncident"));
    QTest::mouseMove(button, button->rect().center());
    QTRY_COMPARE(w->windowTitle(), QStringLiteral("Kestrova 2017 -  Fire Incident Toolbar"));
    // Leaving the window keeps the caption; the menu entry then runs the action, so no
    // button comes under the mouse when the page changes.
    QTest::mouseMove(w.get(), QPoint(w->width() + 40, w->height() + 40));
    w->findChild<QAction*>(QStringLiteral("aiFireIncident"))->trigger();
    QCOMPARE(pc->currentWidget()->objectName(), QStringLiteral("tsIncidents"));
    // The page-change handler did not run: the caption still describes the button.
    QCOMPARE(w->windowTitle(), QStringLiteral("Kestrova 2017 -  Fire Incident Toolbar"));
    // No right was granted, so a command with an access check would have left a refusal here.
    QVERIFY(test::WindowTestFixture::texts(*answers).isEmpty());
}

void MainWindowTest::currentUserEntry()
{
    auto w = openWindow();
    QStringList entries;
    for (QAction* a : w->findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions())
        entries << a->text();
    QCOMPARE(entries,
             QStringList({"&File", "&Modules", "&Help", "    Current User: JSMITH", "The Story"}));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("laLoUser"))->text(), QStringLiteral("JSMITH"));
    w->close();
    // Closing the window must also close the query behind the user entry.
    QVERIFY(!w->tqCurrentUser.isOpen());
}

void MainWindowTest::aboutShowsVersion()
{
    auto w = openWindow();
    QString revision;
    // Set before the menu entry is triggered, since the box blocks until it is closed. The version
    // text is copied before the OK button is clicked, while the label is sure to exist.
    ModalDriver::onNextModal([&](QWidget* box) {
        QVERIFY(qobject_cast<TAboutBox*>(box));
        revision = box->findChild<QLabel*>(QStringLiteral("laApplicationRevision"))->text();
        ModalDriver::click(box, QStringLiteral("bbOK"));
    });
    w->findChild<QAction*>(QStringLiteral("About1"))->trigger();
    QCOMPARE(revision, QStringLiteral("Kestrova Version: ") + GetFileVersionText());
}

void MainWindowTest::theStoryOpensItsAddress()
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("StoryAddress"), QStringLiteral("www.example.org/story"));
    auto w = openWindow();
    w->findChild<QAction*>(QStringLiteral("TheStory1"))->trigger();
    QCOMPARE(opened, QStringList{QStringLiteral("http://www.example.org/story")});
    registry.deleteValue(QStringLiteral("StoryAddress"));
}

void MainWindowTest::pageHelpOpensThePageTopic_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("topic");
    QTest::newRow("Incidents") << "tsIncidents" << 75;
    QTest::newRow("E911") << "tsE911" << 164;
    QTest::newRow("System") << "tsSystem" << 81;
}

void MainWindowTest::pageHelpOpensThePageTopic()
{
    QFETCH(QString, page);
    QFETCH(int, topic);
    // The test program has no topics beside it, so the viewer names the one it looked for.
    QVERIFY(!QFileInfo::exists(ProgramFolder() + QStringLiteral("Help/%1.html").arg(topic)));
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(page));
    // The key goes to the window itself and not to the page, and the topic must still be that of
    // the page in front.
    QTest::keyClick(w.get(), Qt::Key_F1);
    QCOMPARE(test::WindowTestFixture::texts(*answers),
             QStringList{
                 QStringLiteral("There is no help topic for this window (topic %1).").arg(topic)});
}

// Training center and company training get the types "2" and "1" when they are kept apart, and
// share "3" when they are not.
void MainWindowTest::trainingFormType_data()
{
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QString>("center");
    QTest::addColumn<QString>("company");
    QTest::newRow("kept apart") << true << "2"
                                << "1";
    QTest::newRow("together") << false << "3"
                              << "3";
}

void MainWindowTest::trainingFormType()
{
    QFETCH(bool, separate);
    QFETCH(QString, center);
    QFETCH(QString, company);
    TUserPref::Values values;
    values.separateTraining = separate;
    values.defaultFDID = QStringLiteral("11001");
    // Stored before the window is opened, and deleted at the end so that the preference does not
    // reach other cases.
    TUserPref::Write(TUserPref::Compose(values));
    auto w = openWindow();
    // The argument says whether the type for company training is wanted.
    QCOMPARE(w->TrainingFormType(false), center);
    QCOMPARE(w->TrainingFormType(true), company);
    tdb->exec(QStringLiteral("DELETE FROM USERPREF"));
}

void MainWindowTest::eraseBatchOnlyFromProgramFolder()
{
    QTemporaryDir current;
    QTemporaryDir program;
    // The batch creates this file, so its existence proves that the batch really ran and not
    // merely that a start was reported.
    const QString marker = program.filePath(QStringLiteral("ran"));
    // Writes a batch with a single touch command on the marker. Its QVERIFY leaves only the lambda
    // when it fails, not the test.
    auto writeBatch = [&](const QString& folder) {
        QFile batch(QDir(folder).filePath(QStringLiteral("Erase.bat")));
        QVERIFY(batch.open(QIODevice::WriteOnly));
        batch.write(QStringLiteral("touch '%1'\n").arg(marker).toUtf8());
    };
    const QString previous = QDir::currentPath();
    QDir::setCurrent(current.path());
    writeBatch(current.path());
    // A batch file in the current folder is never started.
    const bool startedFromCurrent = TfmMainAdministration::StartEraseBatch(program.path());
    // Put back before the result is checked: a failing QVERIFY returns at once, and the whole
    // process would be left in a temporary folder.
    QDir::setCurrent(previous);
    QVERIFY(!startedFromCurrent);
    writeBatch(program.path());
    QVERIFY(TfmMainAdministration::StartEraseBatch(program.path()));
    // The batch runs as a process of its own and may finish after StartEraseBatch has returned, so
    // the marker is waited for.
    QTRY_VERIFY(QFileInfo::exists(marker));
}

void MainWindowTest::escapeDoesNotCloseExitDoes()
{
    auto w = openWindow();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->tqCurrentUser.isOpen());
}

void MainWindowTest::layoutShowsEveryButton()
{
    holdModules({0, 1, 2, 3, 4, 5, 6, 7});
    auto w = openWindow();
    auto* pc = w->findChild<QTabWidget*>(QStringLiteral("PC"));
    // The window cannot grow: every button must fit its panel on every page.
    for (int i = 0; i < pc->count(); ++i) {
        // Each page has to be in front while it is measured: the buttons of a page behind another
        // do not count as visible, and the loop would skip them.
        pc->setCurrentIndex(i);
        QWidget* page = pc->currentWidget();
        auto* panel = page->findChild<QFrame*>();
        for (auto* button : panel->findChildren<QToolButton*>()) {
            if (!button->isVisibleTo(w.get()))
                continue;
            // A button's geometry is given in its parent's coordinates, so this comparison holds
            // for buttons placed directly on the panel.
            QVERIFY2(panel->rect().contains(button->geometry()), qPrintable(button->objectName()));
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        }
    }
    // The last tab must end within the tab widget, or part of the row of tabs would be cut off.
    QVERIFY(pc->tabBar()->tabRect(pc->count() - 1).right() <= pc->width());
    pc->setCurrentIndex(0);
    // By hand: FIRE_SCREENSHOT=docs/main-window.png names the file for the picture.
    const QString shot = qEnvironmentVariable("FIRE_SCREENSHOT");
    // Without the variable the name is empty and an ordinary run writes no picture.
    if (!shot.isEmpty())
        QVERIFY(w->grab().save(shot));
}

// The .moc include has to follow because a class with Q_OBJECT is defined in this source file and
// not in a header.
FIRE_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
