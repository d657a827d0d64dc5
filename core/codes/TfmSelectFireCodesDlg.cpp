/*
 * Moves items between a source list and a destination list by button, double click or drag and
 * drop. Each way ends in moveItems, which takes the items out of one list, adds them to the other
 * and updates the buttons. An event filter on both viewports handles entering, moving and
 * dropping, so the lists' own drop code does not run.
 */
#include "core/codes/TfmSelectFireCodesDlg.h"

#include "ui_TfmSelectFireCodesDlg.h"

#include <QDropEvent>
#include <QListWidget>

namespace fire {

namespace {

// A sorting QListWidget orders its items with this operator. Ignoring case puts "alpha" before
// "Beta"; a plain comparison would put the capital B first.
class SortedItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TfmSelectFireCodesDlg::TfmSelectFireCodesDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectFireCodesDlg>())
{
    ui->setupUi(this);
    ui->HelpBtn->hide();
    for (QListWidget* list : {ui->SrcList, ui->DstList}) {
        list->setSortingEnabled(true);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        // The drop moves the items itself: the list dragged from must not remove any more.
        list->setDefaultDropAction(Qt::CopyAction);
        // Drag events of an item view arrive at its viewport, not at the list itself.
        list->viewport()->installEventFilter(this);
    }
    connect(ui->IncludeBtn, &QPushButton::clicked, this,
            [this]() { moveItems(*ui->SrcList, *ui->DstList, false); });
    connect(ui->IncAllBtn, &QPushButton::clicked, this,
            [this]() { moveItems(*ui->SrcList, *ui->DstList, true); });
    connect(ui->ExcludeBtn, &QPushButton::clicked, this,
            [this]() { moveItems(*ui->DstList, *ui->SrcList, false); });
    connect(ui->ExAllBtn, &QPushButton::clicked, this,
            [this]() { moveItems(*ui->DstList, *ui->SrcList, true); });
    connect(ui->SrcList, &QListWidget::itemDoubleClicked, this, [this]() { SrcListDblClick(); });
    connect(ui->DstList, &QListWidget::itemDoubleClicked, this, [this]() { DstListDblClick(); });
    connect(ui->OKBtn, &QPushButton::clicked, this, [this]() { OKBtnClick(); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SetButtons();
}

TfmSelectFireCodesDlg::~TfmSelectFireCodesDlg()
{
    // eventFilter reads ui through listOf, and ui is gone before the base class deletes the lists.
    for (QListWidget* list : {ui->SrcList, ui->DstList})
        list->viewport()->removeEventFilter(this);
}

QListWidget& TfmSelectFireCodesDlg::SrcList() const
{
    return *ui->SrcList;
}

QListWidget& TfmSelectFireCodesDlg::DstList() const
{
    return *ui->DstList;
}

void TfmSelectFireCodesDlg::SetCaptions(const QString& source, const QString& destination)
{
    ui->SrcLabel->setText(source);
    ui->DstLabel->setText(destination);
}

// The item belongs to the caller until a list takes it. The value sits in Qt::UserRole and so
// travels with the item from list to list.
QListWidgetItem* TfmSelectFireCodesDlg::NewItem(const QString& text, const QVariant& value)
{
    auto* item = new SortedItem(text);
    item->setData(Qt::UserRole, value);
    return item;
}

void TfmSelectFireCodesDlg::SrcListDblClick()
{
    moveItems(*ui->SrcList, *ui->DstList, false);
}

void TfmSelectFireCodesDlg::DstListDblClick()
{
    moveItems(*ui->DstList, *ui->SrcList, false);
}

// Both forms are needed: the source of a drag is the list, while the filter watches the viewport.
QListWidget* TfmSelectFireCodesDlg::listOf(const QObject* object) const
{
    for (QListWidget* list : {ui->SrcList, ui->DstList})
        if (object == list || object == list->viewport())
            return list;
    return nullptr;
}

// Refuses a drag within one list, and one from elsewhere, whose source is null or matches neither
// list.
bool TfmSelectFireCodesDlg::ListDragOver(const QObject* source, const QObject* target) const
{
    const QListWidget* from = listOf(source);
    const QListWidget* to = listOf(target);
    return from && to && from != to;
}

void TfmSelectFireCodesDlg::ListDragDrop(QObject* source, QObject* target)
{
    if (ListDragOver(source, target))
        moveItems(*listOf(source), *listOf(target), false);
}

// Runs in the constructor and after a move; adding items to a list directly does not trigger it.
void TfmSelectFireCodesDlg::SetButtons()
{
    ui->IncludeBtn->setEnabled(ui->SrcList->count() > 0);
    ui->IncAllBtn->setEnabled(ui->SrcList->count() > 0);
    ui->ExcludeBtn->setEnabled(ui->DstList->count() > 0);
    ui->ExAllBtn->setEnabled(ui->DstList->count() > 0);
}

void TfmSelectFireCodesDlg::moveItems(QListWidget& from, QListWidget& to, bool all)
{
    int first = -1;
    // The row advances only past items that stay, because takeItem moves the following ones up.
    // With B and C selected in A, B, C, D, row 1 gives B and then C, first stays 1, and A and D
    // remain.
    for (int row = 0; row < from.count();) {
        if (!all && !from.item(row)->isSelected()) {
            ++row;
            continue;
        }
        if (first < 0)
            first = row;
        QListWidgetItem* item = from.takeItem(row);
        item->setSelected(false);
        to.addItem(item);
    }
    if (first < 0)
        return;
    // The list that lost items keeps the place where they were.
    from.setFocus();
    from.clearSelection();
    if (from.count() > 0) {
        // The selection goes to the row that moved into the gap, or to the last row if the end was
        // taken: from three rows without the third, min(2, 1) selects row 1.
        QListWidgetItem* next = from.item(std::min(first, from.count() - 1));
        from.setCurrentItem(next);
        next->setSelected(true);
    }
    SetButtons();
}

bool TfmSelectFireCodesDlg::eventFilter(QObject* watched, QEvent* event)
{
    QListWidget* target = listOf(watched);
    if (!target)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves the two.
        auto* drag = static_cast<QDropEvent*>(event);
        if (ListDragOver(drag->source(), target)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        ListDragDrop(drop->source(), target);
        // moveItems has just selected a neighbouring row in the source list; if the drag ended as
        // a move, that list would remove this row as well.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace fire
