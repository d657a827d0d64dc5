// Text controls bound to a sized column take no more than it holds, whatever is typed or
// pasted, so a save never meets the engine's "string right truncation": line edits, memos,
// rich text (measured as stored) and grid cells. UTF-8 columns count characters, not the
// four bytes a character may take.
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace fire;

namespace {

// Checks the length limits from the control down to the stored value. All tests share one table;
// openColumn() resets it to a single row and opens a query on the column under test. The test then
// binds a control, types or pastes more than the column holds, has the text taken into the record,
// and calls saved(). An empty result means that the database accepted the value, which is then
// read back and compared. openColumn() has to come first, since both the binding and saved() use
// its query.
const QString umlauts =
    QStringLiteral("\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00c4\u00d6\u00dc");

// Puts the control's text through the clipboard, as a paste does.
void paste(QWidget* control, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TextLengthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedTextIsCutToTheColumn_data();
    void typedTextIsCutToTheColumn();
    void richTextFitsAsStored();
    void gridCellTakesTheColumnsLength();

private:
    // One row of the table, read with the column and written through a cached update.
    void openColumn(const QString& column);
    // Posts and writes the row; the database's refusal, or empty.
    QString saved();

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<Query> rows;
    std::unique_ptr<UpdateSql> update;
};

void TextLengthsTest::initTestCase()
{
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
    // Only ID is required, so openColumn() can insert a row that leaves the text columns null.
    tdb->exec(QStringLiteral("CREATE TABLE LENGTHS (ID INTEGER NOT NULL PRIMARY KEY, "
                             "CODE CHAR(5), NAME VARCHAR(8) CHARACTER SET UTF8, "
                             "NOTE VARCHAR(12), RICH VARCHAR(800))"));
}

void TextLengthsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void TextLengthsTest::openColumn(const QString& column)
{
    tdb->exec(QStringLiteral("DELETE FROM LENGTHS"));
    tdb->exec(QStringLiteral("INSERT INTO LENGTHS (ID) VALUES (1)"));
    // The old query is replaced before the old UpdateSql, to which it still holds a pointer.
    rows = std::make_unique<Query>(QStringLiteral("FIRE"),
                                   QStringLiteral("SELECT ID, %1 FROM LENGTHS").arg(column));
    update = std::make_unique<UpdateSql>();
    // Both places of %1 take the column name, giving for example "SET NAME = :NAME"; :OLD_ID finds
    // the row by the key it was read with.
    update->modifySql =
        QStringLiteral("UPDATE LENGTHS SET %1 = :%1 WHERE ID = :OLD_ID").arg(column);
    rows->setUpdateObject(update.get());
    rows->setCachedUpdates(true);
    rows->open();
}

QString TextLengthsTest::saved()
{
    try {
        // post() only completes the edit in the cache; applyUpdates() sends it to the database
        // inside the transaction. The cached change is cleared by commitUpdates() after the
        // commit, once the database really has it.
        rows->post();
        Transaction transaction(tdb->db());
        rows->applyUpdates();
        transaction.commit();
        rows->commitUpdates();
        return QString();
    } catch (const std::exception& e) {
        // Returned as text rather than thrown, so a failed comparison with the empty string prints
        // the database's own message.
        return QString::fromUtf8(e.what());
    }
}

void TextLengthsTest::typedTextIsCutToTheColumn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("line edit, fixed length") << "line"
                                             << "CODE"
                                             << "ABCDEFG" << false << "ABCDE";
    // Keys other than ASCII come in through the clipboard.
    QTest::newRow("line edit, UTF-8 counts characters")
        << "line"
        << "NAME" << umlauts << true << umlauts.left(8);
    QTest::newRow("line edit, pasted") << "line"
                                       << "NAME"
                                       << "Engine 12 North" << true << "Engine 1";
    QTest::newRow("memo, typed") << "memo"
                                 << "NOTE"
                                 << "Hose tower 17 west" << false << "Hose tower 1";
    // The line break counts as one character: 8 for "Line one", 1 for the break and 3 for "lin"
    // make 12.
    QTest::newRow("memo, pasted over two lines") << "memo"
                                                 << "NOTE"
                                                 << "Line one\nline two" << true << "Line one\nlin";
    // Ten letters of two bytes each. Eight of them take 16 bytes, so a limit counted in bytes
    // would cut the text after the fourth.
    QTest::newRow("memo, UTF-8") << "memo"
                                 << "NAME" << umlauts << true << umlauts.left(8);
    QTest::newRow("plain text box") << "plain text"
                                    << "NOTE"
                                    << "Station 9 upstairs" << true << "Station 9 up";
}

