#include "platform/ui/AcceptButtons.h"

#include "platform/ui/TypedValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace fire {

namespace {

constexpr char watchedMark[] = "acceptButtonsWatched";

// Keeps a button's signals blocked for the rest of the press it refused: until the next
// event anything of the application receives (a key, a paint, the event loop's next turn).
class PressRefusal : public QObject {
public:
    explicit PressRefusal(QAbstractButton* button) : button_(button)
    {
        button->blockSignals(true);
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this]() { end(); });
    }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        end();
        return false;
    }

private:
    void end()
    {
        if (ended_)
            return;
        ended_ = true;
        qApp->removeEventFilter(this);
        if (button_)
            button_->blockSignals(false);
        deleteLater();
    }

    QPointer<QAbstractButton> button_;
    bool ended_ = false;
};

// A button's press ends in released() and then clicked(), also when code calls click():
// released() is where the typed values are taken, before any handler of clicked() runs.
void takeBeforeClick(QAbstractButton* button)
{
    QObject::connect(button, &QAbstractButton::released, button, [button]() {
        if (!button->isVisible() || TypedValues::take(button->window()))
            return;
        // The clicked() of this press must not reach the window's action.
        new PressRefusal(button);
    });
}

} // namespace

bool AcceptButtons::isAcceptButton(const QAbstractButton* button)
{
    // bbOK, btnOk, sbOK, bbApply, bbSave, btnSave, bbPost...
    static const QRegularExpression names(QStringLiteral("^(bb|btn|bt|sb|pb)(ok|apply|save|post)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(button->objectName()).hasMatch();
}

bool AcceptButtons::hasFocus(const QWidget* window)
{
    const auto* button = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
    return window && window->property(watchedMark).toBool() && button &&
           button->window() == window && button->isEnabled() && isAcceptButton(button);
}

bool AcceptButtons::clickedOnto(Qt::FocusReason reason, const QWidget* window)
{
    return reason == Qt::MouseFocusReason && hasFocus(window);
}

bool AcceptButtons::returnPresses(const QWidget* window)
{
    if (!window || !window->property(watchedMark).toBool())
        return false;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->window() == window && button->isDefault() && button->isVisible() &&
            button->isEnabled() && isAcceptButton(button))
            return true;
    return false;
}

void AcceptButtons::watch(QWidget* window)
{
    if (!window || window->property(watchedMark).toBool())
        return;
    window->setProperty(watchedMark, true);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (isAcceptButton(button))
            takeBeforeClick(button);
}

} // namespace fire
