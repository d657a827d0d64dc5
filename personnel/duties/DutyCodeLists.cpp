/*
 * Lets the user split a set of codes between two list widgets by button, double click or drag.
 * Buttons and double clicks end in move(), while a drag is carried out by the widgets themselves,
 * with eventFilter refusing drops onto the list they came from. The lists hold the only state:
 * each item keeps its code under Qt::UserRole, and chosenCodes reads the result from the right
 * list. Row signals from both models keep the buttons in step with the contents.
 */
#include "personnel/duties/DutyCodeLists.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QListWidget>

namespace fire {

namespace {

void setUp(QListWidget* list)
{
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(true);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // A move makes the source list give up its row; a copy would leave the code in both lists.
    list->setDefaultDropAction(Qt::MoveAction);
}

} // namespace

DutyCodeLists::DutyCodeLists(QListWidget* left, QListWidget* right, QAbstractButton* oneRight,
                             QAbstractButton* allRight, QAbstractButton* oneLeft,
                             QAbstractButton* allLeft, QObject* parent)
    : QObject(parent), left_(left), right_(right), oneRight_(oneRight), allRight_(allRight),
      oneLeft_(oneLeft), allLeft_(allLeft)
{
    for (QListWidget* list : {left, right}) {
        setUp(list);
        // Drag and drop events reach the viewport, not the list widget itself, so the filter sits
        // there.
        list->viewport()->installEventFilter(this);
        // A drop moves items between the lists behind the buttons' backs.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this,
                &DutyCodeLists::enableButtons);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this,
                &DutyCodeLists::enableButtons);
    }
    connect(oneRight, &QAbstractButton::clicked, this, &DutyCodeLists::moveRight);
    connect(allRight, &QAbstractButton::clicked, this, &DutyCodeLists::moveAllRight);
    connect(oneLeft, &QAbstractButton::clicked, this, &DutyCodeLists::moveLeft);
    connect(allLeft, &QAbstractButton::clicked, this, &DutyCodeLists::moveAllLeft);
    // The clicked item is not passed on: the slot moves whatever is selected, which after a plain
    // double click is that item.
    connect(left, &QListWidget::itemDoubleClicked, this, &DutyCodeLists::moveRight);
    connect(right, &QListWidget::itemDoubleClicked, this, &DutyCodeLists::moveLeft);
    enableButtons();
}

void DutyCodeLists::clear()
{
    left_->clear();
    right_->clear();
    // Clearing resets the model without a rowsRemoved signal, so the buttons need this call.
    enableButtons();
}

void DutyCodeLists::add(const QString& description, const QString& code, bool chosen)
{
    auto* item = new QListWidgetItem(description);
    // Set before the item is added, as the list then owns it and sorts it to a row of its own
    // choosing.
    item->setData(Qt::UserRole, code);
    (chosen ? right_ : left_)->addItem(item);
}

QStringList DutyCodeLists::chosenCodes() const
{
    QStringList codes;
    for (int row = 0; row < right_->count(); ++row)
        codes << right_->item(row)->data(Qt::UserRole).toString();
    return codes;
}

void DutyCodeLists::moveRight()
{
    move(left_, right_, false);
}

void DutyCodeLists::moveAllRight()
{
    move(left_, right_, true);
}

void DutyCodeLists::moveLeft()
{
    move(right_, left_, false);
}

void DutyCodeLists::moveAllLeft()
{
    move(right_, left_, true);
}

void DutyCodeLists::move(QListWidget* from, QListWidget* to, bool all)
{
    int firstSelected = -1;
    // Goes from the bottom up because takeItem shifts the rows below it. The last row taken is
    // thus the topmost one, and firstSelected ends there.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!all && !from->item(row)->isSelected())
            continue;
        firstSelected = row;
        to->addItem(from->takeItem(row));
    }
    to->clearSelection();
    from->setFocus();
    from->clearSelection();
    if (from->count() > 0) {
        // Selects what moved up into the gap, so repeated presses walk down the list. With rows 3
        // and 4 of five taken, firstSelected is 3, three rows remain and row 2 is selected. If
        // nothing was selected, nothing moves and row 0 is selected.
        const int row = firstSelected < 0 ? 0 : std::min(firstSelected, from->count() - 1);
        from->setCurrentRow(row);
        from->item(row)->setSelected(true);
    }
    enableButtons();
}

void DutyCodeLists::enableButtons()
{
    const bool leftHas = left_->count() > 0;
    const bool rightHas = right_->count() > 0;
    oneRight_->setEnabled(leftHas);
    allRight_->setEnabled(leftHas);
    oneLeft_->setEnabled(rightHas);
    allLeft_->setEnabled(rightHas);
}

bool DutyCodeLists::eventFilter(QObject* watched, QEvent* event)
{
    // A list takes drops only from the other list.
    const auto type = event->type();
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three types.
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        QWidget* list = static_cast<QWidget*>(watched)->parentWidget();
        if (drop->source() == list) {
            drop->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
