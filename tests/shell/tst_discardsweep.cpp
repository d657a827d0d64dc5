// Escape and the close box over every window: with a text typed and not saved, the window
// never goes without a question, and No to the discard question keeps it open with the text.
// Escape used to drop a new record unasked wherever a window had no guard of its own.
// Offscreen the sweep presses Escape in every dialog; on an X server with a window manager it
// asks each window to close as the close box does (the window manager's delete request).
#include "EditableBoxes.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UnsavedChanges.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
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

private:
    test::ProgramWindowsFixture run;
};

void DiscardSweepTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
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
    const QString windowName = test::programWindows().at(index).name;
    if (test::windowsEditingNoRecordAlone().contains(windowName))
        QSKIP(qPrintable(test::windowsEditingNoRecordAlone().value(windowName)));
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    QWidget* window = opened.window.get();
    const bool closeBox = onX11();
    if (!closeBox && !qobject_cast<QDialog*>(window))
        QSKIP("Escape closes only dialogs");
    if (closeBox && DiscardGuard::closeBoxSaves(window))
        QSKIP("its close box saves what is typed");
    if (closeBox)
        QVERIFY(QTest::qWaitForWindowExposed(window));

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

FIRE_TEST_MAIN(DiscardSweepTest)
#include "tst_discardsweep.moc"
