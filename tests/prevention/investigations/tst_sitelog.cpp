// The site log of an investigation: an entry needs a person, whose number is always a
// PERSONNEL.ID (a name typed used to store the investigation's own person number, the
// picker's choice a personnel id); the picker starts from the incident's department and
// its choice is shown again on reopening; entries list by the time of the activity; the
// delete asks first; a code button writes only a chosen code. A date and a time typed into
// the entry's pickers count as typed, left or not: Escape asks over them and OK stores them.
#include "core/codes/TCodeBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfmEditSiteLog.h"
#include "prevention/investigations/TfraEditSiteLog.h"
#include "tests/prevention/investigations/InvestigationTestBase.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TypedPickers.h"

#include <memory>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

// Exercises the site log's grid, its Insert and Delete buttons and the "Edit Log Entry" dialog
// against a test database. init() supplies the activity codes, three people and one member of the
// investigation. A test may put entries in with logged(), which goes through dmInvPersonnel
// without the dialog, and then calls showFrame(). Dialogs block the click or double-click that
// opens them, so their handler is queued with ModalDriver beforehand. Results are checked both in
// INVLOG, through rows(), and in the grid, through listed().
class SiteLogTest : public test::InvestigationTestBase {
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first init(), so the guard is installed a single time for
    // the whole run.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void entryNeedsAKnownPerson_data();
    void entryNeedsAKnownPerson();
    void pickedPeopleAreStoredAndShownAgain();
    void entriesListByTimeOfActivity();
    void typedStampIsTheEntrys_data();
    void typedStampIsTheEntrys();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void codeButtonWritesOnlyAChosenCode_data();
    void codeButtonWritesOnlyAChosenCode();

private:
    std::unique_ptr<TfraEditSiteLog> frame;
    // The number Jones has within the investigation (InvPersNo), kept to show that it differs from
    // her PERSONNEL.ID, 72.
    int jonesNumber = 0;

    // A member of the department with its PERSONNEL.ID.
    void member(int id, const QString& fdid, const QString& number, const QString& first,
                const QString& middle, const QString& last)
    {
        // The marker for the middle name has no quotes in the SQL because the argument brings its
        // own: "Mark" becomes 'Mark', while an empty name becomes a bare NULL.
        tdb->exec(
            QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) "
                           "VALUES (%1, '%2', %3, '%4')")
                .arg(id + 5000)
                .arg(first)
                .arg(middle.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(middle))
                .arg(last));
        // The personnel number is separate from the id here, so two people in different
        // departments can share the number 0044 and still have the ids 44 and 45.
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                 "STATUSCDE) VALUES (%1, '%2', '%3', %4, '1')")
                      .arg(id)
                      .arg(fdid, number)
                      .arg(id + 5000));
    }
    // An entry written straight into the log.
    void logged(int personnelId, const QString& activity, const QDateTime& stamp)
    {
        // LogId is set to 0 before opening, so that the new entry does not start from one opened
        // earlier.
        dmInvPersonnel->LogId = 0;
        dmInvPersonnel->OpenLogEntry();
        dmInvPersonnel->NewLogEntry();
        // Despite its name, INVPERSNO in the log takes a PERSONNEL.ID. In INVPERSONNEL the column
        // of the same name is the investigation's own number for a member.
        setChanged(dmInvPersonnel->tqLogEntry, "INVPERSNO", personnelId);
        setChanged(dmInvPersonnel->tqLogEntry, "ACTIVITY", activity);
        // A new entry already carries the time it was made; this replaces it with a fixed one, so
        // the order and the stored text can be predicted.
        setChanged(dmInvPersonnel->tqLogEntry, "LOGSTAMP", stamp);
        dmInvPersonnel->SaveLogEntry();
        dmInvPersonnel->CloseLogEntry();
    }
    void showFrame()
    {
        // The list is opened before the frame is built on it. Tests that need existing entries
        // call logged() before this helper.
        dmInvPersonnel->OpenLogList();
        frame = std::make_unique<TfraEditSiteLog>(*dmInvPersonnel);
        frame->show();
    }
    template <typename T> static T* control(QWidget* root, const char* name)
    {
        // Serves for the frame as well as for a dialog, as the root is passed in. A widget of
        // another class gives null, and callers do not check, so the class asked for must be the
        // real one or a base of it.
        return qobject_cast<T*>(ModalDriver::child(root, QLatin1String(name)));
    }
    // "Activity|Date/Time" per row of the grid, as shown.
    QStringList listed()
    {
        // Reads the model behind the grid, so the result has the displayed text, such as
        // "Photographed" for activity 2, and follows the row order of the grid.
        const QAbstractItemModel* model = control<DBGrid>(frame.get(), "dbgLogList")->model();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString() + QLatin1Char('|') +
                         model->index(row, 1).data().toString();
        return shown;
    }
    QStringList messages() const
    {
        QStringList shown;
        for (const MessageRequest& request : answerer->shown())
            shown << request.text;
        return shown;
    }
};

