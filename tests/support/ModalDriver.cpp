#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>

namespace fire::test {

namespace {

int armed = 0;

// Counts every time a window is shown, so that a dialog shown again after the driver was
// armed counts as the next modal window, while one already open when it was armed does not.
class ShowCounter : public QObject {
public:
    static ShowCounter& instance()
    {
        static ShowCounter* counter = [] {
            auto* c = new ShowCounter;
            qApp->installEventFilter(c);
            return c;
        }();
        return *counter;
    }
    quint64 now() const { return count_; }
    quint64 shownAt(QWidget* w) const { return shown_.value(w, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            shown_[static_cast<QWidget*>(watched)] = ++count_;
        return false;
    }

private:
    quint64 count_ = 0;
    QHash<QWidget*, quint64> shown_;
};

// A window that closes by itself when its work is done (a report's bar) asks nothing: the
// action waits for the window after it.
bool passesByItself(const QWidget* w)
{
    return w->property("passesByItself").toBool();
}

QWidget* modalShownSince(quint64 armedAt)
{
    QWidget* active = QApplication::activeModalWidget();
    if (active && !passesByItself(active) && ShowCounter::instance().shownAt(active) > armedAt)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && !passesByItself(w) &&
            ShowCounter::instance().shownAt(w) > armedAt)
            return w;
    return nullptr;
}

// A check that failed inside a modal window's action returns before the action closes the
// window, whose loop would then wait for the test's time limit: every modal window goes, so
// the failing test ends at once and the next one runs.
void closeModalWindowsAfterAFailure()
{
    if (!QTest::currentTestFailed())
        return;
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (modal->isVisible())
            modal->hide();
    }
}

// A window the action left open, with no driver armed for what comes next, waits for
// nobody: unless the program closes it itself within the grace (the splash and the banners
// close themselves after up to ten seconds), the test fails and the window goes.
constexpr int leftOpenGraceMs = 15000;

void watchLeftOpen(QPointer<QWidget> target, int remainingMs)
{
    if (!target || !target->isVisible() || armed > 0)
        return;
    if (remainingMs > 0) {
        QTimer::singleShot(100,
                           [target, remainingMs]() { watchLeftOpen(target, remainingMs - 100); });
        return;
    }
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("the window \"%1\" was left open by the test")
                                    .arg(target->windowTitle())),
                     __FILE__, __LINE__);
    closeModalWindowsAfterAFailure();
}

void poll(ModalDriver::Action action, quint64 armedAt, int remainingMs)
{
    if (QWidget* target = modalShownSince(armedAt)) {
        --armed;
        action(target);
        closeModalWindowsAfterAFailure();
        watchLeftOpen(target, leftOpenGraceMs);
        return;
    }
    if (remainingMs <= 0) {
        --armed;
        qWarning("ModalDriver: no modal window opened in time");
        return;
    }
    QTimer::singleShot(
        10, [action, armedAt, remainingMs]() { poll(action, armedAt, remainingMs - 10); });
}

} // namespace

void ModalDriver::onNextModal(Action action, int timeoutMs)
{
    ++armed;
    const quint64 armedAt = ShowCounter::instance().now();
    QTimer::singleShot(0, [action, armedAt, timeoutMs]() { poll(action, armedAt, timeoutMs); });
}

bool ModalDriver::pending()
{
    return armed > 0;
}

QWidget* ModalDriver::child(QWidget* root, const QString& objectName)
{
    auto* w = root->findChild<QWidget*>(objectName);
    if (!w)
        throw std::runtime_error(("no control named " + objectName).toStdString());
    return w;
}

void ModalDriver::type(QWidget* root, const QString& objectName, const QString& text)
{
    QWidget* w = child(root, objectName);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->clear();
    w->setFocus();
    QTest::keyClicks(w, text);
}

void ModalDriver::click(QWidget* root, const QString& objectName)
{
    auto* button = qobject_cast<QAbstractButton*>(child(root, objectName));
    if (!button)
        throw std::runtime_error(("not a button: " + objectName).toStdString());
    button->click();
}

} // namespace fire::test
