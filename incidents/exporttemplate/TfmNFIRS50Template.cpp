/*
 * Lets the user walk the template tree: two lists show the parent and the current item, and the
 * grid shows the children of the current item for editing. Descending, going up and picking a row
 * in a list post a pending edit before they reopen the queries, then refill the lists and open the
 * grid last, because its contents depend on both nodes. Descend saves the level it leaves on three
 * parallel stacks, from which Up takes it back. While the lists are being filled, filling_ keeps
 * their handlers quiet.
 */
#include "incidents/exporttemplate/TfmNFIRS50Template.h"

#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmNFIRS50Template.h"

#include <QKeyEvent>

namespace fire {

namespace {

const QString idField = QStringLiteral("ID");

int idOf(const DataSet& rows, const char* field = "ID")
{
    // An empty result gives 0, so callers can pass the id on without testing for a row first.
    return rows.isEmpty() ? 0 : rows.fieldByName(QLatin1String(field)).asInteger();
}

} // namespace

const std::vector<TfmNFIRS50Template::TemplateSetting>& TfmNFIRS50Template::ElementTemplate()
{
    // The order here is the order in which the rows are added. An empty value ends up as a cleared
    // KEYVALUE; LENGTH, DATASET and CONVERSION bring a default of their own.
    static const std::vector<TemplateSetting> settings{
        {"POS", ""},         {"TYPE", ""},
        {"FORMAT", ""},      {"LENGTH", "3"},
        {"CONSTANT", ""},    {"DATASET", "tqapparatus"},
        {"DATAFIELD", ""},   {"CONVERSION", "s2s"},
        {"DBDATATYPE", ""},  {"REPEATINGVALUE", ""},
        {"MAXELEMENTS", ""},
    };
    return settings;
}

TfmNFIRS50Template::TfmNFIRS50Template(TdmNFIRS50& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmNFIRS50Template>()),
      dsItems_(std::make_unique<DataSource>(&dm.tqItems))
{
    ui->setupUi(this);
    ui->dbgItems->setDataSource(dsItems_.get(),
                                {QStringLiteral("KEYNAME"), QStringLiteral("KEYVALUE")});
    ui->dbgItems->installEventFilter(this);
    ui->cbElementType->setEnabled(false);
    // A cell typed into is written once the grid has put it in the row.
    connect(
        ui->dbgItems->model(), &QAbstractItemModel::dataChanged, this,
        [this] { RunUserAction([this] { postItems(); }); }, Qt::QueuedConnection);
    connect(ui->dbgItems, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { Descend(); }); });
    connect(ui->sbUp, &QToolButton::clicked, this, [this] { RunUserAction([this] { Up(); }); });
    connect(ui->bbInsertTemplate, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { InsertTemplate(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this] {
        RunUserAction([this] { postItems(); });
        accept();
    });
    // A pick changes no stored id: the lists only say which row to go to.
    connect(ui->cbParent, &QComboBox::activated, this, [this](int index) {
        if (!filling_)
            RunUserAction([this, index] { PickParent(ui->cbParent->itemData(index).toInt()); });
    });
    connect(ui->cbCurrentItem, &QComboBox::activated, this, [this](int index) {
        if (!filling_)
            RunUserAction(
                [this, index] { PickCurrentItem(ui->cbCurrentItem->itemData(index).toInt()); });
    });
    connect(ui->cbElementType, &QComboBox::activated, this, [this](int index) {
        if (!filling_)
            RunUserAction([this, index] { ChooseElementType(ui->cbElementType->itemText(index)); });
    });
}

TfmNFIRS50Template::~TfmNFIRS50Template() = default;

void TfmNFIRS50Template::postItems()
{
    // Does nothing when no edit is pending, so the moves can call it unconditionally before
    // tqItems is reopened.
    if (dm_.tqItems.isEditing())
        dm_.tqItems.post();
}

void TfmNFIRS50Template::fillList(QComboBox* list, Query& rows, int selectedId)
{
    filling_ = true;
    list->clear();
    // -1 is the combo box index for no selection and stays when neither the list nor the node
    // query holds the row.
    int selected = -1;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int id = rows.fieldByName(idField).asInteger();
        list->addItem(rows.fieldByName(QStringLiteral("KEYNAME")).asString(), id);
        if (id == selectedId)
            selected = list->count() - 1;
    }
    // A row the list does not hold (row 1 is of no type) is still shown as the one chosen.
    if (selected < 0 && selectedId > 0) {
        // The fallback reads the node query that belongs to the list, so that query must already
        // be open on selectedId when fillList is called.
        const Query& row = list == ui->cbParent ? dm_.tqParent : dm_.tqCurrentItem;
        if (!row.isEmpty() && idOf(row) == selectedId) {
            list->insertItem(0, row.fieldByName(QStringLiteral("KEYNAME")).asString(), selectedId);
            selected = 0;
        }
    }
    list->setCurrentIndex(selected);
    filling_ = false;
}

