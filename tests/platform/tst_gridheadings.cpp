// Grid headings over a query whose fields its first open makes: the captions given where the
// dataset is defined head the columns before any row is read and stay through close,
// reopen and new SQL; a column without one reads in words; no heading is cut, in a grid over
// a dataset or over a search's result.
#include "platform/data/DatasetModel.h"
#include "platform/data/PagedQueryResult.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace fire;

namespace {

// RDB$DATABASE is Firebird's one-row system table, so the query needs no test data and yields
// exactly one row, which the row counts below rely on.
const QString stationsSql = QStringLiteral(
    "SELECT 'E1' AS COMPANYID, 'Engine One' AS NAME, 'DOWNTOWN' AS MOVED_FROM FROM RDB$DATABASE");
const QStringList gridColumns{QStringLiteral("COMPANYID"), QStringLiteral("NAME"),
                              QStringLiteral("MOVED_FROM")};

// Reads the captions as a view would, through headerData in the display role, so it works for
// whatever model is passed in.
QStringList headers(const QAbstractItemModel& model)
{
    QStringList labels;
    for (int c = 0; c < model.columnCount(); ++c)
        labels << model.headerData(c, Qt::Horizontal).toString();
    return labels;
}

// The stations query as a data module defines it: captions with the SQL, before any open.
void defineStations(Query& stations)
{
    stations.setDatabaseName(QStringLiteral("FIRE"));
    stations.setSql(stationsSql);
    // MOVED_FROM gets no label on purpose: its heading has to come from the column name, as "Moved
    // From".
    stations.setDisplayLabels({{"COMPANYID", "Company ID"}, {"NAME", "Company Name"}});
}

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name without it. With Q_OBJECT
// in a .cpp file, the .moc include at the end is required.
class GridHeadingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void captionsHeadTheColumnsThroughEveryStage_data();
    void captionsHeadTheColumnsThroughEveryStage();
    void columnNamesReadInWords_data();
    void columnNamesReadInWords();
    void noHeadingIsCut();
    void searchResultHeadingsAreNotCut_data();
    void searchResultHeadingsAreNotCut();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void GridHeadingsTest::initTestCase()
{
    tdb = std::make_unique<test::TestDatabase>();
}

void GridHeadingsTest::cleanupTestCase()
{
    tdb.reset();
}

void GridHeadingsTest::captionsHeadTheColumnsThroughEveryStage_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("before the first open") << 0;
    QTest::newRow("rows read") << 1;
    QTest::newRow("closed") << 2;
    QTest::newRow("opened again") << 3;
    QTest::newRow("new SQL with the same columns") << 4;
}

void GridHeadingsTest::captionsHeadTheColumnsThroughEveryStage()
{
    // Stages add up: stage 3, for example, runs open, close and open again before anything is
    // checked.
    QFETCH(int, stage);
    Query stations;
    defineStations(stations);
    // Built before any open, so one and the same model has to carry the captions through every
    // later stage.
    DatasetModel model(&stations, gridColumns);
    if (stage >= 1)
        stations.open();
    if (stage >= 2)
        stations.close();
    if (stage >= 3)
        stations.open();
    if (stage >= 4) {
        stations.close();
        // The added condition is true for every row: the SQL text changes while the columns and
        // the single row stay the same.
        stations.setSql(stationsSql + QStringLiteral(" WHERE 1 = 1"));
        stations.open();
    }
    QCOMPARE(headers(model), (QStringList{"Company ID", "Company Name", "Moved From"}));
    // The condition groups as (stage == 1 || stage >= 3) ? 1 : 0, so stages 0 and 2, where the
    // query is not open, expect no rows.
    QCOMPARE(model.rowCount(), stage == 1 || stage >= 3 ? 1 : 0);
}

void GridHeadingsTest::columnNamesReadInWords_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("underscores") << "MOVED_FROM"
                                 << "Moved From";
    QTest::newRow("one word") << "COURSEDATE"
                              << "Coursedate";
    QTest::newRow("blank") << "FULL NAME"
                           << "Full Name";
}

