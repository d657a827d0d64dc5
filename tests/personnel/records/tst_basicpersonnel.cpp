// The basic personnel window of incident reporting: the typed name selects a shared name
// row, a save that finds no name writes nothing and keeps the input, the delete removes the
// member's detail rows whole, and without the edit right nothing can be written.
#include "incidents/data/TdmFireMainPersonnel.h"
#include "personnel/records/TfmPersonnel.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/personnel/records/PersonnelRecordFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

// Runs the basic personnel window against a test database: the cases seed rows, open the window on
// its data module, click and type in it, then compare the messages collected and the rows read
// back by SQL. init() leaves the window unopened, so a case can add rows first and choose the
// rights through openWindow(). findMember() clicks in the open window and has to come after it.
// Messages gather in rig.answers, so an expected empty texts() means that nothing was asked or
// told.
class BasicPersonnelTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The database has to exist before the fixture, which keeps a reference to it.
        rig.start();
        fixture = std::make_unique<test::PersonnelRecordFixture>(*rig.tdb);
        fixture->setDefaultFDID(QStringLiteral("11001"));
        fixture->addName(10, "SMITH", "JOHN");
        // Three different keys are in play: detail rows store the member id 7, the search takes
        // the number 0007, and addresses and phones hang on name row 10.
        fixture->addMember(7, "11001", "0007", 10);
        // From here on texts() holds only what the case itself causes.
        rig.answers->clear();
    }
    void cleanup()
    {
        // A picker answer still waiting needs its window, so it is waited for before anything is
        // destroyed.
        QTRY_VERIFY(!ModalDriver::pending());
        // The window was built on *dm and the fixture refers to the database, so they go in this
        // order, ahead of rig.stop().
        window.reset();
        dm.reset();
        fixture.reset();
        rig.stop();
    }

    void newMemberWithoutNameWritesNothing();
    void typedNameLeavesTheSharedRow();
    void deleteRemovesEveryDetailRowInOneGo();
    void deleteOfAMemberChangedMeanwhileRemovesNothing_data();
    void deleteOfAMemberChangedMeanwhileRemovesNothing();
    void withoutTheEditRightNothingIsWritten();
    void ageBoxTakesTypingWithoutDateOfBirth();
    void leavingTheNumberTellsOfADuplicateAtOnce();
    void leavingTheDateOfBirthShowsTheAge();
    void theNameBoxesTakeTheirColumns();
    void escapeAsksBeforeANewMemberIsDropped_data();
    void escapeAsksBeforeANewMemberIsDropped();

