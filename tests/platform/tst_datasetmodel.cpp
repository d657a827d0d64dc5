// The table model over a dataset and the grid that follows the dataset's cursor.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace fire;
using fire::test::TestRows;

namespace {

// Firefighters with a status code looked up in a code table and a calculated name.
struct Roster {
    // The lookup field in people holds a pointer to this table. Members are destroyed in reverse
    // order, so statuses must stay declared before people to outlive it.
    ClientDataSet statuses;
    ClientDataSet people;

    // Builds three rows that differ on purpose: row 0 is complete, row 1 has no hire date, and row
    // 2 has neither salary nor hire date and a status code without a match. Expected texts
    // throughout the tests depend on these values and on the row order.
    Roster()
    {
        TestRows::makeStatusCodes(statuses);

        // Hidden, so a model built without field names leaves it out and LASTNAME becomes column
        // 0.
        people.addField(QStringLiteral("ID"), FieldType::Integer).visible = false;
        people.addField(QStringLiteral("LASTNAME"), FieldType::VarChar, 30).displayLabel =
            QStringLiteral("Last Name");
        people.addField(QStringLiteral("FIRSTNAME"), FieldType::VarChar, 30);
        Field& salary = people.addField(QStringLiteral("SALARY"), FieldType::Numeric);
        salary.scale = 2;
        salary.displayFormat = QStringLiteral("#,##0.00");
        people.addField(QStringLiteral("HIRED"), FieldType::Date).displayFormat =
            QStringLiteral("dd.MM.yyyy");
        people.addField(QStringLiteral("STATUS"), FieldType::VarChar, 1);
        // Finds its text by matching STATUS against CODE in statuses. It shares the label "Status"
        // with its key field, so tests must find columns by field name and not by header.
        people
            .addLookupField(QStringLiteral("STATUSNAME"), QStringLiteral("STATUS"), &statuses,
                            QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"))
            .displayLabel = QStringLiteral("Status");
        people.addCalculatedField(QStringLiteral("FULLNAME"), FieldType::VarChar, 60);
        // Works from the dataset passed in and captures nothing. Row 2 gives "Young, Cy".
        people.onCalcFields = [](DataSet& ds) {
            ds.fieldByName(QStringLiteral("FULLNAME"))
                .setValue(ds.fieldByName(QStringLiteral("LASTNAME")).asString() +
                          QStringLiteral(", ") +
                          ds.fieldByName(QStringLiteral("FIRSTNAME")).asString());
        };
        // The fields are all defined by this point, and rows can be added only once the dataset
        // has been created.
        people.createDataSet();
        const QStringList fields{QStringLiteral("ID"),        QStringLiteral("LASTNAME"),
                                 QStringLiteral("FIRSTNAME"), QStringLiteral("SALARY"),
                                 QStringLiteral("HIRED"),     QStringLiteral("STATUS")};
        // Decimal takes the unscaled digits and the scale: 123450 with scale 2 is 1234.50, shown
        // as "1,234.50".
        TestRows::add(people, fields,
                      {1, QStringLiteral("Smith"), QStringLiteral("Ann"),
                       QVariant::fromValue(Decimal(123450, 2)), QDate(2021, 3, 4),
                       QStringLiteral("A")});
        // Scale 0 here, yet the cell reads "99.00", because the decimals shown come from the
        // field's display format.
        TestRows::add(people, fields,
                      {2, QStringLiteral("Jones"), QStringLiteral("Bob"),
                       QVariant::fromValue(Decimal(99, 0)), QVariant(), QStringLiteral("I")});
        TestRows::add(people, fields,
                      {3, QStringLiteral("Young"), QStringLiteral("Cy"), QVariant(), QVariant(),
                       QStringLiteral("X")});
        people.commitUpdates();
        // Adding rows moves the cursor. Several tests call edit() straight away or expect the grid
        // to start on row 0, so the cursor has to be put back.
        people.first();
    }
};

QStringList headers(const QAbstractItemModel& model)
{
    QStringList labels;
    for (int c = 0; c < model.columnCount(); ++c)
        labels << model.headerData(c, Qt::Horizontal).toString();
    return labels;
}

QString shown(const DatasetModel& model, int row, const QString& field)
{
    return model.index(row, model.columnOf(field)).data().toString();
}

// Gives the text of the exception that parse raises, so tests can compare messages without
// repeating their wording. The marker for accepted text keeps a missing exception from looking
// like an empty message.
QString parseError(const Field& field, const QString& text)
{
    try {
        field.parse(text);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(parsed)");
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name ending in _data and runs it once for
// each data row. The class is declared in a source file, so the moc output has to be included at
// the end.
class DatasetModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsAreTheVisibleOrTheNamedFields_data();
    void columnsAreTheVisibleOrTheNamedFields();
    void cellsShowTheFieldsDisplayText_data();
    void cellsShowTheFieldsDisplayText();
    void setDataEditsTheRowItBelongsTo();
    void onlyDataFieldsAreEditable_data();
    void onlyDataFieldsAreEditable();
    void refusedEditIsShownAndRefused_data();
    void refusedEditIsShownAndRefused();
    void refusedEditThroughAPlainViewsDelegate();
    void aChangeOfOneRowRepaintsOnlyThatRow();
    void rowsAddedRemovedOrClosedResetTheModel();

    void gridSelectionAndCursorFollowEachOther();
    void gridStaysOnARowThatCannotBePosted();

private:
    std::unique_ptr<Roster> roster;
};

void DatasetModelTest::init()
{
    // Runs before each data row as well as each plain test, so changes such as readOnly, required
    // or onValidate never reach the next case.
    roster = std::make_unique<Roster>();
}

void DatasetModelTest::cleanup()
{
    // The models, data sources and grids are locals of the test functions and are already gone
    // here, so none of them is left pointing at a destroyed dataset.
    roster.reset();
}

void DatasetModelTest::columnsAreTheVisibleOrTheNamedFields_data()
{
    QTest::addColumn<QStringList>("fieldNames");
    QTest::addColumn<QStringList>("labels");

    // An empty name list selects the visible fields. LASTNAME and STATUSNAME carry their own
    // labels; the others are derived from the field name, as in FIRSTNAME to "Firstname".
    QTest::newRow("visible fields, lookup and calculated after the data fields")
        << QStringList()
        << QStringList{"Last Name", "Firstname", "Salary", "Hired", "Status", "Status", "Fullname"};
    // "fullname" in lower case still finds FULLNAME, and NOSUCH is dropped without an error, which
    // leaves two columns.
    QTest::newRow("named fields in their order, a hidden one too, unknown left out")
        << QStringList{"fullname", "ID", "NOSUCH"} << QStringList{"Fullname", "Id"};
}

void DatasetModelTest::columnsAreTheVisibleOrTheNamedFields()
{
    QFETCH(QStringList, fieldNames);

    DatasetModel model(&roster->people, fieldNames);
    QTEST(headers(model), "labels");
    QCOMPARE(model.rowCount(), 3);
}

void DatasetModelTest::cellsShowTheFieldsDisplayText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << "LASTNAME" << 0 << "Smith";
    QTest::newRow("number in its display format") << "SALARY" << 0 << "1,234.50";
    QTest::newRow("null number") << "SALARY" << 2 << "";
    QTest::newRow("date in its display format") << "HIRED" << 0 << "04.03.2021";
    QTest::newRow("null date") << "HIRED" << 1 << "";
    // Row 1 holds status code "I".
    QTest::newRow("lookup") << "STATUSNAME" << 1 << "Inactive";
    // Code "X" is not in the status table, so the result is empty text and not the code itself.
    QTest::newRow("lookup without a match") << "STATUSNAME" << 2 << "";
    // The cursor is still on row 0, so this covers a calculated value for a row that is not the
    // current one.
    QTest::newRow("calculated on every row") << "FULLNAME" << 2 << "Young, Cy";
}

void DatasetModelTest::cellsShowTheFieldsDisplayText()
{
    QFETCH(QString, field);
    QFETCH(int, row);

    DatasetModel model(&roster->people);
    QTEST(shown(model, row, field), "text");
}

void DatasetModelTest::setDataEditsTheRowItBelongsTo()
{
    DataSet& people = roster->people;
    DatasetModel model(&people);
    const int lastName = model.columnOf(QStringLiteral("LASTNAME"));
    const int salary = model.columnOf(QStringLiteral("SALARY"));

    // Item editors get plain values: Decimal as its text, dates as dates.
    QCOMPARE(model.index(0, salary).data(Qt::EditRole), QVariant(QStringLiteral("1234.50")));
    QCOMPARE(model.index(0, model.columnOf(QStringLiteral("HIRED"))).data(Qt::EditRole),
             QVariant(QDate(2021, 3, 4)));

    // setData moves the cursor to the row of the index, opens an edit and leaves it open, as the
    // state checks below show. Posting is left to a later cursor move.
    QVERIFY(model.setData(model.index(2, lastName), QStringLiteral("Brown")));
    QCOMPARE(people.recNo(), 2);
    QCOMPARE(people.state(), DataSetState::Edit);
    QCOMPARE(shown(model, 2, QStringLiteral("LASTNAME")), QStringLiteral("Brown"));
    // The calculated name follows the new value while the edit is still unposted.
    QCOMPARE(shown(model, 2, QStringLiteral("FULLNAME")), QStringLiteral("Brown, Cy"));

    // Another row: the row left is posted by the dataset as the cursor moves.
    QVERIFY(model.setData(model.index(0, salary), QStringLiteral("99.5")));
    QCOMPARE(people.recNo(), 0);
    // valueAt reads row 2 while the cursor is on row 0, so the value found here was really posted.
    QCOMPARE(people.valueAt(2, people.fieldByName(QStringLiteral("LASTNAME")).index()),
             QVariant(QStringLiteral("Brown")));
    QCOMPARE(shown(model, 0, QStringLiteral("SALARY")), QStringLiteral("99.50"));

    // Empty text clears a numeric field to null; it is neither a parse error nor zero.
    QVERIFY(model.setData(model.index(0, salary), QString()));
    QVERIFY(people.fieldByName(QStringLiteral("SALARY")).isNull());
}

void DatasetModelTest::onlyDataFieldsAreEditable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("readOnlyField");
    QTest::addColumn<bool>("readOnlyGrid");
    QTest::addColumn<bool>("editable");

