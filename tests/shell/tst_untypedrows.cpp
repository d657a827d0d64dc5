// A row nobody typed is never stored, in any grid of any window: a new row is begun, its
// first cell's editor opened and closed by Return or Tab, or left open while the window's
// accept path runs (what OK, Apply, Save and Post take first), and the grid's dataset then
// holds no new row to store. Return used to count as typing and the empty row was stored.
// Nor by any dialog: OK pressed with nothing typed leaves every table of the database as it
// was. The disciplinary action dialog used to store an empty row on the member's file.
#include "platform/data/DataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedValues.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QTest>
#include <QTimer>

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

// The rows of every table of the database, by table; counted a hundred tables a statement
// (a statement reads at most 256 tables).
class TableRows {
public:
    TableRows()
    {
        Query tables(fireDatabase,
                     QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                    "ORDER BY 1"));
        tables.open();
        for (; !tables.eof(); tables.next())
            names_ << tables.field(0).asString();
        for (qsizetype first = 0; first < names_.size(); first += 100) {
            QStringList counts;
            for (const QString& name : names_.mid(first, 100))
                counts << QStringLiteral("(SELECT COUNT(*) FROM \"%1\")").arg(name);
            sqls_
                << QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(counts.join(QLatin1Char(',')));
        }
    }
    QHash<QString, int> now() const
    {
        QHash<QString, int> found;
        qsizetype name = 0;
        for (const QString& sql : sqls_) {
            Query rows(fireDatabase, sql);
            rows.open();
            for (int i = 0; i < rows.fieldCount(); ++i)
                found.insert(names_.at(name++), rows.field(i).asInteger());
        }
        return found;
    }

private:
    QStringList names_;
    QStringList sqls_;
};

// The dialog's OK, as the user sees it.
QAbstractButton* okButton(QWidget* dialog)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->window() == dialog && button->isVisible() && button->isEnabled() &&
            AcceptButtons::isAcceptButton(button))
            return button;
    return nullptr;
}

// Dialogs whose OK stores what they show whatever was typed, by design, with the reason.
const QHash<QString, QString>& dialogsStoringWhatTheyShow()
{
    static const QHash<QString, QString> dialogs{
        // The NFIRS modules' OK gives a new record the none codes of its empty lists, as
        // their rules ask, and stores it.
        {QStringLiteral("TfmFire"), QStringLiteral("its OK stores the module with its none codes")},
        {QStringLiteral("TfmArson"),
         QStringLiteral("its OK stores the module with its none codes")},
        {QStringLiteral("TfrmCivilianCasualty"),
         QStringLiteral("its OK stores the casualty with its none codes")},
        {QStringLiteral("TfmRescue"), QStringLiteral("its OK stores the rescue it began")},
        {QStringLiteral("TfmSystemDefault"),
         QStringLiteral("its OK stores the user's preferences it shows, typed or not")},
        {QStringLiteral("TfrmArsonInvestigation"),
         QStringLiteral("its OK stores the investigation its launcher began")},
        {QStringLiteral("TfmHydrantTest"),
         QStringLiteral("its OK stores the test its launcher began, with its outlets' rows")},
    };
    return dialogs;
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
    void noDialogStoresARowNobodyTyped_data();
    void noDialogStoresARowNobodyTyped();

private:
    test::ProgramWindowsFixture run;
    std::unique_ptr<TableRows> tables;
};

void UntypedRowsTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
    tables = std::make_unique<TableRows>();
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

void UntypedRowsTest::noDialogStoresARowNobodyTyped_data()
{
    test::programWindowRows();
}

void UntypedRowsTest::noDialogStoresARowNobodyTyped()
{
    QFETCH(int, index);
    const QString name = test::programWindows().at(index).name;
    if (dialogsStoringWhatTheyShow().contains(name))
        QSKIP(qPrintable(dialogsStoringWhatTheyShow().value(name)));
    if (test::windowsEditingNoRecordAlone().contains(name))
        QSKIP(qPrintable(test::windowsEditingNoRecordAlone().value(name)));
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    auto* dialog = qobject_cast<QDialog*>(opened.window.get());
    if (!dialog)
        QSKIP("no dialog");
    dialog->activateWindow();
    QAbstractButton* ok = okButton(dialog);
    if (!ok)
        QSKIP("the dialog has no OK");
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    const QHash<QString, int> before = tables->now();
    // A dialog the OK opens in turn (a picker, a prompt) is cancelled.
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [dialog] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == dialog)
            return;
        if (auto* other = qobject_cast<QDialog*>(modal))
            other->reject();
        else
            modal->close();
    });
    answering.start();
    try {
        ok->click();
    } catch (const std::exception& e) {
        qWarning("OK: %s", e.what());
    }
    (void)QTest::qWaitFor(
        [dialog] {
            QWidget* modal = QApplication::activeModalWidget();
            return !modal || modal == dialog;
        },
        2000);
    answering.stop();
    if (dialog->isVisible())
        dialog->reject();
    const QHash<QString, int> after = tables->now();
    QStringList stored;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() > before.value(it.key()))
            stored << QStringLiteral("%1 (+%2)")
                          .arg(it.key())
                          .arg(it.value() - before.value(it.key()));
    stored.sort();
    QVERIFY2(stored.isEmpty(), qPrintable(QStringLiteral("OK with nothing typed stored rows in ") +
                                          stored.join(QStringLiteral(", "))));
}

FIRE_TEST_MAIN(UntypedRowsTest)
#include "tst_untypedrows.moc"
