// The training module: a new course's key, date and first audit row, the defaults of new
// rows, blank rows dropped, a course written all or nothing (the course row before its
// lists), a course deleted with its audit row in one transaction, and the attendance of
// picked members.
#include "personnel/training/TdmFireTraining.h"
#include "platform/data/DataSetHelpers.h"
#include "tests/personnel/training/TrainingRows.h"
#include "tests/support/TestRefusals.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Runs the training data module against a fresh TrainingRows fixture and compares what it stores
// with plain SQL counts and row lists. init() opens the module's datasets; a test then edits them,
// where changes stay pending until SaveAll or ApplyRow writes them or CancelAll drops them. The
// checks therefore look at both sides: the tables, and whether a dataset still has updates
// pending. TestRefusals makes a chosen table fail on demand, which is how a write that breaks off
// halfway is produced.
class TrainingDataTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewCourseHasItsKeyDateAndAuditRow();
    void aNewAttendanceRowTakesTheCourseHours();
    void aSaveIsAllOrNothing();
    void aBlankRowIsDropped_data();
    void aBlankRowIsDropped();
    void aDialogRowOfANewCourseWritesTheCourseFirst();
    void deletingACourse_data();
    void deletingACourse();
    void pickedMembersAreAddedOrEdited();

private:
    // Declared before dm, so members destroyed in reverse order would also end the module before
    // the fixture whose database it uses.
    std::unique_ptr<test::TrainingRows> rows;
    std::unique_ptr<TdmFireTraining> dm;

    // Leaves the course row pending, with shift A and 4 hours filled in. The caller decides how it
    // gets written; the 4 hours are what a new attendance row is later expected to take over.
    void newCourse()
    {
        dm->NewCourse();
        setChanged(dm->tqTraining, "SHIFT", QStringLiteral("A"));
        setChanged(dm->tqTraining, "COURSE_HOURS", QStringLiteral("4"));
    }
};

// Qt Test calls this before each test function and again for each data row, so no case sees rows
// or pending edits of another. The fixture comes first because the module opens its datasets on
// it.
void TrainingDataTest::init()
{
    rows = std::make_unique<test::TrainingRows>();
    dm = std::make_unique<TdmFireTraining>();
    // The global borrows the module while dm keeps the ownership.
    dmFireTraining = dm.get();
    dm->OpenAll();
}

// The reverse of init(): the module goes before the rows it has open.
void TrainingDataTest::cleanup()
{
    dm.reset();
    rows.reset();
}

void TrainingDataTest::aNewCourseHasItsKeyDateAndAuditRow()
{
    // GEN_ID with a step of 0 reads the generator without advancing it, so the key the module
    // draws next is one higher: a generator standing at 0 gives 1. It has to be read before
    // NewCourse(), which moves the generator on.
    const int next =
        rows->tdb->scalar(QStringLiteral("SELECT GEN_ID(TNGCOURSE_GEN, 0) FROM RDB$DATABASE"))
            .toInt() +
        1;
    dm->NewCourse();
    QCOMPARE(integer(dm->tqTraining, "COURSEID"), next);
    QCOMPARE(dm->CourseId, next);
    QCOMPARE(field(dm->tqTraining, "COURSEDATETIME").asDate(), QDate::currentDate());
    // The audit row is there before, and whether or not, the course is saved.
    QCOMPARE(rows->audit(next), QStringList{QStringLiteral("Created New Training Record|7")});
    // Cancelling drops the unsaved course, so TRAINING stays empty, while the audit row was stored
    // on its own and is still the single one.
    dm->CancelAll();
    QCOMPARE(rows->count("TRAINING"), 0);
    QCOMPARE(rows->audit(next).size(), 1);
}

// The course is still unsaved here, so the hours and the key must come from the pending course
// row, not from the table. The attendance row also has a key of its own as soon as it is appended.
void TrainingDataTest::aNewAttendanceRowTakesTheCourseHours()
{
    newCourse();
    dm->tqAttendance.append();
    QCOMPARE(trimmedText(dm->tqAttendance, "HOURS_ATTENDED"), QStringLiteral("4"));
    QCOMPARE(integer(dm->tqAttendance, "COURSEID"), dm->CourseId);
    QVERIFY(integer(dm->tqAttendance, "ATTENDANCEID") > 0);
}

