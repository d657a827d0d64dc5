// "Company Station Duties" and "Duty Build and Locate": the main window's command opens an
// empty window that writes nothing, Find of a missing duty roster offers the build, the
// locator's required fields and roster shift, the header written as the duty roster of its
// values, crew and duty rows, "Edit duty codes", Delete, and the window out of sight while
// the locator is shown.
#include "DutyFixture.h"
#include "StationDutyDriving.h"

#include "core/app/TdmMain.h"
#include "personnel/duties/DutyRosterHeader.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmCompanyduties.h"
#include "personnel/duties/Tstationdutylocator.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::DutyFixture;
using test::LocatorInput;
using test::ModalDriver;

namespace {

// The same number is set as the logged-in user in init() and used when rights are granted and the
// command is run, so the three must stay alike.
constexpr int stationUser = 5;
// The message texts are compared whole, so a change of wording in the program has to be made here
// too.
const QString requiredFields = QStringLiteral("Required Fields not Set");
const QString buildQuestion = QStringLiteral(
    "Station Duties not Set. Would you like to Build Station duties automatically ?");
const QString deleteQuestion =
    QStringLiteral("Are you Sure that you wish to Delete the Current Station Duty Roster ?");

// 2 March 2026 really is a Monday, which the daily default stored under that weekday name relies
// on; the day after serves as the day without a personnel roster.
QDate monday()
{
    return DutyFixture::monday();
}

// Also false when a parent of the widget is disabled, as Qt reports the effective state.
bool enabled(QWidget* window, const char* name)
{
    return ModalDriver::child(window, QString::fromLatin1(name))->isEnabled();
}

} // namespace

// QTest calls init() and cleanup() around each test function and around each row of its _data
// table, so no row sees what another one wrote. A test opens the window on the shared data module,
// prepares the answers to the dialogs it expects, clicks, and then compares both the window and
// the database.
class CompanyDutiesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandOpensAnEmptyWindowThatWritesNothing();
    void findOfAMissingDutyRosterOffersTheBuild_data();
    void findOfAMissingDutyRosterOffersTheBuild();
    void locatorRequiresCompanyAndDate_data();
    void locatorRequiresCompanyAndDate();
    void useRosterPutsInTheRosterShift_data();
    void useRosterPutsInTheRosterShift();
    void changedShiftWritesItsOwnDutyRoster();
    void officerNumberIsStored_data();
    void officerNumberIsStored();
    void addedEmployeeIsStoodOn();
    void removedEmployeeLeavesHisDutiesUnassigned();
    void eachChosenCodeAddsADuty();
    void deleteRemovesTheDutyRosterWhenConfirmed_data();
    void deleteRemovesTheDutyRosterWhenConfirmed();
    void headerIsRememberedForTheNextOpening();
    void windowManagersCloseLeavesTheWindowOpen();

private:
    // Held for the length of a test: made first in init() and dropped last in cleanup(), so the
    // other objects live entirely within it.
    std::unique_ptr<test::TestSettings> settings;
    // Made before the test database, which the program's data then reaches.
    std::unique_ptr<TdmMain> main;
    // Lives as long as the test object but is started and stopped for each test. It holds the
    // database, the answers queued for message boxes and the texts those boxes showed.
    test::WindowTestFixture fixture;
    // Keeps a reference to the fixture's database, so it has to go before the fixture is stopped.
    std::unique_ptr<DutyFixture> fx;
    std::unique_ptr<TdmStationDuties> dm;
    // Built on the object that dm owns, so it must be destroyed before dm is.
    std::unique_ptr<TfmCompanyduties> window;

    // The window on the duty roster built for E1 on Monday.
    void openBuilt();
    void open();
    QStringList texts() const;
    QStringList dutyRosters() const;
};

