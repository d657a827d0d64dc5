// Two workstations over every window, on the rows a department has stored (a row under every
// parent, written from the database's keys): A adds a row through the window's own add button
// and dialog, or else picks one of the stored rows as a user does (the first row of each list
// the window shows, else the first its lookup lists), and presses the window's Delete.
// While A reads the question, B commits one of three: a change of the record's rows (a
// column set to itself, a new version of each row), a row added below it, or one of its rows
// below deleted. Yes is refused with "The record was changed or deleted by another user." and
// B's rows stay as B left them. B's work done before Delete is pressed is what A is asked
// about: the delete goes ahead, or, where the window holds the record as it showed it, is
// refused the same way. A window that keeps the delete until its Apply (Save, Post), else
// its OK, writes it there: B commits before that press when Delete asked nothing, and the
// press is refused. An add that only begins a row in the window is typed into and applied.
// The rows of the record are found by the tables whose rows grew with the add (else with
// the window's opening, else any stored rows), and those below them by the database's
// cascading keys, so a new window is swept without a word of its own.
#include "DialogRows.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/RowsUnderParents.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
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

// While it lives, closes a dialog still up after a while: one whose Cancel a failed save
// keeps open (the sweep's typing is refused, and so is every way out).
class StuckDialogCloser {
public:
    explicit StuckDialogCloser(QWidget* window)
    {
        closing_.setInterval(3000);
        QObject::connect(&closing_, &QTimer::timeout, [window] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == window)
                return;
            qWarning("%s stayed open: closed", modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->QDialog::done(QDialog::Rejected);
            else
                modal->close();
        });
        closing_.start();
    }

private:
    QTimer closing_;
};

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
    const StuckDialogCloser closer(window);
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

// A row an add button began in the window itself: a digit typed into each of its boxes and
// the window's Apply (Save, Post) pressed.
void saveTheWindowsRow(QWidget* window)
{
    if (!test::keepingSaveButton(window))
        return;
    test::typeIntoEveryBox(window, QStringLiteral("7"));
    const StuckDialogCloser closer(window);
    (void)test::applyTheWindow(window);
}

// The tables whose rows went from before to after.
QStringList tablesTaken(const QStringList& before, const QStringList& after)
{
    const QSet<QString> left(after.begin(), after.end());
    QStringList taken;
    for (const QString& row : before)
        if (!left.contains(row) && !taken.contains(row.section(QLatin1Char(':'), 0, 0)))
            taken << row.section(QLatin1Char(':'), 0, 0);
    return taken;
}

// Another workstation's edit of every row of the tables: the first stored column set to
// itself, a new version of each row.
// The number of tables changed.
int changeEveryRow(Database& other, const QStringList& tables)
{
    int changed = 0;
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
        if (column.isEmpty())
            continue;
        try {
            test::execOn(other, QStringLiteral("UPDATE %1 SET %2 = %2").arg(table, column));
            ++changed;
        } catch (const DatabaseError&) {
            // A table whose rows the engine keeps as they are (a trigger refuses, a row
            // locked by the window's own open edit): the others are changed.
        }
    }
    return changed;
}

// Windows whose Delete the sweep finds going over another workstation's change, with where.
const QHash<QString, QString>& deletesGoingOverAChange()
{
    static const QHash<QString, QString> windows{
        {QStringLiteral("TfmFireCodeBrowse"),
         QStringLiteral("the code list keeps its delete until OK, where UpdateSql's delete "
                        "compares the row's values, never its version: another workstation's "
                        "rewrite of the row with the values it held is not seen")},
    };
    return windows;
}

// What B does to A's record: changes its rows, adds a row below it, deletes one.
enum class OtherDoes { Changes, AddsAChild, DeletesAChild };

QString workName(OtherDoes does)
{
    switch (does) {
    case OtherDoes::Changes:
        return QStringLiteral("changes it");
    case OtherDoes::AddsAChild:
        return QStringLiteral("adds a child");
    case OtherDoes::DeletesAChild:
        break;
    }
    return QStringLiteral("deletes a child");
}

// The cases of the windows above whose Delete holds already, with why.
const QHash<QString, QString>& goingOverHeldIn()
{
    static const QHash<QString, QString> cases{};
    return cases;
}

// The foreign keys by which a delete of the tables' rows takes rows below them.
QList<test::RowsUnderParents::Reference> childKeysOf(Database& other, const QStringList& tables)
{
    QList<test::RowsUnderParents::Reference> below;
    for (const test::RowsUnderParents::Reference& key :
         test::RowsUnderParents::everyReference(other))
        if (key.cascades && tables.contains(key.parent))
            below << key;
    return below;
}

