/*
 * Turns key presses and context menu choices on the details grid into appends and deletes in the
 * data module. Both routes end in append() or removeCurrent(), which commit the open cell editor
 * before calling the module inside RunUserAction. Keys not handled here go on to the grid.
 */
#include "incidents/e911/CallDetailsEditing.h"

#include "incidents/e911/TdmE911.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"

#include <QAction>
#include <QKeyEvent>

namespace fire {

// The grid is the parent of this object and of both actions, so they are destroyed with it; dm is
// only referenced and must outlive them.
CallDetailsEditing::CallDetailsEditing(DBGrid& grid, TdmE911& dm)
    : QObject(&grid), grid_(grid), dm_(dm),
      insert_(new QAction(QStringLiteral("&Insert Detail"), &grid)),
      delete_(new QAction(QStringLiteral("&Delete Detail"), &grid))
{
    insert_->setObjectName(QStringLiteral("actInsertDetail"));
    delete_->setObjectName(QStringLiteral("actDeleteDetail"));
    connect(insert_, &QAction::triggered, this, &CallDetailsEditing::append);
    connect(delete_, &QAction::triggered, this, &CallDetailsEditing::removeCurrent);
    grid.addAction(insert_);
    grid.addAction(delete_);
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    grid.installEventFilter(this);
}

bool CallDetailsEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &grid_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Modifiers must match exactly, so Shift+Insert stays with the grid.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        append();
        return true;
    }
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && appendsOnDown()) {
        append();
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
        removeCurrent();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool CallDetailsEditing::appendsOnDown() const
{
    // Record numbers count from 0: with three details, Down appends at recNo 2 but merely moves at
    // 0 or 1. An untouched new row answers false, so repeated Down presses don't pile up blank
    // details.
    const ClientDataSet& details = dm_.cdsDetails;
    if (!details.isOpen())
        return false;
    if (details.state() == DataSetState::Insert)
        return details.modified();
    return details.isEmpty() || details.recNo() == details.recordCount() - 1;
}

void CallDetailsEditing::append()
{
    const bool appended = RunUserAction([this] {
        grid_.commitEditor();
        return dm_.AppendDetail();
    });
    if (!appended)
        return;
    // The new row's first cell, ready for typing.
    grid_.setFocus();
    grid_.setCurrentIndex(grid_.model()->index(dm_.cdsDetails.recNo(), 0));
}

void CallDetailsEditing::removeCurrent()
{
    RunUserAction([this] {
        grid_.commitEditor();
        dm_.DeleteDetail();
    });
}

} // namespace fire
