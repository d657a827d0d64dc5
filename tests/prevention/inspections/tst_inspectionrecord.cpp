// The inspection record: the next inspection date and the hours worked (a finish on the next
// morning used to be refused, since only the times of day were compared), the road from the
// main window to a stored inspection, deletes that take an inspection's violations with it
// (they used to stay behind), opening a violation without the right (it used to save the
// inspection's edits), the remarks limit, and printing what the window shows (a new
// inspection used to print empty). A date and a time typed into the start pickers count as
// typed, left or not: Escape asks over them and OK takes them.
#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "prevention/inspections/InspectionSchedule.h"
#include "prevention/inspections/OccupancyInspectionsPage.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/inspections/TfmEditInspection.h"
#include "prevention/inspections/TfmEditViolation.h"
#include "prevention/inspections/TfmInspectNarrative.h"
#include "prevention/inspections/TInspectionForm.h"
#include "prevention/inspections/TInspectionPanel.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "shell/MainCommands.h"
#include "tests/prevention/inspections/InspectionFixture.h"
#include "tests/support/EscapeAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TypedPickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fire;
using test::ModalDriver;

namespace {

// The same id receives the rights and runs the command in mainWindowRoad, so the two cannot drift
// apart.
constexpr int userId = test::OccupancyFixture::userId;

// Text that does not fit the pattern exactly gives an invalid QDateTime, not an error. A mistyped
// date therefore shows up as a failed comparison, except in nextDate_data, where an invalid
// expected value means that no next date is due.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The window on a stored or a new inspection, as the launcher leaves the dataset.
void openInspections(int locate)
{
    // The number has to be in place before the open, and the close makes the open run afresh when
    // the dataset is already open. Tests pass 5 or 6 for a stored inspection, and 0 before they
    // append a new one.
    dmOccupancy->InspectionNoToLocate = locate;
    dmOccupancy->tqInspections.close();
    dmOccupancy->tqInspections.open();
}

// Searches the whole tree below the window. A control that is missing, or present with a type that
// is not a T, ends the run through qFatal, so callers use the result without a null check.
template <typename T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Setting a value from code moves no focus, so no picker is left on the way. Callers therefore run
// wwdtpStoptimeExit() themselves once the pickers are filled.
void setPickers(QWidget* window, const char* date, const char* time, const QDateTime& value)
{
    child<QDateEdit>(window, date)->setDate(value.date());
    child<QTimeEdit>(window, time)->setTime(value.time());
}

// As the user has the window: shown and active.
bool showActive(QWidget& window)
{
    // Tab and focus checks need an active window, not merely a visible one. The wait gives up
    // after Qt's default timeout and returns false, which callers turn into a failure with
    // QVERIFY.
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// Tests the inspection record from the plain date and hour calculations up to the full road
// through the windows. Each test starts from a new fixture; the window tests open the dataset
// first, then the window on it, and fill controls by name. Message boxes go to a scripted answerer
// and nested dialogs to callbacks, so no test waits for a user. Results are read from the dataset
// when the edit matters, and from the database when it matters whether something was stored.
class InspectionRecordTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first window exists, and stays installed for all tests.
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();
    void nextDate_data();
    void nextDate();
    void nextDateInWindow();
    void hours_data();
    void hours();
    void finishBeforeStartInWindow();
    void aFinishTimeWithoutItsDateCountsTheHours();
    void typedStartIsTheInspections_data();
    void typedStartIsTheInspections();
    void mainWindowRoad();
    void insertDenied();
    void deleteViolation();
    void deleteInspectionTakesViolations();
    void deleteOccupancyTakesInspections();
    void viewViolationWithoutRightSavesNothing();
    void violationHandOff();
    void remarksLimit_data();
    void remarksLimit();
    void printSavesPendingFirst();
    void launcherFreesWhatItMade();
    void aRefusedFeeKeepsTheWindowOpenAtOK();

private:
    // Held by pointer so that it can be rebuilt for each test. The launcher tests also empty its
    // codeBook and modules while keeping its database.
    std::unique_ptr<test::InspectionFixture> fixture;
};

void InspectionRecordTest::init()
{
    // The new fixture is built before the assignment lets go of an old one. cleanup() must have
    // emptied the pointer by then, or two fixtures would exist side by side for a moment.
    fixture = std::make_unique<test::InspectionFixture>();
}

// Qt Test calls this after a failed test too, so a failure leaves no fixture behind for the next
// test.
void InspectionRecordTest::cleanup()
{
    fixture.reset();
}

void InspectionRecordTest::nextDate_data()
{
    QTest::addColumn<QDateTime>("inspection");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDateTime>("expected");
    // An invalid date stands for both a missing inspection date and a missing result.
    const QDateTime none;
    // 29 February 2017 does not exist, so the day past the end of the month runs on into 1 March.
    // The time of day is dropped.
    QTest::newRow("a year after a leap day")
        << at("2016-02-29 10:30:00") << "12" << at("2017-03-01 00:00:00");
    // Six months on would be 31 February 2019. February has 28 days that year, and the three days
    // left over give 3 March.
    QTest::newRow("six months after 31 August")
        << at("2018-08-31 08:00:00") << "6" << at("2019-03-03 00:00:00");
    QTest::newRow("a month after 31 January")
        << at("2019-01-31 14:00:00") << "1" << at("2019-03-03 00:00:00");
    // A code that is no number does not void the result: zero months are added and the
    // inspection's own day comes back at midnight.
    QTest::newRow("a letter counts as no months")
        << at("2019-05-07 14:00:00") << "A" << at("2019-05-07 00:00:00");
    QTest::newRow("no code") << at("2019-05-07 14:00:00") << "" << at("2019-05-07 00:00:00");
    // Without an inspection date there is nothing to count from, even with a usable code.
    QTest::newRow("no inspection date") << none << "12" << none;
}

void InspectionRecordTest::nextDate()
{
    QFETCH(QDateTime, inspection);
    QFETCH(QString, code);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> next = InspectionSchedule::NextInspectionDate(inspection, code);
    // A difference in presence fails here and returns, so the comparison below is reached only
    // when both sides have a date or neither has.
    QCOMPARE(next.has_value(), expected.isValid());
    if (next)
        QCOMPARE(*next, expected);
}

// The stored next date of 2025 lies far from what the code typed below gives, so an unwanted
// recalculation on showing the window would be noticed.
void InspectionRecordTest::nextDateInWindow()
{
    // Showing a stored inspection leaves its next date; a changed code recomputes it, and a
    // changed inspection date afterwards does not.
    fixture->addInspection(5, QStringLiteral("2019-01-31 09:00:00"),
                           QStringLiteral("2025-06-01 00:00:00"));
    openInspections(5);
    TfmEditInspection window;
    window.show();
    Query& inspections = dmOccupancy->tqInspections;
    QCOMPARE(field(inspections, "REINSPDATE").asDateTime(), at("2025-06-01 00:00:00"));
    auto* scheduling = child<QLineEdit>(&window, "ebScheduling");
    // Selected text is replaced by the typing. Without this the digit would join a code already in
    // the box and make another number of months.
    scheduling->selectAll();
    // No exit handler is called before the check, so the typing itself has to recompute the date:
    // 31 January plus one month runs over to 3 March.
    QTest::keyClicks(scheduling, QStringLiteral("1"));
    QCOMPARE(field(inspections, "REINSPDATE").asDateTime(), at("2019-03-03 00:00:00"));
    // Recomputed from the new date, one month would give 10 May. The check below still expects 3
    // March, while the inspection date itself does change.
    setPickers(&window, "wwdtpInspectionDate", "wwdtpStartTime", at("2019-04-10 09:00:00"));
    window.wwdtpStoptimeExit();
    QCOMPARE(field(inspections, "DATEOFINSPECTION").asDateTime(), at("2019-04-10 09:00:00"));
    QCOMPARE(field(inspections, "REINSPDATE").asDateTime(), at("2019-03-03 00:00:00"));
}

void InspectionRecordTest::hours_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("finish");
    QTest::addColumn<int>("result");
    // Left empty in the rows that yield no hours; hours() then compares only the result.
    QTest::addColumn<QString>("hours");
    using R = InspectionSchedule::HoursResult;
    // 09:15 to 11:45 is 150 minutes, or 2.50 hours. Counting the 30 seconds would give 2.508 and
    // round to 2.51.
    QTest::newRow("seconds dropped")
        << at("2019-03-01 09:15:00") << at("2019-03-01 11:45:30") << int(R::Computed) << "2.50";
    QTest::newRow("start equal to finish")
        << at("2019-03-01 10:00:00") << at("2019-03-01 10:00:00") << int(R::Computed) << "0.00";
    // The 59 seconds count as zero minutes; as a fraction of an hour they would have rounded to
    // 0.02.
    QTest::newRow("under a minute")
        << at("2019-03-01 10:00:00") << at("2019-03-01 10:00:59") << int(R::Computed) << "0.00";
    // The dates take part in the calculation: 11 hours to midnight and 8 after it make 19,
    // although 08:00 is the earlier time of day.
    QTest::newRow("across midnight")
        << at("2019-03-01 13:00:00") << at("2019-03-02 08:00:00") << int(R::Computed) << "19.00";
    // 10 / 60 is 0.1667, which rounds up to 0.17, while the 20 minutes of the next row give 0.3333
    // and round down to 0.33.
    QTest::newRow("ten minutes, rounded up")
        << at("2019-03-01 10:00:00") << at("2019-03-01 10:10:00") << int(R::Computed) << "0.17";
    QTest::newRow("twenty minutes")
        << at("2019-03-01 10:00:00") << at("2019-03-01 10:20:00") << int(R::Computed) << "0.33";
    // The wrong order has a result of its own, which lets the window tell it from a missing value
    // and show a message.
    QTest::newRow("finish before start") << at("2019-03-01 11:00:00") << at("2019-03-01 10:00:00")
                                         << int(R::FinishBeforeStart) << "";
    // A start of exactly 00:00 yields no hours, though the finish lies ten hours later. The result
    // is the same as for a missing finish.
    QTest::newRow("start at midnight")
        << at("2019-03-01 00:00:00") << at("2019-03-01 10:00:00") << int(R::Unchanged) << "";
    QTest::newRow("no finish") << at("2019-03-01 09:00:00") << QDateTime() << int(R::Unchanged)
                               << "";
}