// The order matters: the main data module has to exist before the fixture makes the database, and
// the rows have to be in place before the window is built on the duty data.
void CompanyDutiesTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    main = std::make_unique<TdmMain>();
    main->UserID = stationUser;
    // The program reaches its data modules through global pointers, while ownership stays with the
    // members here.
    dmMain = main.get();
    fixture.start();
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    fx->addPerson(1, QStringLiteral("11001"), QStringLiteral("101"), QStringLiteral("ALPHA"));
    fx->addPerson(2, QStringLiteral("11001"), QStringLiteral("102"), QStringLiteral("BRAVO"));
    // Person 3 is left out of the personnel roster below, so that a test can add him to the crew
    // by hand.
    fx->addPerson(3, QStringLiteral("11001"), QStringLiteral("103"), QStringLiteral("CHARLIE"));
    // Each code plays a different part: MOP has a frequency but no start date, TRUCK has neither
    // but is Monday's default, and HOSE has nothing that would bring it into a build.
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, 1);
    fx->addCode(2, QStringLiteral("TRUCK"), QStringLiteral("Check truck"), {}, {});
    fx->addCode(3, QStringLiteral("HOSE"), QStringLiteral("Roll hose"), {}, {});
    fx->addDefault(1, QStringLiteral("Monday"), QStringLiteral("TRUCK"));
    fx->addRoster(1, QStringLiteral("E1"), monday(), {1, 2});
    // The remembered header outlives windows and data modules, so without this a test would open
    // with the values left by the one before.
    DutyRosterHeader::forget();
    dm = std::make_unique<TdmStationDuties>();
    dmStationDuties = dm.get();
}

void CompanyDutiesTest::cleanup()
{
    // A modal answer still waiting means that a dialog the test expected never opened, which would
    // otherwise pass unnoticed.
    QVERIFY(!ModalDriver::pending());
    // Torn down from user to used: the window before its data, the rows' helper before the
    // database, and the main data module after the fixture. The command test never makes a window,
    // and resetting an empty pointer does nothing.
    window.reset();
    dm.reset();
    fx.reset();
    fixture.stop();
    // Cleared before the object goes, so the global never points at a destroyed module.
    dmMain = nullptr;
    main.reset();
    settings.reset();
}

QStringList CompanyDutiesTest::texts() const
{
    return fixture.texts();
}

QStringList CompanyDutiesTest::dutyRosters() const
{
    // Sorting by id lists the duty rosters in the order of their numbers, so a newly written one
    // comes last. A row reads like 2026-03-02|E1|A|null, with null for an officer not set.
    return fx->rows(QStringLiteral("SELECT DUTY_ROSTER_DATE, COMPANY_ID, SHIFTCDE, "
                                   "OFFICER_IN_CHARGE FROM DUTYROSTER ORDER BY DUTY_ROSTER_ID"));
}

