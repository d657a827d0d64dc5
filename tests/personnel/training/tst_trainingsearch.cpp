// "Training Search Dialog": alternatives of a kind joined by OR and kinds by AND, the preview
// as the user reads it, empty date pickers meaning today, the outside trainer matched
// literally as a beginning, personnel numbers of the user's department or a picked member,
// and the form type's restriction whatever the criteria.
#include "core/app/TUserPref.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmNewTrainingSearchDlg.h"
#include "personnel/training/TrainingSearchStatement.h"
#include "platform/ui/Messages.h"
#include "tests/personnel/training/TrainingRows.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PersonnelPicks.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the training search dialog as a user would and compares the courses found, the preview
// text and the messages shown. init() stores six courses around the current day, with times from
// day(), so day(-30, "09:00:00") is nine o'clock thirty days ago and the expectations hold on
// whatever day the tests run. openDialog() shows the dialog for a form type, enter() turns a
// "kind=value" string into a choice and a click on Add, and found() reads the result's course
// keys. The search runs when bbSelect is clicked, so found() is called after that.
QString day(int fromToday, const char* time)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd ")) +
           QLatin1String(time);
}

} // namespace

// init() stores the rows and makes the module but no dialog; a test opens the dialog itself
// because the form type differs.
class TrainingSearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void search_data();
    void search();
    void aPickedMemberIsFoundByKey();
    void aDoubleClickChoosesTheFirstSelectedCourse();
    void clearShowsOnlyTheRestriction();

private:
    std::unique_ptr<test::TrainingRows> rows;
    std::unique_ptr<TdmFireTraining> dm;
    // scoped is built on the answerer and has to end before it, which both the declaration order
    // and cleanup() see to.
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;
    std::unique_ptr<TfmNewTrainingSearchDlg> dialog;

    void openDialog(const QString& formType);
    void enter(const QString& entry);
    QList<int> found();
};

// Course 1 to 6 in short: shifts A, B, C, A, B, A and training types 1, 2, 1, 1, 2, 3. Courses 3,
// 4 and 6 are at CTR, the others at the fixture's default, which the search cases find as ST1. The
// expected lists in search_data() depend on these values.
void TrainingSearchTest::init()
{
    rows = std::make_unique<test::TrainingRows>();
    // Member 44 belongs to 22002, not to the 11001 in the user's preferences below. A lookup by
    // number in the user's department would miss him.
    rows->member(44, "22002", "0044", "DAN", "EVANS");
    rows->tdb->exec(QStringLiteral("INSERT INTO USERPREF (LOGIN, PREF) VALUES ('%1', "
                                   "'clRed,False,,11001,False,False')")
                        .arg(TUserPref().GetLogin()));
    // Courses 1 to 3 share one day, at different hours, for the case that types a date range.
    rows->course(1, day(-30, "09:00:00"), QStringLiteral("A"), QStringLiteral("1"));
    rows->course(2, day(-30, "10:00:00"), QStringLiteral("B"), QStringLiteral("2"));
    rows->course(3, day(-30, "11:00:00"), QStringLiteral("C"), QStringLiteral("1"),
                 QStringLiteral("CTR"));
    // Courses 4 and 5 stand on the first and last second of today, and course 6 on the first
    // second of tomorrow. A range for today must take in 4 and 5 and stop before 6.
    rows->course(4, day(0, "00:00:00"), QStringLiteral("A"), QStringLiteral("1"),
                 QStringLiteral("CTR"));
    rows->course(5, day(0, "23:59:59"), QStringLiteral("B"), QStringLiteral("2"));
    rows->course(6, day(1, "00:00:00"), QStringLiteral("A"), QStringLiteral("3"),
                 QStringLiteral("CTR"));
    // The doubled quote is SQL's way of writing O'Brien. The name begins with O'B, while the
    // trainer of course 3 begins with OB, so a search that lost the quote would find the wrong
    // course.
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID, COMPANY) "
                                   "VALUES (1, 1, 'O''Brien Fire Academy')"));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID, COMPANY) "
                                   "VALUES (2, 3, 'OB Supply')"));
    // Two details for course 1: the view shows it twice, the search lists each row.
    for (int detail : {1, 2})
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID, "
                                       "SUBJECTCDE) VALUES (%1, 1, 'PUMP')")
                            .arg(detail));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                   "EMPLOYEE_ID) VALUES (1, 2, 41)"));
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                   "EMPLOYEE_ID) VALUES (2, 3, 43)"));
    // The one attendance of the member from the other department, in course 4.
    rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                   "EMPLOYEE_ID) VALUES (3, 4, 44)"));
    // Member 41 attended course 2 twice (listed once) and course 1 with its two details.
    for (const char* attendance : {"4, 2, 41", "5, 1, 41", "6, 3, 42"})
        rows->tdb->exec(QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                                       "EMPLOYEE_ID) VALUES (%1)")
                            .arg(QLatin1String(attendance)));
    dm = std::make_unique<TdmFireTraining>();
    dmFireTraining = dm.get();
    answerer = std::make_unique<ScriptedAnswerer>();
    // Messages go to the answerer while this lives, so no box waits for a user and the tests can
    // read the texts afterwards.
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
}