void SiteLogTest::init()
{
    // The session and InvestigationId must be set before NewPersonnel() below, which makes a row
    // for that investigation.
    startSession();
    dmInvPersonnel->InvestigationId = investigation;
    // The log stores the code and the grid shows its text, so code 1 is listed as "Arrived".
    for (const auto& [code, text] :
         {std::pair{"1", "Arrived"}, std::pair{"2", "Photographed"}, std::pair{"3", "Left"}})
        titleGetsCode(QStringLiteral("INVESTIGATION LOG ACTIVITY"), QLatin1String(code),
                      QLatin1String(text));
    member(44, QStringLiteral("11001"), QStringLiteral("0044"), QStringLiteral("Dan"),
           QStringLiteral("Mark"), QStringLiteral("Evans"));
    // The same personnel number in another department, which the picker must not offer.
    member(45, QStringLiteral("22002"), QStringLiteral("0044"), QStringLiteral("Zed"), {},
           QStringLiteral("Other"));
    member(72, QStringLiteral("11001"), QStringLiteral("0072"), QStringLiteral("Ann"), {},
           QStringLiteral("Jones"));
    // Jones works on the investigation; Evans does not.
    dmInvPersonnel->NewPersonnel();
    dmInvPersonnel->AssignPersonnel(72);
    // The number is read while the row is still open, before ClosePersonnel().
    jonesNumber = dmInvPersonnel->InvPersNo;
    dmInvPersonnel->ClosePersonnel();
}

void SiteLogTest::cleanup()
{
    frame.reset();
    dmInvestigation = nullptr;
    // A handler still waiting means that an expected dialog never opened. The checks inside that
    // handler would then have been skipped without notice.
    QVERIFY(!ModalDriver::pending());
    endSession();
}

void SiteLogTest::entryNeedsAKnownPerson_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("stored");
    // A refused entry leaves the log empty. The accepted one reads person 72, no security officer,
    // activity 1, which nobody typed and so is the start value of a new entry, and a time that is
    // set.
    QTest::newRow("nobody") << QString() << false << QStringList();
    QTest::newRow("a name of no member") << QStringLiteral("Nobody") << false << QStringList();
    QTest::newRow("a member typed by name")
        << QStringLiteral("Jones, Ann") << true << QStringList{QStringLiteral("72|null|1|true")};
}

