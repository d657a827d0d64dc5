#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <stdexcept>

namespace fire::test {

namespace {

int armed = 0;

QSet<QWidget*> openModals()
{
    QSet<QWidget*> set;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            set.insert(w);
    return set;
}

void poll(ModalDriver::Action action, QSet<QWidget*> before, int remainingMs)
{
    QWidget* target = nullptr;
    QWidget* active = QApplication::activeModalWidget();
    if (active && !before.contains(active))
        target = active;
    if (!target) {
        for (QWidget* w : openModals())
            if (!before.contains(w))
                target = w;
    }
    if (target) {
        --armed;
        action(target);
        return;
    }
    if (remainingMs <= 0) {
        --armed;
        qWarning("ModalDriver: no modal window opened in time");
        return;
    }
    QTimer::singleShot(10, [action, before, remainingMs]() { poll(action, before, remainingMs - 10); });
}

} // namespace

void ModalDriver::onNextModal(Action action, int timeoutMs)
{
    ++armed;
    const QSet<QWidget*> before = openModals();
    QTimer::singleShot(0, [action, before, timeoutMs]() { poll(action, before, timeoutMs); });
}

bool ModalDriver::pending() { return armed > 0; }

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
