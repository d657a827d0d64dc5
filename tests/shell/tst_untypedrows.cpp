// A row nobody typed is never stored, in any grid of any window: a new row is begun, its
// first cell's editor opened and closed by Return or Tab, or left open while the window's
// accept path runs (what OK, Apply, Save and Post take first), and the grid's dataset then
// holds no new row to store. Return used to count as typing and the empty row was stored.
#include "platform/data/DataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/TypedValues.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

using namespace fire;

namespace {

// The rows of a dataset inserted and not yet written.
int newRows(const DataSet& dataSet)
{
    int count = 0;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        if (dataSet.updateStatusAt(row) == UpdateStatus::Inserted)
            ++count;
    return count;
}

// The grids a user can add a row to: shown, editable, over an open dataset.
QList<DBGrid*> editableGrids(QWidget* window)
{
    QList<DBGrid*> found;
    for (DBGrid* grid : window->findChildren<DBGrid*>()) {
        DataSet* dataSet = DataSource::dataSetOf(grid->dataSource());
        if (!grid->isReadOnly() && grid->isVisible() && grid->isEnabled() && dataSet &&
            dataSet->isOpen() && dataSet->canModify() && !dataSet->isEditing())
            found << grid;
    }
    return found;
}

// The first column of the grid a cell editor opens on.
int firstEditableColumn(const DBGrid* grid, int row)
{
    const QAbstractItemModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (!grid->isColumnHidden(column) &&
            (model->index(row, column).flags() & Qt::ItemIsEditable))
            return column;
    return -1;
}

} // namespace

class UntypedRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noGridStoresARowNobodyTyped_data();
    void noGridStoresARowNobodyTyped();

private:
    test::ProgramWindowsFixture run;
};

void UntypedRowsTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void UntypedRowsTest::cleanupTestCase()
{
    run.endClass();
}

void UntypedRowsTest::init()
{
    run.startCase();
}

void UntypedRowsTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void UntypedRowsTest::noGridStoresARowNobodyTyped_data()
{
    test::programWindowRows();
}

void UntypedRowsTest::noGridStoresARowNobodyTyped()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    QWidget* window = opened.window.get();
    window->activateWindow();
    QStringList wrong;
    int swept = 0;
    for (const char* way : {"Return", "Tab", "accept"}) {
        for (DBGrid* grid : editableGrids(window)) {
            DataSet& dataSet = *grid->dataSource()->dataSet();
            const int before = newRows(dataSet);
            try {
                dataSet.append();
            } catch (const std::exception&) {
                continue; // a grid that takes no row here (no master row yet)
            }
            const int row = dataSet.recNo();
            const int column = firstEditableColumn(grid, row);
            if (column < 0) {
                dataSet.cancel();
                continue;
            }
            const QModelIndex cell = grid->model()->index(row, column);
            grid->setFocus();
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            // The window need not be the active one: its own focus is the editor's.
            QWidget* editor = grid->window()->focusWidget();
            if (!editor || !grid->isAncestorOf(editor) || editor == grid) {
                if (dataSet.isEditing())
                    dataSet.cancel();
                continue;
            }
            ++swept;
            if (qstrcmp(way, "Return") == 0)
                QTest::keyClick(editor, Qt::Key_Return);
            else if (qstrcmp(way, "Tab") == 0)
                QTest::keyClick(editor, Qt::Key_Tab);
            QCoreApplication::processEvents();
            TypedValues::take(window);
            try {
                dataSet.post();
            } catch (const std::exception& e) {
                wrong << QStringLiteral("%1 (%2): the post refused: %3")
                             .arg(grid->objectName(), QLatin1String(way),
                                  QString::fromUtf8(e.what()));
            }
            if (newRows(dataSet) != before)
                wrong << QStringLiteral("%1 (%2): a row nobody typed would be stored")
                             .arg(grid->objectName(), QLatin1String(way));
            if (dataSet.isEditing())
                dataSet.cancel();
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    if (swept == 0)
        QSKIP("no grid of the window takes a new row");
}

FIRE_TEST_MAIN(UntypedRowsTest)
#include "tst_untypedrows.moc"