void SiteLogTest::entryNeedsAKnownPerson()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, stored);
    showFrame();
    bool stayed = false;
    // Runs while the dialog is open. When OK is refused the dialog stays up, so the handler must
    // cancel it; otherwise the click on Insert below would never return.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Log Entry"));
        QTest::keyClicks(control<QLineEdit>(dialog, "edPersonnel"), typed);
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
        stayed = dialog->isVisible();
        if (stayed)
            ModalDriver::click(dialog, QStringLiteral("bbCancel"));
    });
    control<QPushButton>(frame.get(), "btnInsert")->click();
    QCOMPARE(stayed, !accepted);
    QCOMPARE(messages(), accepted
                             ? QStringList()
                             : QStringList{QStringLiteral("New Site Log entries require a valid "
                                                          "Personnel entry")});
    // Looked at only after a refusal, since first() needs a non-empty list and an accepted entry
    // shows no message.
    if (!accepted)
        QCOMPARE(answerer->shown().first().kind, MessageKind::Warning);
    // The member's personnel id, never the investigation's own number of the member.
    QVERIFY(jonesNumber != 72);
    // A new entry starts at the time it is made.
    QCOMPARE(rows(QStringLiteral("SELECT INVPERSNO, SECURITYOFFICER, ACTIVITY, LOGSTAMP IS NOT "
                                 "NULL FROM INVLOG")),
             stored);
    // The grid must agree with the table, so a refused and cancelled entry may not remain as a row
    // on screen either.
    QCOMPARE(listed().size(), stored.size());
}

