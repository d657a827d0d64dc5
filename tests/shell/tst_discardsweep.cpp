// Escape and the close box over every window: with a text typed and not saved, a grid row
// typed and posted, or a row OK'd in a dialog the window's add button opens, the window never
// goes without a question, and No to the discard question keeps it open with the text; with
// nothing done, no window asks. Escape used to drop a new record unasked wherever a window had
// no guard of its own, and rows posted to a cache.
// Offscreen the sweep presses Escape in every dialog; on an X server with a window manager it
// asks each window to close as the close box does (the window manager's delete request).
// A window whose boxes are a record's only after its Insert is swept after pressing it: the
// apparatus window's edited unit used to go back to its list unasked.
#include "DialogRows.h"
#include "EditableBoxes.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UnsavedChanges.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTest>

#include <xcb/xcb.h>

using namespace fire;

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// What the window manager sends when the close box is clicked: the delete request.
void clickCloseBox(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Why the sweep cannot leave the window its way (Escape offscreen, the close box on an X
// server); empty when it can. keepsEdits: the window must hold what was done when asked.
QString cannotLeave(QWidget* window, int index, bool keepsEdits)
{
    const QString name = test::programWindows().at(index).name;
    if (keepsEdits && test::windowsEditingNoRecordAlone().contains(name))
        return test::windowsEditingNoRecordAlone().value(name);
    if (!onX11() && !qobject_cast<QDialog*>(window))
        return QStringLiteral("Escape closes only dialogs");
    if (keepsEdits && onX11() && DiscardGuard::closeBoxSaves(window))
        return QStringLiteral("its close box saves what is typed");
    if (keepsEdits && DiscardGuard::everyCloseSaves(window))
        return QStringLiteral("it saves what is typed however it closes");
    return {};
}

// Windows whose boxes show a record only once a button of theirs begins one (a search
// window's Insert, its boxes search criteria until then): the sweep presses it.
// The sweep's user (no session: user 0) holds the right the button asks.
struct RecordStartingButton {
    QString button;
    int moduleId;
    int itemId;
};

const QHash<QString, RecordStartingButton>& recordStartingButtons()
{
    static const QHash<QString, RecordStartingButton> buttons{
        {QStringLiteral("TfmUnitBrowser"), {QStringLiteral("btNew"), 2, 12}},
    };
    return buttons;
}

void grantRecordStartingRights()
{
    for (const RecordStartingButton& starter : recordStartingButtons())
        test::TestAccess::grant(0, starter.moduleId, starter.itemId, 1);
}

// Presses the window's button that begins a record; false when it has none to press.
bool pressRecordStartingButton(QWidget* window, int index)
{
    const QString name =
        recordStartingButtons().value(test::programWindows().at(index).name).button;
    auto* button = name.isEmpty() ? nullptr : window->findChild<QAbstractButton*>(name);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// Opens the window of the list, shown as the sweep meets it (exposed on an X server); the
// reason the sweep cannot leave it its way, empty when it can, none when it did not open.
std::optional<QString> openToLeave(int index, bool keepsEdits, test::OpenedWindow& opened)
{
    opened = test::openShown(index);
    QWidget* window = opened.window.get();
    if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }) ||
        (onX11() && !QTest::qWaitForWindowExposed(window))) {
        QTest::qFail("the window or its first dialog never showed", __FILE__, __LINE__);
        return std::nullopt;
    }
    return cannotLeave(window, index, keepsEdits);
}

// Escape as a dialog's user presses it, or the close box on an X server.
void leave(QWidget* window, QWidget* focus, bool closeBox)
{
    if (closeBox)
        clickCloseBox(window);
    else
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
}

// Escape or the close box over something the window would lose: it asks, and No to the
// discard question keeps it open. `what` names the loss in the failure.
void leaveExpectingAQuestion(ScriptedAnswerer& answers, QWidget* window, QWidget* focus,
                             bool closeBox, const QString& what)
{
    answers.clear();
    // The discard question's default is No; a window's own question is answered Cancel
    // where it offers one.
    if (window->findChild<PendingEditsGuard*>())
        answers.queue(QMessageBox::Cancel);
    leave(window, focus, closeBox);
    QTRY_VERIFY_WITH_TIMEOUT(!answers.shown().isEmpty() || !window->isVisible(), 2000);
    QVERIFY2(!answers.shown().isEmpty(),
             qPrintable(QStringLiteral("the window went over %1 without a question").arg(what)));
    if (answers.shown().first().text == UnsavedChanges::discardQuestion())
        QVERIFY2(window->isVisible(), "No to the discard question closed the window");
}