void GridHeadingsTest::columnNamesReadInWords()
{
    QFETCH(QString, column);
    // The alias is quoted because FULL NAME contains a blank and would not parse as a plain
    // identifier.
    Query rows(QStringLiteral("FIRE"),
               QStringLiteral("SELECT 1 AS \"%1\" FROM RDB$DATABASE").arg(column));
    DatasetModel model(&rows, {column});
    // value(0) gives an empty string if the model has no columns, so that case fails as a mismatch
    // instead of reading out of range.
    QTEST(headers(model).value(0), "caption");
    rows.open();
    QTEST(headers(model).value(0), "caption");
}

void GridHeadingsTest::noHeadingIsCut()
{
    Query stations;
    defineStations(stations);
    // A caption the window gives once the rows are read.
    stations.afterOpen = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("MOVED_FROM")).displayLabel =
            QStringLiteral("Station the company moved from");
    };
    // The grid is declared after the source and the query, so it is destroyed before them.
    DataSource source(&stations);
    DBGrid grid;
    grid.setDataSource(&source, gridColumns);
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QHeaderView& header = *grid.horizontalHeader();
    // Reads the caption afresh on each call, so a heading that grows after the open raises the
    // width demanded.
    const auto fits = [&](int section) {
        return header.sectionSize(section) >=
               HeaderCaptionFit::widthFor(header, headers(*grid.model()).value(section));
    };

    grid.setColumnWidth(1, 5);
    QVERIFY(fits(1));
    // The open runs afterOpen, which lengthens the third heading after the columns already have
    // widths; the check retries because the new width may arrive through the event loop.
    stations.open();
    QTRY_VERIFY(fits(2));
    QVERIFY(fits(0) && fits(1));
    // A user's drag cannot hide a heading either.
    header.resizeSection(0, 3);
    // Checked without waiting: the width must be right again by the time resizeSection returns.
    QVERIFY(fits(0));
}

void GridHeadingsTest::searchResultHeadingsAreNotCut_data()
{
    QTest::addColumn<bool>("gridColumns");
    QTest::newRow("headed by the search") << true;
    QTest::newRow("every column of the query") << false;
}

void GridHeadingsTest::searchResultHeadingsAreNotCut()
{
    // This flag hides the file's column list of the same name within the function.
    QFETCH(bool, gridColumns);
    // With one column listed, the query's second column stays out of the grid; with an empty list
    // both show, headed from their names.
    PagedQueryResult result(
        gridColumns ? QList<PagedQueryResult::GridColumn>{{QStringLiteral("MOVED_FROM"),
                                                           QStringLiteral(
                                                               "Station the company moved from")}}
                    : QList<PagedQueryResult::GridColumn>{});
    QTableView grid;
    grid.setModel(&result);
    // Attached once, before the first search, so it has to keep working across the resets of both.
    HeaderCaptionFit::keep(grid.horizontalHeader());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Each search reads anew, which resets the columns.
    for (int search = 0; search < 2; ++search) {
        result.open(tdb->db(),
                    QStringLiteral("SELECT 'DOWNTOWN' AS MOVED_FROM, 'E1' AS "
                                   "COMPANY_ID_OF_THE_STATION_LONG FROM RDB$DATABASE"),
                    {});
        QHeaderView& header = *grid.horizontalHeader();
        QCOMPARE(header.count(), gridColumns ? 1 : 2);
        QCOMPARE(result.headerData(0, Qt::Horizontal).toString(),
                 gridColumns ? QStringLiteral("Station the company moved from")
                             : QStringLiteral("Moved From"));
        // The second alias is far longer than its value 'E1', so a width taken from the cells
        // alone would cut the heading.
        for (int section = 0; section < header.count(); ++section)
            QVERIFY(header.sectionSize(section) >=
                    HeaderCaptionFit::widthFor(
                        header, result.headerData(section, Qt::Horizontal).toString()));
    }
}

FIRE_TEST_MAIN(GridHeadingsTest)
#include "tst_gridheadings.moc"
