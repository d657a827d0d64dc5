// "Individual Station Duties": the list is empty until a member is chosen, picking saves the
// header first, a typed number makes that member the one whose duties are listed and added,
// an unknown number is refused, a duty added here is the member's and puts him on the crew,
// "Edit duty codes" keeps the chosen code, and the company window is out of sight while the
// individual window is shown and reads its lists again afterwards. Escape over a number typed
// into the header or the employee line asks first: those boxes were filled by hand, and what
// was typed there closed unasked.
#include "DutyFixture.h"
#include "StationDutyDriving.h"

#include "personnel/duties/DutyRosterHeader.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmCompanyduties.h"
#include "personnel/duties/TfmIndividualDuties.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::DutyFixture;
using test::ModalDriver;

namespace {

// Runs the individual duties window on one duty roster and checks both the list on screen and the
// rows in the database. init() stores the roster with 101 and 102 on its crew, while 103 is on
// file but not on the crew. Most tests then call open(); companyWindowIsOutOfSightMeanwhile
// reaches the window through the company window instead. A click that opens a modal dialog returns
// only after the dialog has closed, so the steps for that dialog are queued with
// ModalDriver::onNextModal before the click.
const QString personnelIdInvalid = QStringLiteral("Personnel ID is Invalid");

} // namespace

class IndividualDutiesTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the first test, while init() runs again before each one.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void listIsEmptyUntilAMemberIsPicked();
    void typedNumberChoosesTheMember_data();
    void typedNumberChoosesTheMember();
    void addedDutyIsTheMembersAndPutsHimOnTheCrew();
    void chosenCodeIsAddedWhileTheDutyListIsClosed();
    void companyWindowIsOutOfSightMeanwhile();
    void escapeAsksOverATypedNumber_data();
    void escapeAsksOverATypedNumber();

private:
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<DutyFixture> fx;
    TdmStationDuties* dm = nullptr;
    // Null until open() makes the window; the test that goes through the company window leaves it
    // unset.
    TfmIndividualDuties* window = nullptr;
    // Key of the roster stored by init(); open() checks that the window found this one and not
    // another.
    int dutyRoster = 0;

    void open();
    QStringList texts() const;
    // Column 0 holds the duty codes, column 1 their descriptions.
    QStringList listed() const { return test::column(window, "dbgIndividual", 0); }
    // Adds a duty through the dialog: the code typed, the person line as it stands.
    void addDuty(const QString& code, bool* personFixed = nullptr);
};

void IndividualDutiesTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    fx->addPerson(1, QStringLiteral("11001"), QStringLiteral("101"), QStringLiteral("ALPHA"));
    fx->addPerson(2, QStringLiteral("11001"), QStringLiteral("102"), QStringLiteral("BRAVO"));
    fx->addPerson(3, QStringLiteral("11001"), QStringLiteral("103"), QStringLiteral("CHARLIE"));
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, {});
    fx->addCode(2, QStringLiteral("TRUCK"), QStringLiteral("Check truck"), {}, {});
    fx->addCode(3, QStringLiteral("HOSE"), QStringLiteral("Roll hose"), {}, {});
    fx->addDutyRoster(40, DutyFixture::monday());
    fx->addCrew(41, 40, 1);
    fx->addCrew(42, 40, 2);
    // ALPHA gets MOP and HOSE, BRAVO gets TRUCK, and CHARLIE gets nothing, so each member's list
    // looks different.
    fx->addDuty(43, 40, QStringLiteral("MOP"), 1);
    fx->addDuty(44, 40, QStringLiteral("TRUCK"), 2);
    fx->addDuty(45, 40, QStringLiteral("HOSE"), 1);
    dutyRoster = 40;
    // Called on the class and not on a window, so what it drops could otherwise carry over from
    // the test before.
    DutyRosterHeader::forget();
    dm = &fixture.makeModule<TdmStationDuties>();
    // The global has to follow dm, because each test gets a new module and the step queued in
    // chosenCodeIsAddedWhileTheDutyListIsClosed reaches it through the global.
    dmStationDuties = dm;
}

void IndividualDutiesTest::cleanup()
{
    // A step still queued here means that the dialog it was meant for never opened.
    QVERIFY(!ModalDriver::pending());
    fx.reset();
    fixture.stop();
    settings.reset();
}

QStringList IndividualDutiesTest::texts() const
{
    return fixture.texts();
}