// B's work on the rows of the tables, each of B's statements committed; the foreign keys
// whose child rows it added or deleted (none for a change), and whether anything was done.
bool otherWorks(Database& other, OtherDoes does, const QStringList& tables,
                QList<test::RowsUnderParents::Reference>& under)
{
    under.clear();
    if (does == OtherDoes::Changes)
        return changeEveryRow(other, tables) > 0;
    for (const test::RowsUnderParents::Reference& key : childKeysOf(other, tables)) {
        try {
            if (does == OtherDoes::DeletesAChild) {
                const QMap<QString, int> before = test::rowCounts(other, {key.child});
                test::RowsUnderParents::deleteOneUnderEach(other, key);
                if (test::rowCounts(other, {key.child}) == before)
                    continue;
            } else if (!test::RowsUnderParents::write(
                           other, key, test::RowsUnderParents::Rows::OneMoreUnderEach)) {
                continue;
            }
            under << key;
        } catch (const DatabaseError&) {
            // Rows of this kind the engine refuses (a check, a trigger): the others are done.
        }
    }
    return !under.isEmpty();
}

// The Delete to press on the stored rows shown: the window's only one, else one of no kind,
// else the first usable.
const DeleteControl* usableDelete(const QList<DeleteControl>& deletes)
{
    for (const DeleteControl& control : deletes)
        if (auto* button = qobject_cast<QWidget*>(control.control))
            RequiredFields::showPagesHolding(button);
    const DeleteControl* found = nullptr;
    for (const DeleteControl& control : deletes)
        if (control.usable() && (!found || (control.suffix.isEmpty() && !found->suffix.isEmpty())))
            found = &control;
    return found;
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
    // The lists a department keeps, a row under each of their parents: a window's own
    // record is what grows when it opens.
    test::RowsUnderParents::fillEveryParent(run.database().db());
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
    QTest::addColumn<int>("does");          // OtherDoes
    QTest::addColumn<bool>("beforeDelete"); // B commits before A presses Delete
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i)
        for (const OtherDoes work :
             {OtherDoes::Changes, OtherDoes::AddsAChild, OtherDoes::DeletesAChild})
            for (const bool before : {false, true})
                QTest::addRow("%s, B %s %s", qPrintable(windows.at(i).name),
                              qPrintable(workName(work)), before ? "before Delete" : "while asked")
                    << i << int(work) << before;
}