void InspectionRecordTest::hours()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, finish);
    QFETCH(int, result);
    QFETCH(QString, hours);
    const InspectionSchedule::Hours worked = InspectionSchedule::HoursWorked(start, finish);
    // The enum travels through the test data as an int, which needs no metatype registration.
    QCOMPARE(int(worked.result), result);
    if (!hours.isEmpty())
        QCOMPARE(worked.hours.toString(), hours);
}

void InspectionRecordTest::finishBeforeStartInWindow()
{
    fixture->addInspection(5);
    // 1.25 is neither the 0.00 nor the 1.00 that times one hour apart could produce, so the last
    // check proves that the refused finish left the stored hours alone. The dataset shows this
    // column as HOURS.
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE INSPECTIONS SET HOURSOFINSPECTION = 1.25 WHERE INSPECTIONNO = 5"));
    openInspections(5);
    TfmEditInspection window;
    window.show();
    ScriptedAnswerer answers;
    // From here to the end of the scope, messages go to the scripted answerer, which records them
    // in shown() for the checks.
    ScopedAnswerer scoped(answers);
    setPickers(&window, "wwdtpInspectionDate", "wwdtpStartTime", at("2019-03-01 11:00:00"));
    setPickers(&window, "wwdtpDateCompleted", "wwdtpStoptime", at("2019-03-01 10:00:00"));
    window.wwdtpStoptimeExit();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("Time Finished must be after Time Started"));
    // The window is shown but not made active, so the window's own focusWidget() is asked;
    // QApplication::focusWidget() depends on the active window.
    QCOMPARE(window.focusWidget(), child<QWidget>(&window, "wwdtpStoptime"));
    QCOMPARE(field(dmOccupancy->tqInspections, "HOURS").asDecimal().toString(),
             QStringLiteral("1.25"));
}

