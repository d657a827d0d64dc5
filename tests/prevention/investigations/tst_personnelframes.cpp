// The member and personnel-remark frames: a member picked through the personnel picker,
// which starts on the incident's department and alarm date with every member listed, is
// stored and shown with call number and rank; arrival, departure and duration are open and
// stored for a member at the scene (type "2") only; the type's code button writes only a
// chosen code; a remark's type and text are stored, and its code button only maintains
// the list.
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfraPersonnelInvolved.h"
#include "prevention/investigations/TfraPersonneRemarks.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

// Drives the member frame and the remark frame on a test database and checks what reaches the
// tables. A helper builds rows through dmInvPersonnel, closes and reopens them where a stored row
// is wanted, and shows the frame under test in the shared frame member. The tests then act on the
// child widgets, found by object name, save or close through the data module, and compare the
// tables with expected "a|b|c" lines from rows(). init() must have run first, because the helpers
// rely on the session and on InvestigationId.
class PersonnelFramesTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row as well as around plain tests, so no
    // row sees what another one stored.
    void init();
    void cleanup();

    void memberPickedThroughThePickerIsStoredAndShown();
    void shownMemberIsNamedAndOpenForEditing();
    void timesAreForAMemberAtTheScene_data();
    void timesAreForAMemberAtTheScene();
    void timesOfAMemberAtTheSceneAreStored_data();
    void timesOfAMemberAtTheSceneAreStored();
    void typeButtonWritesOnlyAChosenCode_data();
    void typeButtonWritesOnlyAChosenCode();
    void remarkTypeAndTextAreStored();
    void remarkCodeButtonOnlyMaintainsTheList();

private:
    // Held as QWidget because the tests put either of the two frame classes here. The frames are
    // built on *dmInvPersonnel, so cleanup() drops them before the session ends.
    std::unique_ptr<QWidget> frame;

    // A member of department 11001 with a rank; its PERSONNEL.ID.
    int member(int id, const QString& callNo, const QString& last, const QString& first)
    {
        // The rank code is added under the existing RANK title: id 71 gives code T71 with the text
        // "Test Rank 71", which the frame is later expected to show. As an INSERT from a SELECT,
        // it adds nothing if that title is absent.
        tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                 "TITLE_ID, 'T%1', 'Test Rank %1' FROM FIRECODEHEADING WHERE "
                                 "TITLE = 'RANK'")
                      .arg(id));
        // The name gets its own key, id + 5000, so member 71 has NAME_ID 5071 and the two keys of
        // one member differ.
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES "
                                 "(%1, '%2', '%3')")
                      .arg(id + 5000)
                      .arg(last, first));
        // arg() replaces every occurrence of %1, so the id fills ID, PERSONNELNO and the number
        // within the rank code. That is why a test can pick member 72 by the personnel number
        // "72".
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, CALLNO, NAME_ID, "
                                 "RANKCDE, STATUSCDE) VALUES (%1, '11001', '%1', '%2', %3, "
                                 "'T%1', '1')")
                      .arg(id)
                      .arg(callNo)
                      .arg(id + 5000));
        return id;
    }
    // A new member row, opened as the editor opens it, in the member frame.
    void showNewMember()
    {
        dmInvPersonnel->NewPersonnel();
        auto* shown = new TfraPersonnelInvolved(*dmInvPersonnel);
        frame.reset(shown);
        frame->show();
    }
    // A stored member row of the type, reopened as the editor opens it, in the member frame.
    TfraPersonnelInvolved* showMember(const QString& type)
    {
        // AssignPersonnel() leaves a stored row, which the UPDATE then finds. The UPDATE has no
        // WHERE and relies on this being the only member row of the test.
        dmInvPersonnel->NewPersonnel();
        dmInvPersonnel->AssignPersonnel(member(71, "E12", "Smith", "John"));
        tdb->exec(QStringLiteral("UPDATE INVPERSONNEL SET PERSONTYPE = '%1'").arg(type));
        // The type was changed behind the dataset's back, so the row is closed and read again.
        // Otherwise the frame would be built on the values from before the UPDATE.
        dmInvPersonnel->ClosePersonnel();
        dmInvPersonnel->OpenPersonnel();
        auto* shown = new TfraPersonnelInvolved(*dmInvPersonnel);
        frame.reset(shown);
        frame->show();
        return shown;
    }
    // A stored remark of a stored member, reopened as the editor opens it, in the remark frame.
    void showRemark()
    {
        dmInvPersonnel->NewPersonnel();
        dmInvPersonnel->AssignPersonnel(member(71, "E12", "Smith", "John"));
        // The remark belongs to a member, so the member is made first. Saving, closing and
        // reopening leaves a stored remark that is not yet being edited, a state
        // remarkTypeAndTextAreStored() checks before it enters the frame.
        dmInvPersonnel->NewRemark();
        dmInvPersonnel->SaveRemark();
        dmInvPersonnel->CloseRemark();
        dmInvPersonnel->OpenRemark();
        frame = std::make_unique<TfraPersonneRemarks>(*dmInvPersonnel);
        frame->show();
    }
    template <typename T> T* child(const char* name)
    {
        // A wrong name or widget class ends the program with the name printed, so callers use the
        // result without a null check. The class may be a base: child<QWidget> finds a box of
        // whatever kind.
        T* found = frame->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // Types into a line edit as a user does and leaves it.
    void typeInto(const char* name, const QString& text)
    {
        // Selecting the old text makes the keys replace it: "2" typed over "1" gives "2", not
        // "12". The focus does not move on afterwards, so editingFinished is emitted by hand.
        auto* box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        emit box->editingFinished();
    }
    void typeTime(const char* name, const QTime& time)
    {
        // setTime() does not emit editingFinished, so the signal that a user's leaving the box
        // would cause is sent here.
        auto* box = child<QTimeEdit>(name);
        box->setTime(time);
        emit box->editingFinished();
    }
};

