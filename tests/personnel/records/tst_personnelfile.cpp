// "Personnel File Maintenance" with its detail dialogs: pages and record actions under their
// rights, a new member written whole, a failed save that keeps the window and every change,
// the supervisor, the skills picker and the user-defined page.
#include "core/personnelpicker/PersonnelListSql.h"
#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TUserDefined.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmPersonnelOriginal.h"
#include "personnel/records/TPersonnelForm.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/records/PersonnelRecordFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/MultiCodePicks.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Runs the personnel file window and its dialogs against a test database and compares the messages
// shown and the rows stored. What is to happen in a dialog is handed to ModalDriver::onNextModal()
// before the click that opens it, since the dialog is modal. A member is loaded either by
// openMember(), through the data module, or by findMember(), through the search button; both need
// openWindow() first. One case runs the whole form through TPersonnelForm instead. Refused pages
// and record actions answer with the text below, which is compared exactly, line break included.
const QString pageDenied = QStringLiteral(
    "This Page is not available.  Please contact your system administrator for \r\naccess.");

} // namespace

// Qt runs init() and cleanup() around each row of a data table too, so no row sees what another
// one stored. window and dm stay null in the cases that do not call openWindow().
class PersonnelFileTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        rig.start();
        fixture = std::make_unique<test::PersonnelRecordFixture>(*rig.tdb);
        // Prepares CERTIFICATIONS for refused writes. Until refuse() names the table its rows are
        // stored as usual, which the certification case relies on.
        test::TestRefusals::add(*rig.tdb, {QStringLiteral("CERTIFICATIONS")});
        fixture->setDefaultFDID(QStringLiteral("11001"));
        fixture->addName(10, "SMITH", "JOHN");
        fixture->addMember(7, "11001", "0007", 10);
        rig.answers->clear();
    }
    void cleanup()
    {
        // A dialog still waiting to be driven would otherwise meet a window already destroyed.
        QTRY_VERIFY(!ModalDriver::pending());
        // The window was built on *dm, so it goes first; the fixture's reference to the database
        // has to end before rig.stop().
        window.reset();
        dm.reset();
        fixture.reset();
        rig.stop();
    }

    void newMemberIsWrittenAndTheWindowCloses();
    void rightsGuardPagesAndActions_data();
    void rightsGuardPagesAndActions();
    void okWithoutTheRecordRightClosesAndWritesNothing();
    void certificationDialogStartsActiveAndWritesAtOnce();
    void okOnADisciplinaryActionNobodyTyped_data();
    void okOnADisciplinaryActionNobodyTyped();
    void allergyLeftInTheGridIsStored();
    void accidentStoresYesAndNoAsText();
    void failedSaveKeepsTheWindowAndEveryChange();
    void lostUpdateSaysSo();
    void ownSupervisorIsRefused();
    void skillsPickedReplaceTheOldRows();
    void userDefinedCaptionFollowsTheOption();
    void ageIsCompletedYears_data();
    void ageIsCompletedYears();
    void leavingTheNumberTellsOfADuplicateAtOnce();
    void leavingTheDateOfBirthShowsTheAge();
    void addressAndPhoneStayWithTheMember_data();
    void addressAndPhoneStayWithTheMember();
    void pickedStatusListsAsThePickerSays_data();
    void pickedStatusListsAsThePickerSays();

