// The shared lookup dialog: marks come back in the order they were made, preselected rows
// first in the order given; a single choice leaves the dataset on the chosen row.
#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace fire;

namespace {

// The dialog works on the caller's query and not on a copy of its rows: a single choice is read
// back later from where that same query stands. The query therefore has to be open before the
// dialog is shown and has to outlive it.
std::unique_ptr<TfmLookupDialog> departmentsDialog(Query& departments, bool multiple)
{
    return std::make_unique<TfmLookupDialog>(
        QStringLiteral("Select FDID"), departments,
        std::vector<TfmLookupDialog::Column>{{QStringLiteral("FDID"), 5},
                                             {QStringLiteral("NAME"), 30}},
        multiple, 154);
}

// Marks or unmarks the row of a department, as a click in the grid does.
void toggle(TfmLookupDialog& dialog, const QString& fdid)
{
    // Column 0 is FDID because departmentsDialog() lists it first, so reordering the columns there
    // breaks this comparison. A department without a row changes nothing.
    auto* grid = dialog.findChild<QTableView*>(QStringLiteral("dbgLookup"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == fdid)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

} // namespace

class LookupDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksKeepTheirOrder_data();
    void marksKeepTheirOrder();
    void singleChoiceFollowsTheSearch_data();
    void singleChoiceFollowsTheSearch();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Query> departments;
};

// Qt Test runs this before each data row, so marks and cursor position never carry over from one
// case to the next. The database has to exist before the query opens on it. Rows go into FDID but
// are read through FD, ordered so that the query starts on A.
void LookupDialogTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    for (const char* row : {"('A', 'Alder Fire')", "('B', 'Birch Fire')", "('C', 'Cedar Fire')"})
        tdb->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES %1")
                      .arg(QString::fromLatin1(row)));
    departments = std::make_unique<Query>(
        QStringLiteral("FIRE"), QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY FDID"));
    departments->open();
}

void LookupDialogTest::cleanup()
{
    // The query goes before the database it reads from.
    departments.reset();
    tdb.reset();
}

void LookupDialogTest::marksKeepTheirOrder_data()
{
    QTest::addColumn<QStringList>("preselected");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("preselection in its own order")
        << QStringList{"C", "A"} << QStringList{} << QStringList{"C", "A"};
    QTest::newRow("marks in click order")
        << QStringList{} << QStringList{"C", "A", "B"} << QStringList{"C", "A", "B"};
    // A and B start marked. Clicking A leaves B, clicking C gives B, C, and clicking A again
    // appends it: B, C, A. An unmarked row thus gives up its old place.
    QTest::newRow("unmarked and marked again goes last")
        << QStringList{"A", "B"} << QStringList{"A", "C", "A"} << QStringList{"B", "C", "A"};
    // Z has no row in the grid, so it is dropped without an error and B moves up to first.
    QTest::newRow("a department no longer listed")
        << QStringList{"Z", "B"} << QStringList{} << QStringList{"B"};
}

void LookupDialogTest::marksKeepTheirOrder()
{
    QFETCH(QStringList, preselected);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, chosen);
    const auto dialog = departmentsDialog(*departments, true);
    dialog->show();
    dialog->preselect(QStringLiteral("FDID"), preselected);
    for (const QString& fdid : clicks)
        toggle(*dialog, fdid);
    QCOMPARE(dialog->selectedValues(QStringLiteral("FDID")), chosen);
    // Clearing has to empty the remembered order along with the grid's highlighting, or old marks
    // would still be returned.
    dialog->clearSelection();
    QCOMPARE(dialog->selectedValues(QStringLiteral("FDID")), QStringList());
}

void LookupDialogTest::singleChoiceFollowsTheSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The query opens on A, so B can only come from the search, which matches a lower-case letter
    // to an upper-case code. For "x" the cursor has to remain on A, and OK still accepts.
    QTest::newRow("first letters") << "b"
                                   << "B";
    QTest::newRow("no match stays") << "x"
                                    << "A";
}

void LookupDialogTest::singleChoiceFollowsTheSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    const auto dialog = departmentsDialog(*departments, false);
    dialog->show();
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edSearch")), typed);
    dialog->findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(trimmedText(*departments, "FDID"), chosen);
}

FIRE_TEST_MAIN(LookupDialogTest)
#include "tst_lookupdialog.moc"