    QTest::newRow("data field") << "LASTNAME" << false << false << true;
    QTest::newRow("read-only field") << "LASTNAME" << true << false << false;
    QTest::newRow("read-only grid") << "LASTNAME" << false << true << false;
    QTest::newRow("lookup field") << "STATUSNAME" << false << false << false;
    QTest::newRow("calculated field") << "FULLNAME" << false << false << false;
}

void DatasetModelTest::onlyDataFieldsAreEditable()
{
    QFETCH(QString, field);
    QFETCH(bool, readOnlyField);
    QFETCH(bool, readOnlyGrid);
    QFETCH(bool, editable);

    if (readOnlyField)
        roster->people.fieldByName(field).readOnly = true;
    DataSource source(&roster->people);
    DBGrid grid;
    grid.setDataSource(&source);
    grid.setReadOnly(readOnlyGrid);
    // The grid's own model is used because setReadOnly on the grid must show in the model's flags
    // and in setData.
    DatasetModel& model = *grid.datasetModel();
    const QModelIndex cell = model.index(1, model.columnOf(field));

    // Flags and setData must agree, and a refused write must not leave the dataset in edit state.
    QCOMPARE(bool(model.flags(cell) & Qt::ItemIsEditable), editable);
    QCOMPARE(model.setData(cell, QStringLiteral("Z")), editable);
    QCOMPARE(roster->people.isEditing(), editable);
}

void DatasetModelTest::refusedEditIsShownAndRefused_data()
{
    // The row also picks the scenario: with row 2, the test leaves a broken edit open on row 0
    // before it writes.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownAfter"); // the cell's text afterwards

    // No message given: the one the field's own parse raises.
    QTest::newRow("not a number") << 1 << "SALARY"
                                  << "lots" << QString() << "99.00";
    // "Smith" is valid text, so it passes parsing and is refused only by the onValidate handler.
    QTest::newRow("refused by the field's validation") << 1 << "LASTNAME"
                                                       << "Smith"
                                                       << "Only one Smith"
                                                       << "Jones";
    // Writing to row 2 first has to post row 0, whose required name is empty. That fails, so
    // "Brown" never reaches the cell.
    QTest::newRow("the row left cannot be posted") << 2 << "LASTNAME"
                                                   << "Brown"
                                                   << "Field 'Last Name' must have a value"
                                                   << "Young";
}

void DatasetModelTest::refusedEditIsShownAndRefused()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    DataSet& people = roster->people;
    Field& lastName = people.fieldByName(QStringLiteral("LASTNAME"));
    // Set after the rows were loaded, so the "Smith" already in row 0 is not affected.
    lastName.onValidate = [](Field&, const QVariant& v) {
        if (v.toString() == QLatin1String("Smith"))
            throw std::runtime_error("Only one Smith");
    };
    lastName.required = true;
    people.edit(); // row 0, left without its required name
    // Clearing a required field is accepted; the check comes when the row is posted.
    lastName.clear();
    // For the other cases row 0 is restored first, so that the only thing refused is the value
    // itself.
    if (row != 2) {
        people.cancel();
        people.setRecNo(row);
    }
    DatasetModel model(&people);
    ScriptedAnswerer answerer;
    // Must be in place before the edit so that the message is recorded. It is declared after the
    // answerer and therefore ends before it.
    ScopedAnswerer scope(answerer);

