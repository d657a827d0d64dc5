// Two workstations over every window's OK: A stores a row through the window's own add and
// dialog, opens it again as the window edits a stored row (its Edit button, a double click or
// Return on the row in its list, or its own boxes) and types a change; B, meanwhile, edits
// that row (a box A typed into), adds a row below it or deletes one, and commits before A
// presses OK (Apply, Save, Post). The press is refused with "The
// record was changed or deleted by another user." and B's rows stay as B left them.
// The rows the add stored are found by the tables whose rows grew and known by the engine's
// own row addresses from then on, so a new window is swept without a word of its own.
#include "DialogRows.h"
#include "platform/data/Database.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace fire;

namespace {

enum class OtherChange { ChangesIt, AddsAChild, DeletesAChild };

// The rows of a record as the engine addresses them (RDB$DB_KEY), by table: a row keeps its
// address through every new version of it.
using RowAddresses = QMap<QString, QStringList>;

// A row's address as text.
const QString addressText =
    QStringLiteral("UUID_TO_CHAR(CAST(RDB$DB_KEY || RDB$DB_KEY AS CHAR(16) CHARACTER SET OCTETS))");

QString inAddresses(const QStringList& addresses)
{
    return QStringLiteral("%1 IN ('%2')").arg(addressText, addresses.join(QStringLiteral("','")));
}

// The number of the other workstation's transaction: every row version written later carries
// a higher one (RDB$RECORD_VERSION).
qint64 transactionNow(Database& other)
{
    return test::rowsAsText(other, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"))
        .value(0)
        .toLongLong();
}

// The rows of the tables written after that transaction.
RowAddresses rowsWrittenSince(Database& other, const QStringList& tables, qint64 since)
{
    RowAddresses rows;
    for (const QString& table : tables)
        rows.insert(table, test::rowsAsText(other, QStringLiteral("SELECT %1 FROM %2 WHERE "
                                                                  "RDB$RECORD_VERSION > %3")
                                                       .arg(addressText, table)
                                                       .arg(since)));
    return rows;
}

// The record's rows, each table's sorted, as the other workstation reads them.
QStringList recordRows(Database& other, const RowAddresses& record)
{
    QStringList rows;
    for (auto table = record.begin(); table != record.end(); ++table) {
        if (table.value().isEmpty())
            continue;
        QStringList own =
            test::rowsAsText(other, QStringLiteral("SELECT * FROM %1 WHERE %2")
                                        .arg(table.key(), inAddresses(table.value())));
        own.sort();
        for (const QString& row : own)
            rows << table.key() + QLatin1Char(':') + row;
    }
    return rows;
}

// B's edit of a row of the record: a box A typed into (a column of no key holding a 7 as
// text or as a number) given a 9 instead; where A typed into none, the first stored column
// set to itself (a new version of the row).
QString editSql(Database& other, const QString& table, const QStringList& addresses)
{
    const QString rows = inAddresses(addresses);
    QStringList columns;
    QList<bool> texts;
    for (const QString& column : test::rowsAsText(
             other,
             QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), IIF(F.RDB$FIELD_TYPE IN (14, 37), 1, "
                            "0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME "
                            "= RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T AND "
                            "F.RDB$COMPUTED_BLR IS NULL AND F.RDB$FIELD_TYPE IN (7, 8, 10, 14, 16, "
                            "27, 37) AND NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN "
                            "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE "
                            "I.RDB$RELATION_NAME = :T AND S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) "
                            "ORDER BY RF.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), table}})) {
        columns << column.section(QLatin1Char('|'), 0, 0);
        texts << (column.section(QLatin1Char('|'), 1) == QLatin1String("1"));
    }
    const QChar unit(0x1f);
    const QStringList values =
        columns.isEmpty()
            ? QStringList()
            : test::rowsAsText(other,
                               QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3")
                                   .arg(columns.join(QStringLiteral(", ")), table, rows),
                               {}, unit, QString())
                  .value(0)
                  .split(unit);
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        if (texts.at(i) && values.at(i).contains(QLatin1Char('7')))
            return QStringLiteral("UPDATE %1 SET %2 = REPLACE(%2, '7', '9') WHERE %3")
                .arg(table, columns.at(i), rows);
        if (!texts.at(i) && values.at(i).toDouble() == 7)
            return QStringLiteral("UPDATE %1 SET %2 = 9 WHERE %3").arg(table, columns.at(i), rows);
    }
    const QString first = test::rowsAsText(other,
                                           QStringLiteral("SELECT FIRST 1 TRIM(RF.RDB$FIELD_NAME) "
                                                          "FROM RDB$RELATION_FIELDS RF JOIN "
                                                          "RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                                          "RF.RDB$FIELD_SOURCE WHERE "
                                                          "RF.RDB$RELATION_NAME = :T AND "
                                                          "F.RDB$COMPUTED_BLR IS NULL ORDER BY "
                                                          "RF.RDB$FIELD_POSITION"),
                                           {{QStringLiteral("T"), table}})
                              .value(0);
    return QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(table, first, rows);
}

// The record's tables whose rows hang below another of its tables by a foreign key.
QStringList childTables(Database& other, const RowAddresses& record)
{
    QStringList children;
    for (const QString& row : test::rowsAsText(
             other,
             QStringLiteral("SELECT DISTINCT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) "
                            "FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS C ON "
                            "C.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME JOIN "
                            "RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                            "R.RDB$CONST_NAME_UQ"))) {
        const QString child = row.section(QLatin1Char('|'), 0, 0);
        const QString parent = row.section(QLatin1Char('|'), 1, 1);
        if (child != parent && !record.value(child).isEmpty() && record.contains(parent) &&
            !children.contains(child))
            children << child;
    }
    return children;
}

// A copy of one of the record's rows of the table, under the same parent: the columns of a
// unique key that name no other table's row take the table's next number.
QString copiedRowSql(Database& other, const QString& table, const QStringList& addresses)
{
    const QStringList renumbered = test::rowsAsText(
        other,
        QStringLiteral(
            "SELECT DISTINCT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS "
            "S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :T AND "
            "I.RDB$UNIQUE_FLAG = 1 AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C JOIN "
            "RDB$INDEX_SEGMENTS FS ON FS.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
            "C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
            "FS.RDB$FIELD_NAME = S.RDB$FIELD_NAME)"),
        {{QStringLiteral("T"), table}});
    QStringList names;
    QStringList values;
    for (const QString& column : test::rowsAsText(
             other,
             QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                            "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF JOIN "
                            "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                            "RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL ORDER BY "
                            "RF.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), table}})) {
        const QStringList cells = column.split(QLatin1Char('|'));
        const QString& name = cells.at(0);
        names << name;
        if (!renumbered.contains(name))
            values << QStringLiteral("R.") + name;
        else if (const int type = cells.at(1).toInt(); type == 7 || type == 8 || type == 16)
            values << QStringLiteral("(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2)").arg(name, table);
        else
            values << QStringLiteral("CAST((SELECT COALESCE(MAX(CAST(%1 AS BIGINT)), 0) + 1 FROM "
                                     "%2 WHERE %1 SIMILAR TO '[0-9]{1,15}') AS VARCHAR(%3))")
                          .arg(name, table, cells.at(2));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT FIRST 1 %3 FROM %1 R WHERE %4")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             inAddresses(addresses).replace(QStringLiteral("RDB$DB_KEY"),
                                            QStringLiteral("R.RDB$DB_KEY")));
}

// The other workstation's change of the record, committed; the rows it added join the
// record. Empty when done, else why the record takes no such change.
QString changesOnce(Database& other, RowAddresses& record, OtherChange change)
{
    if (change == OtherChange::ChangesIt) {
        for (auto table = record.begin(); table != record.end(); ++table)
            if (!table.value().isEmpty())
                test::execOn(other, editSql(other, table.key(), table.value()));
        return {};
    }
    const QStringList children = childTables(other, record);
    if (children.isEmpty())
        return QStringLiteral("the stored record has no row below another of its rows");
    const QString& child = children.first();
    if (change == OtherChange::DeletesAChild) {
        const QString address = record[child].takeLast();
        test::execOn(other,
                     QStringLiteral("DELETE FROM %1 WHERE %2").arg(child, inAddresses({address})));
        return {};
    }
    other.run([&](fb::TransactionHandle& t) {
        other.attachment().execute(t, copiedRowSql(other, child, record.value(child)));
        fb::Statement added(other.attachment(), t,
                            QStringLiteral("SELECT %1 FROM %2 WHERE RDB$RECORD_VERSION = "
                                           "CURRENT_TRANSACTION")
                                .arg(addressText, child));
        added.open(t);
        while (added.fetch())
            record[child] << added.value(0).toString();
    });
    return {};
}

// The same, run while a dialog of A's is up: what the engine refused of it is said, never
// raised through the dialog's loop.
QString otherChanges(Database& other, RowAddresses& record, OtherChange change)
{
    try {
        return changesOnce(other, record, change);
    } catch (const std::exception& e) {
        return QStringLiteral("the other workstation's change is refused: ") +
               QString::fromUtf8(e.what());
    }
}

// The rows one list holds and the other not: "+" those only now, "-" those gone.
QString differences(const QStringList& now, const QStringList& left)
{
    QStringList differ;
    for (const QString& row : now)
        if (!left.contains(row))
            differ << QStringLiteral("+") + row;
    for (const QString& row : left)
        if (!now.contains(row))
            differ << QStringLiteral("-") + row;
    return differ.join(QStringLiteral("; "));
}

// A way of the window's to open the stored row again, and what it is called.
struct EditPath {
    QString name;
    std::function<void()> press; // opens the row's dialog; none: the window's own boxes
};

// The window's Edit (View, Open) buttons (sbEdit, bbEditPhone, EditBtn...), enabled, in the order
// of the form: those of the kind the add button's name says first.
QList<QAbstractButton*> editButtons(QWidget* window, const QAbstractButton* add)
{
    static const QRegularExpression names(
        QStringLiteral(
            "^(sb|sbt|bb|btn|bt|pb|tb)?(?:edit|view|open|modify)([a-z0-9_]*?)(btn)?\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression adds(
        QStringLiteral("^(sb|bb|btn|bt|pb|tb)?(insert|add|new)([a-z0-9_]*?)(btn)?\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString kind = add ? adds.match(add->objectName()).captured(3).toLower() : QString();
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QRegularExpressionMatch match = names.match(button->objectName());
        if (button->window() != window || !match.hasMatch() || !button->isVisible() ||
            !button->isEnabled())
            continue;
        if (match.captured(2).toLower() == kind)
            found.prepend(button);
        else
            found << button;
    }
    return found;
}

// The ways the window opens a stored row again: its Edit buttons, a double click and Return
// on the current row of each list it shows, and last its own boxes with its Apply.
QList<EditPath> editPaths(QWidget* window, const QAbstractButton* add)
{
    QList<EditPath> paths;
    for (QAbstractButton* button : editButtons(window, add))
        paths.push_back({button->objectName(), [button] { button->click(); }});
    for (DBGrid* grid : window->findChildren<DBGrid*>()) {
        if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0)
            continue;
        const auto cell = [grid] {
            QModelIndex current = grid->currentIndex();
            int column = 0;
            while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
                ++column;
            return grid->model()->index(current.isValid() ? current.row() : 0, column);
        };
        paths.push_back({grid->objectName() + QStringLiteral(" double-clicked"), [grid, cell] {
                             const QModelIndex at = cell();
                             grid->setFocus();
                             grid->setCurrentIndex(at);
                             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                               grid->visualRect(at).center());
                             QCoreApplication::processEvents();
                             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                                grid->visualRect(at).center());
                         }});
        paths.push_back({grid->objectName() + QStringLiteral(" Return"), [grid, cell] {
                             grid->setFocus();
                             grid->setCurrentIndex(cell());
                             QTest::keyClick(grid, Qt::Key_Return);
                         }});
    }
    if (test::keepingSaveButton(window))
        paths.push_back({QStringLiteral("its own boxes"), {}});
    return paths;
}

// The cases whose OK (Apply, Save, Post) the sweep finds going over another workstation's
// change or leaving rows of its own when refused, with the cause.
const QHash<QString, QString>& oksGoingOverAChange()
{
    static const QHash<QString, QString> cases{
        {QStringLiteral("TfmHazMatGrid, B adds a row below it"),
         QStringLiteral("the chemical's OK (ModuleRecord::Save) compares its own row only, never "
                        "its lists as read: a row another workstation added below it is not "
                        "seen")},
        {QStringLiteral("TfmHazMatGrid, B deletes a row below it"),
         QStringLiteral("the chemical's OK (ModuleRecord::Save) compares its own row only, never "
                        "its lists as read: a row another workstation deleted below it is not "
                        "seen")},
        {QStringLiteral("TfmSelectEMSGrid, B adds a row below it"),
         QStringLiteral("the patient's OK (ModuleRecord::Save) compares its own row only, never "
                        "its lists as read: a row another workstation added below it is not "
                        "seen")},
        {QStringLiteral("TfmSelectEMSGrid, B deletes a row below it"),
         QStringLiteral("the patient's OK (ModuleRecord::Save) compares its own row only, never "
                        "its lists as read: a row another workstation deleted below it is not "
                        "seen")},
    };
    return cases;
}

} // namespace

Q_DECLARE_METATYPE(OtherChange)

class OkOverAChangeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void okKeepsAnotherWorkstationsChange_data();
    void okKeepsAnotherWorkstationsChange();

private:
    test::ProgramWindowsFixture run;
};

void OkOverAChangeTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void OkOverAChangeTest::cleanupTestCase()
{
    run.endClass();
}

void OkOverAChangeTest::init()
{
    run.startCase();
}

void OkOverAChangeTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void OkOverAChangeTest::okKeepsAnotherWorkstationsChange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<OtherChange>("change");
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i)
        for (const auto& [change, what] :
             {std::pair{OtherChange::ChangesIt, "changes it"},
              std::pair{OtherChange::AddsAChild, "adds a row below it"},
              std::pair{OtherChange::DeletesAChild, "deletes a row below it"}})
            QTest::addRow("%s, B %s", qPrintable(windows.at(i).name), what) << i << change;
}

