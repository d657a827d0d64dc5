#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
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

QWidget* modalShownSince(quint64 armedAt)
{
    QWidget* active = QApplication::activeModalWidget();
    if (active && ShowCounter::instance().shownAt(active) > armedAt)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && ShowCounter::instance().shownAt(w) > armedAt)
            return w;
    return nullptr;
}

void poll(ModalDriver::Action action, quint64 armedAt, int remainingMs)
{
    if (QWidget* target = modalShownSince(armedAt)) {
        --armed;
        action(target);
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
