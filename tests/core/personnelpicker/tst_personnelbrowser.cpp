// The personnel picker over a small register and two days of rosters: which rows each set of
// criteria lists (or which message refuses it), marking rows across the register and the
// volunteers list (a click marks or unmarks a row; Select with nobody marked is Cancel),
// sorting by a column title, and the launcher's answers. A last name searched over several
// departments lists the same members whatever the case, read through the names' index.
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TfmPersonnelSearchForm.h"
#include "core/personnelpicker/TfmSelectPersonnel.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/StatementPlan.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <utility>

using namespace fire;
using test::ModalDriver;

namespace {

// Checks the picker by comparing short row texts such as "SMITH/F" read from its grid. Before
// every data row, init builds a fresh database with the same members and rosters, and cleanup
// takes it down, so a test may add members without disturbing the next one. Some tests use the
// picker and its search form directly, calling Search with the criteria the form hands back. The
// others go through the launcher, whose Execute runs modal windows; the steps to act on them have
// to be armed before Execute is called. The selection tests then compare keys, names and the
// dialog result.
const QString fdid = QStringLiteral("11001");

// The character fields go into the SQL as they stand. A null last name is the only null that
// addMember handles for a member without a NAME row; the first name is then not read.
struct Member {
    int id;
    const char* no;
    const char* status;
    const char* shift;
    const char* company;
    const char* first;
    const char* last;
};

// Statuses 2 and 3 are retired and temporary; 4 marks a volunteer.
const Member members[] = {
    {1, "P1", "1", "A", "E1", "JOSEPH", "SMITH"}, {2, "P2", "4", "A", "E1", "JOANNA", "BROWN"},
    {3, "P3", "1", "B", "E2", "MOJO", "ADAMS"},   {4, "P4", "2", "A", "E1", "RON", "REX"},
    {5, "P5", "3", "A", "E1", "TINA", "TARA"},    {6, "P0", "1", "B", "E2", "SEAN", "O'NEIL"},
    {7, "P7", "4", "B", "E2", "VERA", "VOLE"},
};

// A member with a NAME row of the same number plus 100; no NAME row without a last name.
void addMember(test::TestDatabase& tdb, const Member& m, const QString& department = fdid)
{
    // The apostrophe is doubled for SQL, so O'NEIL is written as 'O''NEIL'. The two names are
    // filled in by one arg call, which does not search the inserted text for further markers.
    if (m.last)
        tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                                "(%1, '%2', '%3')")
                     .arg(100 + m.id)
                     .arg(QLatin1String(m.first), QString::fromLatin1(m.last).replace(
                                                      QLatin1String("'"), QLatin1String("''"))));
    // The arg calls must follow the marker numbers, as each call fills the lowest markers left.
    // Member 1 becomes (1, '11001', 'P1', 101, '1', 'A', 'E1'). Marker %4 has no quotes so that it
    // can take either a number or the word NULL.
    tdb.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, "
                            "SHIFTCDE, COMPANY_ID) VALUES (%1, '%2', '%3', %4, '%5', '%6', "
                            "'%7')")
                 .arg(m.id)
                 .arg(department, QLatin1String(m.no))
                 .arg(m.last ? QString::number(100 + m.id) : QStringLiteral("NULL"))
                 .arg(QLatin1String(m.status), QLatin1String(m.shift), QLatin1String(m.company)));
}

void addRegister(test::TestDatabase& tdb)
{
    for (const Member& m : members)
        addMember(tdb, m);
}

// 2 March: SMITH absent, ADAMS and O'NEIL present (empty and blank ABSENT), company E3
// without members. 3 March: VOLE.
void addRosters(test::TestDatabase& tdb)
{
    // Roster 1 belongs to company E1 and shift A, yet two of the three members put on it below are
    // E2 and shift B in the register. That difference shows whether a roster search reads the
    // company from the roster or from the member.
    tdb.exec(QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                            "ROSTER_DATE) VALUES (1, '11001', 'E1', 'A', '2026-03-02')"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                            "ROSTER_DATE) VALUES (2, '11001', 'E3', 'A', '2026-03-02')"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                            "ROSTER_DATE) VALUES (3, '11001', 'E2', 'B', '2026-03-03')"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                            "EMPLOYEE_ID, ABSENT) VALUES (1, 1, 1, 'Y')"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                            "EMPLOYEE_ID, ABSENT) VALUES (2, 1, 3, NULL)"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                            "EMPLOYEE_ID, ABSENT) VALUES (3, 1, 6, '')"));
    tdb.exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                            "EMPLOYEE_ID, ABSENT) VALUES (4, 3, 7, NULL)"));
}

