// What Escape counts as unsaved: whatever differs from what the window showed when it opened.
// Rows posted to a cached list and not yet applied used to close unasked (only a record being
// edited counted), and a value a window set by itself while opening used to ask with nothing
// typed.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/GridCells.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;

namespace {

const QStringList columns{QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};

// A code list held in a cache, as the data windows hold their child rows.
struct CachedCodes {
    ClientDataSet rows;
    DataSource source{&rows};

    CachedCodes()
    {
        rows.addField(QStringLiteral("CODE"), FieldType::VarChar, 3);
        rows.addField(QStringLiteral("DESCRIPTION"), FieldType::VarChar, 20);
        rows.createDataSet();
        test::TestRows::add(rows, columns, {QStringLiteral("A"), QStringLiteral("Alpha")});
        rows.commitUpdates();
        rows.first();
    }
};

using Step = std::function<void(CachedCodes&, DBGrid*)>;

// A window over the list: its grid and a box of the current row; onShow runs while it is
// being shown, as a window's own show handling does.
class CodesWindow : public QDialog {
public:
    CodesWindow(CachedCodes& codes, Step onShow) : codes_(codes), onShow_(std::move(onShow))
    {
        auto* layout = new QVBoxLayout(this);
        grid = new DBGrid(this);
        grid->setDataSource(&codes.source, columns);
        description = new QLineEdit(this);
        Binder::bind(description, &codes.source, QStringLiteral("DESCRIPTION"));
        layout->addWidget(grid);
        layout->addWidget(description);
    }

    DBGrid* grid = nullptr;
    QLineEdit* description = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (onShow_)
            onShow_(codes_, grid);
    }

private:
    CachedCodes& codes_;
    Step onShow_;
};

void postRow(CachedCodes& codes, DBGrid*)
{
    test::TestRows::add(codes.rows, columns, {QStringLiteral("B"), QStringLiteral("Beta")});
}

void setDescription(CachedCodes& codes, DBGrid*)
{
    codes.rows.edit();
    codes.rows.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Shown"));
}

void beginRow(CachedCodes& codes, DBGrid*)
{
    codes.rows.append();
}

void typeIntoCell(CachedCodes&, DBGrid* grid)
{
    test::typeIntoCell(grid, 0, 1, QStringLiteral("Apex"));
}

void saveRows(CachedCodes& codes, DBGrid*)
{
    codes.rows.applyUpdates();
    codes.rows.commitUpdates();
}

} // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DiscardGuard::install(); }

    void escapeAsksOverWhatChangedSinceShown_data();
    void escapeAsksOverWhatChangedSinceShown();
};

void UnsavedChangesTest::escapeAsksOverWhatChangedSinceShown_data()
{
    QTest::addColumn<Step>("whileShowing");
    QTest::addColumn<QList<Step>>("afterwards");
    QTest::addColumn<bool>("asks");

    QTest::newRow("nothing done") << Step() << QList<Step>{} << false;
    QTest::newRow("a value the window set while opening")
        << Step(setDescription) << QList<Step>{} << false;
    QTest::newRow("a row the window posted while opening")
        << Step(postRow) << QList<Step>{} << false;
    QTest::newRow("a row posted to the cache") << Step() << QList<Step>{postRow} << true;
    QTest::newRow("a row posted besides the window's own")
        << Step(postRow) << QList<Step>{postRow} << true;
    QTest::newRow("a new row nobody typed into") << Step() << QList<Step>{beginRow} << false;
    QTest::newRow("a new row nobody typed into after a posted one")
        << Step() << QList<Step>{postRow, beginRow} << true;
    QTest::newRow("only a grid's cell typed into") << Step() << QList<Step>{typeIntoCell} << true;
    QTest::newRow("a cell typed into over a value the window set")
        << Step(setDescription) << QList<Step>{typeIntoCell} << true;
    QTest::newRow("rows posted and saved") << Step() << QList<Step>{postRow, saveRows} << false;
}

void UnsavedChangesTest::escapeAsksOverWhatChangedSinceShown()
{
    QFETCH(Step, whileShowing);
    QFETCH(QList<Step>, afterwards);
    QFETCH(bool, asks);
    CachedCodes codes;
    CodesWindow window(codes, whileShowing);
    window.show();
    for (const Step& step : afterwards)
        step(codes, window.grid);

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    answers.queue(QMessageBox::No);
    window.grid->setFocus();
    QTest::keyClick(window.grid, Qt::Key_Escape);
    QCOMPARE(answers.shown().size(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(answers.shown().first().text, UnsavedChanges::discardQuestion());
    // No to the question keeps the window and what it holds.
    QCOMPARE(window.isVisible(), asks);
    QCOMPARE(UnsavedChanges::heldBy(&window), asks);
}

FIRE_TEST_MAIN(UnsavedChangesTest)
#include "tst_unsavedchanges.moc"
