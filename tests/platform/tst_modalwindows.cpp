// A modal window opens above the window it was opened from: one made without an owner used to
// open with none, and a window manager was free to leave it behind the window the user was in.
#include "platform/ui/FireApplication.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QDialog>
#include <QTest>
#include <QWindow>

using namespace fire;

namespace {

// What the modal window was, seen from inside its own event loop.
struct Seen {
    QWindow* transientParent = nullptr;
    bool active = false;
};

// Opens a modal dialog made with the given owner (none: nullptr) and reads it once it is up.
Seen openModal(QWidget* owner)
{
    Seen seen;
    test::ModalDriver::onNextModal([&seen](QWidget* dialog) {
        seen.active =
            QTest::qWaitFor([dialog]() { return QApplication::activeWindow() == dialog; });
        seen.transientParent = dialog->windowHandle()->transientParent();
        static_cast<QDialog*>(dialog)->reject();
    });
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("opened"));
    dialog.exec();
    return seen;
}

void showActive(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class ModalWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void opensAboveItsOpener_data();
    void opensAboveItsOpener();
    void keepsTheOwnerItWasGiven();
};

void ModalWindowsTest::opensAboveItsOpener_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("a main window") << QStringLiteral("window");
    QTest::newRow("a modal dialog") << QStringLiteral("modal");
    QTest::newRow("a window of a modal dialog's own") << QStringLiteral("child of modal");
}

void ModalWindowsTest::opensAboveItsOpener()
{
    QFETCH(QString, opener);
    QWidget main;
    showActive(main);
    std::unique_ptr<QDialog> modal;
    QWidget* from = &main;
    if (opener != QLatin1String("window")) {
        modal = std::make_unique<QDialog>(&main);
        modal->setModal(true);
        showActive(*modal);
        from = modal.get();
    }
    std::unique_ptr<QDialog> beside;
    if (opener == QLatin1String("child of modal")) {
        // Like the audit's error list beside the incident window.
        beside = std::make_unique<QDialog>(modal.get());
        showActive(*beside);
        from = beside.get();
    }
    const Seen seen = openModal(nullptr);
    QVERIFY(!test::ModalDriver::pending());
    QCOMPARE(seen.transientParent, from->windowHandle());
    QVERIFY(seen.active);
}

void ModalWindowsTest::keepsTheOwnerItWasGiven()
{
    QWidget owner;
    showActive(owner);
    QWidget other;
    showActive(other);
    const Seen seen = openModal(&owner);
    QCOMPARE(seen.transientParent, owner.windowHandle());
    QVERIFY(seen.active);
}

FIRE_TEST_APP_MAIN(FireApplication, ModalWindowsTest)
#include "tst_modalwindows.moc"