void CompanyDutiesTest::open()
{
    // When a window is already held, the new one is constructed before the old one is destroyed,
    // and both use the same data module.
    window = std::make_unique<TfmCompanyduties>(*dm);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void CompanyDutiesTest::openBuilt()
{
    open();
    // The answer comes before the click, since the click stays inside the modal dialog until it is
    // closed. The shift is not given, so it comes from the personnel roster of the day.
    test::answerLocator({monday(), QStringLiteral("E1")});
    ModalDriver::click(window.get(), QStringLiteral("btBuild"));
    // A key above 0 shows that a stored duty roster is now the current one; tests that start here
    // rely on it.
    QVERIFY(dm->DutyRosterKey() > 0);
}

void CompanyDutiesTest::commandOpensAnEmptyWindowThatWritesNothing()
{
    // The rights belong to the user the command is run for, and are in place before it runs.
    test::TestAccess::grant(stationUser, 1, 4, 1);
    // The module made in init() is dropped and the global cleared, so that a module seen while the
    // window is open can only be one the command made itself.
    dm.reset();
    dmStationDuties = nullptr;
    const CommandTable commands = MainCommands();
    const Command* found = commands.find(QStringLiteral("aiStation"));
    QVERIFY(found);
    QString title, company;
    // The flags start at the opposite of what is expected, so the test fails if the window never
    // opens and the handler does not run.
    bool crewEnabled = true, dutiesEnabled = true, closeBox = true, dataMade = false;
    // Values are copied out while the window is up, because the window and its data no longer
    // exist once the command returns. The checks follow outside the handler.
    ModalDriver::onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        company = test::lineEdit(w, "dbeCompanyId")->text();
        crewEnabled = enabled(w, "pnOnDuty");
        dutiesEnabled = enabled(w, "pnDutyPerformed");
        closeBox = w->windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
                   w->windowFlags().testFlag(Qt::WindowSystemMenuHint);
        dataMade = dmStationDuties != nullptr;
        // Closing with OK rather than Cancel is the stricter case: OK would be the one to save,
        // and an empty header must still leave no duty roster and raise no message.
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    CommandTable::run(*found, stationUser, nullptr);
    QCOMPARE(title, QStringLiteral("Company Station Duties"));
    QCOMPARE(company, QString());
    QVERIFY(!crewEnabled);
    QVERIFY(!dutiesEnabled);
    QVERIFY(!closeBox);
    QVERIFY(dataMade);
    // The data made for the window went with it.
    QVERIFY(!dmStationDuties);
    QCOMPARE(dutyRosters(), QStringList());
    QCOMPARE(texts(), QStringList());
}

void CompanyDutiesTest::findOfAMissingDutyRosterOffersTheBuild_data()
{
    // Both answers start from the same missing duty roster, so the rows differ in nothing but the
    // reply to the question.
    QTest::addColumn<bool>("build");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void CompanyDutiesTest::findOfAMissingDutyRosterOffersTheBuild()
{
    QFETCH(bool, build);
    open();
    // Queued ahead of the click, because the question comes up while the click is still being
    // handled.
    fixture.answers->queue(build ? QMessageBox::Yes : QMessageBox::No);
    bool visible = true;
    // The last value, false, selects "Locate" instead of "Build". The window is passed along so
    // that its visibility can be read while the locator is open.
    test::answerLocator({monday(), QStringLiteral("E1"), QStringLiteral("11001"), false},
                        window.get(), &visible);
    ModalDriver::click(window.get(), QStringLiteral("btFind"));
    QCOMPARE(texts(), QStringList{buildQuestion});
    // Out of sight while the locator is shown, back afterwards.
    QVERIFY(!visible);
    QVERIFY(window->isVisible());
    QCOMPARE(enabled(window.get(), "pnOnDuty"), build);
    // After No the window stays as empty as it was, with nothing stored, so the header checks
    // below apply to Yes alone.
    if (!build) {
        QCOMPARE(dutyRosters(), QStringList());
        QCOMPARE(test::column(window.get(), "dbgDuties", 0), QStringList());
        return;
    }
    QCOMPARE(BlankDate::read(window->findChild<QDateEdit*>(QStringLiteral("dtpDutyDate"))),
             monday());
    QCOMPARE(test::lineEdit(window.get(), "dbeDay")->text(), QStringLiteral("Monday"));
    QCOMPARE(test::lineEdit(window.get(), "edFDID")->text(), QStringLiteral("11001"));
    QCOMPARE(test::lineEdit(window.get(), "dbeCompanyId")->text(), QStringLiteral("E1"));
    QCOMPARE(test::lineEdit(window.get(), "dbeCompanyName")->text(), QStringLiteral("CENTRAL"));
    // The company typed into the locator has a roster that day: its shift is used.
    QCOMPARE(test::lineEdit(window.get(), "dbeShift")->text(), QStringLiteral("A"));
    // The crew comes from the personnel roster: persons 1 and 2, shown by their personnel numbers.
    QCOMPARE(test::column(window.get(), "dbgCrew", 0),
             (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    // The Monday default comes first, then the code due by its frequency. HOSE is neither and must
    // not appear.
    QCOMPARE(test::column(window.get(), "dbgDuties", 0),
             (QStringList{QStringLiteral("TRUCK"), QStringLiteral("MOP")}));
    QCOMPARE(test::column(window.get(), "dbgDuties", 1),
             (QStringList{QStringLiteral("Check truck"), QStringLiteral("Mop floors")}));
}

void CompanyDutiesTest::locatorRequiresCompanyAndDate_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("build");
    // Each missing value is tried with both choices, as the fields are required whether a duty
    // roster is built or looked for.
    QTest::newRow("no company, build") << monday() << QString() << true;
    QTest::newRow("no date, build") << QDate() << QStringLiteral("E1") << true;
    QTest::newRow("no company, locate") << monday() << QString() << false;
    QTest::newRow("no date, locate") << QDate() << QStringLiteral("E1") << false;
}

void CompanyDutiesTest::locatorRequiresCompanyAndDate()
{
    QFETCH(QDate, day);
    QFETCH(QString, company);
    QFETCH(bool, build);
    open();
    test::answerLocator({day, company, QStringLiteral("11001"), build});
    ModalDriver::click(window.get(), build ? QStringLiteral("btBuild") : QStringLiteral("btFind"));
    // The list holds this one message, so the offer to build was not made as well. The check comes
    // before any search.
    QCOMPARE(texts(), QStringList{requiredFields});
    QCOMPARE(dutyRosters(), QStringList());
    QVERIFY(!enabled(window.get(), "pnOnDuty"));
}

void CompanyDutiesTest::useRosterPutsInTheRosterShift_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("useRoster");
    // The shift shown follows the roster and not the shift given: Monday's roster has A, so a
    // given B turns into A, while Tuesday has no roster and a given B turns into an empty text.
    QTest::newRow("rostered day, no shift given") << monday() << QString() << "A" << true;
    // A given shift turns "Use Roster" on, which puts in the day's roster shift.
    QTest::newRow("rostered day, shift given") << monday() << "B"
                                               << "A" << true;
    QTest::newRow("day without roster, shift given") << monday().addDays(1) << "B"
                                                     << "" << true;
    QTest::newRow("day without roster, no shift") << monday().addDays(1) << ""
                                                  << "" << false;
}

void CompanyDutiesTest::useRosterPutsInTheRosterShift()
{
    QFETCH(QDate, day);
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QFETCH(bool, useRoster);
    // The dialog is used on its own, with its fields filled in beforehand as a caller would. It is
    // shown without being modal, so the test can work it directly and needs no prepared answer.
    Tstationdutylocator locator(*dm);
    locator.dutydate = day;
    locator.companyid = QStringLiteral("E1");
    locator.FDID = QStringLiteral("11001");
    locator.shift = given;
    locator.show();
    auto* box = locator.findChild<QCheckBox*>(QStringLiteral("cbUseRoster"));
    QCOMPARE(test::lineEdit(&locator, "edShift")->text(), shown);
    QCOMPARE(box->isChecked(), useRoster);
    // Checking it by hand (again) gives the same shift; unchecking leaves what is shown.
    test::lineEdit(&locator, "edShift")->setText(QStringLiteral("C"));
    // Unchecked first because Qt sends no signal when a box is set to the state it already has; in
    // three of the four rows it starts out checked.
    box->setChecked(false);
    box->setChecked(true);
    QCOMPARE(test::lineEdit(&locator, "edShift")->text(), shown);
    box->setChecked(false);
    QCOMPARE(test::lineEdit(&locator, "edShift")->text(), shown);
    // Closed however, the dialog hands back what it shows.
    ModalDriver::click(&locator, QStringLiteral("bbCancel"));
    // Even Cancel hands back the shift shown: in the row that was given B for Monday, the caller
    // reads A. No duty roster was looked up, so its id stays 0.
    QCOMPARE(locator.shift, shown);
    QCOMPARE(locator.userostering, false);
    QCOMPARE(locator.dutydate, day);
    QCOMPARE(locator.dutyrosterid, 0);
}

void CompanyDutiesTest::changedShiftWritesItsOwnDutyRoster()
{
    openBuilt();
    // Kept for comparison, to tell moving to another duty roster from changing the built one.
    const int built = dm->DutyRosterKey();
    QLineEdit* shift = test::lineEdit(window.get(), "dbeShift");
    // Focus moves between widgets take effect only in the active window, and the header is written
    // when the focus leaves it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    test::typeOver(shift, QStringLiteral("B"));
    // Stepping into a grid is what counts as leaving the header.
    test::grid(window.get(), "dbgDuties")->setFocus();
    const QString day = monday().toString(Qt::ISODate);
    // The built duty roster keeps shift A and a second one is added for B. Date, company and shift
    // together tell duty rosters apart, so a changed shift must not overwrite the first.
    QCOMPARE(dutyRosters(),
             (QStringList{day + QStringLiteral("|E1|A|null"), day + QStringLiteral("|E1|B|null")}));
    QVERIFY(dm->DutyRosterKey() != built);
    // Leaving the header again finds the one of shift B instead of making another.
    shift->setFocus();
    test::grid(window.get(), "dbgCrew")->setFocus();
    QCOMPARE(dutyRosters().size(), 2);
}

void CompanyDutiesTest::officerNumberIsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("officer");
    QTest::addColumn<QString>("last");
    // The number typed is the personnel number, while the id is stored: 103 belongs to person 3.
    // An emptied or unknown number leaves officer 2 as he was.
    QTest::newRow("typed number") << "103"
                                  << "3"
                                  << "CHARLIE";
    QTest::newRow("emptied number") << ""
                                    << "2"
                                    << "BRAVO";
    QTest::newRow("unknown number") << "999"
                                    << "2"
                                    << "BRAVO";
}

void CompanyDutiesTest::officerNumberIsStored()
{
    QFETCH(QString, typed);
    QFETCH(QString, officer);
    QFETCH(QString, last);
    // A day without a personnel roster: the locator keeps the empty shift.
    const QDate day = monday().addDays(1);
    // The fixture stores an empty shift, which matches the one the locator looks for, so Find
    // meets duty roster 50 and does not offer to build.
    fx->addDutyRoster(50, day, QStringLiteral("E1"), 2);
    open();
    test::answerLocator({day, QStringLiteral("E1"), QStringLiteral("11001"), false});
    ModalDriver::click(window.get(), QStringLiteral("btFind"));
    QCOMPARE(test::lineEdit(window.get(), "edOfficer")->text(), QStringLiteral("102"));
    QCOMPARE(test::lineEdit(window.get(), "edOfficerLast")->text(), QStringLiteral("BRAVO"));
    // The edit is not left before OK is clicked, so this also covers a number still being typed
    // when the window is confirmed.
    test::typeOver(test::lineEdit(window.get(), "edOfficer"), typed);
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    // Without a WHERE this also proves that there is still a single duty roster: a second one
    // would add a row to the list.
    QCOMPARE(fx->rows(QStringLiteral("SELECT OFFICER_IN_CHARGE FROM DUTYROSTER")),
             QStringList{officer});
    // Opened again, Find shows the officer's names.
    window = std::make_unique<TfmCompanyduties>(*dm);
    window->show();
    test::answerLocator({day, QStringLiteral("E1"), QStringLiteral("11001"), false});
    ModalDriver::click(window.get(), QStringLiteral("btFind"));
    QCOMPARE(test::lineEdit(window.get(), "edOfficerLast")->text(), last);
    // The fixture gives everyone the first name PAT, so this shows that a name was found, and the
    // last name above tells whose.
    QCOMPARE(test::lineEdit(window.get(), "edOfficerFirst")->text(), QStringLiteral("PAT"));
}

void CompanyDutiesTest::addedEmployeeIsStoodOn()
{
    openBuilt();
    // 103 is the one person who is not yet in the crew built from the roster.
    ModalDriver::onNextModal([](QWidget* dialog) {
        test::typeAndLeave(dialog, "edPersonnelNo", QStringLiteral("103"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("sbAddCrew"));
    QCOMPARE(test::column(window.get(), "dbgCrew", 0),
             (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    // Dataset and grid must both stand on the new member; the grid counts from 0, so the third row
    // is 2.
    QCOMPARE(trimmedText(dm->wwtqduty_Crew, "PERSONNELNO"), QStringLiteral("103"));
    QCOMPARE(test::grid(window.get(), "dbgCrew")->currentIndex().row(), 2);
}

void CompanyDutiesTest::removedEmployeeLeavesHisDutiesUnassigned()
{
    openBuilt();
    // A build leaves duties unassigned, so both are given to person 1 and marked done directly in
    // the database.
    fixture.tdb->exec(QStringLiteral("UPDATE DUTY_PERFORMED SET EMPLOYEE_ID = 1, COMPLETED = 1"));
    // The dataset still holds the rows read before that UPDATE, and the window works on the
    // dataset.
    dm->wwtqDutyPerformed.refresh();
    // The current crew record is the one the remove button takes out.
    QVERIFY(dm->wwtqduty_Crew.locate(QStringLiteral("EMPLOYEE_ID"), 1));
    ModalDriver::click(window.get(), QStringLiteral("sbRemoveCrew"));
    QCOMPARE(texts(), QStringList());
    QCOMPARE(test::column(window.get(), "dbgCrew", 0), QStringList{QStringLiteral("102")});
    // DISTINCT folds equal rows, so the single 0|0 means that both duties lost their employee and
    // their completed mark. An employee removed this way is stored as 0, not NULL.
    QCOMPARE(fx->rows(QStringLiteral("SELECT DISTINCT EMPLOYEE_ID, COMPLETED FROM DUTY_PERFORMED")),
             QStringList{QStringLiteral("0|0")});
    QCOMPARE(test::column(window.get(), "dbgDuties", 3), (QStringList{QString(), QString()}));
}

void CompanyDutiesTest::eachChosenCodeAddsADuty()
{
    openBuilt();
    // The same code is chosen twice, to show that a repeat is added as a further duty and not
    // refused or merged.
    for (int time = 0; time < 2; ++time) {
        ModalDriver::onNextModal([](QWidget* codes) {
            // The handler captures nothing and reaches the data through the global, which points
            // at the same object as dm. Moving to a code's record there is how it is chosen.
            TdmStationDuties& data = *dmStationDuties;
            QVERIFY(data.wwtqDutyCodes.locate(QStringLiteral("DUTY_CODE"), QStringLiteral("HOSE")));
            ModalDriver::click(codes, QStringLiteral("bbOK"));
        });
        ModalDriver::click(window.get(), QStringLiteral("sbDutyCodes"));
    }
    // A duty added by hand starts with NULL as its employee, unlike one whose employee was
    // removed, which holds 0.
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTY_PERFORMED WHERE DUTY_CODE = "
                                      "'HOSE' AND EMPLOYEE_ID IS NULL")),
             2);
    QCOMPARE(test::column(window.get(), "dbgDuties", 1),
             (QStringList{QStringLiteral("Check truck"), QStringLiteral("Mop floors"),
                          QStringLiteral("Roll hose"), QStringLiteral("Roll hose")}));
}

void CompanyDutiesTest::deleteRemovesTheDutyRosterWhenConfirmed_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void CompanyDutiesTest::deleteRemovesTheDutyRosterWhenConfirmed()
{
    QFETCH(bool, confirmed);
    // A second duty roster on Tuesday, with one crew member and one duty, acts as the bystander
    // that a delete reaching too far would damage.
    fx->addDutyRoster(60, monday().addDays(1));
    fx->addCrew(61, 60, 1);
    fx->addDuty(62, 60, QStringLiteral("MOP"), 1);
    openBuilt();
    // RDB$DATABASE always has exactly one row, so the three counts come back as a single line:
    // duty rosters, crew, duties.
    const auto counts = [this] {
        return fx->rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM DUTYROSTER), (SELECT COUNT(*) FROM DUTY_CREW), "
            "(SELECT COUNT(*) FROM DUTY_PERFORMED) FROM RDB$DATABASE"));
    };
    // Tuesday gives 1, 1 and 1; the built Monday adds one duty roster, two crew members and two
    // duties.
    QCOMPARE(counts(), QStringList{QStringLiteral("2|3|3")});
    fixture.answers->queue(confirmed ? QMessageBox::Yes : QMessageBox::No);
    ModalDriver::click(window.get(), QStringLiteral("btDelete"));
    QCOMPARE(texts(), QStringList{deleteQuestion});
    // The other day's duty roster stays whole.
    QCOMPARE(counts(), QStringList{confirmed ? QStringLiteral("1|1|1") : QStringLiteral("2|3|3")});
    // Neither leaving the header nor OK writes a deleted duty roster back.
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(counts(), QStringList{confirmed ? QStringLiteral("1|1|1") : QStringLiteral("2|3|3")});
}