void InspectionRecordTest::aFinishTimeWithoutItsDateCountsTheHours()
{
    // The finish time typed, Date Completed left empty: the time stays and the hours follow.
    fixture->addInspection(5);
    openInspections(5);
    TfmEditInspection window;
    QVERIFY(showActive(window));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    auto* finish = child<QTimeEdit>(&window, "wwdtpStoptime");
    // Focus arrives as if by Tab, so the digits start at the hour: "1130" fills 11 and 30, and the
    // seconds read 00.
    finish->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finish, QStringLiteral("1130"));
    QTest::keyClick(finish, Qt::Key_Tab);
    // value(0) gives an empty entry when nothing was shown, where first() would be invalid. The
    // failure text may be built even if the check passes.
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.shown().value(0).text));
    QCOMPARE(finish->text(), QStringLiteral("11:30:00"));
    // The date box stays blank even though the record now holds a finish with a time.
    QCOMPARE(child<QDateEdit>(&window, "wwdtpDateCompleted")->text().trimmed(), QString());
    const Query& inspections = dmOccupancy->tqInspections;
    QCOMPARE(field(inspections, "DATECOMPLETED").asDateTime().time(), QTime(11, 30));
    // From the stored start at 09:00 to 11:30 is 150 minutes, so the typed time must have been
    // counted on the day of the inspection.
    QCOMPARE(field(inspections, "HOURS").asDecimal().toString(), QStringLiteral("2.50"));
}

