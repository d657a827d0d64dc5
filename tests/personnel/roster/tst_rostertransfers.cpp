// Members moving between the rosters of one day, over a department of three stations: E1
// (members 1-3), E2 (4-6) and E3 (7), whose roster of the day is missing. Transfers out and
// in mark both rows and are written together or not at all; refusals write nothing; undoing
// clears the person's day and leaves his other days alone; the ranks list starts empty, so a
// person without a rank description must still be found. With a second workstation (B)
// saving a row of the person's day meanwhile, A's undo and removal are refused and change
// nothing.
#include "core/app/TdmMain.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TfmRosterDetail.h"
#include "personnel/roster/TfmTransferIn.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/roster/RosterFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

const QString fdid = QStringLiteral("11001");
const QDate D(2026, 3, 2);
// The same days as D and D + 1, in the form in which memberRows() prints them. Change them
// together with D.
const QString day = QStringLiteral("2026-03-02");
const QString nextDay = QStringLiteral("2026-03-03");

} // namespace

// Each test opens a roster of the day, works one of its two dialogs as a user would, then compares
// the stored rows with expected text. Qt runs init() and cleanup() around each data row, so no
// case sees the transfers of another. Messages are collected by the rig, and texts() gives them in
// the order shown.
class RosterTransfersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it and runs that
    // test once for each row added.
    void aTransferOutMarksBothRows_data();
    void aTransferOutMarksBothRows();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void aFailedSecondWriteChangesNeitherRow_data();
    void aFailedSecondWriteChangesNeitherRow();
    void aMemberWithoutARankIsTransferredIn();
    void aMemberWithoutAHomeRosterIsAddedAlone();
    void severalPickedAreAllTransferredIn();
    void clearTransfersUndoesTheDayOnly();
    void clearTransfersUndoesTheMemberOnly();
    void clearTransfersShowsWhileMarked();
    void actionAfterAnotherWorkstationsChange_data();
    void actionAfterAnotherWorkstationsChange();
    void okWritesWhatTheDialogShows_data();
    void okWritesWhatTheDialogShows();
    void theCompanySearchOpensBelowTheField();
    void absentStaysWhileTransferredOut();
    void aRefusedTargetIsNotStored();

private:
    // An employeeId of 0 leaves the member list on the row where opening it put it.
    void openRoster(const QString& company, int employeeId = 0);
    std::unique_ptr<TfmRosterDetail> detail();
    std::unique_ptr<TfmTransferIn> transferIn();
    void leave(QWidget* dialog, const char* edit, const QString& text);
    QStringList texts() const { return test::RosterFixture::texts(*rig.answers); }

    std::unique_ptr<TdmMain> main;
    // The rig holds the database, the message answers and the TdmRoster module; dm below only
    // points to that module.
    test::WindowTestFixture rig;
    std::unique_ptr<test::RosterFixture> fixture;
    TdmRoster* dm = nullptr;
};

void RosterTransfersTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = 7;
    dmMain = main.get();
    rig.start();
    fixture = std::make_unique<test::RosterFixture>(*rig.tdb);
    fixture->addDepartment(fdid,
                           {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")});
    // Ids 1 to 3 give E1, 4 to 6 give E2 and 7 gives E3. The dialogs take personnel numbers
    // instead: P4 in the tests is member 4.
    for (int id = 1; id <= 7; ++id)
        fixture->addMember(id, fdid,
                           QStringLiteral("E%1").arg(id <= 3   ? 1
                                                     : id <= 6 ? 2
                                                               : 3),
                           QStringLiteral("A"));
    fixture->addPattern(1, QStringLiteral("One platoon"), QStringLiteral("A"));
    fixture->addMethod(fdid, 1, QDateTime(D, QTime(7, 0)));
    fixture->addReasons();
    fixture->addReason(QStringLiteral("SK"), QStringLiteral("Sick"));
    fixture->buildDay(fdid, QStringLiteral("A"), D);
    // The second day gives each test rows that an action on the first day must leave alone.
    fixture->buildDay(fdid, QStringLiteral("A"), D.addDays(1));
    // Limited to the first day. This is what makes a transfer to E3 impossible and leaves member 7
    // without a home roster on that day.
    rig.tdb->exec(
        QStringLiteral("DELETE FROM ROSTER WHERE COMPANY_ID = 'E3' AND ROSTER_DATE = '%1'")
            .arg(day));
    dm = &rig.makeModule<TdmRoster>();
    // The global and dm are the same module, so a dialog and the test see the same open roster and
    // current member.
    dmRoster = dm;
}

void RosterTransfersTest::cleanup()
{
    // A modal step that was prepared but never met means that an expected window did not open,
    // which the test itself may not have noticed.
    QVERIFY(!ModalDriver::pending());
    dmRoster = nullptr;
    // The roster fixture was made on the rig's database, so it goes before the rig stops.
    fixture.reset();
    rig.stop();
    dmMain = nullptr;
    main.reset();
}

void RosterTransfersTest::openRoster(const QString& company, int employeeId)
{
    // Closing and opening again makes the module read the tables afresh. Tests call this after
    // changing rows by SQL, and again between two actions, so that the next dialog does not work
    // on rows read earlier.
    dm->closeall();
    dm->openall();
    QVERIFY(dm->OpenMethod(fdid));
    QVERIFY(dm->OpenRoster(fdid, company, D) != 0);
    // The detail dialog works on the current member, so tests that use it pass the member here
    // first.
    if (employeeId)
        QVERIFY(dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), employeeId));
}