private:
    // The rights are granted before the data module and the window are built. A refused 109 stands
    // for module 1, item 9; with an empty list all the rights of the fixture are granted.
    void openWindow(const QList<int>& refused = {})
    {
        fixture->grantAllBut(refused);
        dm = std::make_unique<TdmFirePersonnel>();
        // The window is opened here without TPersonnelForm, so the global pointer is set by hand,
        // before the window is built.
        dmFirePersonnel = dm.get();
        window = std::make_unique<TfmPersonnelOriginal>(*dm);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Loads member 7 by his id, with no picker. OpenAll() comes after LocatePerson() and works on
    // the member it found.
    void openMember()
    {
        QVERIFY(dm->LocatePerson(7));
        dm->OpenAll();
    }
    QStringList texts() const { return test::PersonnelRecordFixture::texts(*rig.answers); }
    // Takes the number, not the id. The picker's answer is set up before the click, and the wait
    // lets the picker finish before the case goes on.
    void findMember(const char* number)
    {
        test::pickPersonnel(QString::fromLatin1(number));
        ModalDriver::click(window.get(), QStringLiteral("sbSearch"));
        QTRY_VERIFY(!ModalDriver::pending());
    }
    // The address as the user sees it, to be compared apart from the stored rows.
    QString addressShown() const
    {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
    }
    QStringList rows(const char* sql) const { return fixture->rows(QString::fromLatin1(sql)); }
    // The pages are told apart by their object names, such as tsMedical.
    QWidget* currentPage() const
    {
        return window->findChild<QStackedWidget*>(QStringLiteral("pcPages"))->currentWidget();
    }

    test::WindowTestFixture rig;
    std::unique_ptr<test::PersonnelRecordFixture> fixture;
    std::unique_ptr<TdmFirePersonnel> dm;
    std::unique_ptr<TfmPersonnelOriginal> window;
};

