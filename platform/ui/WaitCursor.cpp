/*
 * Pairs one push on Qt's override cursor stack with one pop, so these objects may nest.
 */
#include "platform/ui/WaitCursor.h"

#include <QApplication>

namespace fire {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace fire