// Opens the dialog on the module's current member without blocking, so the test can work its
// fields. The caller owns it, and waiting for the window to be exposed lets later visibility
// checks tell an open dialog from a closed one.
std::unique_ptr<TfmRosterDetail> RosterTransfersTest::detail()
{
    auto dialog = std::make_unique<TfmRosterDetail>(*dm);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("the detail dialog was not shown");
    return dialog;
}

// Opens the dialog for bringing members into the roster opened last, which is the target of the
// transfer. It blocks no more than detail() does.
std::unique_ptr<TfmTransferIn> RosterTransfersTest::transferIn()
{
    auto dialog = std::make_unique<TfmTransferIn>(*dm);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("the transfer-in dialog was not shown");
    return dialog;
}

// Types into a field and leaves it, as the user's Tab does.
void RosterTransfersTest::leave(QWidget* dialog, const char* edit, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(edit));
    QVERIFY(field);
    field->setText(text);
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand.
    // Without it the dialog's handling of a finished entry would not run.
    emit field->editingFinished();
}

// Both row texts hold absent, reason, the department and company transferred to, then the
// department and company transferred from. So "Y|TO|11001|E2|null|null" is a member absent with
// reason TO who went to E2, and "null|TI|null|null|11001|E1" is the same member present on the
// target, come from E1.
void RosterTransfersTest::aTransferOutMarksBothRows_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("target");

    // The default out-code becomes the in-code on the target; any other reason stays.
    QTest::newRow("default out-code") << QString() << "Y|TO|11001|E2|null|null"
                                      << "null|TI|null|null|11001|E1";
    // The reason is typed by its description, Sick, and stored by its code, SK, on both rows.
    QTest::newRow("another reason") << "Sick"
                                    << "Y|SK|11001|E2|null|null"
                                    << "null|SK|null|null|11001|E1";
}

void RosterTransfersTest::aTransferOutMarksBothRows()
{
    QFETCH(QString, reason);
    QFETCH(QString, own);
    QFETCH(QString, target);
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    leave(dialog.get(), "edTransferTo", QStringLiteral("E2"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Leaving the company field has already ticked Absent, before OK is pressed.
    QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("cbAbsent"))->isChecked());
    // Typed after the company, so that it replaces the out-code the transfer filled in. An empty
    // reason leaves that code in place.
    if (!reason.isEmpty())
        ModalDriver::type(dialog.get(), QStringLiteral("dblcReason"), reason);
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The member has three rows in all: his home row, the new one on the target and an unmarked
    // one on the next day. The last field of each is the notes.
    QCOMPARE(fixture->memberRows(fdid, 1),
             (QStringList{day + QStringLiteral("|E1|1|") + own + QStringLiteral("|null"),
                          day + QStringLiteral("|E2|1|") + target + QStringLiteral("|null"),
                          nextDay + QStringLiteral("|E1|1|null|null|null|null|null|null|null")}));
}

