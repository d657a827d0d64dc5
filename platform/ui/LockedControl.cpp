/*
 * Locks or releases a control by changing its enabled state and its Base colour together; other
 * palette roles stay as they were.
 */
#include "platform/ui/LockedControl.h"

#include <QWidget>

namespace fire {

void LockedControl::set(QWidget* control, bool locked, QPalette::ColorRole lockedColour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base,
                     locked ? control->palette().color(lockedColour) : QColor(Qt::white));
    control->setPalette(palette);
    control->setEnabled(!locked);
}

} // namespace fire