void InspectionRecordTest::typedStartIsTheInspections_data()
{
    // The inspection is stored as of 2019-03-01 09:00.
    test::addTypedDateTimeRows(QDate(2019, 3, 1));
}

void InspectionRecordTest::typedStartIsTheInspections()
{
    QFETCH(QString, dateKeys);
    QFETCH(QString, storedStamp);
    fixture->addInspection(5);
    openInspections(5);
    TfmEditInspection window;
    window.show();
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    // The pickers are asked for as QDateTimeEdit, the common base of QDateEdit and QTimeEdit, so
    // one helper can type into both.
    test::typeDateAndTime(child<QDateTimeEdit>(&window, "wwdtpInspectionDate"), dateKeys,
                          child<QDateTimeEdit>(&window, "wwdtpStartTime"),
                          QLatin1String(test::typedTime));
    // The question appears only if the typed text already counts as a change. The window must
    // survive the answer, since the OK below continues with the same typing.
    QCOMPARE(test::escapeAnswering(&window, answers),
             QStringList{UnsavedChanges::discardQuestion()});
    QVERIFY(window.isVisible());
    // Cleared so that the next count covers the OK alone.
    answers.clear();
    // click() does not move the focus to the button, so OK itself has to take over what was typed.
    child<QPushButton>(&window, "bbOK")->click();
    QCOMPARE(answers.shown().size(), 0);
    QVERIFY(!window.isVisible());
    QCOMPARE(field(dmOccupancy->tqInspections, "DATEOFINSPECTION").asDateTime(), at(storedStamp));
}