// The action picks the dialog and the steps: "out" enters value as the target company, "in" enters
// it as the personnel number, and "absent" ticks the box and ignores it. A setup statement, if
// given, runs before the rosters are opened.
void RosterTransfersTest::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");

    QTest::newRow("to the roster shown")
        << "out"
        << "E1" << QString() << "Cannot Transfer to Current Roster";
    QTest::newRow("already on the target")
        << "out"
        << "E2"
        << QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                          "EMPLOYEE_ID) SELECT 5000, ROSTER_ID, 1 FROM ROSTER WHERE COMPANY_ID = "
                          "'E2' AND ROSTER_DATE = '%1'")
               .arg(day)
        << "Employee is already in this roster";
    QTest::newRow("no roster of the target")
        << "out"
        << "E3" << QString() << "There is no Roster for Company E3";
    QTest::newRow("home row absent for another reason")
        << "in"
        << "P1"
        << QStringLiteral("UPDATE ROSTER_EMPLOYEE SET ABSENT = 'Y', REASON = 'SK' WHERE "
                          "EMPLOYEE_ID = 1")
        << "Employee is already transferred out";
    QTest::newRow("absent without a reason")
        << "absent" << QString() << QString() << "You must select a reason for being absent";
}

void RosterTransfersTest::refusalsWriteNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    if (!setup.isEmpty())
        rig.tdb->exec(setup);
    // Taken after the setup, so the rows the setup wrote count as the starting state and only
    // writes by the dialog would show.
    const QStringList before = fixture->memberRows(fdid);
    if (action == QLatin1String("in")) {
        openRoster(QStringLiteral("E2"));
        auto dialog = transferIn();
        leave(dialog.get(), "edPersonnelID", value);
        ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
        // A refused OK must leave the dialog open so the entry can be corrected.
        QVERIFY(dialog->isVisible());
    } else {
        openRoster(QStringLiteral("E1"), 1);
        auto dialog = detail();
        if (action == QLatin1String("out")) {
            // The refusal comes on leaving the field, without OK; the dialog is then cancelled.
            leave(dialog.get(), "edTransferTo", value);
        } else {
            // Ticks Absent but chooses no reason, so it is OK that must refuse and keep the dialog
            // open.
            ModalDriver::click(dialog.get(), QStringLiteral("cbAbsent"));
            ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
            QVERIFY(dialog->isVisible());
        }
        ModalDriver::click(dialog.get(), QStringLiteral("bbCancel"));
    }
    // Compares the whole list, so a second message for the same refusal would fail too.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(fixture->memberRows(fdid), before);
}

// The failing company is the one whose roster gets the new row: E2 when member 1 leaves E1, E1
// when member 4 comes in from E2.
void RosterTransfersTest::aFailedSecondWriteChangesNeitherRow_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("failing");

    QTest::newRow("out, the target row") << "out"
                                         << "E2";
    QTest::newRow("in, the new row") << "in"
                                     << "E1";
}

void RosterTransfersTest::aFailedSecondWriteChangesNeitherRow()
{
    QFETCH(QString, direction);
    QFETCH(QString, failing);
    // The division by zero makes the database refuse a new row on that one roster. Changes to
    // existing rows do not fire it, so marking the home row can succeed before the insert fails,
    // and it must then be undone. It is created after init() has built the days, whose own inserts
    // it would have stopped.
    rig.tdb->exec(
        QStringLiteral("CREATE TRIGGER ROSTER_EMPLOYEE_REFUSED FOR ROSTER_EMPLOYEE BEFORE "
                       "INSERT AS BEGIN IF (NEW.ROSTER_ID = %1) THEN NEW.ROSTER_EMPLOYEE_ID "
                       "= 1 / 0; END")
            .arg(fixture->rosterId(fdid, failing, D)));
    const QStringList before = fixture->memberRows(fdid);
    // Held as the common base class, since the direction decides which of the two dialogs it is.
    std::unique_ptr<QDialog> dialog;
    if (direction == QLatin1String("out")) {
        openRoster(QStringLiteral("E1"), 1);
        dialog = detail();
        leave(dialog.get(), "edTransferTo", QStringLiteral("E2"));
    } else {
        openRoster(QStringLiteral("E1"));
        dialog = transferIn();
        leave(dialog.get(), "edPersonnelID", QStringLiteral("P4"));
    }
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    // One message must report the failure, the dialog must stay open for another try, and the rows
    // must equal those read before, home row included.
    QCOMPARE(texts().size(), 1);
    QVERIFY2(texts().front().startsWith(QStringLiteral("The transfer could not be saved.")),
             qPrintable(texts().front()));
    QVERIFY(dialog->isVisible());
    QCOMPARE(fixture->memberRows(fdid), before);
}