// The one case that goes through TPersonnelForm, which makes its own data module and window; only
// the rights are granted here.
void PersonnelFileTest::newMemberIsWrittenAndTheWindowCloses()
{
    fixture->grantAllBut();
    // Execute() returns only when the window has closed, so the whole entry is set up beforehand
    // and runs inside it.
    ModalDriver::onNextModal([](QWidget* w) {
        ModalDriver::click(w, QStringLiteral("bbInsert"));
        ModalDriver::type(w, QStringLiteral("dbePersonnelNo"), QStringLiteral("0099"));
        ModalDriver::type(w, QStringLiteral("dbeLastName"), QStringLiteral("RUIZ"));
        ModalDriver::type(w, QStringLiteral("dbeFirstName"), QStringLiteral("JOAN"));
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    TPersonnelForm form;
    form.DataBaseName = fireDatabase;
    QVERIFY(form.Execute());
    // The form has taken down its data module and cleared the global pointer.
    QVERIFY(!dmFirePersonnel);
    // Only the number and the names were typed. The department comes from the preferences, and the
    // two zeros and the status 1 are what a new member is given.
    QCOMPARE(rows("SELECT P.FDID, P.PERSONNELNO, N.LAST_NAME, N.FIRST_NAME, "
                  "N.SOCIAL_SECURITY_NUMBER, N.DRIVERS_LICENSE_NUMBER, P.STATUSCDE FROM PERSONNEL "
                  "P JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.ID <> 7"),
             QStringList{QStringLiteral("11001|0099|RUIZ|JOAN|0|0|1")});
    // A new member starts as career staff, a status of the shipped list that the personnel
    // pickers offer.
    QCOMPARE(rows("SELECT S.DESCRIPTION FROM PERSONNEL P JOIN FIRECODESSTATUS S ON S.CODE = "
                  "P.STATUSCDE WHERE P.ID <> 7"),
             QStringList{QStringLiteral("Career")});

    // Without a database name Execute() throws before any window is shown, so no modal action is
    // set up for it.
    form.DataBaseName.clear();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.Execute());
}

void PersonnelFileTest::rightsGuardPagesAndActions_data()
{
    // refused is one right as module*100+item, button the page button to click (none when empty),
    // and pageShown the page expected at the end.
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pageShown");
    // No button is clicked: the window opens on the Personal page, so the refusal comes at once
    // and the empty page is shown.
    QTest::newRow("no Personal right") << 109 << ""
                                       << "tsNone";
    // A refused page leaves the one shown before in place.
    QTest::newRow("no Medical right") << 107 << "btnMedical"
                                      << "tsPersonal";
    // 0 is not among the rights of the fixture, so nothing is refused.
    QTest::newRow("Medical allowed") << 0 << "btnMedical"
                                     << "tsMedical";
    QTest::newRow("no Accidents right") << 113 << "btnAccidents"
                                        << "tsPersonal";
}

void PersonnelFileTest::rightsGuardPagesAndActions()
{
    QFETCH(int, refused);
    QFETCH(QString, button);
    QFETCH(QString, pageShown);
    openWindow({refused});
    if (!button.isEmpty())
        ModalDriver::click(window.get(), button);
    QCOMPARE(currentPage()->objectName(), pageShown);
    // A refused right gives exactly one message; for 0 the condition is false and no message is
    // expected.
    QCOMPARE(texts(), refused ? QStringList{pageDenied} : QStringList{});
}

// Without right 116 (module 1, item 16) OK tells of the refusal and still closes the window,
// giving up the change.
void PersonnelFileTest::okWithoutTheRecordRightClosesAndWritesNothing()
{
    openWindow({116});
    openMember();
    const QStringList before = rows("SELECT CALLNO FROM PERSONNEL WHERE ID = 7");
    // A pending change that OK would store if the right were there.
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(texts(), QStringList{pageDenied});
    QVERIFY(!window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL WHERE ID = 7"), before);
}

// Adds a certification in its dialog and looks for the row while the personnel window is still
// open, with neither Apply nor OK clicked there.
void PersonnelFileTest::certificationDialogStartsActiveAndWritesAtOnce()
{
    openWindow();
    openMember();
    bool active = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // Read before anything is entered, so it is the state the dialog starts with. It is
        // checked outside, because a failing QVERIFY would leave only the lambda.
        active = dialog->findChild<QRadioButton*>(QStringLiteral("rgStatus0"))->isChecked();
        auto* certified = dialog->findChild<QDateEdit*>(QStringLiteral("dtpDateCertified"));
        certified->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(certified, QStringLiteral("03/02/2020"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddCertification"));
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(active);
    // The dialog's own OK has stored the row, with A for the active status.
    QCOMPARE(rows("SELECT PERSONNELNO, STATUS FROM CERTIFICATIONS"), QStringList{"7|A"});
}

void PersonnelFileTest::okOnADisciplinaryActionNobodyTyped_data()
{
    QTest::addColumn<QString>("reason"); // typed into "Reason"; empty: nothing typed
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("stored");
    // Both rows expect the dialog to close; they differ in the message and in whether a row is
    // stored.
    QTest::newRow("nothing typed")
        << QString() << QStringList{QStringLiteral("There is no information to update")} << 0;
    QTest::newRow("a reason typed") << QStringLiteral("LATE") << QStringList() << 1;
}

// OK on a new disciplinary action with nothing typed used to store an empty row on the
// member's file; it says so and stores nothing, as the apparatus test dialog does.
void PersonnelFileTest::okOnADisciplinaryActionNobodyTyped()
{
    QFETCH(QString, reason);
    QFETCH(QStringList, told);
    QFETCH(int, stored);
    openWindow();
    openMember();
    // Only messages of the dialog are to be counted below.
    rig.answers->clear();
    bool closed = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        if (!reason.isEmpty()) {
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("dbeReason"));
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, reason);
        }
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        // Read while the dialog surely exists: OK has hidden it, but the click that opened it has
        // not returned yet.
        closed = !dialog->isVisible();
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddDiscipline"));
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(closed);
    QCOMPARE(texts(), told);
    QCOMPARE(fixture->count("DISCIPLINARY_ACTION_TAKEN"), stored);
}

// An allergy is edited in a grid of the window, not in a dialog, so it is leaving the grid that
// has to store it.
void PersonnelFileTest::allergyLeftInTheGridIsStored()
{
    openWindow();
    // The allergy grid and its button are on the Medical page, which is opened first.
    ModalDriver::click(window.get(), QStringLiteral("btnMedical"));
    openMember();
    ModalDriver::click(window.get(), QStringLiteral("btnAddAllergy"));
    setChanged(dm->tqAllergies, "ALLERGYCODE", QStringLiteral("LATEX"));
    // Moving the focus to a box outside the grid is the only step after the entry; neither Apply
    // nor OK follows.
    window->findChild<QLineEdit*>(QStringLiteral("dbeHeight2"))->setFocus();
    QTRY_COMPARE(rows("SELECT PERSONNELID, ALLERGYCODE FROM ALLERGIES"), QStringList{"7|LATEX"});
}

void PersonnelFileTest::accidentStoresYesAndNoAsText()
{
    openWindow();
    openMember();
    ModalDriver::onNextModal([](QWidget* dialog) {
        // Button 0 of a group is Yes and button 1 is No, so Doctor is stored as Yes and
        // Preventable as No. Lost time is not touched and stays null, not No.
        ModalDriver::click(dialog, QStringLiteral("rgDoctor0"));
        ModalDriver::click(dialog, QStringLiteral("rgPreventable1"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddAccident"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(rows("SELECT PERSONNELNO, DOCTOR, PREVENTABLE, LOST_TIME FROM ACCIDENTS"),
             QStringList{"7|Yes|No|null"});
}

// Changes two tables and lets the database refuse one of them. The save has to be all or nothing,
// and a second OK has to store what the first one could not.
void PersonnelFileTest::failedSaveKeepsTheWindowAndEveryChange()
{
    openWindow();
    openMember();
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    // post() puts the certification in the data set only; the table still counts 0 rows after the
    // failed save.
    dm->tqCertifications.append();
    dm->tqCertifications.post();
    test::TestRefusals::refuse(*rig.tdb, QStringLiteral("CERTIFICATIONS"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    // The fixed text, and the database's reason after it.
    QCOMPARE(texts().size(), 1);
    QVERIFY2(test::TestRefusals::isFailureWithRefusal(texts().first(),
                                                      QStringLiteral("Failed to Update Personnel")),
             qPrintable(texts().first()));
    QVERIFY(window->isVisible());
    // PERSONNEL itself was not refused, yet its change is not stored either: both tables are
    // written together or not at all.
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"null"});
    QCOMPARE(fixture->count("CERTIFICATIONS"), 0);

    // Lifts the refusal. Nothing is entered again, so the second OK can store only what the window
    // kept.
    test::TestRefusals::refuse(*rig.tdb, QString());
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QVERIFY(!window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"E12"});
    QCOMPARE(fixture->count("CERTIFICATIONS"), 1);
    // Neither save touched the name, so no second name row may appear.
    QCOMPARE(fixture->count("NAME"), 1);
}

// A member another workstation saved meanwhile: the refusal used to say only "Failed to
// Update Personnel", which gives no reason to reread the member.
void PersonnelFileTest::lostUpdateSaysSo()
{
    openWindow();
    openMember();
    // The other connection has to write after openMember() has read the member, or there would be
    // no lost update to notice.
    const auto other = rig.tdb->attachAgain(QStringLiteral("OTHER"));
    // Needs no WHERE, since member 7 is the only one.
    test::execOn(*other, QStringLiteral("UPDATE PERSONNEL SET CALLNO = 'E9'"));
    ModalDriver::type(window.get(), QStringLiteral("dbeCallNo"), QStringLiteral("E12"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    // This text stands alone, without the general failure text before it.
    QCOMPARE(texts(),
             QStringList{QStringLiteral("The record was changed or deleted by another user.")});
    QVERIFY(window->isVisible());
    // The other user's E9 stands; E12 has not overwritten it.
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"E9"});
}

void PersonnelFileTest::ownSupervisorIsRefused()
{
    openWindow();
    openMember();
    // The picker gives back the very member who is open.
    test::pickPersonnel(QStringLiteral("0007"));
    ModalDriver::click(window.get(), QStringLiteral("sbSupervisor"));
    QTRY_VERIFY(!ModalDriver::pending());
    QTRY_COMPARE(texts(),
                 QStringList{QStringLiteral("Selected Name is the same as Personnel Name")});
    // The refused pick leaves the field empty in the data set too, so a later save could not store
    // it.
    QVERIFY(field(dm->tqPersonnel, "SUPERVISOR_ID").isNull());
}

void PersonnelFileTest::skillsPickedReplaceTheOldRows()
{
    // Puts four codes under the SKILLS heading for the picker to offer. D4 is never picked, so it
    // would show up below if the picker stored all it offers.
    for (const char* code : {"A1", "B2", "C3", "D4"})
        rig.tdb->exec(
            QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                           "TITLE_ID, '%1', 'SKILL %1' FROM FIRECODEHEADING WHERE TITLE = "
                           "'SKILLS'")
                .arg(QLatin1String(code)));
    openWindow();
    openMember();
    ModalDriver::onNextModal([](QWidget* picker) {
        test::includeCodes(picker,
                           {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
        ModalDriver::click(picker, QStringLiteral("OKBtn"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnSkills"));
    QTRY_VERIFY(!ModalDriver::pending());
    // One row for each picked code, each under the member's id 7.
    QCOMPARE(rows("SELECT PERSONNELNO, CODE FROM SKILLS ORDER BY CODE"),
             (QStringList{"7|A1", "7|B2", "7|C3"}));
}

// Follows the panel through its life: made with the page, given a new caption by each option, gone
// when another page is opened.
void PersonnelFileTest::userDefinedCaptionFollowsTheOption()
{
    openWindow();
    openMember();
    ModalDriver::click(window.get(), QStringLiteral("btnUserDefined"));
    QVERIFY(window->UserDefinedPanel());
    QCOMPARE(window->UserDefinedPanel()->UserDefinedCaption(),
             QStringLiteral("PERSONNEL- User Defined Fields"));
    // Rows count from 0, so this is the fourth option.
    window->findChild<QListWidget*>(QStringLiteral("lbUserDefinedOptions"))->setCurrentRow(3);
    QCOMPARE(window->UserDefinedPanel()->UserDefinedCaption(),
             QStringLiteral("WORK HISTORY- User Defined Fields"));
    ModalDriver::click(window.get(), QStringLiteral("btnPersonal"));
    // The panel is there only while its page is shown, so callers have to expect null on the other
    // pages.
    QVERIFY(!window->UserDefinedPanel());
}

void PersonnelFileTest::ageIsCompletedYears_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("age");
    // The dates are reckoned from today, so the expected ages hold on any day of the run.
    const QDate today = QDate::currentDate();
    QTest::newRow("40 years and 3 days") << today.addYears(-40).addDays(-3) << "40";
    // The birthday itself completes the year: the age is 40 and not 39.
    QTest::newRow("40th birthday") << today.addYears(-40) << "40";
    QTest::newRow("100 years and 10 days") << today.addYears(-100).addDays(-10) << "100";
    // An invalid date gives an empty text, not 0.
    QTest::newRow("no date of birth") << QDate() << "";
}

void PersonnelFileTest::ageIsCompletedYears()
{
    QFETCH(QDate, birth);
    QFETCH(QString, age);
    // AgeText() needs neither window nor database, so nothing is opened here.
    QCOMPARE(TfmPersonnelOriginal::AgeText(birth), age);
}

void PersonnelFileTest::leavingTheNumberTellsOfADuplicateAtOnce()
{
    // The window's own check used to run before the number was in the field: it missed the
    // duplicate and then found one in the number the user had already replaced.
    fixture->addName(11, "DOE", "JANE");
    // Makes 0008 a number already taken in the member's own department.
    fixture->addMember(8, "11001", "0008", 11);
    openWindow();
    openMember();
    const QString duplicate = QStringLiteral("Duplicate Personnel Id.  Please Choose Another");
    test::PersonnelRecordFixture::typeAndLeave(window.get(), "dbePersonnelNo",
                                               QStringLiteral("0008"), "dbeCallNo");
    QCOMPARE(texts(), QStringList{duplicate});

    // The second number is judged by its own messages alone.
    rig.answers->clear();
    test::PersonnelRecordFixture::typeAndLeave(window.get(), "dbePersonnelNo",
                                               QStringLiteral("0009"), "dbeCallNo");
    QCOMPARE(texts(), QStringList{});
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    // 0008 was never stored for member 7; he goes straight from 0007 to 0009.
    QCOMPARE(rows("SELECT PERSONNELNO FROM PERSONNEL ORDER BY ID"), (QStringList{"0009", "0008"}));
}

void PersonnelFileTest::pickedStatusListsAsThePickerSays_data()
{
    // status is the text picked in the box, letter what the register then lists for it, and listed
    // whether the member appears when not all personnel are asked for.
    QTest::addColumn<QString>("status"); // as the shipped list names it
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("listed"); // without All Personnel
    QTest::newRow("career") << "Career"
                            << "F" << true;
    // Retired and terminated members appear only when all personnel are asked for.
    QTest::newRow("retired") << "Retired"
                             << "R" << false;
    QTest::newRow("terminated") << "Terminated"
                                << "T" << false;
    QTest::newRow("volunteer") << "Volunteer"
                               << "V" << true;
}

void PersonnelFileTest::pickedStatusListsAsThePickerSays()
{
    QFETCH(QString, status);
    QFETCH(QString, letter);
    QFETCH(bool, listed);
    openWindow();
    openMember();
    auto* box = window->findChild<QComboBox*>(QStringLiteral("dblStatus"));
    // findText() gives -1 for a status the list does not have, which has to fail here and not pass
    // as a cleared box.
    const int index = box->findText(status);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    emit box->activated(index);
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    QCOMPARE(texts(), QStringList{});

    // Runs the register query for number 0007 afresh on each call, so it reads what Apply stored.
    // Each member found becomes one text such as SMITH/F.
    const auto listing = [](bool allPersonnel) {
        Query list(fireDatabase, QString());
        PersonnelCriteria criteria;
        criteria.PersonnelNo = QStringLiteral("0007");
        criteria.AllPersonnel = allPersonnel;
        PersonnelListSql::prepareRegister(list, criteria, PersonnelSort::LastName, false);
        list.open();
        QStringList rows;
        for (list.first(); !list.eof(); list.next())
            rows << list.fieldByName(QStringLiteral("LAST_NAME")).asString() + QLatin1Char('/') +
                        list.fieldByName(QStringLiteral("STATUS")).asString();
        return rows;
    };
    const QStringList member{QStringLiteral("SMITH/") + letter};
    QCOMPARE(listing(true), member);
    // For Retired the full list holds SMITH/R and this one is empty; for Volunteer both hold
    // SMITH/V.
    QCOMPARE(listing(false), listed ? member : QStringList{});
}

void PersonnelFileTest::leavingTheDateOfBirthShowsTheAge()
{
    openWindow();
    openMember();
    // 33 years and five days back, so the 33rd birthday is past on whatever day the test runs.
    const QDate birth = QDate::currentDate().addYears(-33).addDays(-5);
    // The date is typed as keys and the box then left, since it is on leaving that the age is
    // worked out.
    test::PersonnelRecordFixture::typeAndLeave(
        window.get(), "dtpDOB", birth.toString(QStringLiteral("MM/dd/yyyy")), "dbeHeight");
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("edAge"))->text(), QStringLiteral("33"));
    QCOMPARE(texts(), QStringList{});
}

void PersonnelFileTest::addressAndPhoneStayWithTheMember_data()
{
    // box is the box to correct, corrected the new text, and nameAfter the name row expected as
    // last name, first name, social security number and licence number. The numbers not corrected
    // keep the 0 that addName() gives them.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("last name") << "dbeLastName"
                               << "SMYTHE"
                               << "SMYTHE|JOHN|0|0";
    QTest::newRow("social security number") << "dbeSSN"
                                            << "123456789"
                                            << "SMITH|JOHN|123456789|0";
    QTest::newRow("licence number") << "dbeDriversLicense"
                                    << "D1234"
                                    << "SMITH|JOHN|0|D1234";
}

// Members 7 and 8 start on one name row. Member 7 gets an address and a phone, then a correction
// to his name row; both entries have to stay with him, and nothing may reach member 8.
void PersonnelFileTest::addressAndPhoneStayWithTheMember()
{
    QFETCH(QString, box);
    QFETCH(QString, corrected);
    QFETCH(QString, nameAfter);
    // Another member on the same shared name row, which must not change with member 7.
    fixture->addMember(8, "11001", "0008", 10);
    openWindow();
    findMember("0007");
    // Address and phone are entered in one dialog, and a single OK stores both.
    ModalDriver::onNextModal([](QWidget* dialog) {
        ModalDriver::type(dialog, QStringLiteral("dbeAddress1"), QStringLiteral("ELM ST"));
        ModalDriver::click(dialog, QStringLiteral("sbAddPhone"));
        auto* grid = qobject_cast<DBGrid*>(ModalDriver::child(dialog, QStringLiteral("dbgPhone")));
        // The number goes into the first row, the one just added, at column index 2.
        test::typeIntoCell(grid, 0, 2, QStringLiteral("5550100"));
        ModalDriver::click(dialog, QStringLiteral("btnOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("btnAddressInfo"));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(texts(), QStringList());

    // The left joins keep a member without address or phone in the result, with null in those
    // columns; an inner join would drop member 8.
    const char* const memberRows =
        "SELECT N.LAST_NAME, N.FIRST_NAME, N.SOCIAL_SECURITY_NUMBER, N.DRIVERS_LICENSE_NUMBER, "
        "A.ADDRESS_ONE, T.PHONE_NUMBER FROM PERSONNEL P JOIN NAME N ON N.NAME_ID = P.NAME_ID "
        "LEFT JOIN ADDRESS A ON A.NAME_ID = P.NAME_ID LEFT JOIN PHONE_NUMBER T ON T.NAME_ID = "
        "P.NAME_ID WHERE P.ID = %1";
    const auto member = [&](int id) {
        return fixture->rows(QString::fromLatin1(memberRows).arg(id));
    };
    // Going to the other member and back makes the window read member 7 again, so the address
    // shown is not just what the dialog left there.
    findMember("0008");
    findMember("0007");
    QCOMPARE(addressShown(), QStringLiteral("ELM ST"));
    QCOMPARE(member(7), QStringList{QStringLiteral("SMITH|JOHN|0|0|ELM ST|5550100")});

    // The correction comes after the address was stored, so whatever row carries the name now has
    // to carry the address and the phone as well.
    ModalDriver::type(window.get(), box, corrected);
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    QCOMPARE(texts(), QStringList());
    findMember("0008");
    findMember("0007");
    QCOMPARE(addressShown(), QStringLiteral("ELM ST"));
    // For the last name this reads SMYTHE|JOHN|0|0|ELM ST|5550100. A lost link would show null at
    // the end, a doubled one a second row.
    QCOMPARE(member(7), QStringList{nameAfter + QStringLiteral("|ELM ST|5550100")});
    // The other member's name row, shared before, is as it was.
    QCOMPARE(member(8), QStringList{QStringLiteral("SMITH|JOHN|0|0|null|null")});
    // Member 8 is still on row 10, so it is member 7 who has moved to a name row of his own.
    QCOMPARE(rows("SELECT NAME_ID FROM PERSONNEL WHERE ID = 8"), QStringList{"10"});
}

// The moc output has to follow, as the class with Q_OBJECT is declared in this source.
FIRE_TEST_MAIN(PersonnelFileTest)
#include "tst_personnelfile.moc"