// A grid of the window whose new row takes typing: shown, editable, over an open dataset.
DBGrid* editableGrid(QWidget* window)
{
    for (DBGrid* grid : window->findChildren<DBGrid*>()) {
        const DataSource* source = grid->dataSource();
        if (grid->isVisible() && grid->isEnabled() && !grid->isReadOnly() && source &&
            source->dataSet() && source->dataSet()->isOpen() && source->dataSet()->canModify())
            return grid;
    }
    return nullptr;
}

// Types a digit into the first cell of the current row that takes it; false when none does.
bool typeIntoARowCell(DBGrid* grid)
{
    const int row = grid->dataSource()->dataSet()->recNo();
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        const QModelIndex cell = grid->model()->index(row, column);
        if (!cell.isValid() || !(grid->model()->flags(cell) & Qt::ItemIsEditable))
            continue;
        const QString before = cell.data(Qt::DisplayRole).toString();
        try {
            test::typeIntoCell(grid, row, column, QStringLiteral("7"));
        } catch (const std::exception&) {
            continue; // a cell chosen from a list
        }
        if (grid->model()->index(row, column).data(Qt::DisplayRole).toString() != before)
            return true;
    }
    return false;
}

} // namespace

class DiscardSweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noWindowGoesOverATypedTextUnasked_data();
    void noWindowGoesOverATypedTextUnasked();
    void noWindowGoesOverAPostedGridRowUnasked_data();
    void noWindowGoesOverAPostedGridRowUnasked();
    void noWindowGoesOverADialogsRowUnasked_data();
    void noWindowGoesOverADialogsRowUnasked();
    void noWindowAsksWithNothingDone_data();
    void noWindowAsksWithNothingDone();

private:
    test::ProgramWindowsFixture run;
};

void DiscardSweepTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
    grantRecordStartingRights();
    DiscardGuard::install();
}

void DiscardSweepTest::cleanupTestCase()
{
    run.endClass();
}

void DiscardSweepTest::init()
{
    run.startCase();
}

void DiscardSweepTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void DiscardSweepTest::noWindowGoesOverATypedTextUnasked_data()
{
    test::programWindowRows();
}

void DiscardSweepTest::noWindowGoesOverATypedTextUnasked()
{
    QFETCH(int, index);
    test::OpenedWindow opened;
    const std::optional<QString> why = openToLeave(index, true, opened);
    if (!why)
        return;
    if (!why->isEmpty())
        QSKIP(qPrintable(*why));
    QWidget* window = opened.window.get();
    const bool closeBox = onX11();

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    // The first box that takes a typed character; a window on no record takes typing once
    // a record is begun.
    const auto typeInto = [&]() -> QLineEdit* {
        for (LineEditLink* link : test::editableBoxes(window)) {
            auto* edit = static_cast<QLineEdit*>(link->control());
            const QString before = edit->text();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("7"));
            if (edit->text() != before && link->isModified())
                return edit;
        }
        return nullptr;
    };
    window->activateWindow();
    QLineEdit* edit = typeInto();
    if (!edit) {
        test::beginRecords(window);
        edit = typeInto();
    }
    if (!edit && pressRecordStartingButton(window, index))
        edit = typeInto();
    if (!edit)
        QSKIP("the window has no box bound to a column the user may change");
    const QString typed = edit->text();
    answers.clear();

    // The discard question's default is No; a window's own question is answered Cancel
    // where it offers one.
    if (window->findChild<PendingEditsGuard*>())
        answers.queue(QMessageBox::Cancel);
    if (closeBox)
        clickCloseBox(window);
    else
        QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!answers.shown().isEmpty() || !window->isVisible(), 2000);

    QVERIFY2(!answers.shown().isEmpty(), "the window went over a typed text without a question");
    const MessageRequest& asked = answers.shown().first();
    if (asked.text == UnsavedChanges::discardQuestion()) {
        QVERIFY2(window->isVisible(), "No to the discard question closed the window");
        QCOMPARE(edit->text(), typed);
    }
}

void DiscardSweepTest::noWindowGoesOverAPostedGridRowUnasked_data()
{
    test::programWindowRows();
}

