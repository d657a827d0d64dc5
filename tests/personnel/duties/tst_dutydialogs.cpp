// The crew and duty dialogs and their record modules: a member already on the crew is
// refused however he is chosen, OK without a person keeps the dialog open, removing a member
// unassigns his duties on that duty roster only (also when he has left the register), an
// unknown code and a time that is no number, the performer put on the crew, and a number
// used in two departments found in the duty roster's department by both dialogs.
#include "DutyFixture.h"

#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TfmEditCrew.h"
#include "personnel/duties/TfmEditDutyPerformed.h"
#include "platform/data/RecordAsRead.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::DutyFixture;
using test::ModalDriver;

namespace {

// The duty roster's duties as the duty lists read them.
RecordAsRead dutiesListed(int dutyRoster)
{
    // The filter names a parameter that read() fills, so the same key is passed under the same
    // name in both calls. RemoveCrewMember takes the resulting record as an argument.
    RecordAsRead duties;
    duties.rows(QStringLiteral("DUTY_PERFORMED"), {QStringLiteral("DUTY_PERFORMED_ID")},
                QStringLiteral("DUTY_ROSTER_ID = :DUTY_ROSTER_ID"));
    duties.read({{QStringLiteral("DUTY_ROSTER_ID"), dutyRoster}});
    return duties;
}

// The trailing blank belongs to the message; the texts are compared exactly.
const QString alreadyRostered = QStringLiteral("Employee is already rostered ");
// Expected rows such as 10|2 spell this key out, so changing the number means changing those texts
// too.
constexpr int dutyRoster = 10;

// The name must belong to a line edit of that window. For any other widget the cast gives null,
// and the callers use the result without a check.
QLineEdit* edit(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

// Types into an edit and leaves it.
void typeAndLeave(QWidget* window, const char* name, const QString& text)
{
    // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to start
    // the lookup that leaving the field would start.
    QLineEdit* line = edit(window, name);
    line->setText(text);
    emit line->editingFinished();
}

} // namespace

// Drives the crew and duty dialogs as a user would, by filling fields and clicking buttons, then
// checks the messages shown and the rows stored. Two tests call TdmDutyCrew directly instead, to
// remove crew rows without a dialog. A dialog is set up in the same order throughout: mode, duty
// roster, then the row to load if one is edited. Messages pile up in the fixture, so a test that
// goes on after an expected message clears them first.
class DutyDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void memberOnCrewIsRefused_data();
    void memberOnCrewIsRefused();
    void okWithoutPersonKeepsDialogOpen();
    void removalUnassignsDutiesOfThisRosterOnly();
    void crewRowOfMemberWhoLeftCanBeRemoved();
    void unknownCodeIsRefused();
    void timeThatIsNoNumberIsStoredAsZero();
    void performerIsPutOnCrew();
    void numberIsLookedUpInTheRostersDepartment_data();
    void numberIsLookedUpInTheRostersDepartment();

private:
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
    std::unique_ptr<DutyFixture> fx;

    QStringList texts() const;
    QStringList crew() const;
};

// Member 1 has the same crew entry and the same duty on duty rosters 10 and 20, so a change that
// reaches beyond one duty roster becomes visible.
void DutyDialogsTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    fx = std::make_unique<DutyFixture>(*fixture.tdb);
    fx->addCode(1, QStringLiteral("MOP"), QStringLiteral("Mop floors"), {}, {});
    fx->addPerson(1, QStringLiteral("11001"), QStringLiteral("101"), QStringLiteral("ADAMS"));
    fx->addPerson(2, QStringLiteral("11001"), QStringLiteral("102"), QStringLiteral("BAKER"));
    // Number 201 in both departments; the other department's member comes first.
    fx->addPerson(5, QStringLiteral("11002"), QStringLiteral("201"), QStringLiteral("EVANS"));
    fx->addPerson(6, QStringLiteral("11001"), QStringLiteral("201"), QStringLiteral("FOSTER"));
    // These members are on the day's roster, but only member 1 is on the duty crew. The refusal
    // goes by the crew, so 102 can still be added.
    fx->addRoster(1, QStringLiteral("E1"), DutyFixture::monday(), {1, 2, 6});
    fx->addDutyRoster(dutyRoster, DutyFixture::monday(), QStringLiteral("E1"), 1);
    fx->addDutyRoster(20, QDate(2026, 3, 3), QStringLiteral("E1"), 1);
    fx->addCrew(11, dutyRoster, 1);
    fx->addCrew(21, 20, 1);
    fx->addDuty(12, dutyRoster, QStringLiteral("MOP"), 1, 1);
    fx->addDuty(22, 20, QStringLiteral("MOP"), 1, 1);
}