void SiteLogTest::pickedPeopleAreStoredAndShownAgain()
{
    showFrame();
    QString pickedPerson, pickedOfficer;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        control<QDateEdit>(dialog, "dtpLogDate")->setDate(QDate(2024, 3, 2));
        control<QTimeEdit>(dialog, "dtpLogTime")->setTime(QTime(9, 15, 30));
        // The picker opens on top of this dialog, so each pick is queued just before the click
        // that uses it. Number 0044 exists in two departments; getting Evans and not "Zed Other"
        // shows that the picker kept to 11001.
        test::pickPersonnel(QStringLiteral("0044"));
        ModalDriver::click(dialog, QStringLiteral("sbPersonnel"));
        test::pickPersonnel(QStringLiteral("0072"));
        ModalDriver::click(dialog, QStringLiteral("sbSecurityOfficer"));
        // The names are read before OK, while the dialog and its boxes are still there.
        pickedPerson = control<QLineEdit>(dialog, "edPersonnel")->text();
        pickedOfficer = control<QLineEdit>(dialog, "edSecurityOfficer")->text();
        QTest::keyClicks(control<QWidget>(dialog, "dbmRemark"), QStringLiteral("Scene sealed"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    control<QPushButton>(frame.get(), "btnInsert")->click();
    // A fresh pick is written first name first with a middle initial, "Dan M Evans", and without a
    // gap when there is no middle name, "Ann Jones". On reopening, the form is "Evans, Dan Mark".
    QCOMPARE(pickedPerson, QStringLiteral("Dan M Evans"));
    QCOMPARE(pickedOfficer, QStringLiteral("Ann Jones"));
    QVERIFY(messages().isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT INVPERSNO, SECURITYOFFICER, REMARK, CAST(LOGSTAMP AS "
                                 "VARCHAR(24)) FROM INVLOG")),
             QStringList{QStringLiteral("44|72|Scene sealed|2024-03-02 09:15:30.0000")});

    // Opened again: the names of both, and a change reaches only what was changed.
    QString shownPerson, shownOfficer;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        shownPerson = control<QLineEdit>(dialog, "edPersonnel")->text();
        shownOfficer = control<QLineEdit>(dialog, "edSecurityOfficer")->text();
        QLineEdit* activity = control<QLineEdit>(dialog, "dbeActivity");
        // The box already holds 1, so it is selected to be replaced; otherwise the typed 2 would
        // be added to it.
        activity->selectAll();
        QTest::keyClicks(activity, QStringLiteral("2"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    // Moves the list to the entry for Evans, so that the double-click, emitted by hand with the
    // grid's current index, opens that entry.
    QVERIFY(dmInvPersonnel->tqLogList.locate(QStringLiteral("INVPERSNO"), 44));
    emit control<DBGrid>(frame.get(), "dbgLogList")
        ->doubleClicked(control<DBGrid>(frame.get(), "dbgLogList")->currentIndex());
    QCOMPARE(shownPerson, QStringLiteral("Evans, Dan Mark"));
    QCOMPARE(shownOfficer, QStringLiteral("Jones, Ann"));
    // Only the activity has changed, from 1 to 2. The officer, the remark and the time down to its
    // 30 seconds must come through the second save untouched.
    QCOMPARE(
        rows(QStringLiteral("SELECT INVPERSNO, SECURITYOFFICER, ACTIVITY, REMARK, CAST(LOGSTAMP "
                            "AS VARCHAR(24)) FROM INVLOG")),
        QStringList{QStringLiteral("44|72|2|Scene sealed|2024-03-02 09:15:30.0000")});
    QCOMPARE(listed(), QStringList{QStringLiteral("Photographed|03/02/2024 09:15:30")});
}

void SiteLogTest::entriesListByTimeOfActivity()
{
    // Entered out of order on purpose: 2 March 16:00, then 1 March 11:00, then 1 March 13:30.
    // Listing by entry would give Left, Arrived, Photographed, so the expected order can only come
    // from the time.
    logged(44, QStringLiteral("3"), QDateTime(QDate(2024, 3, 2), QTime(16, 0)));
    logged(72, QStringLiteral("1"), QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
    logged(44, QStringLiteral("2"), QDateTime(QDate(2024, 3, 1), QTime(13, 30)));
    showFrame();
    const DBGrid* grid = control<DBGrid>(frame.get(), "dbgLogList");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Activity"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date/Time"));
    const QStringList byTime{QStringLiteral("Arrived|03/01/2024 11:00:00"),
                             QStringLiteral("Photographed|03/01/2024 13:30:00"),
                             QStringLiteral("Left|03/02/2024 16:00:00")};
    QCOMPARE(listed(), byTime);
    // A new entry between two others takes its place by time, not at the end.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // Noon on 1 March lies between the entries of 11:00 and 13:30, so the new row must become
        // the second of four. Its activity is not touched and therefore shows as "Arrived".
        control<QDateEdit>(dialog, "dtpLogDate")->setDate(QDate(2024, 3, 1));
        control<QTimeEdit>(dialog, "dtpLogTime")->setTime(QTime(12, 0));
        QTest::keyClicks(control<QLineEdit>(dialog, "edPersonnel"), QStringLiteral("Jones, Ann"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    control<QPushButton>(frame.get(), "btnInsert")->click();
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(listed(), (QStringList{byTime[0], QStringLiteral("Arrived|03/01/2024 12:00:00"),
                                    byTime[1], byTime[2]}));
}

void SiteLogTest::typedStampIsTheEntrys_data()
{
    // The entry is stored as of 2024-03-01 11:00.
    test::addTypedDateTimeRows(QDate(2024, 3, 1));
}

void SiteLogTest::typedStampIsTheEntrys()
{
    // Both columns come from the shared typed-date rows: the keys to type into the date box and
    // the date and time that must then be stored.
    QFETCH(QString, dateKeys);
    QFETCH(QString, storedStamp);
    logged(44, QStringLiteral("1"), QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
    showFrame();
    QStringList asked;
    bool stayed = false;
    ModalDriver::onNextModal([&](QWidget* dialog) {
        // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so the two boxes can be fetched
        // and passed on as that class.
        test::typeDateAndTime(control<QDateTimeEdit>(dialog, "dtpLogDate"), dateKeys,
                              control<QDateTimeEdit>(dialog, "dtpLogTime"),
                              QLatin1String(test::typedTime));
        // Escape is pressed while the typed values are still fresh in the boxes. The question must
        // come up once and the dialog must stay open, or there would be nothing left for OK to
        // store.
        asked = test::escapeAnswering(dialog, *answerer);
        stayed = dialog->isVisible();
        // Forgets the question just answered, so the messages checked after the dialog closes are
        // only those raised by OK.
        answerer->clear();
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    DBGrid* grid = control<DBGrid>(frame.get(), "dbgLogList");
    emit grid->doubleClicked(grid->currentIndex());
    QCOMPARE(asked, QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(stayed);
    QVERIFY(messages().isEmpty());
    // The cast to text adds four decimals to the seconds, which the expected value from the data
    // row does not have.
    QCOMPARE(rows(QStringLiteral("SELECT CAST(LOGSTAMP AS VARCHAR(24)) FROM INVLOG")),
             QStringList{storedStamp + QStringLiteral(".0000")});
}

void SiteLogTest::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Deleting the middle entry leaves activities 1 and 3; answering No keeps 1, 2 and 3.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"1", "3"};
    QTest::newRow("no") << int(QMessageBox::No) << QStringList{"1", "2", "3"};
}

void SiteLogTest::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    // Hour minus 8 gives the activity, so 9:00, 10:00 and 11:00 become activities 1, 2 and 3, and
    // ordering by time also orders the codes.
    for (int hour : {9, 10, 11})
        logged(44, QString::number(hour - 8), QDateTime(QDate(2024, 3, 1), QTime(hour, 0)));
    showFrame();
    // Selects the middle entry, so that deleting the first or last row by mistake would show in
    // what is left.
    QVERIFY(dmInvPersonnel->tqLogList.locate(QStringLiteral("ACTIVITY"), QStringLiteral("2")));
    // The answer is queued before the click, because the question is asked during it.
    answerer->queue(QMessageBox::StandardButton(answer));
    control<QPushButton>(frame.get(), "btnDelete")->click();
    QCOMPARE(answerer->shown().size(), 1);
    const MessageRequest& asked = answerer->shown().first();
    QCOMPARE(asked.text, QStringLiteral("Are you sure you wish to Delete\r\nthis Log Entry?"));
    QCOMPARE(asked.kind, MessageKind::Warning);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(rows(QStringLiteral("SELECT ACTIVITY FROM INVLOG ORDER BY LOGSTAMP")), left);
    QCOMPARE(listed().size(), left.size());
}

void SiteLogTest::codeButtonWritesOnlyAChosenCode_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("activity");
    QTest::newRow("a code chosen") << QStringLiteral("3") << QStringLiteral("3");
    QTest::newRow("closed without a choice") << QString() << QStringLiteral("1");
}

void SiteLogTest::codeButtonWritesOnlyAChosenCode()
{
    QFETCH(QString, chosen);
    QFETCH(QString, activity);
    QString title;
    // The code buttons use the investigation module of the open editor.
    dmInvestigation = dm.get();
    // Takes the place of the code browser. An empty choice returns false, as closing without
    // choosing does, and the activity must then keep its start value 1.
    dm->runCodeBrowser = [&](TCodeBrowser& browser) {
        title = browser.CodeTitle;
        browser.Code = chosen;
        return !chosen.isEmpty();
    };
    // The dialog is built directly here, not through the Insert button, so the entry it works on
    // has to be opened and begun first.
    dmInvPersonnel->LogId = 0;
    dmInvPersonnel->OpenLogEntry();
    dmInvPersonnel->NewLogEntry();
    TfmEditSiteLog dialog(*dmInvPersonnel);
    // show() returns at once, unlike a modal run, so the button can be clicked from the test
    // itself without a queued handler.
    dialog.show();
    QCOMPARE(dialog.property("helpContext").toInt(), 655);
    ModalDriver::click(&dialog, QStringLiteral("sbActivity"));
    QCOMPARE(title, QStringLiteral("INVESTIGATION LOG ACTIVITY"));
    // Checked in the dataset and in the box, since the code has to reach the entry and also be
    // seen by the user.
    QCOMPARE(text(dmInvPersonnel->tqLogEntry, "ACTIVITY"), activity);
    QCOMPARE(control<QLineEdit>(&dialog, "dbeActivity")->text(), activity);
    // Drops the unsaved entry; this test looks at the open entry only and stores nothing in the
    // log.
    dmInvPersonnel->CancelLogEntry();
}

// As the class with Q_OBJECT is defined in this .cpp file, its moc output must be included after
// it for the test to link.
FIRE_TEST_MAIN(SiteLogTest)
#include "tst_sitelog.moc"