void InspectionRecordTest::mainWindowRoad()
{
    // The launcher makes its own modules.
    fixture->codeBook.reset();
    fixture->occupancy.modules.reset();
    // The rights are granted before the command runs, for the user it runs as.
    test::TestAccess::grant(userId, 5, 1, 1);
    const CommandTable commands = MainCommands();
    QStringList captions;
    int number = 0;
    // A modal window blocks the call that opens it, so the handler for each next window has to be
    // registered before the click that opens it. That is why the handlers nest: search, selection,
    // occupancy, record.
    ModalDriver::onNextModal([&](QWidget* search) {
        captions << search->windowTitle();
        ModalDriver::onNextModal([&](QWidget* selection) {
            captions << selection->windowTitle();
            auto* list = qobject_cast<TfmSelectOccupancyDlg*>(selection);
            // The modules were reset above, so dmOccupancy can be used here only because the
            // running command has made its own. The row is looked up by id and does not depend on
            // the order of the list.
            const int row = dmOccupancy->tqLocOccup.rowOf(QStringLiteral("OCCUP_ID"), 1);
            list->DBGrid1()->selectRow(row);
            ModalDriver::onNextModal([&](QWidget* occupancy) {
                captions << occupancy->windowTitle();
                auto* tabs = occupancy->findChild<QTabWidget*>(QStringLiteral("pcOccupancy"));
                captions << tabs->tabText(0);
                ModalDriver::onNextModal([&](QWidget* record) {
                    auto* window = qobject_cast<TfmEditInspection*>(record);
                    captions << window->windowTitle();
                    number = child<QLineEdit>(window, "dbeNumber")->text().toInt();
                    // Stands in for the personnel picker: it marks the inspector as chosen and
                    // reports that the choice was accepted.
                    window->RunPicker = [](TPersonnelBrowser& picker) {
                        picker.Selected = {QString::number(test::InspectionFixture::inspectorId)};
                        return true;
                    };
                    window->sbtPersonnelClick();
                    setPickers(window, "wwdtpInspectionDate", "wwdtpStartTime",
                               at("2019-03-01 09:15:00"));
                    setPickers(window, "wwdtpDateCompleted", "wwdtpStoptime",
                               at("2019-03-01 11:45:30"));
                    window->wwdtpStoptimeExit();
                    auto* scheduling = child<QLineEdit>(window, "ebScheduling");
                    // Twelve months from 2019-03-01 give the 2020-03-01 checked below.
                    QTest::keyClicks(scheduling, QStringLiteral("12"));
                    ModalDriver::click(window, QStringLiteral("bbOK"));
                });
                // Returns only when the record window has closed through its OK. The Cancel that
                // follows leaves the occupancy window, and the inspection must still be stored
                // afterwards.
                occupancy->findChild<OccupancyInspectionsPage*>()->Insert();
                ModalDriver::click(occupancy, QStringLiteral("bbCancel"));
            });
            list->SelectBtnClick();
            ModalDriver::click(selection, QStringLiteral("ExitBtn"));
        });
        ModalDriver::click(search, QStringLiteral("bbOK"));
    });
    CommandTable::run(*commands.find(QStringLiteral("aiInspections")), userId, nullptr);
    // A handler still waiting means that one of the windows never opened.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Inspection Search Form"),
                          QStringLiteral("Select Inspection Location"),
                          QStringLiteral("Edit Inspections and Violations"),
                          QStringLiteral("Inspections"), QStringLiteral("Inspection Record")}));
    QVERIFY(number > 0);
    // The hours are cast to text in SQL, so that the comparison sees both decimals of 2.50. The
    // number read from the window selects the row and must also be its USERINSPECTIONNUMBER.
    const QStringList rows = test::rowsAsText(
        fixture->occupancy.tdb.db(),
        QStringLiteral("SELECT PERSONNELID, CAST(HOURSOFINSPECTION AS VARCHAR(12)), REINSPDATE, "
                       "USERINSPECTIONNUMBER "
                       "FROM INSPECTIONS WHERE INSPECTIONNO = %1")
            .arg(number));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().section(QLatin1Char('|'), 0, 1), QStringLiteral("31|2.50"));
    // Only the start is compared, because the text of the column may go on with a time.
    QVERIFY(rows.first().section(QLatin1Char('|'), 2, 2).startsWith(QStringLiteral("2020-03-01")));
    QCOMPARE(rows.first().section(QLatin1Char('|'), 3, 3), QString::number(number));
    // The module made by the command is gone once the command has returned.
    QVERIFY(!dmOccupancy);
}

void InspectionRecordTest::insertDenied()
{
    // Emptying this table takes the user's rights away, which is what brings up the refusal below.
    fixture->occupancy.tdb.exec(QStringLiteral("DELETE FROM OVITEMS"));
    QWidget host;
    host.setLayout(new QVBoxLayout);
    // Made with new and given the host as parent, so the host frees it at the end of the test; it
    // must not be deleted here.
    OccupancyInspectionsPage& page = *new OccupancyInspectionsPage(&host, [] { return true; });
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    // Reaching the window at all ends the run. The return is there because the callback has to
    // yield an int.
    page.InspectionForm.runWindow = [](TfmEditInspection&) {
        qFatal("the inspection window must not open");
        return 0;
    };
    page.Insert();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(
        answers.shown().first().text.startsWith(QStringLiteral("Access to this Item is Denied.")));
    // The refusal has to come before a record is added, so no empty inspection may be left.
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONS")), 0);
}