void IndividualDutiesTest::open()
{
    dm->OpenQueries();
    window = &fixture.makeWindow<TfmIndividualDuties>(*dm);
    window->SetDutyRoster(DutyFixture::monday(), QStringLiteral("E1"), QString(),
                          QStringLiteral("11001"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Date, company and department must lead to roster 40, or the tests would check rows of a
    // roster that the window does not show.
    QCOMPARE(dm->DutyRosterKey(), dutyRoster);
}

void IndividualDutiesTest::addDuty(const QString& code, bool* personFixed)
{
    // The step runs during the click below, while addDuty() has not yet returned, so the pointer
    // to the caller's flag is still valid when it is written.
    ModalDriver::onNextModal([code, personFixed](QWidget* dialog) {
        // Read before the code is typed. A disabled number box means that the dialog has fixed the
        // person and the user cannot give the duty to someone else.
        if (personFixed)
            *personFixed = !test::lineEdit(dialog, "edPersonnelNo")->isEnabled();
        test::typeAndLeave(dialog, "edCode", code);
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("sbAddDuty"));
}

void IndividualDutiesTest::listIsEmptyUntilAMemberIsPicked()
{
    open();
    QCOMPARE(listed(), QStringList());
    // The panel stays disabled while no member is chosen, because there is nobody whose duties
    // could be shown or changed.
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("pnDuties"))->isEnabled());
    // A header change waiting when the member is picked is written first.
    test::typeOver(test::lineEdit(window, "edOfficer"), QStringLiteral("103"));
    // The answer to the personnel pick is prepared before the click that asks for it.
    test::pickPersonnel(QStringLiteral("101"));
    ModalDriver::click(window, QStringLiteral("sbEmployee"));
    // The officer is stored by key and not by number: 103 was typed, and CHARLIE's key is 3.
    QCOMPARE(fx->rows(QStringLiteral("SELECT OFFICER_IN_CHARGE FROM DUTYROSTER")),
             QStringList{QStringLiteral("3")});
    QCOMPARE(window->PersonId(), 1);
    QCOMPARE(test::lineEdit(window, "edEmployeeLast")->text(), QStringLiteral("ALPHA"));
    // MOP (row 43) comes before HOSE (row 45), so the list is not sorted by code. BRAVO's TRUCK is
    // on the same roster and must not appear.
    QCOMPARE(listed(), (QStringList{QStringLiteral("MOP"), QStringLiteral("HOSE")}));
    QCOMPARE(test::column(window, "dbgIndividual", 1),
             (QStringList{QStringLiteral("Mop floors"), QStringLiteral("Roll hose")}));
}

void IndividualDutiesTest::typedNumberChoosesTheMember_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("duties");
    QTest::addColumn<int>("person");
    QTest::newRow("another member")
        << "102" << QStringList() << "BRAVO" << QStringList{QStringLiteral("TRUCK")} << 2;
    // A member who is not on the crew is accepted without a message and simply has an empty list.
    QTest::newRow("member off the crew")
        << "103" << QStringList() << "CHARLIE" << QStringList() << 3;
    // A refused number also clears the name, the list and the person, so the duties of the member
    // chosen before do not stay on show under a wrong number.
    QTest::newRow("unknown number")
        << "999" << QStringList{personnelIdInvalid} << "" << QStringList() << 0;
}

void IndividualDutiesTest::typedNumberChoosesTheMember()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, name);
    QFETCH(QStringList, duties);
    QFETCH(int, person);
    open();
    // ALPHA is chosen first and has two duties, so an empty list later on proves that it was
    // emptied and not just never filled.
    test::pickPersonnel(QStringLiteral("101"));
    ModalDriver::click(window, QStringLiteral("sbEmployee"));
    QCOMPARE(listed().size(), 2);
    test::typeAndLeave(window, "edEmployee", typed);
    QCOMPARE(texts(), messages);
    QCOMPARE(test::lineEdit(window, "edEmployeeLast")->text(), name);
    QCOMPARE(listed(), duties);
    QCOMPARE(window->PersonId(), person);
    // With no member chosen there is nobody to add a duty for.
    if (person == 0)
        return;
    // The member shown is the one a new duty goes to.
    addDuty(QStringLiteral("TRUCK"));
    // The number of duties listed before serves as the old count, because BRAVO's only duty is a
    // TRUCK: he goes from 1 to 2, and CHARLIE from 0 to 1.
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTY_PERFORMED WHERE DUTY_CODE = "
                                      "'TRUCK' AND EMPLOYEE_ID = %1")
                           .arg(person)),
             duties.size() + 1);
    QCOMPARE(listed(), duties + QStringList{QStringLiteral("TRUCK")});
}

void IndividualDutiesTest::addedDutyIsTheMembersAndPutsHimOnTheCrew()
{
    open();
    test::pickPersonnel(QStringLiteral("103"));
    ModalDriver::click(window, QStringLiteral("sbEmployee"));
    bool fixed = false;
    addDuty(QStringLiteral("HOSE"), &fixed);
    QVERIFY(fixed);
    // The rows from init() have keys in the forties, so a key above 100 picks out the duty added
    // by the dialog.
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_CODE, EMPLOYEE_ID FROM DUTY_PERFORMED WHERE "
                                     "DUTY_PERFORMED_ID > 100")),
             QStringList{QStringLiteral("HOSE|3")});
    // The test never adds CHARLIE to the crew itself; his row 3 comes from adding the duty.
    QCOMPARE(fx->rows(QStringLiteral("SELECT EMPLOYEE_ID FROM DUTY_CREW ORDER BY EMPLOYEE_ID")),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(listed(), QStringList{QStringLiteral("HOSE")});
    // Removing asks nothing.
    ModalDriver::click(window, QStringLiteral("sbDeleteDuty"));
    QCOMPARE(texts(), QStringList());
    QCOMPARE(listed(), QStringList());
    // The three duties from init() are still there, so the delete took the new one and nothing
    // else.
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTY_PERFORMED")), 3);
}

