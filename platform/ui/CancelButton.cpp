/*
 * Recognises the button by its caption, ignoring case, spaces around it and mnemonics: "&Cancel"
 * matches.
 */
#include "platform/ui/CancelButton.h"

#include <QAbstractButton>
#include <QApplication>

namespace fire {

bool CancelButton::is(const QWidget* widget)
{
    // The cast gives null for no widget, so hasFocus is false when nothing has the focus.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || button->isCheckable())
        return false;
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    return caption.trimmed().compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0;
}

bool CancelButton::hasFocus()
{
    return is(QApplication::focusWidget());
}

} // namespace fire
