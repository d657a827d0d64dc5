// Every grid of every window names its columns in words from the moment the window opens,
// never by the database's column names, and every header section is wide enough to show its
// caption whole; both still hold once the grids' rows have been read (again) and a search has
// run.
#include "platform/data/DatasetModel.h"
#include "platform/data/PagedQueryResult.h"
#include "platform/ui/DBGrid.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace fire;

namespace {

// The name of the column a section shows, where the grid's model knows one.
QString columnNameOf(const QAbstractItemModel* model, int section)
{
    if (const auto* datasetModel = qobject_cast<const DatasetModel*>(model)) {
        if (const Field* field = datasetModel->fieldAt(section))
            return field->fieldName();
    }
    return {};
}

// An upper-case word with underscores and no blank, as the database names its columns; the
// abbreviations the department's forms head columns with are captions of their own.
bool readsAsColumnName(const QString& caption, const QString& columnName)
{
    static const QRegularExpression shouted(QStringLiteral("^[A-Z][A-Z0-9_]*[A-Z0-9]$"));
    static const QStringList abbreviations{QStringLiteral("DOB"), QStringLiteral("FDID"),
                                           QStringLiteral("ID"),  QStringLiteral("ISBN"),
                                           QStringLiteral("MI"),  QStringLiteral("DBA")};
    if (abbreviations.contains(caption))
        return false;
    if (!columnName.isEmpty() && caption == columnName)
        return true;
    return shouted.match(caption).hasMatch();
}

// The width a section needs to show the caption uncut: its longest line and the header's
// margins on either side.
int widthToShow(const QHeaderView& header, const QString& caption)
{
    int widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = std::max(widest, header.fontMetrics().horizontalAdvance(line));
    return widest + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

QString gridName(const QTableView& view)
{
    return view.objectName().isEmpty() ? QString::fromLatin1(view.metaObject()->className())
                                       : view.objectName();
}

// One line per column whose header is a column name or is cut.
QStringList headerFaults(const QWidget& window)
{
    QStringList faults;
    for (const QTableView* view : window.findChildren<QTableView*>()) {
        const QHeaderView& header = *view->horizontalHeader();
        const QAbstractItemModel* model = view->model();
        if (!model || header.isHidden())
            continue;
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section))
                continue;
            const QString caption = model->headerData(section, Qt::Horizontal).toString();
            if (readsAsColumnName(caption, columnNameOf(model, section)))
                faults << QStringLiteral("%1: column %2 is headed \"%3\"")
                              .arg(gridName(*view))
                              .arg(section)
                              .arg(caption);
            const int needed = widthToShow(header, caption);
            if (header.sectionSize(section) < needed)
                faults << QStringLiteral("%1: \"%2\" needs %3 px, its section is %4")
                              .arg(gridName(*view), caption)
                              .arg(needed)
                              .arg(header.sectionSize(section));
        }
    }
    return faults;
}

// Reads the rows of every grid's dataset again, as a search or a reopen does: an open one
// is closed and opened, a closed one opened. A dataset that cannot open on its own (a
// parameter its window sets first) is left as it is.
void readEveryGridAgain(const QWidget& window)
{
    QSet<DataSet*> done;
    for (const DBGrid* grid : window.findChildren<DBGrid*>()) {
        DataSet* dataSet = DataSource::dataSetOf(grid->dataSource());
        if (!dataSet || done.contains(dataSet))
            continue;
        done.insert(dataSet);
        try {
            if (dataSet->isEditing())
                dataSet->cancel();
            dataSet->close();
            dataSet->open();
        } catch (const std::exception&) {
        }
    }
    QCoreApplication::processEvents();
}

// The searches that run as their text is typed (hydrants, library, equipment): the first
// option chosen and a letter typed, as a user starts a search. False where there is none.
bool runOneSearch(QWidget& window)
{
    QComboBox* options =
        window.findChildren<QComboBox*>(QRegularExpression(QStringLiteral("^cbSearchOptions?$")))
            .value(0);
    QLineEdit* text = window
                          .findChildren<QLineEdit*>(
                              QRegularExpression(QStringLiteral("^edSearch(Description)?$")))
                          .value(0);
    if (!options || !text || options->count() == 0)
        return false;
    options->setFocus();
    QTest::keyClick(options, Qt::Key_Home);
    QTest::keyClicks(text, QStringLiteral("A"));
    QCoreApplication::processEvents();
    return true;
}

// The search results the window's grids show.
QList<const PagedQueryResult*> searchResults(const QWidget& window)
{
    QList<const PagedQueryResult*> results;
    for (const QTableView* grid : window.findChildren<QTableView*>())
        if (const auto* result = qobject_cast<const PagedQueryResult*>(grid->model()))
            results << result;
    return results;
}

} // namespace

class GridCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyGridIsHeadedInWords_data();
    void everyGridIsHeadedInWords();

private:
    test::ProgramWindowsFixture fixture;
};

void GridCaptionsTest::initTestCase()
{
    fixture.startClass();
}

void GridCaptionsTest::cleanupTestCase()
{
    fixture.endClass();
}

void GridCaptionsTest::init()
{
    fixture.startCase();
}

void GridCaptionsTest::cleanup()
{
    QVERIFY2(fixture.endCase(), "an expected window never opened");
}

void GridCaptionsTest::everyGridIsHeadedInWords_data()
{
    test::programWindowRows();
}

void GridCaptionsTest::everyGridIsHeadedInWords()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    QWidget& window = *opened.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!test::ModalDriver::pending());
    const QStringList atOpen = headerFaults(window);
    QVERIFY2(atOpen.isEmpty(), qPrintable(QStringLiteral("as opened: ") + atOpen.join(u"; ")));

    readEveryGridAgain(window);
    const QList<const PagedQueryResult*> results = searchResults(window);
    if (!results.isEmpty() && runOneSearch(window))
        QVERIFY2(std::any_of(results.begin(), results.end(),
                             [](const PagedQueryResult* result) { return result->isOpen(); }),
                 "the search did not run");
    const QStringList afterRead = headerFaults(window);
    QVERIFY2(afterRead.isEmpty(),
             qPrintable(QStringLiteral("rows read again: ") + afterRead.join(u"; ")));
}

FIRE_TEST_MAIN(GridCaptionsTest)
#include "tst_gridcaptions.moc"