void TfmNFIRS50Template::showValues()
{
    const auto value = [](const Query& row) {
        return row.isEmpty() ? QString() : row.fieldByName(QStringLiteral("KEYVALUE")).asString();
    };
    ui->lblParentValue->setText(value(dm_.tqParent));
    ui->lblCurrentValue->setText(value(dm_.tqCurrentItem));
}

void TfmNFIRS50Template::ShowStart()
{
    parents_.clear();
    rows_.clear();
    items_.clear();
    const int start = TdmNFIRS50::StartNode;
    dm_.openParent(start);
    // The Parent list shows the siblings of the parent, the rows with the same PARENTID, so the
    // parent row has to be read first.
    dm_.openParentList(idOf(dm_.tqParent, "PARENTID"));
    dm_.openCurrentItem(start);
    dm_.openCurrentItemList(idOf(dm_.tqCurrentItem, "TYPEID"));
    fillList(ui->cbParent, dm_.tqParentList, start);
    fillList(ui->cbCurrentItem, dm_.tqCurrentItemList, start);
    showValues();
    ui->cbElementType->clear();
    ui->cbElementType->setEnabled(false);
    // The start level is narrowed by type as well: it shows the rows with both PARENTID 1 and
    // TYPEID 1, not all children as openGrid does for parents other than 4.
    dm_.openTypedItems(start, start);
}

void TfmNFIRS50Template::openLevel(int parentId, int itemId)
{
    // The lists hold the two rows themselves.
    dm_.openParent(parentId);
    dm_.openParentListRow(parentId);
    dm_.openCurrentItem(itemId);
    dm_.openCurrentItemListRow(itemId);
    fillList(ui->cbParent, dm_.tqParentList, parentId);
    fillList(ui->cbCurrentItem, dm_.tqCurrentItemList, itemId);
    showValues();
    // Last, because openGrid takes the parent and current item from the queries opened above.
    openGrid();
}

void TfmNFIRS50Template::openGrid()
{
    filling_ = true;
    ui->cbElementType->clear();
    ui->cbElementType->setEnabled(false);
    dm_.tqItems.close();
    filling_ = false;
    // Under parent 4 the children are shown one element type at a time, starting with the first.
    // With current item 20 and first type 6 the grid gets the rows with PARENTID 20 and TYPEID 6;
    // under another parent it gets all rows with PARENTID 20.
    if (dm_.ParentId() == TdmNFIRS50::ElementParent) {
        filling_ = true;
        ui->cbElementType->setEnabled(true);
        ui->cbElementType->addItems(dm_.elementTypeNames());
        ui->cbElementType->setCurrentIndex(ui->cbElementType->count() > 0 ? 0 : -1);
        filling_ = false;
        // Setting the index in code does not emit activated, so the first type is applied here by
        // hand. With no types the name is not found and the type becomes 0.
        ChooseElementType(ui->cbElementType->currentText());
    } else {
        dm_.openItems(dm_.CurrentItemId());
    }
}

void TfmNFIRS50Template::ChooseElementType(const QString& name)
{
    if (dm_.ParentId() != TdmNFIRS50::ElementParent)
        return;
    // Kept in the data module because itemsNewRecord gives this type to rows added under parent 4.
    dm_.ElementTypeId = dm_.elementTypeId(name);
    dm_.openTypedItems(dm_.CurrentItemId(), dm_.ElementTypeId);
}

void TfmNFIRS50Template::Descend()
{
    // The current row may be one just typed; it must be stored before its id is used as the next
    // current item.
    postItems();
    DataSet& items = dm_.tqItems;
    if (!items.isOpen() || items.isEmpty())
        return;
    const int parentId = dm_.ParentId();
    const int rowId = items.fieldByName(idField).asInteger();
    const int itemId = dm_.CurrentItemId();
    const int rowParent = items.fieldByName(QStringLiteral("PARENTID")).asInteger();
    if (rowParent <= 0)
        return;
    // The three stacks grow and shrink together, one entry per level. At parent 4 and current item
    // 20, opening row 35 saves 4, 35 and 20; the next level then has parent 20, taken from the
    // row's PARENTID, and current item 35.
    parents_.push_back(parentId);
    rows_.push_back(rowId);
    items_.push_back(itemId);
    openLevel(rowParent, rowId);
}