// A window whose only change is a row of one of its grids asks before it goes.
void DiscardSweepTest::noWindowGoesOverAPostedGridRowUnasked()
{
    QFETCH(int, index);
    test::OpenedWindow opened;
    const std::optional<QString> why = openToLeave(index, true, opened);
    if (!why)
        return;
    if (!why->isEmpty())
        QSKIP(qPrintable(*why));
    QWidget* window = opened.window.get();
    const bool closeBox = onX11();
    DBGrid* grid = editableGrid(window);
    if (!grid)
        QSKIP("the window has no grid the user types rows into");

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    window->activateWindow();
    DataSet* rows = grid->dataSource()->dataSet();
    // A new row, as the window's add button begins one, typed into and posted.
    try {
        rows->append();
    } catch (const std::exception&) {
        QSKIP("the grid's dataset takes no new row here");
    }
    grid->setFocus();
    if (!typeIntoARowCell(grid))
        QSKIP("no cell of the new row takes a typed digit");
    try {
        if (rows->isEditing())
            rows->post();
    } catch (const std::exception&) {
        QSKIP("the row needs more than one cell before it posts");
    }
    if (!rows->updatesPending())
        QSKIP("the grid writes its rows at once: nothing is left to lose");
    leaveExpectingAQuestion(answers, window, grid, closeBox, QStringLiteral("a posted row"));
}

void DiscardSweepTest::noWindowGoesOverADialogsRowUnasked_data()
{
    test::programWindowRows();
}

// A row added through the window's own dialog (an aid department through its dialog)
// and OK'd there is the window's until it is saved: the window asks before it goes.
void DiscardSweepTest::noWindowGoesOverADialogsRowUnasked()
{
    QFETCH(int, index);
    test::OpenedWindow opened;
    const std::optional<QString> why = openToLeave(index, true, opened);
    if (!why)
        return;
    if (!why->isEmpty())
        QSKIP(qPrintable(*why));
    QWidget* window = opened.window.get();
    const bool closeBox = onX11();
    const QString name = test::programWindows().at(index).name;
    if (test::listsOfTheirOpenersRows().contains(name))
        QSKIP(qPrintable(test::listsOfTheirOpenersRows().value(name)));
    const QList<QAbstractButton*> buttons = test::addButtons(window);
    if (buttons.isEmpty())
        QSKIP("the window has no add button");

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    window->activateWindow();
    if (test::holdsPostedRows(test::shownDataSets(window)))
        QSKIP("the window holds rows not yet saved before any is added");
    QAbstractButton* added = nullptr;
    for (QAbstractButton* button : buttons) {
        RequiredFields::showPagesHolding(button);
        if (!button->isVisible() || !button->isEnabled())
            continue;
        if (test::okTheDialogOf(button) && test::holdsPostedRows(test::shownDataSets(window))) {
            added = button;
            break;
        }
        if (!window->isVisible())
            QSKIP("an add button closed the window");
    }
    if (!added)
        QSKIP("no add button's dialog leaves a row for the window to save");
    leaveExpectingAQuestion(answers, window, window->focusWidget(), closeBox,
                            QStringLiteral("the row of %1's dialog").arg(added->objectName()));
}

void DiscardSweepTest::noWindowAsksWithNothingDone_data()
{
    test::programWindowRows();
}

// What a window makes by itself while opening is no change of the user's: it goes unasked.
void DiscardSweepTest::noWindowAsksWithNothingDone()
{
    QFETCH(int, index);
    test::OpenedWindow opened;
    const std::optional<QString> why = openToLeave(index, false, opened);
    if (!why)
        return;
    if (!why->isEmpty())
        QSKIP(qPrintable(*why));
    QWidget* window = opened.window.get();
    const bool closeBox = onX11();
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    window->activateWindow();
    leave(window, window->focusWidget(), closeBox);
    // Escape is handled at once; the close box's request comes back through the server. A
    // window that stays (the main window on Escape) has asked nothing either.
    if (closeBox)
        (void)QTest::qWaitFor([&] { return !answers.shown().isEmpty() || !window->isVisible(); },
                              2000);
    QStringList asked;
    for (const MessageRequest& shown : answers.shown())
        asked << shown.text;
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('|'))));
}

FIRE_TEST_MAIN(DiscardSweepTest)
#include "tst_discardsweep.moc"