void WorkstationSweepTest::deleteKeepsAnotherWorkstationsChange()
{
    QFETCH(int, index);
    QFETCH(int, does);
    QFETCH(bool, beforeDelete);
    const auto work = OtherDoes(does);
    const QString name = test::programWindows().at(index).name;
    if (test::listsOfTheirOpenersRows().contains(name))
        QSKIP(qPrintable(test::listsOfTheirOpenersRows().value(name)));
    // What keeps a window from being swept holds for each of its cases: found once.
    static QHash<QString, QString> notSwept;
    if (notSwept.contains(name))
        QSKIP(qPrintable(notSwept.value(name)));
#define SKIP_WINDOW(reason)                                                                        \
    do {                                                                                           \
        notSwept.insert(name, reason);                                                             \
        QSKIP(qPrintable(notSwept.value(name)));                                                   \
    } while (false)
    const auto other = run.database().attachAgain(QStringLiteral("OTHER"), 3);
    const QMap<QString, int> beforeOpen = test::rowCounts(*other);
    // The rows a department has stored, a row under every parent (those the window's own
    // record has too), shown by the window.
    test::OpenedWindow opened = test::openShown(index, [&](QWidget* made) {
        if (!deleteControls(made).isEmpty())
            test::RowsUnderParents::fillEveryParent(*other);
    });
    QWidget* window = opened.window.get();
    if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }))
        QFAIL("the window's first dialog never showed");
    const QList<DeleteControl> deletes = deleteControls(window);
    if (deletes.isEmpty())
        SKIP_WINDOW(QStringLiteral("the window has no Delete"));

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    window->activateWindow();

    // A's row, stored by an add button and its dialog (and the window's own save).
    QStringList tables;
    const DeleteControl* remove = nullptr;
    for (QAbstractButton* add : test::addButtons(window)) {
        RequiredFields::showPagesHolding(add);
        if (!add->isVisible() || !add->isEnabled())
            continue;
        const QMap<QString, int> before = test::rowCounts(*other);
        bool okd = false;
        {
            const StuckDialogCloser closer(window);
            okd = test::okTheDialogOf(add);
        }
        if (!window->isVisible())
            SKIP_WINDOW(QStringLiteral("an add button closed the window"));
        tables = test::grownTables(before, test::rowCounts(*other));
        if (tables.isEmpty() && !okd) {
            saveTheWindowsRow(window);
            tables = test::grownTables(before, test::rowCounts(*other));
        } else if (QAbstractButton* save = test::keepingSaveButton(window);
                   tables.isEmpty() && save && test::holdsPostedRows(test::shownDataSets(window))) {
            bool asked = false;
            (void)pressAnsweringDialogs(
                window, [save] { save->click(); }, asked);
            tables = test::grownTables(before, test::rowCounts(*other));
        }
        if (!tables.isEmpty()) {
            remove = deleteOf(deletes, add);
            break;
        }
    }
    // Rows stored below the added record too. With no row of an add, the record is among
    // the rows stored for the window (those of the tables that grew since it opened; else
    // any stored row): they are what its Delete can take.
    const bool added = !tables.isEmpty();
    // The windows whose add stored a row in an earlier case of the class.
    static QSet<QString> storedBefore;
    const bool storedInAnEarlierCase = !added && storedBefore.contains(name);
    if (added)
        storedBefore.insert(name);
    if (added) {
        test::RowsUnderParents::fillEveryParent(*other);
    } else {
        // One of them made current, as a user picks or looks one up before Delete.
        {
            const StuckDialogCloser closer(window);
            (void)test::pickAStoredRow(window);
        }
        if (!window->isVisible())
            SKIP_WINDOW(QStringLiteral("picking a stored row closed the window"));
        remove = usableDelete(deletes);
        if (!remove) {
            QStringList names;
            for (const DeleteControl& control : deletes)
                names << control.name();
            SKIP_WINDOW(QStringLiteral("neither an add nor the stored rows enable %1")
                            .arg(names.join(QStringLiteral(", "))));
        }
        const QMap<QString, int> counts = test::rowCounts(*other);
        tables = test::grownTables(beforeOpen, counts);
        if (tables.isEmpty())
            for (auto table = counts.begin(); table != counts.end(); ++table)
                if (table.value() > 0)
                    tables << table.key();
    }
    if (!remove)
        SKIP_WINDOW(QStringLiteral("no Delete goes with the add button that stored a row"));
    if (auto* button = qobject_cast<QWidget*>(remove->control))
        RequiredFields::showPagesHolding(button);
    if (!remove->usable())
        SKIP_WINDOW(QStringLiteral("%1 is not enabled on the stored row").arg(remove->name()));
    // What B works on and what is compared: the record's tables and those below them.
    QStringList compared = tables;
    if (work != OtherDoes::Changes)
        for (const test::RowsUnderParents::Reference& key : childKeysOf(*other, tables))
            if (!compared.contains(key.child))
                compared << key.child;

    QStringList bLeft;
    bool bDid = false;
    QList<test::RowsUnderParents::Reference> bWroteUnder;
    const auto bCommits = [&] {
        bDid = otherWorks(*other, work, tables, bWroteUnder);
        bLeft = test::rowsOf(*other, compared);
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
    // A delete the window keeps until its Apply (Save, Post), else its OK, is written by it;
    // asked nothing, B commits before that press.
    QString raisedBySave;
    QAbstractButton* save = test::keepingSaveButton(window);
    if (!save && qobject_cast<QDialog*>(window))
        save = test::acceptButton(window);
    if (save && test::holdsPostedRows(test::shownDataSets(window))) {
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
    if (!bDid)
        QSKIP("the record has no rows below it of a kind another workstation can add or delete");
    const bool refused = !shown.filter(UpdateSql::recordChangedText()).isEmpty();
    const QStringList after = test::rowsOf(*other, compared);
    // A Delete of the rows stored for the window that takes none of them has no record of
    // them current (the window shows them only once one is looked up or picked).
    if (!added && !refused && after.size() >= bLeft.size() && tablesTaken(bLeft, after).isEmpty())
        SKIP_WINDOW(QStringLiteral("%1 takes none of the rows stored for the window: none of "
                                   "them is current in it")
                        .arg(remove->name()));
    // Before Delete, A is asked about the record as B left it: the delete goes, or, where
    // the window holds the record as it showed it, is refused and keeps B's rows.
    if (beforeDelete && !refused) {
        // The class shares one database: a case before this one refused A's delete and kept
        // B's row, so this add of the same values stores nothing and Delete takes the row it
        // began. Run alone, the case passes.
        if (storedInAnEarlierCase && after.size() >= bLeft.size())
            QSKIP("the row a case before kept is the one this add types: it stores nothing");
        QVERIFY2(after.size() < bLeft.size(), qPrintable(QStringLiteral("nothing went: ") + what));
        return;
    }
    if (!refused && !beforeDelete && work != OtherDoes::Changes) {
        // The delete went: it went over B's child only when it took rows B's child is under.
        const QStringList taken = tablesTaken(bLeft, after);
        if (std::none_of(bWroteUnder.begin(), bWroteUnder.end(),
                         [&](const test::RowsUnderParents::Reference& key) {
                             return taken.contains(key.parent);
                         }))
            QSKIP(qPrintable(QStringLiteral("the record %1 takes (%2) has no rows below it")
                                 .arg(remove->name(), taken.join(QLatin1Char(',')))));
    }
    if (!beforeDelete && deletesGoingOverAChange().contains(name) &&
        !goingOverHeldIn().contains(QStringLiteral("%1, B %2").arg(name, workName(work))))
        QEXPECT_FAIL("", qPrintable(deletesGoingOverAChange().value(name)), Abort);
    QVERIFY2(refused, qPrintable(what));
    QCOMPARE(after, bLeft);
#undef SKIP_WINDOW
}

FIRE_TEST_MAIN(WorkstationSweepTest)
#include "tst_workstationsweep.moc"
