// "Fire Training": the form types the main window opens, a new course written in one
// transaction with its company and audit rows, the dialogs' rows, nothing written without
// the (3,5) right, a blank course dropped, the remarks' spelling check limit, and a course's
// audit trail report.
#include "core/app/ProgramInfo.h"
#include "core/app/TUserPref.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmTraining.h"
#include "personnel/training/TrainingAuditTrailReport.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/personnel/training/TrainingRows.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <memory>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Opens the training window on stored rows, works it through its buttons and dialogs, and compares
// the tables, the audit rows and the messages afterwards. init() stores course 1 with one
// attendance and one detail, and openWindow() then makes the module and the window over it. A
// dialog blocks the click that opens it, so a test hands its steps to ModalDriver::onNextModal()
// before that click. comboKeys() returns the texts a combo box offers, and choose() picks one of
// them as a user would. cleanup() fails if such a step was left waiting.
QStringList comboKeys(QComboBox* combo)
{
    QStringList keys;
    for (int i = 0; i < combo->count(); ++i)
        keys << combo->itemText(i);
    return keys;
}

// Takes the description the user reads, not the code that gets stored: "B SHIFT" ends up as B in
// the table. A description the list lacks fails here with its own text.
void choose(QWidget* window, const char* name, const QString& description)
{
    auto* combo = window->findChild<QComboBox*>(QLatin1String(name));
    QVERIFY(combo);
    const int index = combo->findText(description);
    QVERIFY2(index >= 0, qPrintable(description));
    combo->setCurrentIndex(index);
    // Qt sends activated when a user chooses an item, not when code sets the index, so it is sent
    // by hand to reach whatever listens for a user's choice.
    combo->activated(index);
}

} // namespace

// The window is not opened in init(), because some tests first have to change the preferences, the
// rights or the program folder that it reads.
class TrainingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theMainWindowOpensTheFormType_data();
    void theMainWindowOpensTheFormType();
    void aNewCourseIsWrittenWithItsCompany();
    void anEmptyDetailWritesNothing();
    void pickedAttendeesAreAddedOrEdited();
    void withoutTheRightNothingIsWritten();
    void aBlankCourseIsDropped();
    void findWithoutAChoiceStartsANewCourse();
    void remarksSpellingLimit_data();
    void remarksSpellingLimit();
    void theAuditTrailListsOnlyTheCourse();
    void theReportFolderComesFromReportsIni();
    void negativeCourseHoursAreRefused();
    void deleteKeepsWhatAnotherWorkstationWrote_data();
    void deleteKeepsWhatAnotherWorkstationWrote();

private:
    std::unique_ptr<test::TrainingRows> rows;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    std::unique_ptr<TdmFireTraining> dm;
    // The window is built on a reference to *dm and must not outlive it. Being declared last, it
    // is also the first to be destroyed.
    std::unique_ptr<TfmTraining> window;

    void preferences(bool separateTraining);
    void openWindow(const QString& formType = QStringLiteral("3"));
    QStringList texts() const { return test::shownTexts(*answerer); }
};

void TrainingWindowTest::init()
{
    rows = std::make_unique<test::TrainingRows>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    // Course 1 with attendance 900 and detail 800 makes three rows. The counts in the delete test,
    // and the counts of 1 in tests that expect nothing new, start from these.
    rows->course(1, QStringLiteral("2026-03-10 09:00:00"), QStringLiteral("A"),
                 QStringLiteral("1"));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                   "EMPLOYEE_ID, HOURS_ATTENDED) VALUES (900, 1, 41, '1')"));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID, HOURS) "
                                   "VALUES (800, 1, '2')"));
}

// The window goes before the module it refers to, and the answerer stays until nothing is left
// that could show a message.
void TrainingWindowTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    window.reset();
    dm.reset();
    scoped.reset();
    answerer.reset();
    rows.reset();
}

// Has to run before the window or the command that depends on it. The flag decides whether center
// and company training have forms of their own.
void TrainingWindowTest::preferences(bool separateTraining)
{
    rows->tdb->exec(QStringLiteral("INSERT INTO USERPREF (LOGIN, PREF) VALUES ('%1', "
                                   "'clRed,False,,11001,%2,False')")
                        .arg(TUserPref().GetLogin(), TUserPref::BoolText(separateTraining)));
}