private:
    // The rights are granted first, so the data module and the window are built under them.
    // Without canEdit the number 10 goes into the refused list, which is module 0, item 10 (10 /
    // 100 and 10 % 100); the other rights stay granted.
    void openWindow(bool canEdit = true)
    {
        fixture->grantAllBut(canEdit ? QList<int>{} : QList<int>{10});
        dm = std::make_unique<TdmFireMainPersonnel>();
        window = std::make_unique<TfmPersonnel>(*dm);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Goes through the search button as a user would. It expects SMITH at the end and so serves
    // member 7 only.
    void findMember()
    {
        // The answer to the picker is set up before the click that opens it.
        test::pickPersonnel(QStringLiteral("0007"));
        ModalDriver::click(window.get(), QStringLiteral("sbSearch"));
        QTRY_VERIFY(!ModalDriver::pending());
        QTRY_COMPARE(edit("dbeLastName")->text(), QStringLiteral("SMITH"));
    }
    // Uses real keys and a real change of focus, so the checks the window makes on leaving a box
    // take place.
    void typeAndLeave(const char* name, const QString& keys, const char* next)
    {
        test::PersonnelRecordFixture::typeAndLeave(window.get(), name, keys, next);
    }
    // Looks for both the type and the object name; a box that is renamed or is no QLineEdit gives
    // null.
    QLineEdit* edit(const char* name) const
    {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QStringList texts() const { return test::PersonnelRecordFixture::texts(*rig.answers); }
    // One string for each row, its columns joined by a bar and SQL NULL written as null: member 7
    // without a call number reads 7|null.
    QStringList rows(const char* sql) const { return fixture->rows(QString::fromLatin1(sql)); }

    test::WindowTestFixture rig;
    std::unique_ptr<test::PersonnelRecordFixture> fixture;
    std::unique_ptr<TdmFireMainPersonnel> dm;
    std::unique_ptr<TfmPersonnel> window;
};

// Saves twice in one window: first without a name, then with one, to show that the refused save
// left the new record open for completion.
void BasicPersonnelTest::newMemberWithoutNameWritesNothing()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    ModalDriver::type(window.get(), QStringLiteral("dbePersonnelNo"), QStringLiteral("0099"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(texts(), QStringList{QStringLiteral("Please Enter a Valid Name.")});
    QVERIFY(window->isVisible());
    QCOMPARE(edit("dbePersonnelNo")->text(), QStringLiteral("0099"));
    // The one row is member 7 from init().
    QCOMPARE(fixture->count("PERSONNEL"), 1);

    // The number is not typed again: the second save has to use the 0099 kept from the first.
    ModalDriver::type(window.get(), QStringLiteral("dbeLastName"), QStringLiteral("RUIZ"));
    ModalDriver::type(window.get(), QStringLiteral("dbeFirstName"), QStringLiteral("JOAN"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QVERIFY(!window->isVisible());
    // The new member's id is generated, so he is found as the one who is not 7. His department
    // 11001 was not typed; it is the default set in init().
    QCOMPARE(rows("SELECT P.FDID, P.PERSONNELNO, N.LAST_NAME, N.FIRST_NAME FROM PERSONNEL P "
                  "JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.ID <> 7"),
             QStringList{"11001|0099|RUIZ|JOAN"});
}

// Members 7 and 8 share name row 10 with one address and one phone. Correcting the first name of
// member 7 has to give him a name row of his own, with copies of the address and phone, and leave
// row 10 to member 8.
void BasicPersonnelTest::typedNameLeavesTheSharedRow()
{
    fixture->addMember(8, "11001", "0008", 10);
    rig.tdb->exec(QStringLiteral(
        "INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, ADDRESS_ONE) VALUES (GEN_ID(ADDRESS_GEN, 1), "
        "10, 'ELM ST')"));
    rig.tdb->exec(
        QStringLiteral("INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, PHONE_NUMBER) "
                       "VALUES (GEN_ID(PHONE_NUMBER_GEN, 1), 10, '5550100')"));
    // The whole row is kept for comparison, so a change in any of its columns is noticed.
    const QStringList shared = rows("SELECT * FROM NAME WHERE NAME_ID = 10");
    openWindow();
    findMember();
    ModalDriver::type(window.get(), QStringLiteral("dbeFirstName"), QStringLiteral("JACK"));
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    QCOMPARE(texts(), QStringList{});
    QCOMPARE(rows("SELECT * FROM NAME WHERE NAME_ID = 10"), shared);
    // In the order of the ids: member 7 is JACK now, member 8 is still JOHN.
    QCOMPARE(rows("SELECT N.FIRST_NAME FROM PERSONNEL P JOIN NAME N ON N.NAME_ID = P.NAME_ID "
                  "ORDER BY P.ID"),
             (QStringList{"JACK", "JOHN"}));
    // Each member keeps the address and phone entered for him.
    QCOMPARE(rows("SELECT P.ID, A.ADDRESS_ONE, T.PHONE_NUMBER FROM PERSONNEL P JOIN ADDRESS A ON "
                  "A.NAME_ID = P.NAME_ID JOIN PHONE_NUMBER T ON T.NAME_ID = P.NAME_ID ORDER BY "
                  "P.ID"),
             (QStringList{"7|ELM ST|5550100", "8|ELM ST|5550100"}));
    // The copied address belongs to the new name row; row 10 must not have gained a second one.
    QCOMPARE(rows("SELECT COUNT(*) FROM ADDRESS WHERE NAME_ID = 10"), QStringList{"1"});
}

// Seeds several rows per table for member 7 and one for member 8, so the delete has to take all
// rows of the one and none of the other.
void BasicPersonnelTest::deleteRemovesEveryDetailRowInOneGo()
{
    fixture->addName(11, "DOE", "JANE");
    fixture->addMember(8, "11001", "0008", 11);
    // Three rows, so a delete that took only the current row would leave two behind.
    for (int key : {1, 2, 3})
        fixture->addDetail("ASSIGNMENTS", "ASSIGNMENTID", key, 7);
    for (int key : {1, 2})
        fixture->addDetail("DISCIPLINARY_ACTION_TAKEN", "DISCACTIONID", key, 7);
    fixture->addDetail("EDUCATION", "EDUCATIONID", 1, 7);
    fixture->addDetail("EDUCATION", "EDUCATIONID", 2, 8);
    // These two rows outlive the delete: the count below expects both of them afterwards.
    rig.tdb->exec(QStringLiteral("INSERT INTO ALLERGIES (ALLERGYID, PERSONNELID) VALUES (1, 7)"));
    rig.tdb->exec(QStringLiteral("INSERT INTO ACCIDENTS (ACCIDENT_ID, PERSONNELNO) VALUES (1, 7)"));
    openWindow();
    findMember();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    rig.answers->queue(QMessageBox::Yes);
    // After the delete the search asks for the next member.
    test::pickPersonnel(QStringLiteral("0008"));
    ModalDriver::click(window.get(), QStringLiteral("bbDelete"));
    QTRY_VERIFY(!ModalDriver::pending());
    // Only the first text is compared; it has to name the member by his number, 0007, and not by
    // his id.
    QCOMPARE(texts().first(),
             QStringLiteral("It is not recommended that you delete personne members from the "
                            "system! \n\rThis personnel member will also be deleted from any "
                            "associated records. \n\rAre you sure you wish to Delete Personnel "
                            "Number 0007?"));
    QCOMPARE(rows("SELECT ID FROM PERSONNEL"), QStringList{"8"});
    QCOMPARE(fixture->count("ASSIGNMENTS") + fixture->count("DISCIPLINARY_ACTION_TAKEN"), 0);
    // Of the two education rows the one of member 8 is left.
    QCOMPARE(rows("SELECT PERSONNELNO FROM EDUCATION"), QStringList{"8"});
    QCOMPARE(fixture->count("ALLERGIES") + fixture->count("ACCIDENTS"), 2);
    // The name row stays although no member uses it any longer.
    QCOMPARE(rows("SELECT NAME_ID FROM NAME WHERE NAME_ID = 10"), QStringList{"10"});
    // DOE is the name of member 8, whom the search after the delete has picked.
    QTRY_COMPARE(edit("dbeLastName")->text(), QStringLiteral("DOE"));
}

// Another workstation changed or deleted the member, or changed or added a detail row of
// his, after this window read it: the delete used to remove the member and his detail rows
// all the same.
void BasicPersonnelTest::deleteOfAMemberChangedMeanwhileRemovesNothing_data()
{
    // otherChange is the SQL run by the second connection, members the PERSONNEL rows expected
    // afterwards as ID|CALLNO, and assignments the count of ASSIGNMENTS rows.
    QTest::addColumn<QString>("otherChange");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<int>("assignments");
    QTest::newRow("member changed")
        << "UPDATE PERSONNEL SET CALLNO = 'E12' WHERE ID = 7" << QStringList{"7|E12"} << 1;
    // The plain SQL takes only the PERSONNEL row, so the assignment is still there and the refused
    // delete must leave it.
    QTest::newRow("member deleted") << "DELETE FROM PERSONNEL WHERE ID = 7" << QStringList{} << 1;
    QTest::newRow("detail changed")
        << "UPDATE ASSIGNMENTS SET STEP = 'B' WHERE ASSIGNMENTID = 1" << QStringList{"7|null"} << 1;
    // One assignment is seeded and the other connection adds a second, so both have to be found at
    // the end.
    QTest::newRow("detail added")
        << "INSERT INTO ASSIGNMENTS (ASSIGNMENTID, PERSONNELNO) VALUES (2, '7')"
        << QStringList{"7|null"} << 2;
}

void BasicPersonnelTest::deleteOfAMemberChangedMeanwhileRemovesNothing()
{
    QFETCH(QString, otherChange);
    QFETCH(QStringList, members);
    QFETCH(int, assignments);
    fixture->addDetail("ASSIGNMENTS", "ASSIGNMENTID", 1, 7);
    openWindow();
    findMember();
    // The second connection writes only after findMember() has read the member; written earlier,
    // the change would be part of what the window read and there would be no conflict.
    const auto other = rig.tdb->attachAgain(QStringLiteral("OTHER"));
    test::execOn(*other, otherChange);
    rig.answers->queue(QMessageBox::Yes);
    ModalDriver::click(window.get(), QStringLiteral("bbDelete"));
    // Two texts: the question, answered with Yes, and then the refusal.
    QCOMPARE(texts().size(), 2);
    QVERIFY2(texts().last().contains(
                 QStringLiteral("The record was changed or deleted by another user.")),
             qPrintable(texts().last()));
    // The rows are as the other connection left them, in the first case 7|E12.
    QCOMPARE(rows("SELECT ID, CALLNO FROM PERSONNEL"), members);
    QCOMPARE(fixture->count("ASSIGNMENTS"), assignments);
    // The window goes on showing the member, even where his row is gone.
    QCOMPARE(edit("dbeLastName")->text(), QStringLiteral("SMITH"));
}

// Checks the right in three places: the buttons, the boxes, and a change put straight into the
// data set.
void BasicPersonnelTest::withoutTheEditRightNothingIsWritten()
{
    openWindow(false);
    for (const char* name : {"bbInsert", "bbOK", "bbApply", "bbDelete"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // Searching needs no edit right, so the member can still be looked at.
    findMember();
    QVERIFY(edit("dbeLastName")->isReadOnly());
    QVERIFY(edit("dbePersonnelNo")->isReadOnly());
    QVERIFY(!button("bbDelete")->isEnabled());
    // Writes to the data set past the read-only boxes, so Cancel meets a pending change; it has to
    // close without a question and without storing it.
    setChanged(dm->tqPersonnel, "CALLNO", QStringLiteral("E12"));
    ModalDriver::click(window.get(), QStringLiteral("bbCancel"));
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!window->isVisible());
    QCOMPARE(rows("SELECT CALLNO FROM PERSONNEL"), QStringList{"null"});
}

// The member starts without a date of birth, which leaves the age box open for typing; once a date
// is stored, the box shows the computed age and is closed.
void BasicPersonnelTest::ageBoxTakesTypingWithoutDateOfBirth()
{
    openWindow();
    findMember();
    QLineEdit* age = edit("edAge");
    QVERIFY(age->isEnabled());
    ModalDriver::type(window.get(), QStringLiteral("edAge"), QStringLiteral("33"));
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    // A typed age of 33 is not turned into a date of birth.
    QCOMPARE(rows("SELECT DOB FROM PERSONNEL"), QStringList{"null"});

    // Forty years and three days ago, so 40 years are completed whatever the day of the run.
    rig.tdb->exec(
        QStringLiteral("UPDATE PERSONNEL SET DOB = DATEADD(-40 YEAR TO CURRENT_DATE) - 3"));
    // Searching again makes the window read the date stored behind its back.
    findMember();
    QTRY_COMPARE(age->text(), QStringLiteral("40"));
    QVERIFY(!age->isEnabled());
}

void BasicPersonnelTest::leavingTheNumberTellsOfADuplicateAtOnce()
{
    // The window's own check used to run before the number was in the field: it missed the
    // duplicate and then found one in the number the user had already replaced.
    fixture->addName(11, "DOE", "JANE");
    // The number 0008 is taken in the same department, 11001.
    fixture->addMember(8, "11001", "0008", 11);
    openWindow();
    findMember();
    const QString duplicate = QStringLiteral("Duplicate Personnel Id.  Please Choose Another");
    typeAndLeave("dbePersonnelNo", QStringLiteral("0008"), "dbeCallNo");
    QCOMPARE(texts(), QStringList{duplicate});
    // After the message the focus returns to the number box, perhaps only once further events have
    // run, hence the retry.
    QTRY_VERIFY(edit("dbePersonnelNo")->hasFocus());

    // Without this the first message would be counted again after the second number.
    rig.answers->clear();
    typeAndLeave("dbePersonnelNo", QStringLiteral("0009"), "dbeCallNo");
    QCOMPARE(texts(), QStringList{});
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    // Member 7 has 0009 now and member 8 keeps 0008.
    QCOMPARE(rows("SELECT PERSONNELNO FROM PERSONNEL ORDER BY ID"), (QStringList{"0009", "0008"}));
}

void BasicPersonnelTest::leavingTheDateOfBirthShowsTheAge()
{
    openWindow();
    findMember();
    // Five days past the 33rd birthday, so the expected age does not depend on the day of the run.
    const QDate birth = QDate::currentDate().addYears(-33).addDays(-5);
    typeAndLeave("dtpDOB", birth.toString(QStringLiteral("MM/dd/yyyy")), "dbeCallNo");
    QCOMPARE(edit("edAge")->text(), QStringLiteral("33"));
    QVERIFY(!edit("edAge")->isEnabled());
    QCOMPARE(texts(), QStringList{});
}

// The name boxes, filled by hand, took 300 characters, and Apply answered with the
// engine's column name.
void BasicPersonnelTest::theNameBoxesTakeTheirColumns()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    // The number beside each box is the most characters it may take.
    for (const auto& [name, length] :
         {std::pair{"dbeLastName", 50}, std::pair{"dbeFirstName", 30}, std::pair{"dbeMI", 30}}) {
        QLineEdit* box = edit(name);
        box->setFocus();
        // Of 300 keys the last name box has to keep 50 and drop the other 250.
        QTest::keyClicks(box, QString(300, QLatin1Char('X')));
        QCOMPARE(box->text().size(), length);
    }
    ModalDriver::type(window.get(), QStringLiteral("dbePersonnelNo"), QStringLiteral("0099"));
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    QCOMPARE(texts(), QStringList{});
    // What the boxes accepted fits the columns and is stored uncut, as 50 and 30 characters.
    QCOMPARE(rows("SELECT CHAR_LENGTH(N.LAST_NAME), CHAR_LENGTH(N.FIRST_NAME) FROM PERSONNEL P "
                  "JOIN NAME N ON N.NAME_ID = P.NAME_ID WHERE P.ID <> 7"),
             QStringList{"50|30"});
}

// The same key press with both answers: No keeps the window open, Yes closes it.
void BasicPersonnelTest::escapeAsksBeforeANewMemberIsDropped_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("kept") << int(QMessageBox::No) << false;
    QTest::newRow("given up") << int(QMessageBox::Yes) << true;
}

// Escape on the empty rank list closed the window and dropped a new member's record unasked.
void BasicPersonnelTest::escapeAsksBeforeANewMemberIsDropped()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    typeAndLeave("dbePersonnelNo", QStringLiteral("0099"), "dbeLastName");
    ModalDriver::type(window.get(), QStringLiteral("dbeLastName"), QStringLiteral("RUIZ"));
    // The list is no QLineEdit, so edit() would not find it.
    QWidget* rank = ModalDriver::child(window.get(), QStringLiteral("dblRank"));
    rank->setFocus();
    rig.answers->queue(QMessageBox::StandardButton(answer));
    // The key goes to the list itself, which has the focus, and not to the window.
    QTest::keyClick(rank, Qt::Key_Escape);
    QCOMPARE(texts(), QStringList{UnsavedChanges::discardQuestion()});
    QCOMPARE(window->isVisible(), !closed);
    if (!closed) {
        QCOMPARE(edit("dbePersonnelNo")->text(), QStringLiteral("0099"));
        QCOMPARE(edit("dbeLastName")->text(), QStringLiteral("RUIZ"));
    }
    // With either answer nothing is stored; the one row is member 7.
    QCOMPARE(fixture->count("PERSONNEL"), 1);
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file.
FIRE_TEST_MAIN(BasicPersonnelTest)
#include "tst_basicpersonnel.moc"