// Each row the grid shows as "LAST_NAME/Status"; a roster row without a member as "-/F".
QStringList shown(const TfmSelectPersonnel& window)
{
    QStringList rows;
    const QAbstractItemModel* model = window.DBGrid1()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString last = model->index(row, 1).data().toString();
        rows << (last.isEmpty() ? QStringLiteral("-") : last) + QLatin1Char('/') +
                    model->index(row, 4).data().toString();
    }
    return rows;
}

// Marks rows through the selection model, without mouse events. Rows are taken in grid order
// whatever the order of lastNames, and every row with a listed name is marked; "-" stands for a
// row without a member, as in shown.
void mark(TfmSelectPersonnel& window, const QStringList& lastNames)
{
    const QAbstractItemModel* model = window.DBGrid1()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString last = model->index(row, 1).data().toString();
        // Select without Clear adds to the marks already there, and Rows widens the one index to
        // its whole row.
        if (lastNames.contains(last.isEmpty() ? QStringLiteral("-") : last))
            window.DBGrid1()->selectionModel()->select(
                model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Fills in both values a roster search insists on. An invalid QDate() gives the criteria for the
// refusal cases.
PersonnelCriteria rosterOf(const QDate& date)
{
    PersonnelCriteria criteria;
    criteria.UseRoster = true;
    criteria.FDID = fdid;
    criteria.RosterDate = date;
    return criteria;
}

// The picker asks for criteria as it opens: onForm answers the search form, then onPicker
// acts on the list once the search is done. The picker itself may open first; the driver
// then waits on for the form.
struct LauncherSteps {
    std::function<void(QWidget*)> onForm;
    std::function<void(TfmSelectPersonnel&)> onPicker;

    void operator()(QWidget* window) const
    {
        // Any other modal window, the picker included, is left alone, and a copy of these steps is
        // armed again for the next one.
        if (window->windowTitle() != QStringLiteral("Personnel Search Form")) {
            ModalDriver::onNextModal(*this);
            return;
        }
        onForm(window);
        // The zero timer puts onPicker off until control is back in an event loop, after the
        // form's answer has been dealt with. The function is copied into the lambda since this
        // object may be gone by then.
        QTimer::singleShot(0, [picked = onPicker] {
            // The picker is not passed in, so it is looked up among the top-level windows; hidden
            // ones are skipped.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* picker = qobject_cast<TfmSelectPersonnel*>(w); picker && w->isVisible())
                    picked(*picker);
        });
    }
};

// Call this before Execute, which does not return until the windows are closed. It arms one run
// only, so each further Execute needs its own call.
void driveLauncher(std::function<void(QWidget*)> onForm,
                   std::function<void(TfmSelectPersonnel&)> onPicker)
{
    ModalDriver::onNextModal(LauncherSteps{std::move(onForm), std::move(onPicker)});
}

} // namespace

// QTest::addColumn and QFETCH store the criteria by meta type. The declaration has to stand
// outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(fire::PersonnelCriteria)

class PersonnelBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, not just around each test function.
    void init();
    void cleanup();

    void criteriaListRowsOrRefuse_data();
    void criteriaListRowsOrRefuse();
    void nameFoundWhateverTheCase_data();
    void nameFoundWhateverTheCase();
    void lastNameOverEveryDepartment_data();
    void lastNameOverEveryDepartment();
    void markingAcrossRegisterAndVolunteers_data();
    void markingAcrossRegisterAndVolunteers();
    void clicksMarkRows_data();
    void clicksMarkRows();
    void rosterRowWithoutMemberAddsNothing();
    void columnTitleSortRerunsLastSearch_data();
    void columnTitleSortRerunsLastSearch();
    void hoverCaptions_data();
    void hoverCaptions();
    void launcherAnswers();

private:
    // Created before the fixture starts and released after it stops, so the settings are in place
    // for as long as the fixture runs.
    std::unique_ptr<test::TestSettings> settings;
    test::WindowTestFixture fixture;
};