// The first check catches a modal action that a test arranged and that never ran, before it can
// disturb the next test.
void DutyDialogsTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    fx.reset();
    fixture.stop();
    settings.reset();
}

QStringList DutyDialogsTest::texts() const
{
    return fixture.texts();
}

// Lists every crew row as duty roster and member, such as 10|1, so a change on the other duty
// roster shows as well.
QStringList DutyDialogsTest::crew() const
{
    return fx->rows(QStringLiteral("SELECT DUTY_ROSTER_ID, EMPLOYEE_ID FROM DUTY_CREW ORDER BY "
                                   "DUTY_ROSTER_ID, EMPLOYEE_ID"));
}

// The same member is chosen by typing his number and by the pick button, since both ways must end
// in the same refusal.
void DutyDialogsTest::memberOnCrewIsRefused_data()
{
    QTest::addColumn<bool>("picked");
    QTest::newRow("typed") << false;
    QTest::newRow("picked") << true;
}

void DutyDialogsTest::memberOnCrewIsRefused()
{
    QFETCH(bool, picked);
    const QStringList before = crew();
    TfmEditCrew dialog;
    dialog.SetMode(true);
    dialog.SetDutyRoster(dutyRoster);
    dialog.show();
    if (picked) {
        // The pick is arranged before the click, because the click is what asks for it.
        test::pickPersonnel(QStringLiteral("101"));
        ModalDriver::click(&dialog, QStringLiteral("sbPersonnel"));
    } else {
        typeAndLeave(&dialog, "edPersonnelNo", QStringLiteral("101"));
    }
    QCOMPARE(texts(), QStringList{alreadyRostered});
    // The refusal must also empty the choice, both the person id and the number shown; otherwise
    // OK could still write the member.
    QCOMPARE(dialog.PersonId(), 0);
    QCOMPARE(edit(&dialog, "edPersonnelNo")->text(), QString());
    ModalDriver::click(&dialog, QStringLiteral("bbOK"));
    QCOMPARE(crew(), before);
    // The crew row's own person is no refusal when the row is edited.
    fixture.answers->clear();
    TfmEditCrew editing;
    editing.SetMode(false);
    editing.SetDutyRoster(dutyRoster);
    editing.LoadCrewMember(11);
    QCOMPARE(editing.PersonId(), 1);
    // Member 1 is on the crew through row 11, the very row being edited, so the check has to leave
    // that row out.
    QVERIFY(!editing.Module().IsOnCrew(1));
    QVERIFY(texts().isEmpty());
}