void PersonnelFramesTest::init()
{
    // The session comes first because dm, dmInvPersonnel and investigation are used right after
    // it. The QVERIFY returns before a null module could be dereferenced.
    startSession();
    // As the investigation window has it while the editor is open.
    dmInvestigation = dm.get();
    QVERIFY(dmInvPersonnel);
    dmInvPersonnel->InvestigationId = investigation;
}

void PersonnelFramesTest::cleanup()
{
    // Order matters: the frame goes while its data module is still in place, and dmInvestigation,
    // which only borrows the pointer held by dm, is cleared before the session ends.
    frame.reset();
    dmInvestigation = nullptr;
    endSession();
}

void PersonnelFramesTest::memberPickedThroughThePickerIsStoredAndShown()
{
    // Two members exist, so the stored id, name, call number and rank show that the one chosen was
    // taken and not simply the first.
    member(71, QStringLiteral("E12"), QStringLiteral("Smith"), QStringLiteral("John"));
    member(72, QStringLiteral("E14"), QStringLiteral("Jones"), QStringLiteral("Ann"));
    showNewMember();
    auto* shown = static_cast<TfraPersonnelInvolved*>(frame.get());
    QString fdid;
    QDate date;
    bool viewAll = false;
    // The hook notes the picker's starting values before Execute(), then runs the real picker and
    // hands its result back to the frame.
    shown->RunPicker = [&](TPersonnelBrowser& picker) {
        fdid = picker.FDID;
        date = picker.SelectedDate;
        viewAll = picker.ViewAll;
        return picker.Execute();
    };
    // The pick is queued before the click, because the click itself opens the picker. The wait
    // after it makes sure the queued pick was used.
    test::pickPersonnel(QStringLiteral("72"));
    auto* find = child<QToolButton>("sbFindPersonnel");
    QCOMPARE(find->toolTip(), QStringLiteral("Find a Particular Personnel Member"));
    find->click();
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(fdid, QStringLiteral("11001"));
    QCOMPARE(date, QDate(2024, 3, 1));
    QVERIFY(viewAll);
    // The line reads member number, personnel id, type: member 72 was chosen, and "1" is the type
    // a new row has without anything being typed.
    QCOMPARE(rows(QStringLiteral("SELECT INVPERSNO, PERSONNELID, PERSONTYPE FROM INVPERSONNEL")),
             QStringList{QStringLiteral("%1|72|1").arg(dmInvPersonnel->InvPersNo)});
    QCOMPARE(child<QLineEdit>("edEmployeeName")->text(), QStringLiteral("Jones, Ann"));
    QCOMPARE(child<QLineEdit>("edCallNo")->text(), QStringLiteral("E14"));
    QCOMPARE(child<QLineEdit>("edRank")->text(), QStringLiteral("Test Rank 72"));
    // The row is open for the rest of the frame again.
    QVERIFY(dmInvPersonnel->PersonnelEditing());
    QVERIFY(answerer->shown().isEmpty());
}

