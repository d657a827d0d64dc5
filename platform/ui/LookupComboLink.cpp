/*
 * Translates between a field's key and a row of the lookup dataset, which a read-only model puts
 * into the combo box. Showing a value searches the rows for the field's key; writing reads the key
 * back from the current row. The key column is therefore in the model even when it is not a listed
 * one. When the model is reset, the columns are arranged again before the value is reset.
 */
#include "platform/ui/LookupComboLink.h"

#include "platform/data/DatasetModel.h"

#include <algorithm>
#include <QHeaderView>
#include <QTableView>

namespace fire {

namespace {

// Keys read from two datasets may differ in type (SMALLINT and INTEGER columns).
bool sameKey(const QVariant& a, const QVariant& b)
{
    // A null key matches nothing, so a null field leaves the box without an entry even if a row's
    // key is null.
    if (a.isNull() || b.isNull())
        return false;
    // Equal text is enough, so a number 5 matches a text "5".
    return a == b || a.toString() == b.toString();
}

QStringList splitNames(const QString& names)
{
    // "CODE; NAME" gives CODE and NAME; empty parts are skipped.
    QStringList list;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << name.trimmed();
    return list;
}

} // namespace

LookupComboLink::LookupComboLink(QComboBox* combo, DataSource* source, const QString& fieldName,
                                 const LookupList& list)
    : FieldLink(combo, source, fieldName), combo_(combo), list_(list),
      listFields_(splitNames(list.listFields))
{
    blockInputWhenReadOnly();
    QStringList columns = listFields_;
    if (!columns.contains(list.keyField, Qt::CaseInsensitive))
        columns << list.keyField;
    model_ = new DatasetModel(list.dataSet, columns, this);
    model_->setReadOnly(true);
    combo->setModel(model_);
    if (listFields_.size() > 1) {
        auto* view = new QTableView(combo);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        combo->setView(view);
    }
    arrangeColumns();
    // The combo box picks an entry of its own when its list is read again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        arrangeColumns();
        reset();
    });
    // Qt sends activated only for the user's choice, not for setCurrentIndex(), so showing a value
    // does not come back through here.
    connect(combo, &QComboBox::activated, this, [this] { userChose(); });
    start();
}

QVariant LookupComboLink::keyAt(int index) const
{
    return model_->data(model_->index(index, model_->columnOf(list_.keyField)),
                        DatasetModel::ValueRole);
}

void LookupComboLink::arrangeColumns()
{
    // An index outside the list gives an empty name, and a negative column falls back to the first
    // one.
    const QString shown = listFields_.value(list_.listFieldIndex);
    combo_->setModelColumn(std::max(model_->columnOf(shown), 0));
    if (auto* view = qobject_cast<QTableView*>(combo_->view())) {
        // A key column added only for reading keys is hidden from the drop-down; one named among
        // the list fields stays visible.
        const int keyColumn = model_->columnOf(list_.keyField);
        for (int column = 0; column < model_->columnCount(); ++column)
            view->setColumnHidden(column,
                                  column == keyColumn &&
                                      !listFields_.contains(list_.keyField, Qt::CaseInsensitive));
    }
}

int LookupComboLink::indexOfKey(const QVariant& key) const
{
    // The first matching row wins when keys repeat.
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (sameKey(keyAt(row), key))
            return row;
    }
    return -1;
}

void LookupComboLink::showValue(const Field* field)
{
    const int index = field ? indexOfKey(field->value()) : -1;
    if (combo_->currentIndex() != index)
        combo_->setCurrentIndex(index);
}

void LookupComboLink::writeValue(Field& field)
{
    const int index = combo_->currentIndex();
    if (index < 0)
        field.clear();
    else
        field.setValue(keyAt(index));
}

} // namespace fire