void OkOverAChangeTest::okKeepsAnotherWorkstationsChange()
{
    QFETCH(int, index);
    QFETCH(OtherChange, change);
    const QString name = test::programWindows().at(index).name;
    if (test::listsOfTheirOpenersRows().contains(name))
        QSKIP(qPrintable(test::listsOfTheirOpenersRows().value(name)));
    if (test::windowsEditingNoRecordAlone().contains(name))
        QSKIP(qPrintable(test::windowsEditingNoRecordAlone().value(name)));
    // Why a window is not swept, where that holds for every change of B's: found once.
    static QHash<int, QString> notSwept;
    if (notSwept.contains(index))
        QSKIP(qPrintable(notSwept.value(index)));
    const auto other = run.database().attachAgain(QStringLiteral("OTHER"), 3);
    // The tables the window's first opening stored rows in for it (later ones may reuse them).
    static QHash<int, QStringList> storedForIt;
    const bool firstOpening = !storedForIt.contains(index);
    const QMap<QString, int> beforeOpening =
        firstOpening ? test::rowCounts(*other) : QMap<QString, int>();
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }))
        QFAIL("the window's first dialog never showed");
    if (firstOpening)
        storedForIt.insert(index, test::grownTables(beforeOpening, test::rowCounts(*other)));
    const QList<QAbstractButton*> adds = test::addButtons(window);
    const bool ownBoxes = test::keepingSaveButton(window) != nullptr;
    if (adds.isEmpty() && !ownBoxes) {
        const QStringList& openedOn = storedForIt.value(index);
        if (!qobject_cast<QDialog*>(window))
            notSwept.insert(index, QStringLiteral("the window has no add button to store a row, "
                                                  "nor an Apply of its own"));
        else if (openedOn.isEmpty())
            notSwept.insert(index, QStringLiteral("a dialog opened on no stored row (a new one "
                                                  "or none), with no add button nor Apply: a "
                                                  "stored row is opened in it only by the window "
                                                  "that opens it"));
        else
            notSwept.insert(index,
                            QStringLiteral("a dialog on a record stored for it (in %1), with no "
                                           "add button nor Apply: the sweep does not yet drive a "
                                           "dialog's own OK over the record it was opened on")
                                .arg(openedOn.join(QLatin1Char(','))));
        QSKIP(qPrintable(notSwept.value(index)));
    }

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    window->activateWindow();

    // A's row, stored by an add button and its dialog (and the window's Apply where the
    // window keeps it until then), else typed into the window's own boxes and applied.
    const qint64 since = transactionNow(*other);
    QStringList tables;
    const QAbstractButton* storedBy = nullptr;
    for (QAbstractButton* add : adds) {
        RequiredFields::showPagesHolding(add);
        if (!add->isVisible() || !add->isEnabled())
            continue;
        const QMap<QString, int> before = test::rowCounts(*other);
        const bool okd = test::okTheDialogOf(add);
        if (!window->isVisible())
            QSKIP("an add button closed the window");
        if (!okd) {
            // An add that began the row in the window itself.
            test::typeIntoEveryBox(window, QStringLiteral("7"));
        }
        tables = test::grownTables(before, test::rowCounts(*other));
        if (tables.isEmpty() && test::holdsPostedRows(test::shownDataSets(window))) {
            (void)test::applyTheWindow(window);
            tables = test::grownTables(before, test::rowCounts(*other));
        }
        if (tables.isEmpty() && !okd) {
            (void)test::applyTheWindow(window);
            tables = test::grownTables(before, test::rowCounts(*other));
        }
        if (!tables.isEmpty()) {
            storedBy = add;
            break;
        }
    }
    if (tables.isEmpty() && ownBoxes && window->isVisible()) {
        const QMap<QString, int> before = test::rowCounts(*other);
        test::typeIntoEveryBox(window, QStringLiteral("7"));
        (void)test::applyTheWindow(window);
        tables = test::grownTables(before, test::rowCounts(*other));
    }
    if (tables.isEmpty())
        QSKIP("neither an add button's dialog nor the window's Apply stores a row");
    RowAddresses record = rowsWrittenSince(*other, tables, since);

    // A opens the row again, one way after another, until a way's OK writes it or is refused.
    QStringList tried;
    for (const EditPath& path : editPaths(window, storedBy ? storedBy : adds.value(0))) {
        if (!window->isVisible())
            break;
        answers.clear();
        QStringList bLeft;
        QStringList tablesLeft;
        QString cannot;
        const auto bCommits = [&] {
            cannot = otherChanges(*other, record, change);
            bLeft = recordRows(*other, record);
            tablesLeft = test::rowsOf(*other, tables);
        };
        QStringList raised;
        if (path.press) {
            const test::DialogAnswer answer = test::answerTheDialogOf(
                window, path.press,
                [](QDialog* dialog) { test::typeIntoEveryBox(dialog, QStringLiteral("8")); },
                bCommits);
            raised << answer.raised << answer.texts.filter(UpdateSql::recordChangedText());
            if (!answer.opened) {
                tried << path.name + QStringLiteral(" opens nothing");
                continue;
            }
            // A row the window keeps until its Apply (Save, Post) is written there.
            if (answer.accepted && test::holdsPostedRows(test::shownDataSets(window))) {
                const test::DialogAnswer applied = test::applyTheWindow(window);
                raised << applied.raised << applied.texts.filter(UpdateSql::recordChangedText());
            }
        } else {
            test::typeIntoEveryBox(window, QStringLiteral("8"));
            bCommits();
            const test::DialogAnswer applied = test::applyTheWindow(window);
            raised << applied.raised << applied.texts.filter(UpdateSql::recordChangedText());
        }
        if (!cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QStringList shown;
        for (const MessageRequest& request : answers.shown())
            shown << request.text;
        raised.removeAll(QString());
        shown << raised;
        const bool refused = !shown.filter(UpdateSql::recordChangedText()).isEmpty();
        const QStringList after = recordRows(*other, record);
        if (!refused && after == bLeft) {
            tried << path.name + QStringLiteral(" writes nothing of the record: ") +
                         shown.join(QLatin1Char('|'));
            continue;
        }
        const QString what =
            QStringLiteral("%1 over %2: %3")
                .arg(path.name, tables.join(QLatin1Char(',')), shown.join(QLatin1Char('|')));
        const QStringList tablesAfter = test::rowsOf(*other, tables);
        QString wrong;
        if (!refused)
            wrong = QStringLiteral("not refused, wrote ") + differences(after, bLeft);
        else if (after != bLeft)
            wrong = QStringLiteral("refused, yet wrote ") + differences(after, bLeft);
        else if (tablesAfter != tablesLeft)
            wrong = QStringLiteral("refused, yet left ") + differences(tablesAfter, tablesLeft);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (oksGoingOverAChange().contains(tag))
            QEXPECT_FAIL("", qPrintable(oksGoingOverAChange().value(tag)), Abort);
        QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(" ") + wrong));
        return;
    }
    if (tried.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the stored row (in %1) is shown by no list, Edit button "
                                        "or Apply of the window")
                             .arg(tables.join(QLatin1Char(',')))));
    QSKIP(qPrintable(QStringLiteral("no way of opening the stored row (in %1) writes it: %2")
                         .arg(tables.join(QLatin1Char(',')), tried.join(QStringLiteral("; ")))));
}

FIRE_TEST_MAIN(OkOverAChangeTest)
#include "tst_okoverachange.moc"