// The value is typed and not set, because the refusal comes when the focus leaves the edit.
void TrainingWindowTest::negativeCourseHoursAreRefused()
{
    // A course of -3 hours used to be stored.
    openWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    auto* hours = window->findChild<QLineEdit*>(QStringLiteral("dbeCourseHours"));
    hours->setFocus(Qt::TabFocusReason);
    hours->selectAll();
    QTest::keyClicks(hours, QStringLiteral("-3"));
    // Moving the focus to the shift ends the input of -3 and brings the message. The field must
    // still be null afterwards, which shows the refused value did not reach the dataset.
    window->findChild<QWidget*>(QStringLiteral("dblcShift"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(texts(), QStringList{QStringLiteral("Crs. Hours cannot be negative.")});
    QVERIFY(dm->tqTraining.fieldByName(QStringLiteral("COURSE_HOURS")).isNull());

    hours->setFocus(Qt::TabFocusReason);
    hours->selectAll();
    QTest::keyClicks(hours, QStringLiteral("3"));
    // Posted while the focus is still in the edit, so the typed 3 has to reach the field without
    // the user leaving it first.
    dm->tqTraining.post();
    QCOMPARE(dm->tqTraining.fieldByName(QStringLiteral("COURSE_HOURS")).asString().trimmed(),
             QStringLiteral("3"));
    // The one message is the earlier refusal; the valid value adds none.
    QCOMPARE(texts().size(), 1);
}

// The module is replaced before the window. A test that calls this twice must therefore reset the
// window first, or the old one would be left with a reference to a deleted module. Department and
// form type are set before the window is shown.
void TrainingWindowTest::openWindow(const QString& formType)
{
    dm = std::make_unique<TdmFireTraining>();
    dmFireTraining = dm.get();
    window = std::make_unique<TfmTraining>(*dm);
    window->SetFDID(QStringLiteral("11001"));
    window->SetFormType(formType);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// With separate training a command opens its own form, and the type list leaves out the other
// side's type. Without it both commands give the same caption and the same three types, whichever
// was used.
void TrainingWindowTest::theMainWindowOpensTheFormType_data()
{
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("types");

    QTest::newRow("center based") << true << "aiTraining" << 1
                                  << "Center Based Training Records Form"
                                  << QStringList{"CENTER CLASS", "SEMINAR"};
    QTest::newRow("company based")
        << true << "aiCompanyTraining" << 2 << "Company Based Training Records Form"
        << QStringList{"COMPANY DRILL", "SEMINAR"};
    QTest::newRow("together, center") << false << "aiTraining" << 1 << "Fire Training Record"
                                      << QStringList{"CENTER CLASS", "COMPANY DRILL", "SEMINAR"};
    QTest::newRow("together, company")
        << false << "aiCompanyTraining" << 2 << "Fire Training Record"
        << QStringList{"CENTER CLASS", "COMPANY DRILL", "SEMINAR"};
}

void TrainingWindowTest::theMainWindowOpensTheFormType()
{
    QFETCH(bool, separate);
    QFETCH(QString, command);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QStringList, types);
    preferences(separate);
    // The item is the right that belongs to the command, 1 for aiTraining and 2 for
    // aiCompanyTraining, and it is granted before the command runs.
    test::TestAccess::grant(test::trainingUser, 3, item, 1);
    const CommandTable commands = MainCommands();
    const Command* found = commands.find(command);
    QVERIFY(found);
    QString title;
    QStringList offered;
    // The callback writes into locals by reference. That works because run() returns after the
    // window has closed, and the click on Cancel is what closes it.
    ModalDriver::onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        offered = comboKeys(w->findChild<QComboBox*>(QStringLiteral("dblcTrainingType")));
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    CommandTable::run(*found, test::trainingUser, nullptr);
    QCOMPARE(title, caption);
    // A blank entry for "no type" is not part of the comparison.
    offered.removeAll(QString());
    QCOMPARE(offered, types);
}

// Goes through the whole path of a new course: insert, choose, add a company, OK. The descriptions
// chosen must arrive as the codes B, 3, EM and CTR in one course row.
void TrainingWindowTest::aNewCourseIsWrittenWithItsCompany()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    // The key is there right after the insert, before anything is saved. It must lie above 1,
    // which the stored course has.
    const int course = dm->CourseId;
    QVERIFY(course > 1);
    choose(window.get(), "dblcShift", QStringLiteral("B SHIFT"));
    choose(window.get(), "dblcTrainingType", QStringLiteral("SEMINAR"));
    choose(window.get(), "dblcCategory", QStringLiteral("EMS"));
    choose(window.get(), "dblcLocation", QStringLiteral("TRAINING CENTER"));
    ModalDriver::click(window.get(), QStringLiteral("sbInsertCompany"));
    test::typeIntoCell(window->findChild<DBGrid*>(QStringLiteral("dbgCompany")), 0, 0,
                       QStringLiteral("E1"));
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(rows->rows(QStringLiteral("SELECT SHIFT, TRAININGTYPECDE, TRAININGCATEGORYCDE, "
                                       "LOCATIONCDE, CAST(COURSEDATETIME AS DATE) FROM TRAINING "
                                       "WHERE COURSEID = %1")
                            .arg(course)),
             QStringList{QStringLiteral("B|3|EM|CTR|") +
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    // The test typed E1 alone; 11001 is the department openWindow() gave the window.
    QCOMPARE(rows->rows(QStringLiteral("SELECT COMPANY, FDID FROM TRAINING_COMPANY WHERE "
                                       "COURSEID = %1")
                            .arg(course)),
             QStringList{QStringLiteral("E1|11001")});
    // The order counts: the creation is stamped first and the company's insertion after it.
    QCOMPARE(rows->audit(course), (QStringList{QStringLiteral("Created New Training Record|7"),
                                               QStringLiteral("Insert Company Record|7")}));
}

void TrainingWindowTest::anEmptyDetailWritesNothing()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    // Prepared before the click on sbInsertDetail, which does not return until this dialog is
    // closed.
    ModalDriver::onNextModal([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Fire Training Detail"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    ModalDriver::click(window.get(), QStringLiteral("sbInsertDetail"));
    // Both counts are the rows from init(). The blank detail is dropped, and OK in the dialog does
    // not store the new course for its sake either.
    QCOMPARE(rows->count("TRAINING_DETAILS"), 1);
    QCOMPARE(rows->count("TRAINING"), 1);
    // The stamp for the inserted detail is there all the same, so an audit row does not prove that
    // a detail was stored.
    QCOMPARE(rows->audit(dm->CourseId).last(), QStringLiteral("Insert Detail Record|7"));
}

void TrainingWindowTest::pickedAttendeesAreAddedOrEdited()
{
    // The picker lists the user's own department.
    preferences(false);
    openWindow();
    QVERIFY(dm->OpenCourse(1));
    ModalDriver::onNextModal([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Fire Training Attendance"));
        // Scripts two members for one opening of the picker, in the order in which they are
        // picked.
        test::pickPersonnel(QStringList{QStringLiteral("0041"), QStringLiteral("0042")});
        ModalDriver::click(dialog, QStringLiteral("sbPersonnel"));
        // The member picked last is the one shown, with the pass he is given.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edPersonnelNo"))->text(),
                 QStringLiteral("0042"));
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("rbPass"))->isChecked());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edCourseDate"))->text(),
                 QStringLiteral("03/10/26"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    window->InsertAttendanceClick();
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join(QLatin1Char('\n'))));
    // Member 41 keeps row 900 and his 1 hour, and his flag, not filled in by init(), becomes P.
    // Member 42 gets a new row with a pass and the course's 3 hours.
    QCOMPARE(rows->rows(QStringLiteral("SELECT EMPLOYEE_ID, PASSFAILFLAG, TRIM(HOURS_ATTENDED), "
                                       "IIF(ATTENDANCEID = 900, 'kept', 'new') FROM "
                                       "TRAINING_ATTENDANCE ORDER BY EMPLOYEE_ID")),
             (QStringList{QStringLiteral("41|P|1|kept"), QStringLiteral("42|P|3|new")}));
    // The dataset has to agree with the table: two rows, without a second one for member 41.
    QCOMPARE(dm->tqAttendance.recordCount(), 2);
}

// The window used to write what a refused dialog left pending when the user left the
// company panel.
void TrainingWindowTest::withoutTheRightNothingIsWritten()
{
    // Taken away before the window opens, so that the window comes up with its grids read-only.
    rows->denyChanges();
    // Course and detail in one list, taken before anything is touched and compared with the same
    // query at the end.
    const QStringList before =
        rows->rows(QStringLiteral("SELECT COURSEID, SHIFT FROM TRAINING UNION ALL SELECT "
                                  "DETAILSID, HOURS FROM TRAINING_DETAILS"));
    openWindow();
    QVERIFY(window->findChild<DBGrid*>(QStringLiteral("dbgCompany"))->isReadOnly());
    QVERIFY(window->findChild<DBGrid*>(QStringLiteral("dbgTrainer"))->isReadOnly());
    QVERIFY(dm->OpenCourse(1));
    // A detail changed and refused at OK, then the company panel left.
    ModalDriver::onNextModal([](QWidget* dialog) {
        auto* hours = dialog->findChild<QLineEdit*>(QStringLiteral("dbeHours"));
        hours->selectAll();
        QTest::keyClicks(hours, QStringLiteral("9"));
        ModalDriver::click(dialog, QStringLiteral("bbOK"));
    });
    window->EditDetailClick();
    // Calls directly what leaving the company panel runs. The detail must be back at 2 hours, not
    // waiting with the refused 9.
    window->ListsPanelLeft();
    QCOMPARE(trimmedText(dm->tqDetails, "HOURS"), QStringLiteral("2"));
    // Changes the course past the window's controls, so that OK meets a pending change it has no
    // right to write.
    setChanged(dm->tqTraining, "SHIFT", QStringLiteral("C"));
    // Forgets the refusal from the detail dialog, so the count below is the one message from the
    // window's OK. The window still closes as accepted, with the tables unchanged.
    answerer->clear();
    ModalDriver::click(window.get(), QStringLiteral("bbOK"));
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(rows->rows(QStringLiteral("SELECT COURSEID, SHIFT FROM TRAINING UNION ALL SELECT "
                                       "DETAILSID, HOURS FROM TRAINING_DETAILS")),
             before);
}

// With its date cleared the course counts as blank, although it has 5 hours and a company. Apply
// then drops it together with the company row, which would otherwise belong to no course.
void TrainingWindowTest::aBlankCourseIsDropped()
{
    openWindow();
    ModalDriver::click(window.get(), QStringLiteral("bbInsert"));
    field(dm->tqTraining, "COURSEDATETIME").clear();
    setChanged(dm->tqTraining, "COURSE_HOURS", QStringLiteral("5"));
    dm->tqCompany.append();
    setChanged(dm->tqCompany, "COMPANY", QStringLiteral("E1"));
    ModalDriver::click(window.get(), QStringLiteral("bbApply"));
    // The remaining course is the one from init().
    QCOMPARE(rows->count("TRAINING"), 1);
    QCOMPARE(rows->count("TRAINING_COMPANY"), 0);
    // Nothing may stay pending, or the dropped rows would turn up again at the next save.
    QVERIFY(!dm->tqTraining.updatesPending());
    QVERIFY(!dm->tqCompany.updatesPending());
}

void TrainingWindowTest::findWithoutAChoiceStartsANewCourse()
{
    openWindow(QStringLiteral("1"));
    ModalDriver::onNextModal([](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Search for a Company Training Record"));
        ModalDriver::click(dialog, QStringLiteral("bbSelect"));
        QMetaObject::invokeMethod(dialog, [dialog] {
            auto* search =
                static_cast<QTableView*>(ModalDriver::child(dialog, QStringLiteral("dbgSearch")));
            // The selection is cleared and the double click carries an invalid index, so the
            // search closes without naming a course.
            search->clearSelection();
            emit search->doubleClicked(QModelIndex());
        });
    });
    ModalDriver::click(window.get(), QStringLiteral("bbFind"));
    // The window falls back to a new, unsaved course, with a key above the stored one and its
    // creation already in the audit.
    QCOMPARE(dm->tqTraining.state(), DataSetState::Insert);
    QVERIFY(dm->CourseId > 1);
    QCOMPARE(rows->audit(dm->CourseId),
             QStringList{QStringLiteral("Created New Training Record|7")});
}

// The two lengths lie on either side of the limit: 4095 still passes and 4096 is refused.
void TrainingWindowTest::remarksSpellingLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("checked");
    QTest::newRow("4095 characters are checked") << 4095 << true;
    QTest::newRow("4096 are refused") << 4096 << false;
}

// The text is "fyre " followed by x's, cut to the length under test. For 4095 one blank is put in
// front, so the box is full in both cases and the length without outer blanks must decide; for
// 4096 there is no room for a blank.
void TrainingWindowTest::remarksSpellingLimit()
{
    QFETCH(int, length);
    QFETCH(bool, checked);
    openWindow();
    QVERIFY(dm->OpenCourse(1));
    // One misspelt word at the start: a check opens the spelling window.
    const QString remarks =
        (QStringLiteral("fyre ") + QStringLiteral("x").repeated(length)).left(length);
    // Blanks around the text are not counted; the box holds no more than its column's 4096.
    const QString typed = QString(std::max(0, 4096 - length), QLatin1Char(' ')) + remarks;
    bool spellingShown = false;
    QString after;
    ModalDriver::onNextModal([&](QWidget* narrative) {
        auto* memo = narrative->findChild<QPlainTextEdit*>(QStringLiteral("dbmNarrative"));
        memo->setPlainText(typed);
        // Registered just for the case that opens the spelling window. Otherwise it would stay
        // pending and cleanup() would fail.
        if (checked)
            ModalDriver::onNextModal([&](QWidget* spelling) {
                spellingShown = spelling->windowTitle() == QStringLiteral("Spelling");
                spelling->close();
            });
        ModalDriver::click(narrative, QStringLiteral("bbSpell"));
        // Read before Cancel, while the dialog and its memo still exist.
        after = memo->toPlainText();
        ModalDriver::click(narrative, QStringLiteral("bbCancel"));
    });
    window->RemarksClick();
    QCOMPARE(spellingShown, checked);
    QCOMPARE(texts(),
             checked ? QStringList{}
                     : QStringList{QStringLiteral("Remarks text may not exceed 4096 characters.")});
    // A refusal must leave the typed text as it was.
    if (!checked)
        QCOMPARE(after, typed);
}

// A stamp goes to the course open at that moment, so course 2 is opened between the two. The
// report for course 1 must then print the first action and not the second.
void TrainingWindowTest::theAuditTrailListsOnlyTheCourse()
{
    rows->course(2, QStringLiteral("2026-03-11 09:00:00"), QStringLiteral("B"),
                 QStringLiteral("1"));
    openWindow();
    QVERIFY(dm->OpenCourse(1));
    window->AuditTrailStamp(QStringLiteral("View/Edit Detail Record"));
    QVERIFY(dm->OpenCourse(2));
    window->AuditTrailStamp(QStringLiteral("Delete Company Record"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("audit.pdf"));
    TrainingAuditTrailReport(QStringLiteral(FIRE_REPORTS_DIR)).ToPdf(1, pdf);
    const QString printed = test::PdfText::page(pdf, 1).join(QLatin1Char('\n'));
    QVERIFY2(printed.contains(QStringLiteral("View/Edit Detail Record")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("TRAINER")));
    QVERIFY(printed.contains(QStringLiteral("Course 1")));
    QVERIFY(!printed.contains(QStringLiteral("Delete Company Record")));
}

void TrainingWindowTest::theReportFolderComesFromReportsIni()
{
    QTemporaryDir program;
    // Set before the window opens. The new folder has no Reports.ini yet, which gives the "no path
    // given" text.
    SetProgramFolder(program.path() + QLatin1Char('/'));
    openWindow();
    QCOMPARE(window->ReportFolder(), QStringLiteral("no path given"));
    // The window has to go before openWindow() replaces the module it refers to.
    window.reset();
    test::TestFiles::write(program.filePath(QStringLiteral("Reports.ini")),
                           "[Default]\nPATH=/srv/fire/reports\n");
    openWindow();
    QCOMPARE(window->ReportFolder(), QStringLiteral("/srv/fire/reports"));
    // The setting is shared by the whole program and outlives this test, while the temporary
    // folder is removed on return.
    SetProgramFolder(QString());
}

// B changes the course A shows, or adds an attendee to it, and commits; A's delete then
// used to delete B's work with the course (the procedure deletes by the course's key).
void TrainingWindowTest::deleteKeepsWhatAnotherWorkstationWrote_data()
{
    QTest::addColumn<QString>("change"); // B's statement
    QTest::addColumn<int>("left");       // rows of the course in its five tables

    QTest::newRow("nothing meanwhile") << QString() << 0;
    // All three rows of the course stay: the course itself, attendance 900 and detail 800.
    QTest::newRow("the course edited")
        << "UPDATE TRAINING SET TRAINING_REMARKS = 'moved to the tower' WHERE COURSEID = 1" << 3;
    // The new attendee makes four rows, and the delete must spare the three older ones along with
    // it.
    QTest::newRow("an attendee added")
        << "INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, EMPLOYEE_ID, "
           "HOURS_ATTENDED) VALUES (901, 1, 42, '1')"
        << 4;
    // B removed the detail, so the course and its attendance are left. A row missing since the
    // course was opened stops the delete just as a changed one does.
    QTest::newRow("a detail deleted") << "DELETE FROM TRAINING_DETAILS WHERE DETAILSID = 800" << 2;
}

void TrainingWindowTest::deleteKeepsWhatAnotherWorkstationWrote()
{
    QFETCH(QString, change);
    QFETCH(int, left);
    // A second connection to the same database plays the other workstation. Being local, it ends
    // before cleanup() releases the fixture.
    const std::unique_ptr<Database> other = rows->tdb->attachAgain(QStringLiteral("OTHER"));
    // The letters keep rows of different tables apart, and the remarks are included so that an
    // edited course shows up as a different row.
    const QString course = QStringLiteral(
        "SELECT 'T', COALESCE(TRAINING_REMARKS, '') FROM TRAINING WHERE COURSEID = 1 UNION ALL "
        "SELECT 'A', ATTENDANCEID FROM TRAINING_ATTENDANCE WHERE COURSEID = 1 UNION ALL "
        "SELECT 'D', DETAILSID FROM TRAINING_DETAILS WHERE COURSEID = 1");
    openWindow();
    // Opened before B's statement runs, so the window holds the state from before the change.
    QVERIFY(dm->OpenCourse(1));
    if (!change.isEmpty())
        test::execOn(*other, change);
    const QStringList afterB = rows->rows(course);
    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    answerer->queue(QMessageBox::Yes);
    ModalDriver::click(window.get(), QStringLiteral("bbDelete"));
    const QString question =
        QStringLiteral("Are you Sure that you wish to Delete this Training Record?");
    QCOMPARE(rows->rows(course).size(), left);
    // With nothing changed in between, the confirmation is the one message and the course is gone.
    // The checks further down are for a delete that was stopped.
    if (change.isEmpty()) {
        QCOMPARE(texts(), QStringList{question});
        return;
    }
    QCOMPARE(texts(), (QStringList{question, QStringLiteral("The record was changed or deleted "
                                                            "by another user.")}));
    // The count alone would not notice altered contents, so the rows are compared with those read
    // right after B's change.
    QCOMPARE(rows->rows(course), afterB);
    // Filtered, because other actions may have left audit rows of their own; what must be missing
    // is a row saying the course was deleted.
    QCOMPARE(rows->audit(1).filter(QStringLiteral("Deleted")), QStringList());
}

FIRE_TEST_MAIN(TrainingWindowTest)
#include "tst_trainingwindow.moc"