// A driver step still pending means a window that a test expected did not open. The dialog goes
// first, as it uses the module and the rows released after it.
void TrainingSearchTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    dialog.reset();
    scoped.reset();
    answerer.reset();
    dm.reset();
    rows.reset();
}

// Opens with no criteria, so what a search finds comes from the form type and from what the test
// enters. Waiting for the window to be exposed lets later focus and key events reach it.
void TrainingSearchTest::openDialog(const QString& formType)
{
    dialog = std::make_unique<TfmNewTrainingSearchDlg>();
    dialog->Open(formType, TrainingSearchCriteria{}, 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

// "kind=value" as the user enters it: the kind's row of the list, then its entry. The pickers
// of a course date used to show 09/14/1752 when empty and take no typed month or day.
void TrainingSearchTest::enter(const QString& entry)
{
    // "9=0041" gives kind 9 and value 0041, and "0=" gives kind 0 with an empty value. The value
    // runs to the end of the entry, so it may itself contain an equals sign.
    const int kind = entry.section(QLatin1Char('='), 0, 0).toInt();
    const QString value = entry.section(QLatin1Char('='), 1);
    // The kind's number is also its row in the list, so the two orders must stay the same.
    dialog->findChild<QListWidget*>(QStringLiteral("lbSelectionType"))->setCurrentRow(kind);
    switch (kind) {
    case TrainingSearchCriteria::Shift:
        dialog->findChild<QComboBox*>(QStringLiteral("cbShift"))->setEditText(value);
        break;
    // These are chosen by the key stored with the item, such as ST1, not by the description the
    // user sees.
    case TrainingSearchCriteria::TrainingType:
    case TrainingSearchCriteria::Location: {
        auto* combo = dialog->findChild<QComboBox*>(kind == TrainingSearchCriteria::Location
                                                        ? QStringLiteral("cbLocation")
                                                        : QStringLiteral("cbType"));
        combo->setCurrentIndex(combo->findData(value));
        break;
    }
    case TrainingSearchCriteria::OutsideTrainer:
        dialog->findChild<QLineEdit*>(QStringLiteral("edTrainer"))->setText(value);
        break;
    case TrainingSearchCriteria::PersonnelNumber:
        dialog->findChild<QLineEdit*>(QStringLiteral("edPersonnelNo"))->setText(value);
        break;
    // Kind 0 ends up here, as would a kind without a case of its own.
    default: { // the course date: "begin..end" typed into the pickers, blank as they open
        const QStringList typed = value.split(QStringLiteral(".."));
        // Leaves the switch but not the function: Add is still clicked, with both pickers
        // untouched.
        if (value.isEmpty())
            break;
        // Typed keys need keyboard focus, which a window gets once it is active.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const char* pickers[] = {"dtpBeginDate", "dtpEndDate"};
        for (int i = 0; i < 2; ++i) {
            auto* picker = dialog->findChild<QDateEdit*>(QLatin1String(pickers[i]));
            // Checks that the picker really opens blank, since the typing below relies on there
            // being no date to overwrite.
            QCOMPARE(picker->findChild<QLineEdit*>()->text().trimmed(), QString());
            picker->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(picker, typed.value(i));
            QTest::keyClick(picker, Qt::Key_Tab);
        }
        break;
    }
    }
    ModalDriver::click(dialog.get(), QStringLiteral("bbAdd"));
}

// The result arrives in pages, so it is fetched to the end before the rows are counted. Repeated
// keys are kept: a course listed on two rows appears twice.
QList<int> TrainingSearchTest::found()
{
    PagedQueryResult& result = dialog->Result();
    while (result.canFetchMore({}))
        result.fetchMore({});
    QList<int> courses;
    for (int row = 0; row < result.rowCount(); ++row)
        courses << result.value(row, QStringLiteral("COURSEID")).toInt();
    // The search reads the rows as the database finds them, without sorting them all first.
    std::sort(courses.begin(), courses.end());
    return courses;
}

// The courses are sorted and name one key per row found, so course 1, which has two details,
// stands twice wherever it matches. The preview holds the lines after the base statement, and the
// messages are those shown during the whole case.
void TrainingSearchTest::search_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("courses");
    QTest::addColumn<QStringList>("preview");
    QTest::addColumn<QStringList>("messages");

    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Shift A or B fits courses 1, 2, 4, 5 and 6; the location then removes 4 and 6. Course 3
    // already falls out by its shift.
    QTest::newRow("either shift at a location")
        << "3" << QStringList{"1=A", "1=B", "4=ST1"} << QList<int>{1, 1, 2, 5}
        << QStringList{"WHERE (SHIFT = 'A'", "OR SHIFT = 'B')", "AND (LOCATIONCDE = 'ST1')"}
        << QStringList{};
    QTest::newRow("the same shift twice stands once")
        << "3" << QStringList{"1=A", "1=A"} << QList<int>{1, 1, 4, 6}
        << QStringList{"WHERE (SHIFT = 'A')"} << QStringList{};
    QTest::newRow("empty date pickers are today")
        << "3" << QStringList{"0="} << QList<int>{4, 5}
        << QStringList{QStringLiteral("WHERE (COURSEDATETIME BETWEEN '%1 00:00:00' AND "
                                      "'%1 23:59:59')")
                           .arg(today)}
        << QStringList{};
    // Both ends name the same day in two ways of typing. For 10 March 2026 the entry is
    // "0=03102026..3/10/26", eight digits without separators and then short numbers with slashes,
    // and the preview must show 03/10/2026 for both.
    const QDate monthAgo = QDate::currentDate().addDays(-30);
    const QString typedDays = monthAgo.toString(QStringLiteral("MMddyyyy")) + QStringLiteral("..") +
                              monthAgo.toString(QStringLiteral("M/d/yy"));
    QTest::newRow("dates typed into the empty pickers")
        << "3" << QStringList{"0=" + typedDays} << QList<int>{1, 1, 2, 3}
        << QStringList{QStringLiteral("WHERE (COURSEDATETIME BETWEEN '%1 00:00:00' AND "
                                      "'%1 23:59:59')")
                           .arg(monthAgo.toString(QStringLiteral("MM/dd/yyyy")))}
        << QStringList{};
    // The quote is doubled in the statement, and the match is course 1 alone.
    QTest::newRow("an outside trainer matches literally as a beginning")
        << "3" << QStringList{"7=O'B"} << QList<int>{1, 1}
        << QStringList{"WHERE (COMPANY LIKE 'O''B%')"} << QStringList{};
    // No trainer's name begins with "O%", so nothing is found; taken as a wildcard it would have
    // matched both trainers. The second percent sign in the preview is the one added for "begins
    // with".
    QTest::newRow("a wildcard in the trainer is a plain character")
        << "3" << QStringList{"7=O%"} << QList<int>{} << QStringList{"WHERE (COMPANY LIKE 'O%%')"}
        << QStringList{};
    // The number 0041 is turned into key 41. The member attended courses 1 and 2; his second
    // attendance of course 2 adds no row, while the two details of course 1 do.
    QTest::newRow("a member of the user's department")
        << "3" << QStringList{"9=0041"} << QList<int>{1, 1, 2}
        << QStringList{"WHERE (EMPLOYEE_ID = 41)"} << QStringList{};
    QTest::newRow("either of two members")
        << "3" << QStringList{"9=0041", "9=0042"} << QList<int>{1, 1, 2, 3}
        << QStringList{"WHERE (EMPLOYEE_ID = 41", "OR EMPLOYEE_ID = 42)"} << QStringList{};
    // The trainer comes first in the preview although the member was entered first, so the
    // conditions do not follow the order of entry.
    QTest::newRow("a member and a trainer")
        << "3" << QStringList{"9=0042", "7=OB"} << QList<int>{3}
        << QStringList{"WHERE (COMPANY LIKE 'OB%')", "AND (EMPLOYEE_ID = 42)"} << QStringList{};
    // The number leaves a message and no condition, and the search then lists what it would
    // without criteria, course 1 twice.
    QTest::newRow("an unknown number adds nothing")
        << "3" << QStringList{"9=999"} << QList<int>{1, 1, 2, 3, 4, 5, 6} << QStringList{}
        << QStringList{"Employee 999 was not found"};
    QTest::newRow("kinds are joined by AND")
        << "3" << QStringList{"9=0041", "1=A"} << QList<int>{1, 1}
        << QStringList{"WHERE (SHIFT = 'A')", "AND (EMPLOYEE_ID = 41)"} << QStringList{};
    // Shift B means courses 2 and 5, both of type 2, which this form type leaves out. The preview
    // shows the user's condition without that restriction.
    QTest::newRow("company based never finds center training")
        << "1" << QStringList{"1=B"} << QList<int>{} << QStringList{"WHERE (SHIFT = 'B')"}
        << QStringList{};
    // Type 2 is left out here and type 1 in the next case. Course 6 has type 3 and is found by
    // both.
    QTest::newRow("company based without criteria")
        << "1" << QStringList{} << QList<int>{1, 1, 3, 4, 6} << QStringList{} << QStringList{};
    QTest::newRow("center based without criteria")
        << "2" << QStringList{} << QList<int>{2, 5, 6} << QStringList{} << QStringList{};
}

void TrainingSearchTest::search()
{
    QFETCH(QString, formType);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, courses);
    QFETCH(QStringList, preview);
    QFETCH(QStringList, messages);
    openDialog(formType);
    for (const QString& entry : entries)
        enter(entry);
    ModalDriver::click(dialog.get(), QStringLiteral("bbSelect"));
    QCOMPARE(found(), courses);
    const QStringList shown = dialog->findChild<QPlainTextEdit*>(QStringLiteral("mmSQL"))
                                  ->toPlainText()
                                  .split(QLatin1Char('\n'));
    // The first line is the base statement, so the expected preview starts at the second.
    QCOMPARE(shown.first(), TrainingSearchStatement::Base());
    QCOMPARE(shown.mid(1), preview);
    QCOMPARE(test::shownTexts(*answerer), messages);
    // The total counts the six stored courses whatever was searched for, and not the seven rows an
    // unrestricted search lists.
    QCOMPARE(dialog->findChild<QStatusBar*>(QStringLiteral("sbStatus"))->currentMessage(),
             QStringLiteral("The total number of Training Records is : 6"));
}