void RosterTransfersTest::aMemberWithoutARankIsTransferredIn()
{
    openRoster(QStringLiteral("E2"));
    auto dialog = transferIn();
    leave(dialog.get(), "edPersonnelID", QStringLiteral("P1"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // The name appears as soon as the number is entered, which shows that the member was found.
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->text(),
             QStringLiteral("LAST1001, FIRST1001"));
    // Ticked because member 1 has a row on E1 that day. For member 7, whose home roster is
    // missing, the next test expects it clear.
    QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("cbRostered"))->isChecked());
    // Entered once, the note must end up on both the home row and the new row.
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("mmNotes"))
        ->setPlainText(QStringLiteral("Covering"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(fixture->memberRows(fdid, 1),
             (QStringList{day + QStringLiteral("|E1|1|Y|TO|11001|E2|null|null|Covering"),
                          day + QStringLiteral("|E2|1|null|TI|null|null|11001|E1|Covering"),
                          nextDay + QStringLiteral("|E1|1|null|null|null|null|null|null|null")}));
    // After OK the roster's member list stands on the member just brought in.
    QCOMPARE(integer(dm->tqRosterEmployees, "EMPLOYEE_ID"), 1);
}

// With no home roster on the day there is no second row to mark, so the transfer consists of the
// new row alone. That row still records E3 as the company he came from.
void RosterTransfersTest::aMemberWithoutAHomeRosterIsAddedAlone()
{
    const QStringList before = fixture->memberRows(fdid);
    openRoster(QStringLiteral("E1"));
    auto dialog = transferIn();
    leave(dialog.get(), "edPersonnelID", QStringLiteral("P7"));
    QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("cbRostered"))->isChecked());
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QStringList after = fixture->memberRows(fdid);
    const QString added = day + QStringLiteral("|E1|7|null|TI|null|null|11001|E3|null");
    // Taking out the one expected row must leave just what was there before, which proves that
    // nothing else was added or changed.
    QVERIFY(after.removeOne(added));
    QCOMPARE(after, before);
}

void RosterTransfersTest::severalPickedAreAllTransferredIn()
{
    openRoster(QStringLiteral("E1"));
    auto dialog = transferIn();
    // The picks are prepared before the button is pressed, because the button opens the picker and
    // the picks answer it.
    test::pickPersonnel({QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6")});
    ModalDriver::click(dialog.get(), QStringLiteral("sbPersonnel"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Choosing several members completes the transfer at once: the dialog closes as accepted
    // without OK being pressed.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QStringList rows;
    for (int id = 4; id <= 6; ++id)
        rows << fixture->memberRows(fdid, id).mid(0, 2);
    QStringList expected;
    for (int id = 4; id <= 6; ++id)
        expected << day + QStringLiteral("|E1|%1|null|TI|null|null|11001|E2|null").arg(id)
                 << day + QStringLiteral("|E2|%1|Y|TO|11001|E1|null|null|null").arg(id);
    QCOMPARE(rows, expected);
}

void RosterTransfersTest::clearTransfersUndoesTheDayOnly()
{
    // Member 4 came to E1 on both days; the next day is not undone with this one.
    openRoster(QStringLiteral("E1"));
    auto in = transferIn();
    leave(in.get(), "edPersonnelID", QStringLiteral("P4"));
    ModalDriver::click(in.get(), QStringLiteral("bbOK"));
    // Writes the same pair of marks for the next day directly, away from E2 and into E1, so there
    // is a second transfer that a too wide undo would also remove.
    rig.tdb->exec(QStringLiteral("UPDATE ROSTER_EMPLOYEE SET ABSENT = 'Y', REASON = 'TO', "
                                 "TRANSFER_TO_FDID = '11001', TRANSFER_TO_COMPANY = 'E1' WHERE "
                                 "EMPLOYEE_ID = 4 AND ROSTER_ID = %1")
                      .arg(fixture->rosterId(fdid, QStringLiteral("E2"), D.addDays(1))));
    rig.tdb->exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                                 "EMPLOYEE_ID, REASON, TRANSFER_FROM_FDID, TRANSFER_FROM_COMPANY) "
                                 "VALUES (5000, %1, 4, 'TI', '11001', 'E2')")
                      .arg(fixture->rosterId(fdid, QStringLiteral("E1"), D.addDays(1))));
    // Skips the day's own E1 and E2 rows and keeps the two rows of the next day for the comparison
    // after the undo.
    const QStringList nextDayRows = fixture->memberRows(fdid, 4).mid(2);
    openRoster(QStringLiteral("E1"), 4);
    auto dialog = detail();
    auto* clear = dialog->findChild<QPushButton*>(QStringLiteral("bbClearTransfers"));
    QVERIFY(clear->isVisible());
    // The answer must be waiting before the click, since the question is asked during it.
    rig.answers->queue(QMessageBox::Yes);
    clear->click();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Are you sure that you wish to undo all Transfers for this Employee?")});
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The E1 row is gone, the E2 row has lost its marks, and both rows of the next day stand as
    // they were.
    QCOMPARE(fixture->memberRows(fdid, 4),
             QStringList{day + QStringLiteral("|E2|4|null|null|null|null|null|null|null")} +
                 nextDayRows);
    // The open member list must have dropped him too, not just the table.
    QVERIFY(!dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), 4));
}