void CompanyDutiesTest::headerIsRememberedForTheNextOpening()
{
    openBuilt();
    // Escape closes as Cancel does.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
    // No dialog is answered after this, so the values checked next can only be the remembered
    // ones.
    open();
    QCOMPARE(test::lineEdit(window.get(), "dbeCompanyId")->text(), QStringLiteral("E1"));
    QCOMPARE(test::lineEdit(window.get(), "edFDID")->text(), QStringLiteral("11001"));
    QCOMPARE(BlankDate::read(window->findChild<QDateEdit*>(QStringLiteral("dtpDutyDate"))),
             monday());
    // A remembered header just fills the fields: no duty roster is open until Find or Build is
    // used, so the crew stays disabled.
    QVERIFY(!enabled(window.get(), "pnOnDuty"));
    // Find starts from the remembered header.
    bool offered = false;
    // The locator is read and then cancelled, since what it opens with is all that matters here.
    // The flag stays false if it never opens.
    ModalDriver::onNextModal([&](QWidget* locator) {
        offered = test::lineEdit(locator, "edCompany")->text() == QStringLiteral("E1");
        ModalDriver::click(locator, QStringLiteral("bbCancel"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btFind"));
    QVERIFY(offered);
}

void CompanyDutiesTest::windowManagersCloseLeavesTheWindowOpen()
{
    openBuilt();
    // Some window managers keep a close box whatever the window asks for; it does nothing.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(texts(), QStringList());
    // The window's own button must still work after the refused close, or the user could not get
    // out.
    ModalDriver::click(window.get(), QStringLiteral("bbCancel"));
    QVERIFY(!window->isVisible());
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included at the end.
FIRE_TEST_MAIN(CompanyDutiesTest)
#include "tst_companyduties.moc"