void PersonnelFramesTest::shownMemberIsNamedAndOpenForEditing()
{
    showMember(QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>("edEmployeeName")->text(), QStringLiteral("Smith, John"));
    QCOMPARE(child<QLineEdit>("edCallNo")->text(), QStringLiteral("E12"));
    QCOMPARE(child<QLineEdit>("edRank")->text(), QStringLiteral("Test Rank 71"));
    // Showing the frame alone already opened the row for editing. Closing it must still leave
    // ARRIVETIME and DURATION null, although a time edit always displays some time.
    QVERIFY(dmInvPersonnel->PersonnelEditing());
    // Left unchanged, the row writes nothing new.
    dmInvPersonnel->ClosePersonnel();
    QCOMPARE(rows(QStringLiteral("SELECT PERSONNELID, TRIM(PERSONTYPE), ARRIVETIME, DURATION "
                                 "FROM INVPERSONNEL")),
             QStringList{"71|1|null|null"});
    QVERIFY(answerer->shown().isEmpty());
}

void PersonnelFramesTest::timesAreForAMemberAtTheScene_data()
{
    QTest::addColumn<QString>("stored"); // the type the row is read with
    QTest::addColumn<QString>("typed");  // the type typed into the box; none when empty
    QTest::addColumn<bool>("open");
    // The first two rows leave the box alone and test the type as read. The others type over it,
    // to show that the boxes follow the change in both directions and that "4" closes them just as
    // "1" does.
    QTest::newRow("read as 2") << "2"
                               << "" << true;
    QTest::newRow("read as 1") << "1"
                               << "" << false;
    QTest::newRow("1 typed over 2") << "2"
                                    << "1" << false;
    QTest::newRow("2 typed over 1") << "1"
                                    << "2" << true;
    QTest::newRow("4 typed over 2") << "2"
                                    << "4" << false;
}

void PersonnelFramesTest::timesAreForAMemberAtTheScene()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, open);
    showMember(stored);
    if (!typed.isEmpty())
        typeInto("dbePersonType", typed);
    // An open box has a white background and a closed one the frame's button colour. Both
    // comparisons are made for each box, so the test also needs a palette whose button colour is
    // not white: with a white one, an open box would fail the second check.
    const QColor face = frame->palette().color(QPalette::Button);
    for (const char* box : {"dtpArriveTime", "dtpDepartTime", "dbeDuration"}) {
        auto* control = child<QWidget>(box);
        QVERIFY2(control->isEnabled() == open, box);
        QVERIFY2((control->palette().color(QPalette::Base) == QColor(Qt::white)) == open, box);
        QVERIFY2((control->palette().color(QPalette::Base) == face) == !open, box);
    }
    for (const char* label : {"lblArriveTime", "lblDepartTime", "lblDuration", "lblMinutes"})
        QVERIFY2(child<QLabel>(label)->isEnabled() == open, label);
}

void PersonnelFramesTest::timesOfAMemberAtTheSceneAreStored_data()
{
    QTest::addColumn<QDate>("assigned");
    QTest::addColumn<QString>("day");
    // A stored time carries a day. Arrival at 10:15:30 becomes 2024-03-02T10:15:30.000Z with 2
    // March assigned, and falls on 2024-03-01 when the date box is left alone.
    QTest::newRow("on the date assigned") << QDate(2024, 3, 2) << "2024-03-02";
    QTest::newRow("no date assigned: the alarm date") << QDate() << "2024-03-01";
}

void PersonnelFramesTest::timesOfAMemberAtTheSceneAreStored()
{
    QFETCH(QDate, assigned);
    QFETCH(QString, day);
    showMember(QStringLiteral("1"));
    // The type goes in first, since the row is read as type "1" and its time boxes are closed
    // until "2" is typed.
    typeInto("dbePersonType", QStringLiteral("2"));
    if (assigned.isValid()) {
        auto* date = child<QDateEdit>("dtpDateAssigned");
        date->setDate(assigned);
        emit date->editingFinished();
    }
    typeTime("dtpArriveTime", QTime(10, 15, 30));
    typeTime("dtpDepartTime", QTime(12, 30, 0));
    typeInto("dbeDuration", QStringLiteral("135"));
    dmInvPersonnel->SavePersonnel();
    QCOMPARE(rows(QStringLiteral("SELECT PERSONTYPE, ARRIVETIME, DEPARTTIME, DURATION FROM "
                                 "INVPERSONNEL")),
             QStringList{QStringLiteral("2|%1T10:15:30.000Z|%1T12:30:00.000Z|135").arg(day)});
    // Shown again when the row is read again.
    frame.reset();
    dmInvPersonnel->ClosePersonnel();
    dmInvPersonnel->OpenPersonnel();
    frame = std::make_unique<TfraPersonnelInvolved>(*dmInvPersonnel);
    frame->show();
    QCOMPARE(child<QTimeEdit>("dtpArriveTime")->time(), QTime(10, 15, 30));
    QCOMPARE(child<QTimeEdit>("dtpDepartTime")->time(), QTime(12, 30, 0));
    QCOMPARE(child<QLineEdit>("dbeDuration")->text(), QStringLiteral("135"));
}

