// A grid's new row nobody typed into is never stored, however its cell editor closed (Return
// used to write an empty text, which counted as typed); Tab from the last cell stays in the
// grid instead of wrapping into the first row's cell; an accept button takes an open cell
// editor's text first also in a window with no bound box; a number cell stores exactly the
// number typed or refuses the whole text by its heading, whether it is left by Return or Tab
// or taken by the window's OK, and keeps it in its open editor (a decimal mark used to be
// dropped at the key, and a refused negative emptied the cell and moved on); a key a text cell
// cannot take is heard.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldCellDelegate.h"
#include "platform/ui/Messages.h"
#include "tests/support/GridCells.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;

namespace {

// Stations with a key and a kind given to every new row, a name, a count and a cost.
struct Stations {
    ClientDataSet rows;
    DataSource source{&rows};
    int nextId = 10;

    Stations()
    {
        rows.addField(QStringLiteral("ID"), FieldType::Integer).visible = false;
        rows.addField(QStringLiteral("KIND"), FieldType::VarChar, 1);
        rows.addField(QStringLiteral("NAME"), FieldType::VarChar, 6);
        rows.addField(QStringLiteral("BAYS"), FieldType::Integer);
        rows.addField(QStringLiteral("COST"), FieldType::Numeric, 4).scale = 2;
        rows.addField(QStringLiteral("CODE"), FieldType::VarChar, 3).readOnly = true;
        rows.createDataSet();
        test::TestRows::add(rows,
                            {QStringLiteral("ID"), QStringLiteral("KIND"), QStringLiteral("NAME"),
                             QStringLiteral("BAYS")},
                            {1, QStringLiteral("S"), QStringLiteral("NORTH"), 2});
        rows.commitUpdates();
        rows.fieldByName(QStringLiteral("BAYS")).range = ColumnRange{};
        rows.setCachedUpdates(true);
        rows.onNewRecord = [this](DataSet& data) {
            data.fieldByName(QStringLiteral("ID")).setValue(nextId++);
            data.fieldByName(QStringLiteral("KIND")).setValue(QStringLiteral("S"));
        };
    }
    bool holdsANewRow() const
    {
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.updateStatusAt(row) == UpdateStatus::Inserted)
                return true;
        return false;
    }
};

// A window of one grid and an accept button that reads the current row's name.
struct GridWindow {
    QWidget window;
    DBGrid* grid = new DBGrid;
    QPushButton* accept = new QPushButton(QStringLiteral("OK"));
    QString nameSeen;

    GridWindow(Stations& stations, const QString& buttonName)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(accept);
        grid->setObjectName(QStringLiteral("dbgStations"));
        accept->setObjectName(buttonName);
        grid->setDataSource(&stations.source, {QStringLiteral("NAME"), QStringLiteral("BAYS"),
                                               QStringLiteral("COST"), QStringLiteral("CODE")});
        QObject::connect(accept, &QPushButton::clicked, &window, [this, &stations] {
            stations.rows.post();
            nameSeen = stations.rows.fieldByName(QStringLiteral("NAME")).asString();
        });
    }
};

QLineEdit* cellEditor(DBGrid* grid, int row, int column)
{
    return test::openCellEditor<QLineEdit>(grid, row, column);
}

} // namespace

class GridNewRowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewRowNobodyTypedIsNotStored_data();
    void aNewRowNobodyTypedIsNotStored();
    void aTypedNewRowIsStored();
    void tabFromTheLastCellStaysInTheGrid();
    void acceptButtonsTakeAnOpenCellEditorsText_data();
    void acceptButtonsTakeAnOpenCellEditorsText();
    void aNumberCellTakesWhatItsColumnHolds_data();
    void aNumberCellTakesWhatItsColumnHolds();
    void aReadOnlyCellsEditorIsReadOnly();

private:
    void openWindow(const QString& buttonName = QStringLiteral("bbOK"));

    std::unique_ptr<Stations> stations;
    std::unique_ptr<GridWindow> form;
    ScriptedAnswerer answers;
};

void GridNewRowsTest::init()
{
    stations = std::make_unique<Stations>();
    answers.clear();
    Messages::setAnswerer(&answers);
}

void GridNewRowsTest::cleanup()
{
    Messages::setAnswerer(nullptr);
    form.reset();
    stations.reset();
}

void GridNewRowsTest::openWindow(const QString& buttonName)
{
    form = std::make_unique<GridWindow>(*stations, buttonName);
    form->window.show();
    form->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form->window));
}

void GridNewRowsTest::aNewRowNobodyTypedIsNotStored_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("double click") << "double click";
    QTest::newRow("OK") << "OK";
}