void PersonnelBrowserTest::init()
{
    settings = std::make_unique<test::TestSettings>();
    fixture.start();
    addRegister(*fixture.tdb);
    addRosters(*fixture.tdb);
}

void PersonnelBrowserTest::cleanup()
{
    // A step still pending means that a modal window a test was waiting for never opened.
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
    settings.reset();
}

void PersonnelBrowserTest::criteriaListRowsOrRefuse_data()
{
    // A row expects either a list or a refusal: with a message set, the rows are left empty and
    // not compared.
    QTest::addColumn<PersonnelCriteria>("criteria");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    const QDate march2(2026, 3, 2);
    // The letters follow the status: 1 shows as F, 2 as R, 3 as T and 4 as V. REX (2) and TARA (3)
    // are therefore the two missing from this first list.
    PersonnelCriteria c;
    QTest::newRow("register without All Personnel hides statuses 2 and 3")
        << c << QStringList{"ADAMS/F", "BROWN/V", "O'NEIL/F", "SMITH/F", "VOLE/V"} << QString();
    // Changing c here leaves the row above untouched, since streaming the criteria stored a copy.
    c.AllPersonnel = true;
    QTest::newRow("All Personnel lists every status")
        << c
        << QStringList{"ADAMS/F", "BROWN/V", "O'NEIL/F", "REX/R", "SMITH/F", "TARA/T", "VOLE/V"}
        << QString();
    // Starting from empty criteria again also drops AllPersonnel, so the rows that follow hide
    // statuses 2 and 3.
    c = {};
    c.FirstName = QStringLiteral("JO");
    QTest::newRow("first name begins with JO, not MOJO")
        << c << QStringList{"BROWN/V", "SMITH/F"} << QString();
    c = {};
    c.LastName = QStringLiteral("O'NEIL");
    QTest::newRow("last name with an apostrophe") << c << QStringList{"O'NEIL/F"} << QString();
    c = {};
    c.Shift = QStringLiteral("B");
    c.Company = QStringLiteral("E2");
    QTest::newRow("shift and company")
        << c << QStringList{"ADAMS/F", "O'NEIL/F", "VOLE/V"} << QString();
    // Roster 1 gives ADAMS and O'NEIL, with SMITH absent. The E3 roster has nobody on it but still
    // yields a row, listed first and shown with status F. VOLE is on the next day's roster and
    // stays out.
    QTest::newRow("roster of a date hides the absent, lists empty ABSENT")
        << rosterOf(march2) << QStringList{"-/F", "ADAMS/F", "O'NEIL/F"} << QString();
    // Company E1 picks roster 1 and leaves out the E3 row. ADAMS and O'NEIL are listed although
    // the register has them in E2, so the company is the roster's. Shift B would rule out this
    // shift A roster if it counted.
    c = rosterOf(march2);
    c.Company = QStringLiteral("E1");
    c.Shift = QStringLiteral("B"); // no roster criterion
    QTest::newRow("roster of a company") << c << QStringList{"ADAMS/F", "O'NEIL/F"} << QString();
    QTest::newRow("roster without a date")
        << rosterOf(QDate()) << QStringList()
        << QStringLiteral("Roster Date must be selected when using Rostering");
    // With both values missing only the message about the date is expected, which fixes the order
    // of the two checks.
    c = rosterOf(QDate());
    c.FDID.clear();
    QTest::newRow("roster without date or FDID asks for the date first")
        << c << QStringList()
        << QStringLiteral("Roster Date must be selected when using Rostering");
    c = rosterOf(march2);
    c.FDID.clear();
    QTest::newRow("roster without an FDID")
        << c << QStringList() << QStringLiteral("FDID must be selected when using Rostering");
}

