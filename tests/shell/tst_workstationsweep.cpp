// Two workstations over every window: A adds a row through the window's own add button and
// dialog, then presses the window's Delete; B changes that row (a column set to itself, a new
// version of the row) and commits while A reads the Delete question. Yes is refused with "The
// record was changed or deleted by another user." and B's rows stay as B left them. B's
// change made before Delete is pressed is what A is asked about: the delete goes ahead. A
// window that keeps the delete until its Apply (Save, Post) writes it there: B commits before
// that press when Delete asked nothing, and the Apply is refused. An add that only begins a
// row in the window is typed into and applied.
// The rows the add stored are found by the tables whose rows grew, so a new window is swept
// without a word of its own.
#include "DialogRows.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace fire;

namespace {

// A window's Delete: a button (sbDelete, bbDeleteItem, DeleteBtn...) or an action.
struct DeleteControl {
    QObject* control = nullptr;
    QString suffix; // what the name says is deleted ("Phone" of sbDeletePhone), lower case

    bool usable() const
    {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->isVisible() && button->isEnabled();
        auto* action = qobject_cast<QAction*>(control);
        return action && action->isEnabled();
    }
    void press() const
    {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->click();
        else
            static_cast<QAction*>(control)->trigger();
    }
    QString name() const { return control->objectName(); }
};

QList<DeleteControl> deleteControls(QWidget* window)
{
    static const QRegularExpression names(
        QStringLiteral("^(sb|sbt|bb|btn|bt|pb|tb|bk|act|action|mi)?delete([a-z0-9_]*?)(btn)?\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<DeleteControl> found;
    const auto take = [&](QObject* control) {
        const QRegularExpressionMatch match = names.match(control->objectName());
        if (match.hasMatch())
            found.push_back({control, match.captured(2).toLower()});
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window)
            take(button);
    for (QAction* action : window->findChildren<QAction*>())
        take(action);
    return found;
}

// What an add button's name says it adds ("phone" of sbAddPhone), lower case.
QString addedKind(const QAbstractButton* button)
{
    static const QRegularExpression names(
        QStringLiteral("^(sb|bb|btn|bt|pb|tb)?(insert|add|new)([a-z0-9_]*?)(btn)?\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    return names.match(button->objectName()).captured(3).toLower();
}

// The Delete that goes with an add button: the one of the same kind, else the window's only
// one, else its Delete of no kind.
const DeleteControl* deleteOf(const QList<DeleteControl>& deletes, const QAbstractButton* add)
{
    const QString kind = addedKind(add);
    for (const DeleteControl& control : deletes)
        if (control.suffix == kind)
            return &control;
    if (deletes.size() == 1)
        return &deletes.first();
    for (const DeleteControl& control : deletes)
        if (control.suffix.isEmpty())
            return &control;
    return nullptr;
}

// Runs press with every dialog it opens cancelled; what the press raised, empty when nothing.
QString pressAnsweringDialogs(QWidget* window, const std::function<void()>& press, bool& opened)
{
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window)
            return;
        opened = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    answering.start();
    QString raised;
    try {
        press();
    } catch (const std::exception& e) {
        // As the program's application object shows it: the press ends there.
        raised = QString::fromUtf8(e.what());
    }
    answering.stop();
    return raised;
}

// The window's own button that writes what is typed and leaves it open (Apply, Save, Post).
QAbstractButton* keepingSaveButton(QWidget* window)
{
    static const QRegularExpression names(
        QStringLiteral("^(sb|bb|btn|bt|pb|tb)?(apply|save|post)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isVisible() && button->isEnabled() &&
            names.match(button->objectName()).hasMatch())
            return button;
    return nullptr;
}

// A row an add button began in the window itself: a digit typed into each of its boxes and
// the window's Apply (Save, Post) pressed.
void saveTheWindowsRow(QWidget* window)
{
    QAbstractButton* save = keepingSaveButton(window);
    if (!save)
        return;
    for (LineEditLink* link : test::editableBoxes(window)) {
        auto* edit = static_cast<QLineEdit*>(link->control());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
    }
    bool opened = false;
    (void)pressAnsweringDialogs(
        window, [save] { save->click(); }, opened);
}

// The database's tables with their number of rows, as the other workstation reads them.
QMap<QString, int> rowCounts(Database& other)
{
    const QStringList tables = test::rowsAsText(
        other, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                              "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    // Counted a few dozen tables a statement: over a server each statement is a round trip.
    QMap<QString, int> counts;
    for (qsizetype first = 0; first < tables.size(); first += 50) {
        QStringList counted;
        for (const QString& table : tables.mid(first, 50))
            counted << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(table);
        for (const QString& row :
             test::rowsAsText(other, counted.join(QStringLiteral(" UNION ALL "))))
            counts.insert(row.section(QLatin1Char('|'), 0, 0),
                          row.section(QLatin1Char('|'), 1).toInt());
    }
    return counts;
}

QStringList grownTables(const QMap<QString, int>& before, const QMap<QString, int>& after)
{
    QStringList grown;
    for (auto table = after.begin(); table != after.end(); ++table)
        if (table.value() > before.value(table.key()))
            grown << table.key();
    return grown;
}

// Every row of the tables, each table's sorted, as the other workstation reads them.
QStringList rowsOf(Database& other, const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables) {
        QStringList own = test::rowsAsText(other, QStringLiteral("SELECT * FROM %1").arg(table));
        own.sort();
        for (const QString& row : own)
            rows << table + QLatin1Char(':') + row;
    }
    return rows;
}

// Another workstation's edit of every row of the tables: the first stored column set to
// itself, a new version of each row.
void changeEveryRow(Database& other, const QStringList& tables)
{
    for (const QString& table : tables) {
        const QString column =
            test::rowsAsText(other,
                             QStringLiteral("SELECT FIRST 1 TRIM(rf.RDB$FIELD_NAME) FROM "
                                            "RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
                                            "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE "
                                            "rf.RDB$RELATION_NAME = :R AND f.RDB$COMPUTED_BLR IS "
                                            "NULL ORDER BY rf.RDB$FIELD_POSITION"),
                             {{QStringLiteral("R"), table}})
                .value(0);
        if (!column.isEmpty())
            test::execOn(other, QStringLiteral("UPDATE %1 SET %2 = %2").arg(table, column));
    }
}

// Windows whose Delete the sweep finds going over another workstation's change, with where.
const QHash<QString, QString>& deletesGoingOverAChange()
{
    static const QHash<QString, QString> windows{};
    return windows;
}

} // namespace

class WorkstationSweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deleteKeepsAnotherWorkstationsChange_data();
    void deleteKeepsAnotherWorkstationsChange();

private:
    test::ProgramWindowsFixture run;
};

void WorkstationSweepTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void WorkstationSweepTest::cleanupTestCase()
{
    run.endClass();
}

void WorkstationSweepTest::init()
{
    run.startCase();
}

void WorkstationSweepTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void WorkstationSweepTest::deleteKeepsAnotherWorkstationsChange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("beforeDelete"); // B commits before A presses Delete
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i)
        for (const bool before : {false, true})
            QTest::addRow("%s, B changes it %s", qPrintable(windows.at(i).name),
                          before ? "before Delete" : "while asked")
                << i << before;
}

void WorkstationSweepTest::deleteKeepsAnotherWorkstationsChange()
{
    QFETCH(int, index);
    QFETCH(bool, beforeDelete);
    const QString name = test::programWindows().at(index).name;
    if (test::listsOfTheirOpenersRows().contains(name))
        QSKIP(qPrintable(test::listsOfTheirOpenersRows().value(name)));
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }))
        QFAIL("the window's first dialog never showed");
    const QList<DeleteControl> deletes = deleteControls(window);
    if (deletes.isEmpty())
        QSKIP("the window has no Delete");
    const QList<QAbstractButton*> adds = test::addButtons(window);
    if (adds.isEmpty())
        QSKIP("the window has no add button to store a row to delete");

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    const auto other = run.database().attachAgain(QStringLiteral("OTHER"), 3);
    window->activateWindow();

    // A's row, stored by an add button and its dialog.
    QStringList tables;
    const DeleteControl* remove = nullptr;
    bool leftForASave = false;
    for (QAbstractButton* add : adds) {
        RequiredFields::showPagesHolding(add);
        if (!add->isVisible() || !add->isEnabled())
            continue;
        const QMap<QString, int> before = rowCounts(*other);
        const bool okd = test::okTheDialogOf(add);
        if (!window->isVisible())
            QSKIP("an add button closed the window");
        tables = grownTables(before, rowCounts(*other));
        if (!okd && tables.isEmpty()) {
            saveTheWindowsRow(window);
            tables = grownTables(before, rowCounts(*other));
        }
        if (okd && tables.isEmpty() && test::holdsPostedRows(test::shownDataSets(window)))
            leftForASave = true;
        if (!tables.isEmpty()) {
            remove = deleteOf(deletes, add);
            break;
        }
    }
    if (tables.isEmpty())
        QSKIP(leftForASave ? "its add leaves the row for the window's own save"
                           : "no add button's dialog stores a row");
    if (!remove)
        QSKIP("no Delete goes with the add button that stored a row");
    if (auto* button = qobject_cast<QWidget*>(remove->control))
        RequiredFields::showPagesHolding(button);
    if (!remove->usable())
        QSKIP(
            qPrintable(QStringLiteral("%1 is not enabled on the stored row").arg(remove->name())));

    QStringList bLeft;
    const auto bCommits = [&] {
        changeEveryRow(*other, tables);
        bLeft = rowsOf(*other, tables);
    };
    answers.clear();
    bool dialogOpened = false;
    const QString raised = pressAnsweringDialogs(
        window,
        [&] {
            test::ChangeWhileAsked::answerYes(answers, beforeDelete, bCommits,
                                              [&] { remove->press(); });
        },
        dialogOpened);
    // A delete the window keeps until its Apply (Save, Post) is written by it; asked nothing,
    // B commits before that press.
    QString raisedBySave;
    if (QAbstractButton* save = keepingSaveButton(window);
        save && test::holdsPostedRows(test::shownDataSets(window))) {
        if (!beforeDelete && bLeft.isEmpty())
            bCommits();
        raisedBySave = pressAnsweringDialogs(
            window, [save] { save->click(); }, dialogOpened);
    }
    QStringList shown;
    for (const MessageRequest& request : answers.shown())
        shown << request.text;
    for (const QString& failure : {raised, raisedBySave})
        if (!failure.isEmpty())
            shown << failure;
    const QString what =
        QStringLiteral("%1 over %2: %3")
            .arg(remove->name(), tables.join(QLatin1Char(',')), shown.join(QLatin1Char('|')));
    if (!beforeDelete && bLeft.isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("%1 asks no question%2")
                           .arg(remove->name(),
                                dialogOpened ? QStringLiteral(", it opens a dialog") : QString())));
    const bool refused = !shown.filter(UpdateSql::recordChangedText()).isEmpty();
    const QStringList after = rowsOf(*other, tables);
    if (beforeDelete) {
        QVERIFY2(!refused, qPrintable(what));
        QVERIFY2(after.size() < bLeft.size(), qPrintable(QStringLiteral("nothing went: ") + what));
        return;
    }
    if (deletesGoingOverAChange().contains(name))
        QEXPECT_FAIL("", qPrintable(deletesGoingOverAChange().value(name)), Abort);
    QVERIFY2(refused, qPrintable(what));
    QCOMPARE(after, bLeft);
}

FIRE_TEST_MAIN(WorkstationSweepTest)
#include "tst_workstationsweep.moc"