void PersonnelFramesTest::typeButtonWritesOnlyAChosenCode_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("chosen") << true << "Q";
    QTest::newRow("cancelled") << false << "1";
}

void PersonnelFramesTest::typeButtonWritesOnlyAChosenCode()
{
    QFETCH(bool, chosen);
    QFETCH(QString, stored);
    showMember(QStringLiteral("1"));
    QString asked;
    // Stands in for the code browser. It adds code Q to the list in both rows, as a user could
    // while browsing, but sets browser.Code and returns true only when a code is chosen.
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        titleGetsCode(browser.CodeTitle, QStringLiteral("Q"),
                      QStringLiteral("Added in the picker"));
        if (chosen)
            browser.Code = QStringLiteral("Q");
        return chosen;
    };
    child<QToolButton>("sbPersonType")->click();
    QCOMPARE(asked, QStringLiteral("INVESTIGATION PERSONNEL TYPE"));
    // findText() gives -1 for a missing text. The new entry must be listed even after a cancel, so
    // the list has to be read again whatever the browser returned.
    QVERIFY(child<QComboBox>("dblcPersonType")->findText(QStringLiteral("Added in the picker")) >=
            0);
    dmInvPersonnel->SavePersonnel();
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(PERSONTYPE) FROM INVPERSONNEL")),
             QStringList{stored});
    QVERIFY(answerer->shown().isEmpty());
}

void PersonnelFramesTest::remarkTypeAndTextAreStored()
{
    // The code is added before the lists are reloaded and the frame is built. Otherwise the box
    // would not offer "Interview" and the search for it below would give -1.
    titleGetsCode(QStringLiteral("INVESTIGATION PERSON REMARK TYPE"), QStringLiteral("7"),
                  QStringLiteral("Interview"));
    dmInvPersonnel->ReloadCodeLists();
    showRemark();
    QVERIFY(!dmInvPersonnel->RemarkEditing());
    // Entering the frame opens the remark for editing.
    frame->activateWindow();
    // A widget receives focus only in an active window, so without this wait setFocus() might not
    // reach the memo and the remark would never open for editing.
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    child<QPlainTextEdit>("dbmRemark")->setFocus();
    QTRY_VERIFY(dmInvPersonnel->RemarkEditing());
    auto* types = child<QComboBox>("dblcRemarkType");
    // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand. The code box beside the list must then show 7.
    types->setCurrentIndex(types->findText(QStringLiteral("Interview")));
    emit types->activated(types->currentIndex());
    QCOMPARE(child<QLineEdit>("dbeRemarkType")->text().trimmed(), QStringLiteral("7"));
    auto* memo = child<QPlainTextEdit>("dbmRemark");
    QTest::keyClicks(memo, QStringLiteral("Arrived first"));
    dmInvPersonnel->SaveRemark();
    // The type is kept in INVPERSREMARKS and the text in SYSTEMREMARKS, tied by REMARKID, so the
    // join also proves that the link between the two was stored.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(R.REMARKTYPE), S.REMARK FROM INVPERSREMARKS R JOIN "
                                 "SYSTEMREMARKS S ON S.REMARKID = R.REMARKID")),
             QStringList{"7|Arrived first"});
    QVERIFY(answerer->shown().isEmpty());
}

void PersonnelFramesTest::remarkCodeButtonOnlyMaintainsTheList()
{
    showRemark();
    QString asked;
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        asked = browser.CodeTitle;
        titleGetsCode(browser.CodeTitle, QStringLiteral("Q"),
                      QStringLiteral("Added in the picker"));
        // Unlike the member's type button, a chosen code changes nothing here: the browser returns
        // Q with true, yet the saved remark keeps the type "0" it was created with.
        browser.Code = QStringLiteral("Q");
        return true;
    };
    child<QToolButton>("sbRemarkType")->click();
    QCOMPARE(asked, QStringLiteral("INVESTIGATION PERSON REMARK TYPE"));
    QVERIFY(child<QComboBox>("dblcRemarkType")->findText(QStringLiteral("Added in the picker")) >=
            0);
    dmInvPersonnel->SaveRemark();
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(REMARKTYPE) FROM INVPERSREMARKS")), QStringList{"0"});
    QVERIFY(answerer->shown().isEmpty());
}

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included below it; without
// that include the test would not link.
FIRE_TEST_MAIN(PersonnelFramesTest)
#include "tst_personnelframes.moc"