void GridNewRowsTest::aNewRowNobodyTypedIsNotStored()
{
    QFETCH(QString, way);
    openWindow();
    stations->rows.append();
    QLineEdit* editor = cellEditor(form->grid, 1, 0);
    QVERIFY(editor);
    if (way == QLatin1String("Return")) {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (way == QLatin1String("Tab")) {
        QTest::keyClick(editor, Qt::Key_Tab);
    } else if (way == QLatin1String("double click")) {
        // Another cell of the same new row: the row is not left.
        const QRect first = form->grid->visualRect(form->grid->model()->index(1, 1));
        QTest::mouseDClick(form->grid->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(form->grid->hasFocus() || form->grid->isAncestorOf(QApplication::focusWidget()));
    }
    QCoreApplication::processEvents();
    QTest::mouseClick(form->accept, Qt::LeftButton);
    QVERIFY(!stations->holdsANewRow());
    QCOMPARE(stations->rows.recordCount(), 1);
    QVERIFY(answers.shown().isEmpty());
}

void GridNewRowsTest::aTypedNewRowIsStored()
{
    openWindow();
    stations->rows.append();
    test::typeIntoCell(form->grid, 1, 0, QStringLiteral("SOUTH"));
    QTest::mouseClick(form->accept, Qt::LeftButton);
    QVERIFY(stations->holdsANewRow());
    QCOMPARE(form->nameSeen, QStringLiteral("SOUTH"));
}

void GridNewRowsTest::tabFromTheLastCellStaysInTheGrid()
{
    openWindow();
    stations->rows.append();
    QLineEdit* editor = cellEditor(form->grid, 1, 2);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("4.5"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Not wrapped into the first row: the new row is still the one typed into.
    QCOMPARE(stations->rows.recNo(), 1);
    QCOMPARE(form->grid->currentIndex().row(), 1);
    QVERIFY(form->grid->hasFocus());
    QTest::keyClicks(form->grid, QStringLiteral("x"));
    QCOMPARE(stations->rows.fieldByName(QStringLiteral("NAME")).asString(), QString());
    QVERIFY(answers.shown().isEmpty());
}

void GridNewRowsTest::acceptButtonsTakeAnOpenCellEditorsText_data()
{
    QTest::addColumn<QString>("button");
    for (const char* name : {"bbOK", "bbApply", "btnSave", "bbPost"})
        QTest::newRow(name) << name;
}

void GridNewRowsTest::acceptButtonsTakeAnOpenCellEditorsText()
{
    QFETCH(QString, button);
    openWindow(button);
    QLineEdit* editor = cellEditor(form->grid, 0, 0);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("EAST"));
    QTest::mouseClick(form->accept, Qt::LeftButton);
    QCOMPARE(form->nameSeen, QStringLiteral("EAST"));
}

void GridNewRowsTest::aNumberCellTakesWhatItsColumnHolds_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");   // Return, Tab, OK
    QTest::addColumn<QString>("stored");  // the field's text afterwards
    QTest::addColumn<QString>("refusal"); // empty: taken

    const auto notValid = [](const char* typed, const char* heading) {
        return QStringLiteral("'%1' is not a valid value for field '%2'")
            .arg(QLatin1String(typed), QLatin1String(heading));
    };
    for (const char* leave : {"Return", "Tab", "OK"}) {
        const auto row = [leave](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", what, leave);
        };
        row("integer, a decimal point") << 1 << "1.5" << leave << "2" << notValid("1.5", "Bays");
        row("integer, a separator") << 1 << "1,000" << leave << "2" << notValid("1,000", "Bays");
        row("integer, a negative") << 1 << "-2" << leave << "2"
                                   << "Bays cannot be negative.";
        row("integer, taken") << 1 << "25" << leave << "25"
                              << "";
        row("scale 2, a decimal comma") << 2 << "12,5" << leave << "" << notValid("12,5", "Cost");
        row("scale 2, taken") << 2 << "12.50" << leave << "12.50"
                              << "";
    }
    QTest::newRow("integer, a letter") << 1 << "7a"
                                       << "Return"
                                       << "2" << notValid("7a", "Bays");
    QTest::newRow("integer, a sign after a digit") << 1 << "3-"
                                                   << "Return"
                                                   << "2" << notValid("3-", "Bays");
    QTest::newRow("scale 2, a third decimal") << 2 << "-1.234"
                                              << "Return"
                                              << "" << notValid("-1.234", "Cost");
    QTest::newRow("scale 2, a second point") << 2 << "1.2.3"
                                             << "Return"
                                             << "" << notValid("1.2.3", "Cost");
}

void GridNewRowsTest::aNumberCellTakesWhatItsColumnHolds()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    openWindow();
    QLineEdit* editor = cellEditor(form->grid, 0, column);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), typed);
    if (leave == QLatin1String("OK"))
        QTest::mouseClick(form->accept, Qt::LeftButton);
    else
        QTest::keyClick(editor, leave == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString name = column == 1 ? QStringLiteral("BAYS") : QStringLiteral("COST");
    QCOMPARE(stations->rows.fieldByName(name).asString(), stored);
    if (refusal.isEmpty()) {
        QCOMPARE(test::WindowTestFixture::texts(answers), QStringList());
        return;
    }
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList{refusal});
    // The editor is still open on the text, selected for correcting.
    QVERIFY(editor->isVisible());
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), typed);
    QCOMPARE(editor->selectedText(), typed);
    QCOMPARE(form->nameSeen, QString());
}

void GridNewRowsTest::aReadOnlyCellsEditorIsReadOnly()
{
    openWindow();
    // A delegate's own editor of the cell (a box beside a button) is fitted to the cell.
    QLineEdit box(form->grid->viewport());
    FieldCellDelegate::fitToCell(&box, form->grid->model()->index(0, 3));
    QVERIFY(box.isReadOnly());
    QTest::keyClicks(&box, QStringLiteral("AB"));
    QCOMPARE(box.text(), QString());
}

FIRE_TEST_MAIN(GridNewRowsTest)
#include "tst_gridnewrows.moc"