void IndividualDutiesTest::chosenCodeIsAddedWhileTheDutyListIsClosed()
{
    open();
    // The individual window leaves this dataset closed, so adding the chosen code must not rely on
    // it being open.
    QVERIFY(!dm->wwtqDutyPerformed.isOpen());
    ModalDriver::onNextModal([](QWidget* codes) {
        QVERIFY(dmStationDuties->wwtqDutyCodes.locate(QStringLiteral("DUTY_CODE"),
                                                      QStringLiteral("TRUCK")));
        ModalDriver::click(codes, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window, QStringLiteral("sbDutyCodes"));
    // No member was chosen, so the count goes by roster: BRAVO's TRUCK from init() and the one
    // just added.
    QCOMPARE(fx->count(QStringLiteral("SELECT COUNT(*) FROM DUTY_PERFORMED WHERE DUTY_CODE = "
                                      "'TRUCK' AND DUTY_ROSTER_ID = 40")),
             2);
}

void IndividualDutiesTest::companyWindowIsOutOfSightMeanwhile()
{
    TfmCompanyduties company(*dm);
    company.show();
    // The search answer is prepared before btFind asks for it.
    test::answerLocator(
        {DutyFixture::monday(), QStringLiteral("E1"), QStringLiteral("11001"), false});
    ModalDriver::click(&company, QStringLiteral("btFind"));
    QCOMPARE(test::column(&company, "dbgCrew", 0).size(), 2);
    // Starts as true, so the check further down also fails if the queued step never ran.
    bool companyVisible = true;
    QStringList listedThere;
    // Runs inside the click on btIndivid below, which returns once the individual window is
    // closed; the local variables captured by reference are therefore still alive.
    ModalDriver::onNextModal([&](QWidget* individual) {
        companyVisible = company.isVisible();
        test::typeAndLeave(individual, "edEmployee", QStringLiteral("103"));
        // Queued from within the running step, because the duty dialog opens on top of the
        // individual window and needs its own step before sbAddDuty is clicked.
        ModalDriver::onNextModal([](QWidget* dialog) {
            test::typeAndLeave(dialog, "edCode", QStringLiteral("MOP"));
            ModalDriver::click(dialog, QStringLiteral("bbOK"));
        });
        ModalDriver::click(individual, QStringLiteral("sbAddDuty"));
        listedThere = test::column(individual, "dbgIndividual", 0);
        // Ends the modal window, which lets the click on btIndivid return and the company window
        // come back.
        ModalDriver::click(individual, QStringLiteral("btCompany"));
    });
    ModalDriver::click(&company, QStringLiteral("btIndivid"));
    QVERIFY(!companyVisible);
    QCOMPARE(listedThere, QStringList{QStringLiteral("MOP")});
    QVERIFY(company.isVisible());
    // Read again: the member given a duty is on the crew, his duty in the list.
    QCOMPARE(test::column(&company, "dbgCrew", 0),
             (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    QCOMPARE(test::column(&company, "dbgDuties", 3).last(), QStringLiteral("CHARLIE"));
    ModalDriver::click(&company, QStringLiteral("bbCancel"));
}

void IndividualDutiesTest::escapeAsksOverATypedNumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    // The control case: an untouched box must let Escape close the window without a question.
    QTest::newRow("nothing typed") << "dbeShift"
                                   << "";
    QTest::newRow("a shift typed") << "dbeShift"
                                   << "B";
    QTest::newRow("an officer typed") << "edOfficer"
                                      << "103";
    QTest::newRow("an employee typed") << "edEmployee"
                                       << "101";
}

void IndividualDutiesTest::escapeAsksOverATypedNumber()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    const QString stored = QStringLiteral("SELECT SHIFTCDE, OFFICER_IN_CHARGE FROM DUTYROSTER");
    // Read before open(), so a write made while the window opens would show up in the last
    // comparison too.
    const QStringList before = fx->rows(stored);
    open();
    // The box gets the keyboard focus only in an active window.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLineEdit* edit = test::lineEdit(window, box.toLatin1().constData());
    if (!typed.isEmpty())
        test::typeOver(edit, typed);
    edit->setFocus(Qt::TabFocusReason);
    // Drops messages from opening the window, so that texts() holds only what Escape brings up.
    // The queued No goes unused in the row where nothing is typed.
    fixture.answers->clear();
    fixture.answers->queue(QMessageBox::No);
    QTest::keyClick(edit, Qt::Key_Escape);
    const bool asks = !typed.isEmpty();
    QCOMPARE(texts(), asks ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    // No keeps the window with the text.
    QCOMPARE(window->isVisible(), asks);
    if (asks) {
        QCOMPARE(edit->text(), typed);
        // Cancel closes what No kept open. The comparison after it holds for both ways out:
        // neither the shift nor the officer typed has reached the stored roster.
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    }
    QCOMPARE(fx->rows(stored), before);
}

FIRE_TEST_MAIN(IndividualDutiesTest)
#include "tst_individualduties.moc"