    if (message.isEmpty())
        message = parseError(people.fieldByName(field), value);
    // The refusal comes back as false plus exactly one error message, not as an exception.
    QVERIFY(!model.setData(model.index(row, model.columnOf(field)), value));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.shown().first().kind, MessageKind::Error);
    QCOMPARE(answerer.shown().first().text, message);
    QTEST(shown(model, row, field), "shownAfter");
}

void DatasetModelTest::refusedEditThroughAPlainViewsDelegate()
{
    // A view of Qt's own, with its stock delegate: nothing may unwind through it.
    DatasetModel model(&roster->people);
    QTableView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    const QModelIndex cell = model.index(0, model.columnOf(QStringLiteral("SALARY")));
    view.setCurrentIndex(cell);
    view.edit(cell);
    // The stock delegate picks its editor by the type of the edit value. The model hands out a
    // Decimal as text, so a line edit is expected here.
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
    QVERIFY(editor);
    editor->setText(QStringLiteral("lots"));
    QTest::keyClick(editor, Qt::Key_Return); // the delegate commits from the event loop
    // Keeps the event loop running until the delayed commit has reported its message.
    QTRY_COMPARE(answerer.shown().size(), 1);
    QCOMPARE(
        answerer.shown().first().text,
        parseError(roster->people.fieldByName(QStringLiteral("SALARY")), QStringLiteral("lots")));
    QCOMPARE(shown(model, 0, QStringLiteral("SALARY")), QStringLiteral("1,234.50"));
}