// The picked member used to be looked up again by number in the user's department, which
// finds nobody for a member of another one.
void TrainingSearchTest::aPickedMemberIsFoundByKey()
{
    // The pick is scripted before the button is clicked, because the click opens the picker and
    // returns after it has closed. The edit shows the number 0044, yet the search must go by the
    // member's key, find course 4, and give no message about an unknown number.
    openDialog(QStringLiteral("3"));
    dialog->findChild<QListWidget*>(QStringLiteral("lbSelectionType"))
        ->setCurrentRow(TrainingSearchCriteria::PersonnelNumber);
    test::pickPersonnel(QStringLiteral("0044"));
    ModalDriver::click(dialog.get(), QStringLiteral("sbPersonnel"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edPersonnelNo"))->text(),
             QStringLiteral("0044"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbAdd"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbSelect"));
    QVERIFY(answerer->shown().isEmpty());
    QCOMPARE(found(), QList<int>{4});
}

void TrainingSearchTest::aDoubleClickChoosesTheFirstSelectedCourse()
{
    openDialog(QStringLiteral("3"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbSelect"));
    auto* grid = dialog->findChild<QTableView*>(QStringLiteral("dbgSearch"));
    // Row 3 is selected before row 2, so "first" has to mean the upper row of the grid and not the
    // one picked first.
    grid->selectionModel()->select(grid->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog->SearchDblClick();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->Process(), QStringLiteral("V"));
    // The rows come unsorted, so the expected key is read from the same result instead of being
    // fixed. A missing value would convert to 0, which the check below rules out before the key is
    // compared.
    const int first = dialog->Result().value(2, QStringLiteral("COURSEID")).toInt();
    QVERIFY(first > 0);
    QCOMPARE(dialog->ChosenCourse(), first);
    // Choosing a course for viewing also stores its audit row.
    QCOMPARE(rows->audit(first), QStringList{QStringLiteral("View/Edit Training Record|7")});
}

// The shift entered first gives Clear something to remove. What stays is the base statement with
// the form type's own condition, which is no criterion, so Criteria() is empty.
void TrainingSearchTest::clearShowsOnlyTheRestriction()
{
    openDialog(QStringLiteral("2"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Search for a Center Based Training Record"));
    enter(QStringLiteral("1=A"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbClear"));
    QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("mmSQL"))->toPlainText(),
             TrainingSearchStatement::Base() + QStringLiteral("where TRAININGTYPECDE <> '1'"));
    QVERIFY(dialog->Criteria().isEmpty());
    // The training type list leaves out what the form type excludes.
    enter(QStringLiteral("2="));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("cbType"));
    // findData gives -1 for a key the list lacks: type 1 is missing and type 2 is offered.
    QCOMPARE(types->findData(QStringLiteral("1")), -1);
    QVERIFY(types->findData(QStringLiteral("2")) >= 0);
}

FIRE_TEST_MAIN(TrainingSearchTest)
#include "tst_trainingsearch.moc"