void InspectionRecordTest::deleteViolation()
{
    fixture->addInspection(5);
    fixture->addViolation(5, 70, QStringLiteral("1.1"));
    fixture->addViolation(5, 71, QStringLiteral("1.2"));
    openInspections(5);
    TfmEditInspection window;
    window.show();
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    // Nothing in the list has been selected yet, so the delete stops at a message and both
    // violations stay.
    window.sbDeleteIncidentPersonClick();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("A violation has not been selected.\n\rPlease select a violation "
                            "before continuing..."));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS")), 2);

    answers.clear();
    auto* grid = child<QTableView>(&window, "dbgViolations");
    grid->setFocus();
    // setFocus() delivers no focus event while the window is inactive, so one is sent by hand to
    // make the list count as entered.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(grid, &focusIn);
    QVERIFY(window.ListEntered());
    // Answers are queued before the call, because the question is asked and answered inside it. No
    // keeps both rows, Yes then removes one.
    answers.queue(QMessageBox::No);
    window.sbDeleteIncidentPersonClick();
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS")), 2);
    answers.queue(QMessageBox::Yes);
    window.sbDeleteIncidentPersonClick();
    QCOMPARE(answers.shown().last().text,
             QStringLiteral("Are you sure you wish to permanently delete this Violation?"));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS")), 1);
}

// Both inspections have a violation with code 1.1. Only 70 may survive, so a delete that matched
// by code or took too many rows would be caught.
void InspectionRecordTest::deleteInspectionTakesViolations()
{
    fixture->addInspection(5);
    fixture->addInspection(6, QStringLiteral("2020-03-01 09:00:00"));
    fixture->addViolation(5, 70, QStringLiteral("1.1"));
    fixture->addViolation(6, 71, QStringLiteral("1.2"));
    fixture->addViolation(6, 72, QStringLiteral("1.1"));
    // The deletion applies to the record the dataset stands on, here inspection 6.
    openInspections(6);
    QWidget host;
    host.setLayout(new QVBoxLayout);
    OccupancyInspectionsPage& page = *new OccupancyInspectionsPage(&host, [] { return true; });
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::Yes);
    page.Delete();
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("Are you sure you wish to permanently delete this Inspection?"));
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT INSPECTIONNO FROM INSPECTIONS")),
             QStringList{QStringLiteral("5")});
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT ID FROM INSPECTIONVIOLATIONS")),
             QStringList{QStringLiteral("70")});
}

void InspectionRecordTest::deleteOccupancyTakesInspections()
{
    fixture->addInspection(5);
    fixture->addViolation(5, 70, QStringLiteral("1.1"));
    // Called on the module directly, without a window or a question, so the module itself has to
    // clear inspections and violations.
    QVERIFY(dmOccupancy->DeleteOccupancy(test::InspectionFixture::occupId));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONS")), 0);
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS")), 0);
}

void InspectionRecordTest::viewViolationWithoutRightSavesNothing()
{
    fixture->addInspection(5);
    fixture->addViolation(5, 70, QStringLiteral("1.1"));
    openInspections(5);
    TfmEditInspection window;
    window.show();
    auto* number = child<QLineEdit>(&window, "dbeNumber");
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("CHANGED"));
    // Typing alone does not emit this signal; it comes with Enter or with leaving the field,
    // neither of which happens here.
    emit number->editingFinished();
    // The right is withdrawn only now, after the edit is pending, so that opening the violation
    // meets an unsaved change.
    fixture->occupancy.tdb.exec(QStringLiteral("DELETE FROM OVITEMS"));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    bool opened = false;
    window.runViolation = [&](TfmEditViolation&) {
        opened = true;
        return int(QDialog::Rejected);
    };
    window.sbViewIncidentPeopleClick();
    QVERIFY(opened);
    // Read from the database and not from the dataset, where the edit may still be pending. The
    // stored number must be the fixture's 5.
    QCOMPARE(
        fixture->scalar(QStringLiteral("SELECT USERINSPECTIONNUMBER FROM INSPECTIONS")).toString(),
        QStringLiteral("5"));
}