void PersonnelBrowserTest::criteriaListRowsOrRefuse()
{
    QFETCH(PersonnelCriteria, criteria);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);

    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    // The form has the window as parent but lives on the stack. Declared after the window, it is
    // destroyed first and so is gone from the parent's children before the parent deletes them.
    TfmPersonnelSearchForm form(&window);
    form.setCriteria(criteria);
    QTest::mouseClick(ModalDriver::child(&form, QStringLiteral("bbOK")), Qt::LeftButton);
    if (!message.isEmpty()) {
        QCOMPARE(fixture.answers->shown().size(), 1);
        QCOMPARE(fixture.answers->shown().first().text, message);
        // A QDialog starts with the result Rejected, so this value shows that the click on OK did
        // not accept the form.
        QCOMPARE(form.result(), int(QDialog::Rejected)); // stays open
        return;
    }
    QVERIFY(fixture.answers->shown().isEmpty());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The search takes what the form gives back, not the criteria of the data row, so the way
    // through the form's boxes is tested too.
    window.Search(form.criteria());
    QCOMPARE(shown(window), rows);
}

void PersonnelBrowserTest::nameFoundWhateverTheCase_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keystrokes"); // typed into the box, else set as criteria
    // Every row must find the one added member, Dana Gray. No seeded member has a last name
    // beginning with GRA or a first name beginning with DA, so an extra row would point to a match
    // that is too wide.
    QTest::newRow("last name typed") << "edLastName"
                                     << "Gray" << true;
    QTest::newRow("last name in capitals") << "edLastName"
                                           << "GRAY" << false;
    QTest::newRow("last name in lower case") << "edLastName"
                                             << "gra" << false;
    QTest::newRow("first name typed") << "edFirstName"
                                      << "da" << true;
    QTest::newRow("first name in lower case") << "edFirstName"
                                              << "dana" << false;
}

void PersonnelBrowserTest::nameFoundWhateverTheCase()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, keystrokes);
    // Kept as typed in the personnel window.
    addMember(*fixture.tdb, {8, "P8", "1", "A", "E1", "Dana", "Gray"});
    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    TfmPersonnelSearchForm form(&window);
    // Only the name that belongs to the box under test is filled. With keystrokes set, these
    // criteria are not used at all.
    PersonnelCriteria criteria;
    (box == QLatin1String("edLastName") ? criteria.LastName : criteria.FirstName) = typed;
    // Typing sends key events to the box while setCriteria fills the form from code, so both ways
    // in are covered.
    if (keystrokes)
        QTest::keyClicks(ModalDriver::child(&form, box), typed);
    else
        form.setCriteria(criteria);
    QTest::mouseClick(ModalDriver::child(&form, QStringLiteral("bbOK")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    window.Search(form.criteria());
    QCOMPARE(shown(window), QStringList{QStringLiteral("Gray/F")});
}

void PersonnelBrowserTest::lastNameOverEveryDepartment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("department"); // empty: every department
    QTest::addColumn<bool>("allPersonnel");
    QTest::addColumn<QStringList>("rows"); // "PERSONNELNO LAST_NAME/Status", as sorted

    // The expected order goes by department first, which puts Graham of 11003 last. Within 11002
    // capitals come before small letters: GRAYSON, Gray, gray.
    QTest::newRow("every department and status, each case as kept")
        << "gr"
        << "" << true << QStringList{"P9 GRAYSON/R", "P8 Gray/F", "P10 gray/V", "P11 Graham/F"};
    // GRAYSON also begins with GRAY but has status 2, so it drops out without All Personnel.
    // Graham does not begin with GRAY.
    QTest::newRow("retired members left out")
        << "GRAY"
        << "" << false << QStringList{"P8 Gray/F", "P10 gray/V"};
    QTest::newRow("typed in mixed case") << "gRaH"
                                         << "" << true << QStringList{"P11 Graham/F"};
    // The matching members are all in 11002; 11003 holds only Graham and the member without a
    // name.
    QTest::newRow("one department") << "gray"
                                    << "11003" << true << QStringList{};
    // The name itself is found, but no PERSONNEL row points to it, so nothing may be listed.
    QTest::newRow("a name no member has") << "Grey"
                                          << "" << true << QStringList{};
    // Without a last name the member with no NAME row still shows (a null sorts first).
    QTest::newRow("no last name") << ""
                                  << "11003" << true << QStringList{"P12 -/F", "P11 Graham/F"};
}