// A refused OK must leave the dialog usable: the same dialog first writes nothing, then takes 102
// and closes.
void DutyDialogsTest::okWithoutPersonKeepsDialogOpen()
{
    const QStringList before = crew();
    TfmEditCrew dialog;
    dialog.SetMode(true);
    dialog.SetDutyRoster(dutyRoster);
    dialog.show();
    ModalDriver::click(&dialog, QStringLiteral("bbOK"));
    QCOMPARE(texts(), QStringList{QStringLiteral("DBDUTYCREW-Not a valid PersonnelNumber")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(crew(), before);
    // The dialog still takes a person and writes him.
    fixture.answers->clear();
    typeAndLeave(&dialog, "edPersonnelNo", QStringLiteral("102"));
    ModalDriver::click(&dialog, QStringLiteral("bbOK"));
    QVERIFY(texts().isEmpty());
    QVERIFY(!dialog.isVisible());
    QVERIFY(crew().contains(QStringLiteral("10|2")));
    // The rows from init have small keys such as 11 and 21, so a key above 100 shows that the new
    // row got one of its own.
    QVERIFY(dialog.CrewId() > 100);
}

// Duty 12 goes from employee 1, completed, to 0 and 0: the duty row stays but loses its performer
// and its completed mark. Duty 22 of the same member on duty roster 20 keeps both.
void DutyDialogsTest::removalUnassignsDutiesOfThisRosterOnly()
{
    TdmDutyCrew module;
    RecordAsRead duties = dutiesListed(dutyRoster);
    module.RemoveCrewMember(dutyRoster, 11, duties);
    QCOMPARE(crew(), QStringList{"20|1"});
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_PERFORMED_ID, EMPLOYEE_ID, COMPLETED FROM "
                                     "DUTY_PERFORMED ORDER BY 1")),
             (QStringList{"12|0|0", "22|1|1"}));
    // Leaving the crew does not touch the officer in charge, who is still member 1 on both duty
    // rosters.
    QCOMPARE(fx->rows(QStringLiteral("SELECT OFFICER_IN_CHARGE FROM DUTYROSTER ORDER BY 1")),
             (QStringList{"1", "1"}));
    // Duty roster 99 was not added and crew row 11 is already gone; such a call must throw and not
    // pass silently.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, module.RemoveCrewMember(99, 11, duties));
}

// Member 77 has no person row, so the removal cannot depend on finding him in the register. His
// duty 14 still goes back to employee 0, while member 1 stays on the crew.
void DutyDialogsTest::crewRowOfMemberWhoLeftCanBeRemoved()
{
    fx->addCrew(13, dutyRoster, 77);
    fx->addDuty(14, dutyRoster, QStringLiteral("MOP"), 77);
    TdmDutyCrew module;
    RecordAsRead duties = dutiesListed(dutyRoster);
    module.RemoveCrewMember(dutyRoster, 13, duties);
    QCOMPARE(crew(), (QStringList{"10|1", "20|1"}));
    QCOMPARE(fx->rows(QStringLiteral("SELECT EMPLOYEE_ID FROM DUTY_PERFORMED WHERE "
                                     "DUTY_PERFORMED_ID = 14")),
             QStringList{"0"});
}

// The wrong code is cleared from the field, and a valid one typed next must still fill in the
// description, here Mop floors for MOP.
void DutyDialogsTest::unknownCodeIsRefused()
{
    TfmEditDutyPerformed dialog;
    dialog.SetMode(true);
    dialog.SetDutyRoster(dutyRoster);
    dialog.show();
    typeAndLeave(&dialog, "edCode", QStringLiteral("XYZ"));
    QCOMPARE(texts(), QStringList{QStringLiteral("Invalid Code")});
    QCOMPARE(edit(&dialog, "edCode")->text(), QString());
    fixture.answers->clear();
    typeAndLeave(&dialog, "edCode", QStringLiteral("MOP"));
    QVERIFY(texts().isEmpty());
    QCOMPARE(edit(&dialog, "edDescription")->text(), QStringLiteral("Mop floors"));
}