void InspectionRecordTest::violationHandOff()
{
    // An existing violation opens in its own set, a new one in the preferred set.
    TUserPref::Values values;
    values.inspectionCodeSet = QStringLiteral("NFPA1");
    // Written before the window is made, so that the preferred set is in place when a new
    // violation asks for it.
    TUserPref::Write(TUserPref::Compose(values));
    fixture->addInspection(5);
    fixture->addViolation(5, 70, QStringLiteral("1.1"));
    openInspections(5);
    TfmEditInspection window;
    window.show();
    QStringList sets;
    QList<bool> existing;
    // Records what each violation window is handed and then closes it as cancelled. The single row
    // counted below shows that a cancelled new violation stores nothing.
    window.runViolation = [&](TfmEditViolation& violation) {
        sets << violation.CodeSet;
        existing << violation.Existing;
        return int(QDialog::Rejected);
    };
    window.sbViewIncidentPeopleClick();
    window.sbInsertIncidentPersonClick();
    QCOMPARE(sets, (QStringList{QStringLiteral("IFC"), QStringLiteral("NFPA1")}));
    QCOMPARE(existing, (QList<bool>{true, false}));
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM INSPECTIONVIOLATIONS")), 1);

    // A code of the preferred set passes, and OK stores it.
    window.runViolation = [](TfmEditViolation& violation) {
        violation.show();
        auto* code = child<QLineEdit>(&violation, "dbebCode");
        QTest::keyClicks(code, QStringLiteral("9.9"));
        // The exit handler is called by hand because the typing does not leave the field.
        violation.dbebCodeExit();
        auto* type = child<QLineEdit>(&violation, "dbeViolationType");
        QTest::keyClicks(type, QStringLiteral("M"));
        emit type->editingFinished();
        violation.bbOKClick();
        // Takes the place of the value exec() would return, as the OK handler has just set it.
        return violation.result();
    };
    window.sbInsertIncidentPersonClick();
    QCOMPARE(test::rowsAsText(fixture->occupancy.tdb.db(),
                              QStringLiteral("SELECT VIOLATIONNO, CODESOURCEID, VIOLATIONTYPE FROM "
                                             "INSPECTIONVIOLATIONS ORDER BY ID")),
             (QStringList{QStringLiteral("1.1|IFC|M"), QStringLiteral("9.9|NFPA1|M")}));
}

void InspectionRecordTest::remarksLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("checked");
    // The limit is exclusive: 9999 characters go to the spell check, and 10000 are already
    // refused.
    QTest::newRow("9999 are checked") << 9999 << true;
    QTest::newRow("10000 are refused") << 10000 << false;
}

void InspectionRecordTest::remarksLimit()
{
    QFETCH(int, length);
    QFETCH(bool, checked);
    fixture->addInspection(5);
    openInspections(5);
    TfmInspectNarrative narrative;
    QString handed;
    // Replaces the spell checker, keeps the text it is given and returns it unchanged. An empty
    // handed afterwards means that it was never called.
    narrative.spellCheck = [&](const QString& text) {
        handed = text;
        return text;
    };
    // Blanks around the text do not count.
    child<QPlainTextEdit>(&narrative, "dbmRemarks")
        ->setPlainText(QStringLiteral("  ") + QString(length, QLatin1Char('a')) +
                       QStringLiteral("  "));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    narrative.sbSpellCheckClick();
    // With the blanks the shorter text has 10003 characters. It passes, and arrives with 9999,
    // only if it is trimmed before both the check and the hand-over.
    QCOMPARE(handed.size(), checked ? length : 0);
    QCOMPARE(answers.shown().size(), checked ? 0 : 1);
    if (!checked)
        QCOMPARE(answers.shown().first().text,
                 QStringLiteral("Remarks text may not exceed 10,000 characters."));
}

void InspectionRecordTest::printSavesPendingFirst()
{
    openInspections(0);
    dmOccupancy->tqInspections.append();
    // The number exists from the append on, before the record is stored, so it can be noted here
    // and compared with the one printed.
    const int number = integer(dmOccupancy->tqInspections, "INSPECTIONNO");
    TfmEditInspection window;
    window.show();
    int printed = 0;
    // -1 tells a print that never ran from one that ran before the row was stored, which would
    // give 0.
    int storedAtPrint = -1;
    // The row is counted inside the callback, at the moment of printing; a count after
    // bbPrintClick() would not show the order.
    window.printInspection = [&](int inspectionNo) {
        printed = inspectionNo;
        storedAtPrint = fixture->count(
            QStringLiteral("SELECT COUNT(*) FROM INSPECTIONS WHERE INSPECTIONNO = %1")
                .arg(inspectionNo));
    };
    window.bbPrintClick();
    QCOMPARE(printed, number);
    QCOMPARE(storedAtPrint, 1);
}