// The old save wrote each list on its own, details first: a failure left half a course,
// and a new course's details could not be written at all before the course row.
void TrainingDataTest::aSaveIsAllOrNothing()
{
    // This prepares the table for refusing; writes to it go on working until refuse() names it.
    test::TestRefusals::add(*rows->tdb, {QStringLiteral("TRAINING_ATTENDANCE")});
    newCourse();
    dm->tqCompany.append();
    setChanged(dm->tqCompany, "COMPANY", QStringLiteral("E1"));
    setChanged(dm->tqCompany, "FDID", QStringLiteral("11001"));
    dm->tqDetails.append();
    setChanged(dm->tqDetails, "SUBJECTCDE", QStringLiteral("PUMP"));
    dm->tqAttendance.append();
    setChanged(dm->tqAttendance, "EMPLOYEE_ID", 41);

    // Course, company and details could be written at this point. Their counts of 0 below show
    // that the failing attendance took the other three down with it.
    test::TestRefusals::refuse(*rows->tdb, QStringLiteral("TRAINING_ATTENDANCE"));
    QVERIFY_THROWS_EXCEPTION(std::exception, dm->SaveAll());
    for (const char* table : {"TRAINING", "TRAINING_COMPANY", "TRAINING_DETAILS"})
        QCOMPARE(rows->count(table), 0);
    // The failed save must leave the edits pending, or the user would have to type them again and
    // the second SaveAll() below would have nothing to write.
    for (Query* list : {&dm->tqTraining, &dm->tqCompany, &dm->tqDetails, &dm->tqAttendance})
        QVERIFY2(list->updatesPending(), qPrintable(list->name()));

    // Lifts the refusal. The same pending rows are then saved without being entered a second time.
    test::TestRefusals::refuse(*rows->tdb, QString());
    dm->SaveAll();
    const QString course = QString::number(dm->CourseId);
    QCOMPARE(rows->rows(QStringLiteral("SELECT COURSEID, SHIFT FROM TRAINING")),
             QStringList{course + QStringLiteral("|A")});
    QCOMPARE(rows->rows(QStringLiteral("SELECT COURSEID, COMPANY, FDID FROM TRAINING_COMPANY")),
             QStringList{course + QStringLiteral("|E1|11001")});
    QCOMPARE(rows->count("TRAINING_DETAILS"), 1);
    // The test set just the member; the 4 hours came from the course when the row was appended.
    QCOMPARE(rows->rows(QStringLiteral("SELECT EMPLOYEE_ID, TRIM(HOURS_ATTENDED) FROM "
                                       "TRAINING_ATTENDANCE")),
             QStringList{QStringLiteral("41|4")});
    QVERIFY(!dm->tqAttendance.updatesPending());
}

// A case fills one column of a new row. The stored count is what a single write should leave: 0
// when that column does not make the row worth keeping, 1 when it does.
void TrainingDataTest::aBlankRowIsDropped_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("empty detail") << "tqDetails"
                                  << "DETAIL_REMARK" << QVariant(QStringLiteral("x")) << 0;
    QTest::newRow("detail with hours") << "tqDetails"
                                       << "HOURS" << QVariant(QStringLiteral("2")) << 1;
    QTest::newRow("detail with a trainer") << "tqDetails"
                                           << "TRAINER_EMPLOYEE_ID" << QVariant(42) << 1;
    // Three blanks count as no name, so the row is dropped like an empty one.
    QTest::newRow("trainer without a name") << "tqTrainer"
                                            << "COMPANY" << QVariant(QStringLiteral("   ")) << 0;
    QTest::newRow("named trainer") << "tqTrainer"
                                   << "COMPANY" << QVariant(QStringLiteral("STATE ACADEMY")) << 1;
    QTest::newRow("attendance without a member") << "tqAttendance"
                                                 << "GRADE" << QVariant(QStringLiteral("A")) << 0;
}

// The same row goes through both ways of writing, one after the other. "detail with hours"
// therefore gives 1 row after ApplyRow and 2 after SaveAll, while a dropped row gives 0 both
// times.
void TrainingDataTest::aBlankRowIsDropped()
{
    QFETCH(QString, list);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(int, stored);
    // Attendance is the fallback here and in the table name below, so a new list in the data needs
    // its own branch in both, or its cases would quietly test attendance.
    Query* query = list == QLatin1String("tqDetails")   ? &dm->tqDetails
                   : list == QLatin1String("tqTrainer") ? &dm->tqTrainer
                                                        : &dm->tqAttendance;
    const QString table = query == &dm->tqDetails   ? QStringLiteral("TRAINING_DETAILS")
                          : query == &dm->tqTrainer ? QStringLiteral("TRAINING_TRAINER")
                                                    : QStringLiteral("TRAINING_ATTENDANCE");
    // The course is already stored, which leaves the blank row rule as the one thing that can
    // decide whether a row arrives.
    rows->course(5, QStringLiteral("2026-03-10 09:00:00"), QStringLiteral("A"),
                 QStringLiteral("1"));
    QVERIFY(dm->OpenCourse(5));

    // As a dialog's OK writes it, and as the course's save does.
    query->append();
    // The temporary byte array lives until the end of the full expression, so the pointer is valid
    // for the whole call.
    setChanged(*query, column.toLatin1().constData(), value);
    dm->ApplyRow(*query);
    QCOMPARE(rows->tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), stored);
    query->append();
    setChanged(*query, column.toLatin1().constData(), value);
    dm->SaveAll();
    QCOMPARE(rows->tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(),
             2 * stored);
}