// Members 4 and 5 both came to E1 from E2 on the day; undoing member 4's transfers leaves
// member 5's rows and marks on both rosters as they were (the day's rows are read only of
// the member undone).
void RosterTransfersTest::clearTransfersUndoesTheMemberOnly()
{
    openRoster(QStringLiteral("E1"));
    auto in = transferIn();
    test::pickPersonnel({QStringLiteral("P4"), QStringLiteral("P5")});
    ModalDriver::click(in.get(), QStringLiteral("sbPersonnel"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Read after the transfer and before the undo. The check that follows makes sure member 5
    // really carries marks, or there would be nothing for a wrong undo to spoil.
    const QStringList fiveRows = fixture->memberRows(fdid, 5);
    QCOMPARE(fiveRows.mid(0, 2),
             (QStringList{day + QStringLiteral("|E1|5|null|TI|null|null|11001|E2|null"),
                          day + QStringLiteral("|E2|5|Y|TO|11001|E1|null|null|null")}));
    // Member 4 has just one row on the next day, his home row on E2, and it must come through the
    // undo unchanged.
    const QStringList fourNextDay = fixture->memberRows(fdid, 4).mid(2);
    openRoster(QStringLiteral("E1"), 4);
    auto dialog = detail();
    rig.answers->queue(QMessageBox::Yes);
    dialog->findChild<QPushButton*>(QStringLiteral("bbClearTransfers"))->click();
    QCOMPARE(texts(), QStringList{QStringLiteral(
                          "Are you sure that you wish to undo all Transfers for this Employee?")});
    QCOMPARE(fixture->memberRows(fdid, 4),
             QStringList{day + QStringLiteral("|E2|4|null|null|null|null|null|null|null")} +
                 fourNextDay);
    QCOMPARE(fixture->memberRows(fdid, 5), fiveRows);
}

void RosterTransfersTest::actionAfterAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("action");  // undo (the detail dialog's), remove (from this roster)
    QTest::addColumn<QString>("bRoster"); // the roster of the day B saves member 4's row on
    QTest::addColumn<bool>("whileAsked"); // else after A's member list read it

    // The two rows where B saves nothing show that the same steps succeed when undisturbed, so a
    // refusal in the others comes from B's change.
    QTest::newRow("undo, nothing meanwhile") << "undo" << QString() << false;
    QTest::newRow("undo over B's change of the row shown") << "undo"
                                                           << "E1" << false;
    // Here B saves the row that A's list does not show, and does so while A's question is still
    // open.
    QTest::newRow("undo over B's change of the home row") << "undo"
                                                          << "E2" << true;
    QTest::newRow("remove, nothing meanwhile") << "remove" << QString() << false;
    QTest::newRow("remove over B's change of the row shown") << "remove"
                                                             << "E1" << false;
}

void RosterTransfersTest::actionAfterAnotherWorkstationsChange()
{
    QFETCH(QString, action);
    QFETCH(QString, bRoster);
    QFETCH(bool, whileAsked);
    // Member 4 came to E1 from E2.
    openRoster(QStringLiteral("E1"));
    auto in = transferIn();
    leave(in.get(), "edPersonnelID", QStringLiteral("P4"));
    ModalDriver::click(in.get(), QStringLiteral("bbOK"));
    // A second connection to the same database plays workstation B, so its change does not pass
    // through A's open lists.
    const auto other = rig.tdb->attachAgain(QStringLiteral("OTHER"));
    const auto bSaves = [&] {
        if (bRoster.isEmpty())
            return;
        // Changes only the notes. Even a change that has nothing to do with the transfer must make
        // A's action stop.
        test::execOn(*other, QStringLiteral("UPDATE ROSTER_EMPLOYEE SET NOTES = 'by B' WHERE "
                                            "EMPLOYEE_ID = 4 AND ROSTER_ID = %1")
                                 .arg(fixture->rosterId(fdid, bRoster, D)));
    };
    // A reads the member list here, and B saves after it, so the row A holds is out of date by the
    // time A acts.
    openRoster(QStringLiteral("E1"), 4);
    if (!whileAsked)
        bSaves();
    // What B left behind is the state a refused action must preserve. It is read again below when
    // B saves during the question.
    QStringList bLeft = fixture->memberRows(fdid, 4);
    QString failure;
    if (action == QLatin1String("undo")) {
        auto dialog = detail();
        rig.answers->queue(QMessageBox::Yes);
        test::ChangeWhileAsked asked(*rig.answers, [&] {
            if (whileAsked)
                bSaves();
            bLeft = fixture->memberRows(fdid, 4);
        });
        dialog->findChild<QPushButton*>(QStringLiteral("bbClearTransfers"))->click();
        // The first text is the question itself and the second, if there is one, the refusal. For
        // a missing entry value() gives an empty string, which stands for success below.
        failure = texts().value(1);
    } else {
        // The removal is called on the module directly, without a dialog, so its refusal arrives
        // as an exception and not as a shown message.
        try {
            dm->RemoveFromThisRoster();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    const QStringList after = fixture->memberRows(fdid, 4);
    if (!bRoster.isEmpty()) {
        // Undo and removal must refuse with the same text, and B's note must still be in the rows.
        QCOMPARE(failure, UpdateSql::recordChangedText());
        QCOMPARE(after, bLeft);
        return;
    }
    QCOMPARE(failure, QString());
    // Only his home row of the day is left.
    QCOMPARE(after.filter(day + QStringLiteral("|E1|")), QStringList());
    QCOMPARE(after.filter(day + QStringLiteral("|E2|")).size(), 1);
}

// The button follows the current member while the dialog stays open. Member 2 gets a mark and
// members 1 and 3 have none; going from 2 to 3 and back to 2 shows that it both hides and comes
// back.
void RosterTransfersTest::clearTransfersShowsWhileMarked()
{
    rig.tdb->exec(QStringLiteral("UPDATE ROSTER_EMPLOYEE SET TRANSFER_FROM_COMPANY = 'E2' WHERE "
                                 "EMPLOYEE_ID = 2"));
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    const auto* clear = dialog->findChild<QPushButton*>(QStringLiteral("bbClearTransfers"));
    QVERIFY(!clear->isVisible());
    for (const auto& [member, marked] : {std::pair{2, true}, {3, false}, {2, true}}) {
        QVERIFY(dm->tqRosterEmployees.locate(QStringLiteral("EMPLOYEE_ID"), member));
        QCOMPARE(clear->isVisible(), marked);
    }
}

// The steps are carried out in order: "edTransferTo" enters E2 in that field, "cbAbsent" clicks
// the box, and other text is typed as the reason. The row holds the fields after the member's
// number, notes last.
void RosterTransfersTest::okWritesWhatTheDialogShows_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("row");

    const QString absent = QStringLiteral("UPDATE ROSTER_EMPLOYEE SET ABSENT = 'Y', REASON = 'SK' "
                                          "WHERE EMPLOYEE_ID = 1");
    QTest::newRow("an absent member left alone keeps his reason")
        << absent << QStringList() << "Y|SK|null|null|null|null|null";
    QTest::newRow("unticked: reason cleared")
        << absent << QStringList{"cbAbsent"} << "null|null|null|null|null|null|null";
    // Entering the company ticks Absent by itself, so the click that follows unticks it and the
    // prepared transfer must be dropped from the home row.
    QTest::newRow("a prepared transfer unticked goes nowhere")
        << QString() << QStringList{"edTransferTo", "cbAbsent"}
        << "null|null|null|null|null|null|null";
    QTest::newRow("absent with a reason chosen")
        << QString() << QStringList{"cbAbsent", "Sick"} << "Y|SK|null|null|null|null|null";
}

void RosterTransfersTest::okWritesWhatTheDialogShows()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, steps);
    QFETCH(QString, row);
    if (!setup.isEmpty())
        rig.tdb->exec(setup);
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    for (const QString& step : steps) {
        if (step == QLatin1String("edTransferTo"))
            leave(dialog.get(), "edTransferTo", QStringLiteral("E2"));
        else if (step == QLatin1String("cbAbsent"))
            ModalDriver::click(dialog.get(), step);
        else
            ModalDriver::type(dialog.get(), QStringLiteral("dblcReason"), step);
    }
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK must have written the edit to the database, not left it waiting in the member list.
    QVERIFY(!dm->tqRosterEmployees.updatesPending());
    // The first row is the day's E1 row; the setup may have changed the next day's row as well, so
    // that one is not compared.
    QCOMPARE(fixture->memberRows(fdid, 1).mid(0, 1),
             QStringList{day + QStringLiteral("|E1|1|") + row});
}