void PersonnelBrowserTest::lastNameOverEveryDepartment()
{
    QFETCH(QString, typed);
    QFETCH(QString, department);
    QFETCH(bool, allPersonnel);
    QFETCH(QStringList, rows);
    // Names as typed in the personnel window, in two more departments; "Grey" is the name
    // of somebody who is no member (an incident's caller), and member 12 has no NAME row.
    const std::pair<Member, const char*> more[] = {
        {{8, "P8", "1", "A", "E1", "DANA", "Gray"}, "11002"},
        {{9, "P9", "2", "A", "E1", "DANA", "GRAYSON"}, "11002"},
        {{10, "P10", "4", "B", "E2", "DANA", "gray"}, "11002"},
        {{11, "P11", "1", "A", "E1", "DANA", "Graham"}, "11003"},
        {{12, "P12", "1", "A", "E1", nullptr, nullptr}, "11003"}};
    for (const auto& [member, memberDepartment] : more)
        addMember(*fixture.tdb, member, QLatin1String(memberDepartment));
    // NAME_ID 130 lies clear of the numbers addMember gives out, which are 101 to 112 here.
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES (130, "
                       "'ANN', 'Grey')"));

    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    TfmPersonnelSearchForm form(&window);
    PersonnelCriteria criteria;
    criteria.FDID = department;
    criteria.AllPersonnel = allPersonnel;
    form.setCriteria(criteria);
    // An empty text sends no keys, so that row searches without a last name.
    QTest::keyClicks(ModalDriver::child(&form, QStringLiteral("edLastName")), typed);
    QTest::mouseClick(ModalDriver::child(&form, QStringLiteral("bbOK")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    window.Search(form.criteria());
    // The personnel number is put in front because Gray and gray differ only in case, and the
    // number tells at once which member a row is.
    QStringList listed;
    const QAbstractItemModel* model = window.DBGrid1()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString last = model->index(row, 1).data().toString();
        listed << model->index(row, 0).data().toString() + QLatin1Char(' ') +
                      (last.isEmpty() ? QStringLiteral("-") : last) + QLatin1Char('/') +
                      model->index(row, 4).data().toString();
    }
    QCOMPARE(listed, rows);
    // A typed last name starts from the names' index of capitals, never a read of every
    // member.
    const QString plan = test::statementPlan(fixture.tdb->db(), window.qryPersonnel.sql());
    // Without a last name there is no beginning to look up, so the index is not asked for in that
    // case.
    if (!typed.isEmpty()) {
        QVERIFY2(plan.contains(QLatin1String("N INDEX (IX_NAME_LAST_NAME_UPPER)")),
                 qPrintable(plan));
        // NATURAL marks a table read from end to end without an index. The check covers every
        // table in the plan, not just the names.
        QVERIFY2(!plan.contains(QLatin1String("NATURAL")), qPrintable(plan));
    }
}

void PersonnelBrowserTest::markingAcrossRegisterAndVolunteers_data()
{
    QTest::addColumn<QStringList>("inRegister");
    QTest::addColumn<QStringList>("inVolunteers");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("firstName");

    // The keys follow the list, not the order given: ADAMS (3) stands before SMITH (1), and the
    // volunteer VOLE (7) comes after the register. The single name handed back is that of the last
    // marked row.
    QTest::newRow("two members and a volunteer")
        << QStringList{"SMITH", "ADAMS"} << QStringList{"VOLE"} << QStringList{"3", "1", "7"}
        << QStringLiteral("VERA VOLE");
    // BROWN's key 2 keeps its place from the register and is not added again. The name is still
    // BROWN's and not SMITH's, because the row marked among the volunteers is the last one
    // handled.
    QTest::newRow("a volunteer marked in both lists comes once")
        << QStringList{"BROWN", "SMITH"} << QStringList{"BROWN"} << QStringList{"2", "1"}
        << QStringLiteral("JOANNA BROWN");
    // The single blank is the separator between an empty first name and an empty last name.
    QTest::newRow("nothing marked is Cancel")
        << QStringList() << QStringList() << QStringList() << QString(" ");
}