void TfmNFIRS50Template::Up()
{
    if (parents_.isEmpty())
        return;
    postItems();
    const int parentId = parents_.takeLast();
    const int rowId = rows_.takeLast();
    const int itemId = items_.takeLast();
    // Reopens the grid for the restored item, which has to happen before the row can be looked up
    // in it. Both lists get their full rows back in place of the single ones from openLevel.
    rereadLists(parentId, itemId, true);
    // Back on the row descended from.
    dm_.tqItems.locate(idField, rowId);
}

void TfmNFIRS50Template::rereadLists(int parentId, int itemId, bool keepItem)
{
    dm_.openParent(parentId);
    dm_.openParentList(idOf(dm_.tqParent, "PARENTID"));
    // The Current Item list holds the rows whose TYPEID is the parent's id, not the parent's
    // children by PARENTID.
    dm_.openCurrentItemList(parentId);
    // The current item stays the row restored, found by its id; after a pick of another
    // parent, the row picked there when that parent lists it, else the list's first.
    if (!keepItem && !dm_.tqCurrentItemList.locate(idField, itemId) &&
        !dm_.tqCurrentItemList.isEmpty()) {
        // If item 20 is not listed under the new parent but 31 and 32 are, 31 becomes current.
        // With an empty list this step is skipped and item 20 stays.
        dm_.tqCurrentItemList.first();
        itemId = idOf(dm_.tqCurrentItemList);
    }
    // Opened once the id is final, since fillList falls back on this row when the list lacks it.
    dm_.openCurrentItem(itemId);
    fillList(ui->cbParent, dm_.tqParentList, parentId);
    fillList(ui->cbCurrentItem, dm_.tqCurrentItemList, itemId);
    showValues();
    openGrid();
}

void TfmNFIRS50Template::PickParent(int id)
{
    postItems();
    rereadLists(id, dm_.CurrentItemId(), false);
}

void TfmNFIRS50Template::PickCurrentItem(int id)
{
    postItems();
    dm_.openCurrentItem(id);
    // Refilled from the same rows to drop an entry that was put in front for the previous item; if
    // that entry is the one picked, fillList adds it again.
    fillList(ui->cbCurrentItem, dm_.tqCurrentItemList, id);
    showValues();
    openGrid();
}

void TfmNFIRS50Template::InsertTemplate()
{
    postItems();
    DataSet& items = dm_.tqItems;
    // Settings are added to an empty grid alone, so a second click cannot double them. The step up
    // at the end follows either way.
    if (items.isOpen() && items.isEmpty()) {
        const QString position =
            dm_.tqCurrentItem.isEmpty()
                ? QString()
                : dm_.tqCurrentItem.fieldByName(QStringLiteral("KEYVALUE")).asString();
        for (const TemplateSetting& setting : ElementTemplate()) {
            items.append();
            items.fieldByName(QStringLiteral("KEYNAME"))
                .setAsString(QLatin1String(setting.keyName));
            // For a current item with KEYVALUE 12, POS becomes 12 while LENGTH gets its listed 3.
            const QString value = QLatin1String(setting.keyName) == QLatin1String("POS")
                                      ? position
                                      : QString::fromLatin1(setting.keyValue);
            Field& keyValue = items.fieldByName(QStringLiteral("KEYVALUE"));
            // An empty value clears the field instead of storing an empty text.
            value.isEmpty() ? keyValue.clear() : keyValue.setAsString(value);
            items.post();
        }
    }
    Up();
}

bool TfmNFIRS50Template::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->dbgItems && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert) {
            RunUserAction([this] {
                // A row still being edited is stored before the new one is started.
                postItems();
                if (dm_.tqItems.isOpen())
                    dm_.tqItems.append();
            });
            // The key is used up here even when the items are closed, so the grid does not act on
            // it as well.
            return true;
        }
        // Delete without Ctrl goes on to the grid. With Ctrl the key is used up whether or not the
        // user confirms.
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) {
            RunUserAction([this] {
                if (dm_.tqItems.isOpen() && !dm_.tqItems.isEmpty() &&
                    Messages::confirm(QStringLiteral("Delete record?")) == QMessageBox::Yes)
                    dm_.tqItems.remove();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace fire