void TextLengthsTest::typedTextIsCutToTheColumn()
{
    QFETCH(QString, control);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, stored);

    openColumn(column);
    // Declared before the window, so it is destroyed after it and outlives the control bound to
    // it.
    DataSource source(rows.get());

    QWidget window;
    QWidget* box = nullptr;
    // The assignment inside the cast keeps the widget for the input below, while the cast gives
    // Binder::bind the concrete type by which it picks its overload.
    if (control == QLatin1String("line"))
        Binder::bind(static_cast<QLineEdit*>(box = new QLineEdit(&window)), &source, column);
    else if (control == QLatin1String("memo"))
        Binder::bind(static_cast<QPlainTextEdit*>(box = new QPlainTextEdit(&window)), &source,
                     column);
    else
        Binder::bind(static_cast<QTextEdit*>(box = new QTextEdit(&window)), &source, column,
                     Qt::PlainText);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    if (pasted)
        paste(box, typed);
    else
        QTest::keyClicks(box, typed);
    // The focus never leaves the control, so the text has to be brought into the record explicitly
    // before saved() posts it.
    rows->updateRecord();
    QCOMPARE(saved(), QString());
    // CHAR columns come back padded with blanks, hence trimmed(). Expected values must therefore
    // not end in a blank themselves.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT %1 FROM LENGTHS").arg(column)).toString().trimmed(),
             stored);
}

void TextLengthsTest::richTextFitsAsStored()
{
    openColumn(QStringLiteral("RICH"));
    DataSource source(rows.get());
    QWidget window;
    auto* box = new QTextEdit(&window);
    Binder::bind(box, &source, QStringLiteral("RICH"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // 40 x 20 = 800 characters: the bare text would just fill the column, so with the markup
    // around it some of the text has to give way.
    const QString typed = QString(40, QLatin1Char('x')).repeated(20);
    paste(box, typed);
    rows->updateRecord();
    QCOMPARE(saved(), QString());
    const QString html = tdb->scalar(QStringLiteral("SELECT RICH FROM LENGTHS")).toString();
    QVERIFY(!html.isEmpty());
    // Counts the markup too, since the column holds the HTML and not just the visible text.
    QVERIFY(html.size() <= 800);
    QTextEdit shown;
    shown.setHtml(html);
    QVERIFY(!shown.toPlainText().isEmpty());
    // What was cut must come off the end of the text, and no piece of broken markup may show up as
    // text.
    QVERIFY(typed.startsWith(shown.toPlainText()));
}

void TextLengthsTest::gridCellTakesTheColumnsLength()
{
    openColumn(QStringLiteral("NAME"));
    DataSource source(rows.get());
    DBGrid grid;
    grid.setDataSource(&source);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The query selects ID first, so the column under test is number 1.
    const QModelIndex cell = grid.model()->index(0, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
    QVERIFY(editor);
    // The limit is in characters, as the column is declared, and must be set as soon as the editor
    // opens.
    QCOMPARE(editor->maxLength(), 8);
    QTest::keyClicks(editor, QStringLiteral("Rescue 14 South"));
    // The editor is still open; its text has to reach the record before saved() posts. Of "Rescue
    // 14 South" the first eight characters, "Rescue 1", remain.
    grid.commitEditor();
    QCOMPARE(saved(), QString());
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT NAME FROM LENGTHS")).toString(),
             QStringLiteral("Rescue 1"));
}

FIRE_TEST_MAIN(TextLengthsTest)
#include "tst_textlengths.moc"