// A dialog's row used to be written at once, without its course: a course cancelled later
// left rows for a course that does not exist, and with the foreign keys nothing was written.
void TrainingDataTest::aDialogRowOfANewCourseWritesTheCourseFirst()
{
    // The course exists just as a pending row, while ApplyRow below is handed the details dataset
    // alone.
    newCourse();
    dm->tqDetails.append();
    setChanged(dm->tqDetails, "SUBJECTCDE", QStringLiteral("LAD"));
    dm->ApplyRow(dm->tqDetails);
    // The join gives a row if both were written and share the key; a detail without its course
    // would leave the list empty.
    QCOMPARE(rows->rows(QStringLiteral("SELECT T.SHIFT, D.SUBJECTCDE FROM TRAINING_DETAILS D "
                                       "JOIN TRAINING T ON T.COURSEID = D.COURSEID")),
             QStringList{QStringLiteral("A|LAD")});
    QVERIFY(!dm->tqTraining.updatesPending());
}

void TrainingDataTest::deletingACourse_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("deleted") << false;
    QTest::newRow("the delete fails") << true;
}

// The deletion's audit row used to be written first, so a failed delete still said the
// course was deleted.
void TrainingDataTest::deletingACourse()
{
    // Course 5 is deleted and course 6 is the bystander. The loop gives both a row in each of the
    // four lists, keyed by the course number, so the five tables start with two rows apiece.
    QFETCH(bool, fails);
    test::TestRefusals::add(*rows->tdb, {QStringLiteral("TRAINING_ATTENDANCE")});
    rows->course(5, QStringLiteral("2026-03-10 09:00:00"), QStringLiteral("A"),
                 QStringLiteral("1"));
    rows->course(6, QStringLiteral("2026-03-11 09:00:00"), QStringLiteral("B"),
                 QStringLiteral("1"));
    for (int course : {5, 6}) {
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_COMPANY (COMPANYID, COURSEID, "
                                       "COMPANY, FDID) VALUES (%1, %1, 'E1', '11001')")
                            .arg(course));
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID, "
                                       "COMPANY) VALUES (%1, %1, 'ACADEMY')")
                            .arg(course));
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID, "
                                       "HOURS) VALUES (%1, %1, '2')")
                            .arg(course));
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                       "EMPLOYEE_ID) VALUES (%1, %1, 41)")
                            .arg(course));
    }
    QVERIFY(dm->OpenCourse(5));
    const QStringList tables{"TRAINING", "TRAINING_COMPANY", "TRAINING_TRAINER", "TRAINING_DETAILS",
                             "TRAINING_ATTENDANCE"};
    // Attendance is one of the tables the deletion has to empty, so refusing it must make
    // DeleteCourse throw instead of leaving a course half deleted.
    if (fails) {
        test::TestRefusals::refuse(*rows->tdb, QStringLiteral("TRAINING_ATTENDANCE"));
        QVERIFY_THROWS_EXCEPTION(std::exception, dm->DeleteCourse(test::trainingUser));
    } else {
        dm->DeleteCourse(test::trainingUser);
    }
    // A failed delete leaves both courses' rows, 2 in a table; a successful one leaves course 6's
    // row, 1.
    for (const QString& table : tables)
        QCOMPARE(rows->tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(),
                 fails ? 2 : 1);
    // After a failure the audit must be empty too, because its row shares the transaction that was
    // rolled back.
    QCOMPARE(rows->audit(5),
             fails ? QStringList{} : QStringList{QStringLiteral("Deleted Training Record|7")});
}

// Member 41 already has row 900, failed and with 2 hours, and picking him again must keep that row
// as it is. Member 42 is new: he gets a pass and the course's 6 hours. The IIF column tells an
// existing row from one that was deleted and added again.
void TrainingDataTest::pickedMembersAreAddedOrEdited()
{
    rows->course(5, QStringLiteral("2026-03-10 09:00:00"), QStringLiteral("A"), QStringLiteral("1"),
                 QStringLiteral("ST1"), QStringLiteral("6"));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                   "EMPLOYEE_ID, PASSFAILFLAG, HOURS_ATTENDED) VALUES (900, 5, "
                                   "41, 'F', '2')"));
    QVERIFY(dm->OpenCourse(5));
    // 99 is nobody: left out.
    dm->AddAttendees({41, 99, 42});
    // A single call writes what the picks left pending in the dataset.
    dm->ApplyRow(dm->tqAttendance);
    QCOMPARE(rows->rows(QStringLiteral("SELECT EMPLOYEE_ID, PASSFAILFLAG, TRIM(HOURS_ATTENDED), "
                                       "IIF(ATTENDANCEID = 900, 'kept', 'new') FROM "
                                       "TRAINING_ATTENDANCE ORDER BY EMPLOYEE_ID")),
             (QStringList{QStringLiteral("41|F|2|kept"), QStringLiteral("42|P|6|new")}));
}

// The .moc include after this line is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
FIRE_TEST_MAIN(TrainingDataTest)
#include "tst_trainingdata.moc"