void PersonnelBrowserTest::markingAcrossRegisterAndVolunteers()
{
    QFETCH(QStringList, inRegister);
    QFETCH(QStringList, inVolunteers);
    QFETCH(QStringList, keys);
    QFETCH(QString, firstName);

    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    window.Search({});
    mark(window, inRegister);
    // The same grid now shows another list, so the marks made in the register have to be kept
    // somewhere other than in its current selection.
    window.sbtVolunteersClick();
    // Only members with status 4 are volunteers, which leaves BROWN and VOLE.
    QCOMPARE(shown(window), (QStringList{"BROWN/V", "VOLE/V"}));
    mark(window, inVolunteers);
    window.SelectBtnClick();

    QCOMPARE(window.result(), int(keys.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    QCOMPARE(window.Selected, keys);
    QCOMPARE(window.FirstName + QLatin1Char(' ') + window.LastName, firstName);
}

void PersonnelBrowserTest::clicksMarkRows_data()
{
    QTest::addColumn<QStringList>("inRegister"); // clicked in turn, by last name
    QTest::addColumn<QStringList>("inVolunteers");
    QTest::addColumn<QStringList>("keys"); // empty: the launcher answers Cancel

    // The keys come in list order, not click order: BROWN 2, O'NEIL 6, SMITH 1, and then VOLE 7
    // from the volunteers.
    QTest::newRow("each click marks a row, in both lists")
        << QStringList{"SMITH", "BROWN", "O'NEIL"} << QStringList{"VOLE"}
        << QStringList{"2", "6", "1", "7"};
    // A click that does not move the current row must still mark it.
    QTest::newRow("the first row, current from the start")
        << QStringList{"ADAMS"} << QStringList() << QStringList{"3"};
    // ADAMS is clicked twice and ends unmarked, so only SMITH's key 1 is left.
    QTest::newRow("a second click unmarks")
        << QStringList{"ADAMS", "SMITH", "ADAMS"} << QStringList() << QStringList{"1"};
    QTest::newRow("marked in both lists, handed back once")
        << QStringList{"BROWN"} << QStringList{"BROWN"} << QStringList{"2"};
    QTest::newRow("nothing marked is Cancel") << QStringList() << QStringList() << QStringList();
    QTest::newRow("marked then unmarked is Cancel")
        << QStringList{"VOLE", "VOLE"} << QStringList() << QStringList();
}

void PersonnelBrowserTest::clicksMarkRows()
{
    QFETCH(QStringList, inRegister);
    QFETCH(QStringList, inVolunteers);
    QFETCH(QStringList, keys);

    // Clicks on the rows of the shown list, as the mouse gives them.
    const auto click = [](TfmSelectPersonnel& picker, const QStringList& lastNames) {
        // visualRect gives a position within the viewport, so the click goes to the viewport and
        // not to the grid itself.
        DBGrid* grid = picker.DBGrid1();
        for (const QString& name : lastNames)
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, 1).data().toString() == name)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(row, 1)).center());
    };
    TPersonnelBrowser browser;
    browser.DataBaseName = QStringLiteral("FIRE");
    // Filled while Execute runs. The picker step holds references to this and the other locals,
    // which is sound because Execute returns before they go out of scope.
    QStringList marked;
    driveLauncher([](QWidget* form) { ModalDriver::click(form, QStringLiteral("bbOK")); },
                  [&](TfmSelectPersonnel& picker) {
                      click(picker, inRegister);
                      for (const QModelIndex& index :
                           picker.DBGrid1()->selectionModel()->selectedRows())
                          marked << index.sibling(index.row(), 1).data().toString();
                      // The marked names are read before this click, as the grid no longer shows
                      // the register afterwards.
                      ModalDriver::click(&picker, QStringLiteral("sbtVolunteers"));
                      click(picker, inVolunteers);
                      picker.SelectBtn()->click();
                  });
    // All the clicking happens inside this call, so everything the steps collect can be compared
    // only after it.
    QCOMPARE(browser.Execute(), !keys.isEmpty());
    QCOMPARE(browser.Selected, keys);
    // The marks of the register list are those clicked an odd number of times.
    QStringList odd;
    // For ADAMS, SMITH, ADAMS the counts are 2 and 1, so only SMITH is kept. The contains test
    // stops a name clicked three times from being entered twice.
    for (const QString& name : inRegister)
        if (inRegister.count(name) % 2 == 1 && !odd.contains(name))
            odd << name;
    // One list is in selection order and the other in click order; sorting both leaves only the
    // names to compare.
    marked.sort();
    odd.sort();
    QCOMPARE(marked, odd);
}