void DutyDialogsTest::timeThatIsNoNumberIsStoredAsZero()
{
    TfmEditDutyPerformed dialog;
    dialog.SetMode(false);
    dialog.SetDutyRoster(dutyRoster);
    dialog.LoadDuty(12);
    // Checked first so that the zero stored later is known to come from the text abc and not from
    // the row itself.
    QCOMPARE(edit(&dialog, "edTime")->text(), QStringLiteral("1.5"));
    dialog.show();
    edit(&dialog, "edTime")->setText(QStringLiteral("abc"));
    ModalDriver::click(&dialog, QStringLiteral("bbOK"));
    QVERIFY(texts().isEmpty());
    // Only the time changes, from 1.5 to 0; code, completed mark and employee keep their values.
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_CODE, TIME_SPENT, COMPLETED, EMPLOYEE_ID FROM "
                                     "DUTY_PERFORMED WHERE DUTY_PERFORMED_ID = 12")),
             QStringList{"MOP|0|1|1"});
    // The same key after OK means that the loaded row was updated and no new duty was added.
    QCOMPARE(dialog.DutyId(), 12);
}

// BAKER is not on the duty crew beforehand. Saving the duty has to add the crew row 10|2, and
// comparing the whole list shows that no other crew row was added or lost.
void DutyDialogsTest::performerIsPutOnCrew()
{
    TfmEditDutyPerformed dialog;
    dialog.SetMode(true);
    dialog.SetDutyRoster(dutyRoster);
    dialog.show();
    typeAndLeave(&dialog, "edPersonnelNo", QStringLiteral("102"));
    typeAndLeave(&dialog, "edCode", QStringLiteral("MOP"));
    qobject_cast<QCheckBox*>(ModalDriver::child(&dialog, QStringLiteral("cbCompleted")))
        ->setChecked(true);
    edit(&dialog, "edTime")->setText(QStringLiteral("2.25"));
    ModalDriver::click(&dialog, QStringLiteral("bbOK"));
    QVERIFY(texts().isEmpty());
    // DutyId gives the key of the row just written, which is how the new duty is found.
    QCOMPARE(fx->rows(QStringLiteral("SELECT DUTY_CODE, TIME_SPENT, COMPLETED, EMPLOYEE_ID FROM "
                                     "DUTY_PERFORMED WHERE DUTY_PERFORMED_ID = %1")
                          .arg(dialog.DutyId())),
             QStringList{"MOP|2.25|1|2"});
    QCOMPARE(crew(), (QStringList{"10|1", "10|2", "20|1"}));
}

void DutyDialogsTest::numberIsLookedUpInTheRostersDepartment_data()
{
    QTest::addColumn<bool>("crewDialog");
    QTest::newRow("crew dialog") << true;
    QTest::newRow("duty dialog") << false;
}

void DutyDialogsTest::numberIsLookedUpInTheRostersDepartment()
{
    QFETCH(bool, crewDialog);
    // Both dialogs are handled through their common base after setup. It is a QWidget, whose
    // destructor is virtual, so deleting through this pointer is well defined.
    std::unique_ptr<DutyRowDialog> dialog;
    if (crewDialog) {
        // This local hides the method crew() inside the block only; the calls at the end reach the
        // method again.
        auto crew = std::make_unique<TfmEditCrew>();
        crew->SetMode(true);
        dialog = std::move(crew);
    } else {
        auto duty = std::make_unique<TfmEditDutyPerformed>();
        duty->SetMode(true);
        dialog = std::move(duty);
    }
    dialog->SetDutyRoster(dutyRoster);
    dialog->show();
    typeAndLeave(dialog.get(), "edPersonnelNo", QStringLiteral("201"));
    // Person 6 is the one in department 11001, the duty roster's own; person 5 has the same number
    // in 11002.
    QCOMPARE(dialog->PersonId(), 6);
    QCOMPARE(edit(dialog.get(), "edLast")->text(), QStringLiteral("FOSTER"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    // The duty dialog gets no code in this test, and OK must still go through without a message.
    QVERIFY(texts().isEmpty());
    QVERIFY(crew().contains(QStringLiteral("10|6")));
    QVERIFY(!crew().contains(QStringLiteral("10|5")));
}

// The dialogs are widgets and need a QApplication, so the main macro differs from the one for
// tests without windows.
FIRE_TEST_MAIN(DutyDialogsTest)
#include "tst_dutydialogs.moc"
