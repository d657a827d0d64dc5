// The frame of the record-list windows: Insert and Delete run a descendant's handlers from
// button and menu alike, the status bar shows the hints, Exit and Alt+X close the window,
// the Help menu shows the About box, leaving the grid drops an untouched new row, and no way
// out of a descendant with pending edits passes its question.
#include "core/app/TAboutBox.h"
#include "core/util/TfmDefaultEditGrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the record-list window as a user would, by button, menu entry, key or window close, and
// checks the visible outcome. This descendant counts the calls to its two handlers, so a test can
// see that an entry reached the override. Message boxes are answered by a scripted answerer and
// the modal About box by ModalDriver, and both must be set up before the action that opens them.
// Tests that send keys or move focus first wait until the window is active.
class TfmRecordList : public TfmDefaultEditGrid {
public:
    using TfmDefaultEditGrid::TfmDefaultEditGrid;
    int inserts = 0;
    int deletes = 0;

protected:
    void InsertBtnClick() override { ++inserts; }
    void DeleteBtnClick() override { ++deletes; }
};

// Looks for a tool button first and falls back to a menu action, so one table can mix both kinds.
// The name has to belong to one of them, since the action is used without a check.
void runEntry(QWidget& w, const QString& name)
{
    if (auto* button = w.findChild<QToolButton*>(name))
        button->click();
    else
        w.findChild<QAction*>(name)->trigger();
}

} // namespace

class DefaultEditGridTest : public QObject {
    Q_OBJECT

private slots:
    // Made once before the first test and kept until the object goes, so all the windows here run
    // with the test settings.
    void initTestCase() { settings = std::make_unique<test::TestSettings>(); }
    // A handler left waiting for a window fails the test that set it up, and does not answer a
    // window of a later test.
    void cleanup() { QVERIFY2(!ModalDriver::pending(), "an expected window never opened"); }

    void frame();
    void entriesRunTheDescendantsHandlers_data();
    void entriesRunTheDescendantsHandlers();
    void baseWindowEntriesDoNothing();
    void statusBarShowsHints_data();
    void statusBarShowsHints();
    void exitCloses_data();
    void exitCloses();
    void aboutFromHelpMenu();
    void leavingTheGridDropsAnUntouchedNewRow_data();
    void leavingTheGridDropsAnUntouchedNewRow();
    void pendingEditsAskOnEveryWayOut_data();
    void pendingEditsAskOnEveryWayOut();

private:
    std::unique_ptr<test::TestSettings> settings;
};

void DefaultEditGridTest::frame()
{
    TfmDefaultEditGrid w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Occupancy Information"));
    QCOMPARE(w.size(), QSize(568, 300));
    // Separators are noted as dashes, so the comparison covers the grouping of the menu as well as
    // its order.
    QStringList file;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("File1"))->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, QStringList({"&Insert", "&Delete", "-", "E&xit"}));
    QCOMPARE(w.findChild<QAction*>(QStringLiteral("ExitItem"))->shortcut(),
             QKeySequence(QStringLiteral("Alt+X")));
    QCOMPARE(w.DBGrid1()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(w.DBGrid1()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void DefaultEditGridTest::entriesRunTheDescendantsHandlers_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("inserts");
    QTest::addColumn<int>("deletes");
    // Each row also expects zero for the other handler, so crossed connections would fail.
    QTest::newRow("Insert button") << "InsertBtn" << 1 << 0;
    QTest::newRow("Insert menu entry") << "InsertItem" << 1 << 0;
    QTest::newRow("Delete button") << "DeleteBtn" << 0 << 1;
    QTest::newRow("Delete menu entry") << "DeleteItem" << 0 << 1;
}

void DefaultEditGridTest::entriesRunTheDescendantsHandlers()
{
    QFETCH(QString, entry);
    QFETCH(int, inserts);
    QFETCH(int, deletes);
    TfmRecordList w;
    w.show();
    runEntry(w, entry);
    QCOMPARE(w.inserts, inserts);
    QCOMPARE(w.deletes, deletes);
    QVERIFY(w.isVisible());
}

// The window has to be usable without a descendant: its own handlers run from all four entries and
// leave it open.
void DefaultEditGridTest::baseWindowEntriesDoNothing()
{
    TfmDefaultEditGrid w;
    w.show();
    for (const char* entry : {"InsertBtn", "InsertItem", "DeleteBtn", "DeleteItem"})
        runEntry(w, QString::fromLatin1(entry));
    QVERIFY(w.isVisible());
}

void DefaultEditGridTest::statusBarShowsHints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("status");
    QTest::newRow("Insert button") << "InsertBtn"
                                   << "Insert"
                                   << "Insert a New Record";
    QTest::newRow("Delete button") << "DeleteBtn"
                                   << "Delete"
                                   << "Delete the Selected Record";
    QTest::newRow("Exit button") << "ExitBtn"
                                 << "Exit"
                                 << "Exit this form";
    // The button and the menu entry share a tip but show different status texts, so each needs its
    // own row.
    QTest::newRow("Insert menu entry") << "InsertItem"
                                       << "Insert"
                                       << "Insert a New Item";
    QTest::newRow("Delete menu entry") << "DeleteItem"
                                       << "Delete"
                                       << "Delete the Selected Item";
    // Here the tip and the status text are the same.
    QTest::newRow("hint without a bar") << "ExitItem"
                                        << "Exit application"
                                        << "Exit application";
}