// The row of the E3 roster can be marked like any other but has no member behind it. It must add
// no empty key, and the names and number handed back must be O'NEIL's.
void PersonnelBrowserTest::rosterRowWithoutMemberAddsNothing()
{
    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    window.Search(rosterOf(QDate(2026, 3, 2)));
    mark(window, {QStringLiteral("-"), QStringLiteral("O'NEIL")});
    window.SelectBtnClick();
    QCOMPARE(window.Selected, QStringList{QStringLiteral("6")});
    QCOMPARE(window.LastName, QStringLiteral("O'NEIL"));
    QCOMPARE(window.PersonnelNo, QStringLiteral("P0"));
}

void PersonnelBrowserTest::columnTitleSortRerunsLastSearch_data()
{
    QTest::addColumn<PersonnelCriteria>("criteria");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("ticked");

    // O'NEIL has number P0 and ADAMS P3, so this order differs from the one by last name. The row
    // without a member stays first.
    QTest::newRow("Personnel No over the roster")
        << rosterOf(QDate(2026, 3, 2)) << 0 << QStringList{"-/F", "O'NEIL/F", "ADAMS/F"}
        << QStringLiteral("Personnel No");
    // By first name the order is JOANNA, JOSEPH, MOJO, SEAN, VERA.
    QTest::newRow("First Name over the register")
        << PersonnelCriteria() << 2
        << QStringList{"BROWN/V", "SMITH/F", "ADAMS/F", "O'NEIL/F", "VOLE/V"}
        << QStringLiteral("First Name");
    // A click on this title changes neither the order nor the tick, which stays on Last Name.
    QTest::newRow("MI does nothing")
        << PersonnelCriteria() << 3
        << QStringList{"ADAMS/F", "BROWN/V", "O'NEIL/F", "SMITH/F", "VOLE/V"}
        << QStringLiteral("Last Name");
}

void PersonnelBrowserTest::columnTitleSortRerunsLastSearch()
{
    QFETCH(PersonnelCriteria, criteria);
    QFETCH(int, column);
    QFETCH(QStringList, rows);
    QFETCH(QString, ticked);

    TfmSelectPersonnel window;
    window.setDatabaseName(QStringLiteral("FIRE"));
    window.Search(criteria);
    // The volunteers list in between is not a search of its own.
    window.sbtVolunteersClick();
    // Emitting the header's signal stands in for a click on the title, with no need for a position
    // on the screen.
    emit window.DBGrid1()->horizontalHeader()->sectionClicked(column);
    // A sort goes back from the volunteers to the query of the last search, roster or register.
    // Column 3 runs nothing, so the volunteers stay in the grid.
    if (column != 3)
        QCOMPARE(window.dsPersonnel.dataSet(),
                 criteria.UseRoster ? &window.qryRoster : &window.qryPersonnel);
    else
        QCOMPARE(shown(window), (QStringList{"BROWN/V", "VOLE/V"}));
    // The register has to be searched again before its order can be compared, because the ignored
    // click left the volunteers showing.
    if (column == 3)
        window.Search(criteria);
    QCOMPARE(shown(window), rows);
    // The grid's actions carry the column titles, and exactly one of them may be ticked: the
    // column sorted by.
    QStringList checked;
    for (QAction* action : window.DBGrid1()->actions())
        if (action->isChecked())
            checked << action->text();
    QCOMPARE(checked, QStringList{ticked});
}