void InspectionRecordTest::launcherFreesWhatItMade()
{
    // As the investigation window runs it: no occupancy or code-book module exists.
    fixture->addInspection(5);
    fixture->codeBook.reset();
    fixture->occupancy.modules.reset();
    TInspectionForm form;
    form.DataBaseName = QStringLiteral("FIRE");
    form.OccupancyId = test::InspectionFixture::occupId;
    form.InspectionNo = 5;
    form.ActionCode = QStringLiteral("V");
    int shownNumber = 0;
    int codeSets = 0;
    bool checked = false;
    // Runs in place of the modal loop while the launcher's modules exist, so dmOccupancy may be
    // used inside it. Accepted is what makes Execute() return true.
    form.runWindow = [&](TfmEditInspection& window) {
        window.show();
        shownNumber = integer(dmOccupancy->tqInspections, "INSPECTIONNO");
        // The violation window has its code book.
        window.runViolation = [&](TfmEditViolation& violation) {
            violation.show();
            codeSets = child<QComboBox>(&violation, "dblcInspCodeSet")->count();
            QTest::keyClicks(child<QLineEdit>(&violation, "dbebCode"), QStringLiteral("1.1"));
            violation.dbebCodeExit();
            // The OK button serves as the sign that the code was found in the code book.
            checked = child<QPushButton>(&violation, "bbOK")->isEnabled();
            return int(QDialog::Rejected);
        };
        window.sbInsertIncidentPersonClick();
        return int(QDialog::Accepted);
    };
    QVERIFY(form.Execute());
    QCOMPARE(shownNumber, 5);
    QCOMPARE(codeSets, 2);
    QVERIFY(checked);
    // The number is back at 0 after the run, so the form no longer points to inspection 5.
    QCOMPARE(form.InspectionNo, 0);
    QVERIFY(!dmOccupancy);
    QVERIFY(!dmInspectionViolationCodes);
    QVERIFY(!dmOccupancyCodes);

    form.DataBaseName.clear();
    // With the database name cleared, Execute() throws and opens no window.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form.Execute());
}

// Fee -50, Tab (refused), then OK: the window closed without a word and the fee was lost.
void InspectionRecordTest::aRefusedFeeKeepsTheWindowOpenAtOK()
{
    fixture->addInspection(5);
    openInspections(5);
    TfmEditInspection window;
    QVERIFY(showActive(window));
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    auto* fee = child<QLineEdit>(&window, "dbeFee");
    fee->setFocus();
    fee->selectAll();
    QTest::keyClicks(fee, QStringLiteral("-50"));
    // Leaving the field brings the first message. The answers are not cleared, so the OK below has
    // to raise the count to two.
    QTest::keyClick(fee, Qt::Key_Tab);
    QCOMPARE(answers.shown().size(), 1);
    child<QPushButton>(&window, "bbOK")->click();
    QCOMPARE(answers.shown().size(), 2);
    QVERIFY(answers.shown().last().text.contains(QStringLiteral("Fee")));
    QVERIFY(window.isVisible());
    // The refused text stays in the box with the focus on it, so the user can correct it.
    QCOMPARE(fee->text(), QStringLiteral("-50"));
    QCOMPARE(QApplication::focusWidget(), fee);
    // Corrected, the OK takes it.
    fee->selectAll();
    // No Tab follows this time, so OK has to check and store the corrected fee itself.
    QTest::keyClicks(fee, QStringLiteral("50"));
    child<QPushButton>(&window, "bbOK")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(dmOccupancy->tqInspections.fieldByName(QStringLiteral("FEE")).asFloat(), 50.0);
}

// The moc include below is needed because a class with Q_OBJECT is defined in this source file;
// without it the class would not link.
FIRE_TEST_MAIN(InspectionRecordTest)
#include "tst_inspectionrecord.moc"