void DefaultEditGridTest::statusBarShowsHints()
{
    QFETCH(QString, control);
    QFETCH(QString, tip);
    QFETCH(QString, status);
    TfmDefaultEditGrid w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (auto* button = w.findChild<QToolButton*>(control)) {
        QCOMPARE(button->toolTip(), tip);
        // Moving the pointer over the button is what brings up its hint, and this needs a window
        // that is already on screen.
        QTest::mouseMove(button, button->rect().center());
    } else {
        auto* action = w.findChild<QAction*>(control);
        QCOMPARE(action->toolTip(), tip);
        auto* menu = w.findChild<QMenu*>(QStringLiteral("File1"));
        // The menu has to be open before an entry is made active, because highlighting the entry
        // is what shows its hint.
        menu->popup(w.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(action);
    }
    // The hint arrives through events, so the check repeats until the text appears or the time
    // runs out.
    QTRY_COMPARE(w.StatusBar()->currentMessage(), status);
}

void DefaultEditGridTest::exitCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "ExitBtn";
    QTest::newRow("Exit menu entry") << "ExitItem";
    QTest::newRow("Alt+X") << "Alt+X";
}

void DefaultEditGridTest::exitCloses()
{
    QFETCH(QString, how);
    TfmDefaultEditGrid w;
    w.show();
    w.activateWindow();
    // A shortcut works only in the active window, so Alt+X sent too early would be lost.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (how == QLatin1String("Alt+X"))
        QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    else
        runEntry(w, how);
    QVERIFY(!w.isVisible());
}

void DefaultEditGridTest::aboutFromHelpMenu()
{
    TfmDefaultEditGrid w;
    w.show();
    bool about = false;
    // Set up before the trigger, because the trigger does not return until the modal box is
    // closed.
    ModalDriver::onNextModal([&](QWidget* box) {
        about = qobject_cast<TAboutBox*>(box) != nullptr;
        ModalDriver::click(box, QStringLiteral("bbOK"));
    });
    w.findChild<QAction*>(QStringLiteral("About1"))->trigger();
    QVERIFY(about);
    QVERIFY(w.isVisible());
}

void DefaultEditGridTest::leavingTheGridDropsAnUntouchedNewRow_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("rows");
    // The count includes the row named "first", so 1 means the new row was dropped and 2 that it
    // was kept.
    QTest::newRow("nothing typed") << false << 1;
    QTest::newRow("a value typed") << true << 2;
}

void DefaultEditGridTest::leavingTheGridDropsAnUntouchedNewRow()
{
    QFETCH(bool, typed);
    QFETCH(int, rows);
    ClientDataSet data;
    data.addField(QStringLiteral("NAME"), FieldType::VarChar, 20);
    data.createDataSet();
    data.append();
    data.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("first"));
    data.post();
    DataSource source(&data);
    TfmDefaultEditGrid w;
    // A second control that can take the focus, so that the grid can lose it.
    auto* other = new QLineEdit(&w);
    w.DBGrid1()->setDataSource(&source);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.DBGrid1()->setFocus();
    // The new row is dropped when the grid loses focus, so the grid must really have it before the
    // row is added.
    QTRY_VERIFY(w.DBGrid1()->hasFocus());
    data.append();
    if (typed)
        data.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("second"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    if (typed) {
        // A row with a typed value is neither dropped nor posted by leaving the grid. It is still
        // being inserted, so the test posts it to have it counted.
        QCOMPARE(data.state(), DataSetState::Insert);
        data.post();
    }
    QCOMPARE(data.recordCount(), rows);
}

void DefaultEditGridTest::pendingEditsAskOnEveryWayOut_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("dropped");
    // Five ways out with three answers each make 15 rows. Yes saves and closes, No drops and
    // closes, and Cancel does neither and keeps the window open.
    for (const char* how : {"ExitBtn", "ExitItem", "Alt+X", "Escape", "close box"}) {
        QTest::addRow("%s, Yes", how) << how << int(QMessageBox::Yes) << true << true << 1 << 0;
        QTest::addRow("%s, No", how) << how << int(QMessageBox::No) << true << true << 0 << 1;
        QTest::addRow("%s, Cancel", how)
            << how << int(QMessageBox::Cancel) << true << false << 0 << 0;
    }
    // The save is called once but reports failure, so the window stays open and the edits are not
    // dropped.
    QTest::newRow("Exit, Yes, the save fails")
        << "ExitBtn" << int(QMessageBox::Yes) << false << false << 1 << 0;
}

void DefaultEditGridTest::pendingEditsAskOnEveryWayOut()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, saves);
    QFETCH(bool, closed);
    QFETCH(int, saved);
    QFETCH(int, dropped);
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    answerer.queue(static_cast<QMessageBox::StandardButton>(answer));
    TfmRecordList w;
    int saveCalls = 0;
    int dropCalls = 0;
    PendingEditsGuard& guard = *w.PendingEdits();
    guard.question = QStringLiteral("Save the list?");
    guard.offerCancel = true;
    // Edits count as pending until one save or drop has been called, even a save that fails. In
    // that case only the false from save can keep the window open.
    guard.updatesPending = [&] { return saveCalls == 0 && dropCalls == 0; };
    // Counts the call first and then returns whether the save worked.
    guard.save = [&] { return ++saveCalls, saves; };
    guard.drop = [&] { ++dropCalls; };
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (how == QLatin1String("Alt+X"))
        QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(w.DBGrid1(), Qt::Key_Escape);
    else if (how == QLatin1String("close box"))
        w.windowHandle()->close();
    else
        runEntry(w, how);
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(saveCalls, saved);
    QCOMPARE(dropCalls, dropped);
    // Exactly one question per way out: none would lose edits silently, and two would mean that
    // the close was checked twice.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.shown().first().text, QStringLiteral("Save the list?"));
    // Cancel is among the buttons because offerCancel was set above.
    QCOMPARE(answerer.shown().first().buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

FIRE_TEST_MAIN(DefaultEditGridTest)
#include "tst_defaulteditgrid.moc"