void PersonnelBrowserTest::hoverCaptions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("search") << "SearchBtn"
                            << "Select Personnel Memeber - Search for a Record";
    QTest::newRow("select") << "SelectBtn"
                            << "Select Personnel Memeber - Select the Marked Records";
    QTest::newRow("volunteers") << "sbtVolunteers"
                                << "Select Personnel Memeber - Display List of Volunteers";
    QTest::newRow("exit") << "ExitBtn"
                          << "Select Personnel Memeber - Exit this form";
}

void PersonnelBrowserTest::hoverCaptions()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    TfmSelectPersonnel window;
    // Checked before the event, so that the caption found afterwards can only come from entering
    // the button.
    QCOMPARE(window.windowTitle(), QStringLiteral("Select Personnel Members"));
    // The Enter event is sent straight to the button, so the test does not depend on where the
    // real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ModalDriver::child(&window, button), &enter);
    QCOMPARE(window.windowTitle(), caption);
}

void PersonnelBrowserTest::launcherAnswers()
{
    TPersonnelBrowser browser;
    // DataBaseName is still unset here, and Execute has to throw. No steps are armed for this
    // call.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, browser.Execute());
    browser.DataBaseName = QStringLiteral("FIRE");
    // A key left over from earlier, so that the empty list after Cancel proves the keys were
    // cleared and not merely never set.
    browser.Selected = QStringList{QStringLiteral("99")};

    // Cancelling the search leaves an empty list; Select with nobody marked is Cancel.
    driveLauncher([](QWidget* form) { ModalDriver::click(form, QStringLiteral("bbCancel")); },
                  [](TfmSelectPersonnel& picker) { picker.SelectBtn()->click(); });
    QVERIFY(!browser.Execute());
    QVERIFY(browser.Selected.isEmpty());

    // Search with a volunteer, mark it, select: its key, names and the search's values.
    browser.ViewAll = true;
    driveLauncher(
        [](QWidget* form) {
            ModalDriver::type(form, QStringLiteral("edLastName"), QStringLiteral("vo"));
            ModalDriver::type(form, QStringLiteral("edCompany"), QStringLiteral("E2"));
            // setChecked(false) gives the same state whether or not the box was ticked, while a
            // click would only reverse it. VOLE has status 4 and is listed without All Personnel.
            qobject_cast<QAbstractButton*>(
                ModalDriver::child(form, QStringLiteral("cbAllPersonnel")))
                ->setChecked(false);
            ModalDriver::click(form, QStringLiteral("bbOK"));
        },
        [](TfmSelectPersonnel& picker) {
            mark(picker, {QStringLiteral("VOLE")});
            picker.SelectBtn()->click();
        });
    QVERIFY(browser.Execute());
    QCOMPARE(browser.Selected, QStringList{QStringLiteral("7")});
    QCOMPARE(browser.FirstName(), QStringLiteral("VERA"));
    QCOMPARE(browser.PersonnelNo(), QStringLiteral("P7"));
    // The company typed into the search form is handed back by the launcher, as is the state of
    // the All Personnel box below.
    QCOMPARE(browser.Company, QStringLiteral("E2"));
    QVERIFY(!browser.ViewAll);

    // Exit answers Cancel and clears the keys.
    driveLauncher([](QWidget* form) { ModalDriver::click(form, QStringLiteral("bbCancel")); },
                  [](TfmSelectPersonnel& picker) { picker.ExitBtn()->click(); });
    // Selected still holds "7" from the call before, so an empty list shows that Exit cleared it.
    QVERIFY(!browser.Execute());
    QVERIFY(browser.Selected.isEmpty());
}

FIRE_TEST_MAIN(PersonnelBrowserTest)
#include "tst_personnelbrowser.moc"