void RosterTransfersTest::theCompanySearchOpensBelowTheField()
{
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("edTransferTo"));
    QPoint opened;
    QPoint below;
    // Set up before the click, which does not return until the search is closed. The callback
    // notes where the search opened and rejects it, so the test can go on.
    ModalDriver::onNextModal([&](QWidget* search) {
        opened = search->geometry().topLeft();
        // Worked out while the search is open, so both points are in screen coordinates of the
        // same moment.
        below = field->mapToGlobal(QPoint(0, 0)) + QPoint(7, 63);
        static_cast<QDialog*>(search)->reject();
    });
    ModalDriver::click(dialog.get(), QStringLiteral("sbTransferTo"));
    // The window system may still place the pop-up's frame around that point.
    QVERIFY2((opened - below).manhattanLength() <= 4,
             qPrintable(QStringLiteral("opened at %1,%2, not below the field at %3,%4")
                            .arg(opened.x())
                            .arg(opened.y())
                            .arg(below.x())
                            .arg(below.y())));
}

// Unticking used to clear the company and the reason and keep the person on the target
// roster as well.
void RosterTransfersTest::absentStaysWhileTransferredOut()
{
    openRoster(QStringLiteral("E1"), 1);
    auto out = detail();
    leave(out.get(), "edTransferTo", QStringLiteral("E2"));
    ModalDriver::click(out.get(), QStringLiteral("bbOK"));
    // The first dialog is destroyed before the roster is opened again, so just one dialog is bound
    // to the module.
    out.reset();
    // Includes the transfer just made, so the last comparison shows that both of its rows are
    // still there.
    const QStringList before = fixture->memberRows(fdid);
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    auto* absent = dialog->findChild<QCheckBox*>(QStringLiteral("cbAbsent"));
    // The click tries to untick the box. It must tick itself again and show a message that points
    // to Clear Transfers as the way to undo the transfer.
    absent->click();
    QVERIFY(absent->isChecked());
    QCOMPARE(texts().size(), 1);
    QVERIFY2(texts().front().contains(QStringLiteral("Clear Transfers")),
             qPrintable(texts().front()));
    // OK after the refused untick must store the transfer unchanged.
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QCOMPARE(fixture->memberRows(fdid), before);
}

// A company the transfer refused stays in the field, and OK used to store it.
void RosterTransfersTest::aRefusedTargetIsNotStored()
{
    const QStringList before = fixture->memberRows(fdid);
    openRoster(QStringLiteral("E1"), 1);
    auto dialog = detail();
    leave(dialog.get(), "edTransferTo", QStringLiteral("E3"));
    QCOMPARE(texts(), QStringList{QStringLiteral("There is no Roster for Company E3")});
    // The refused company is still in the field when OK is pressed, so OK cannot go by the field's
    // text alone.
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edTransferTo"))->text(),
             QStringLiteral("E3"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    // OK closes the dialog as accepted all the same. Just the refused company is left out, and the
    // rows of the whole department stay as they were.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(fixture->memberRows(fdid), before);
}

FIRE_TEST_MAIN(RosterTransfersTest)
#include "tst_rostertransfers.moc"