void DatasetModelTest::aChangeOfOneRowRepaintsOnlyThatRow()
{
    DataSet& people = roster->people;
    DatasetModel model(&people);
    // Both spies are attached before the first change so that no signal is missed.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    people.setRecNo(1);
    people.edit();
    people.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("A"));
    // Changing the code from "I" to "A" also changes the lookup text in another column of the same
    // row.
    QCOMPARE(shown(model, 1, QStringLiteral("STATUSNAME")), QStringLiteral("Active"));
    people.post();
    // An edit that is cancelled without a change must not cause a reset either.
    people.edit();
    people.cancel();

    QCOMPARE(resets.count(), 0);
    // Without this check the loop below would pass when no signal was sent at all.
    QVERIFY(!changes.isEmpty());
    for (const QList<QVariant>& change : changes) {
        // Arguments 0 and 1 of dataChanged are the top left and bottom right cells. The range must
        // reach the last column because lookup and calculated columns come after the data fields.
        QCOMPARE(change.at(0).toModelIndex().row(), 1);
        QCOMPARE(change.at(1).toModelIndex().row(), 1);
        QCOMPARE(change.at(1).toModelIndex().column(), model.columnCount() - 1);
    }
}

void DatasetModelTest::rowsAddedRemovedOrClosedResetTheModel()
{
    DataSet& people = roster->people;
    DatasetModel model(&people);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    people.append();
    // The appended row counts before it is posted.
    QCOMPARE(model.rowCount(), 4);
    people.fieldByName(QStringLiteral("LASTNAME")).setValue(QStringLiteral("New"));
    QCOMPARE(shown(model, 3, QStringLiteral("LASTNAME")), QStringLiteral("New"));
    people.post();
    people.first();
    people.remove();
    QCOMPARE(model.rowCount(), 3);
    // With row 0 removed, the former row 1 moves up.
    QCOMPARE(shown(model, 0, QStringLiteral("LASTNAME")), QStringLiteral("Jones"));
    people.close();
    QCOMPARE(model.rowCount(), 0);
    // Closing drops the rows but keeps the columns: eight fields less the hidden ID.
    QCOMPARE(model.columnCount(), 7);
    // One reset each for append, remove and close; setting a value, posting and moving the cursor
    // add none.
    QCOMPARE(resets.count(), 3);
}

