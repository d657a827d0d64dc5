/*
 * Moves entries between two lists by buttons, double clicks and, after chooseSeveral(), by
 * dragging. An entry carries its key under Qt::UserRole, so the key travels with it and
 * assignedKeys() only walks the right list. Button moves go through move(), which hands over to
 * moveMarked() when several entries can be chosen.
 */
#include "core/organisation/PickLists.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QListWidget>

namespace fire {

PickLists::PickLists(QListWidget* left, QListWidget* right, QAbstractButton* oneRight,
                     QAbstractButton* allRight, QAbstractButton* oneLeft, QAbstractButton* allLeft,
                     QObject* parent)
    : QObject(parent), left_(left), right_(right), oneRight_(oneRight), allRight_(allRight),
      oneLeft_(oneLeft), allLeft_(allLeft)
{
    connect(oneRight, &QAbstractButton::clicked, this, &PickLists::moveRight);
    connect(allRight, &QAbstractButton::clicked, this, &PickLists::moveAllRight);
    connect(oneLeft, &QAbstractButton::clicked, this, &PickLists::moveLeft);
    connect(allLeft, &QAbstractButton::clicked, this, &PickLists::moveAllLeft);
    // The double click has already made the entry current, so the button's handler moves the right
    // one.
    connect(left, &QListWidget::itemDoubleClicked, this, &PickLists::moveRight);
    connect(right, &QListWidget::itemDoubleClicked, this, &PickLists::moveLeft);
    enableButtons();
}

void PickLists::chooseSeveral()
{
    several_ = true;
    for (QListWidget* list : {left_, right_}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A sorted list puts an added entry in its place by name, so the order of the moves does
        // not matter.
        list->setSortingEnabled(true);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        list->viewport()->installEventFilter(this);
        // A drop moves entries behind the buttons' backs.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, &PickLists::enableButtons);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &PickLists::enableButtons);
    }
}

void PickLists::clear()
{
    left_->clear();
    right_->clear();
    enableButtons();
}

void PickLists::add(const QString& name, const QVariant& key, bool assigned)
{
    auto* item = new QListWidgetItem(name, assigned ? right_ : left_);
    item->setData(Qt::UserRole, key);
    enableButtons();
}

QVariantList PickLists::assignedKeys() const
{
    QVariantList keys;
    for (int row = 0; row < right_->count(); ++row)
        keys << right_->item(row)->data(Qt::UserRole);
    return keys;
}

void PickLists::moveRight()
{
    move(left_, right_, false);
}

void PickLists::moveAllRight()
{
    move(left_, right_, true);
}

void PickLists::moveLeft()
{
    move(right_, left_, false);
}

void PickLists::moveAllLeft()
{
    move(right_, left_, true);
}

void PickLists::move(QListWidget* from, QListWidget* to, bool all)
{
    if (several_) {
        moveMarked(from, to, all);
        return;
    }
    if (all) {
        // takeItem() gives up ownership and addItem() takes it. Taking row 0 each time keeps the
        // entries in order.
        while (from->count() > 0)
            to->addItem(from->takeItem(0));
    } else if (from->currentRow() >= 0) {
        to->addItem(from->takeItem(from->currentRow()));
    }
    // Removing an entry can make its neighbour current; clearing this keeps a second click from
    // moving an entry nobody picked.
    left_->clearSelection();
    right_->clearSelection();
    left_->setCurrentRow(-1);
    right_->setCurrentRow(-1);
    enableButtons();
}

void PickLists::moveMarked(QListWidget* from, QListWidget* to, bool all)
{
    int firstMarked = -1;
    // Runs from the bottom up, so taking a row does not shift those still to be visited, and
    // firstMarked ends as the topmost row moved.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!all && !from->item(row)->isSelected())
            continue;
        firstMarked = row;
        to->addItem(from->takeItem(row));
    }
    to->clearSelection();
    from->setFocus();
    from->clearSelection();
    if (from->count() > 0) {
        // Selects the entry that took the place of the topmost one moved. With rows 1 and 3 of
        // five moved, row 1 is selected; with rows 3 and 4 moved, three are left and the row is
        // min(3, 2) = 2. If nothing was marked, it is row 0.
        const int row = firstMarked < 0 ? 0 : std::min(firstMarked, from->count() - 1);
        from->setCurrentRow(row);
        from->item(row)->setSelected(true);
    }
    enableButtons();
}

void PickLists::enableButtons()
{
    const bool leftHas = left_->count() > 0;
    const bool rightHas = right_->count() > 0;
    oneRight_->setEnabled(leftHas);
    allRight_->setEnabled(leftHas);
    oneLeft_->setEnabled(rightHas);
    allLeft_->setEnabled(rightHas);
}

bool PickLists::eventFilter(QObject* watched, QEvent* event)
{
    // A list takes drops only from the other list.
    const auto type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        // Drag enter and drag move events derive from QDropEvent, so the cast holds for all three
        // types.
        auto* drop = static_cast<QDropEvent*>(event);
        // The filter sits on the viewport, while source() reports the list itself, so the
        // viewport's parent is compared.
        if (drop->source() == static_cast<QWidget*>(watched)->parentWidget()) {
            drop->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