void DatasetModelTest::gridSelectionAndCursorFollowEachOther()
{
    DataSet& people = roster->people;
    DataSource source(&people);
    DBGrid grid;
    grid.setDataSource(&source);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.currentIndex().row(), 0);

    // First direction: the dataset moves and the grid follows, selecting the whole row.
    people.setRecNo(2);
    QCOMPARE(grid.currentIndex().row(), 2);
    QVERIFY(grid.selectionModel()->isRowSelected(2, {}));

    // visualRect is in viewport coordinates, so the click goes to the viewport, while the key
    // press goes to the grid itself.
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(people.recNo(), 1);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(people.recNo(), 0);

    // Another dataset behind the same data source: the grid shows and follows it.
    DataSet& statuses = roster->statuses;
    // Moved before the dataset is attached, so the grid has to take over an existing position: the
    // last of two rows, index 1.
    statuses.last();
    source.setDataSet(&statuses);
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.currentIndex().row(), 1);
}

void DatasetModelTest::gridStaysOnARowThatCannotBePosted()
{
    DataSet& people = roster->people;
    people.fieldByName(QStringLiteral("LASTNAME")).required = true;
    DataSource source(&people);
    DBGrid grid;
    grid.setDataSource(&source);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Leaves row 0 in an edit that cannot be posted, since its required name is empty.
    people.edit();
    people.fieldByName(QStringLiteral("LASTNAME")).clear();

    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    const QRect cell = grid.visualRect(grid.model()->index(2, 0));
    // The click asks for row 2, which makes the dataset try to post row 0 first.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.shown().first().text, QStringLiteral("Field 'Last Name' must have a value"));
    // Cursor, edit state and the grid's current row must all remain on row 0, so the user can
    // still correct or cancel the edit.
    QCOMPARE(people.recNo(), 0);
    QCOMPARE(people.state(), DataSetState::Edit);
    QCOMPARE(grid.currentIndex().row(), 0);
}

FIRE_TEST_APP_MAIN(FireApplication, DatasetModelTest)

#include "tst_datasetmodel.moc"
