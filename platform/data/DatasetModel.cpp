/*
 * Presents a dataset to Qt views as a flat table with cached columns and a cached row count.
 * rebuild() fills both caches from the dataset and runs inside a model reset, so views never keep
 * indexes into an old layout. Dataset signals then drive the model: a layout change rebuilds it,
 * while a row or state change only repaints the rows concerned. Reads go through valueAt(), which
 * chooses between the edit buffer and the stored row. Writes go through setData(), which moves the
 * dataset's cursor, starts the edit and assigns to the field; repainting is left to the dataset's
 * signals.
 */
#include "platform/data/DatasetModel.h"

#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace fire {

DatasetModel::DatasetModel(DataSet* dataSet, QObject* parent) : DatasetModel(dataSet, {}, parent) {}

DatasetModel::DatasetModel(DataSet* dataSet, const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), fieldNames_(fieldNames)
{
    setDataSet(dataSet);
}

// Also called by the constructor, when there is no earlier dataset to let go.
void DatasetModel::setDataSet(DataSet* dataSet)
{
    // Drops the lambda connections too, as they have this model as their context. Without it,
    // setting the same dataset twice would handle each signal twice.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    beginResetModel();
    dataSet_ = dataSet;
    rebuild();
    endResetModel();
    if (!dataSet)
        return;
    connect(dataSet, &DataSet::layoutChanged, this, &DatasetModel::resetAll);
    connect(dataSet, &DataSet::rowChanged, this, &DatasetModel::onRowChanged);
    connect(dataSet, &DataSet::stateChanged, this, &DatasetModel::onStateChanged);
    connect(dataSet, &DataSet::displayLabelsChanged, this, [this] {
        // With no columns the last section would be -1, which is no valid range to announce.
        if (!columns_.empty())
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    });
    // The columns point at the dataset's fields: drop them with it.
    connect(dataSet, &QObject::destroyed, this, [this] {
        // rebuild() is not used here: the object is already being destroyed, so its fields must
        // not be touched. The QPointer is null by now, and the other methods test it.
        beginResetModel();
        columns_.clear();
        rows_ = 0;
        editedRow_ = -1;
        endResetModel();
    });
}

void DatasetModel::setFieldNames(const QStringList& names)
{
    fieldNames_ = names;
    resetAll();
}

Field* DatasetModel::fieldAt(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    return columns_[static_cast<size_t>(column)].field;
}

// A field named twice in fieldNames has two columns; the first one is returned.
int DatasetModel::columnOf(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DatasetModel::valueAt(const DataSet& set, int row, const Column& column)
{
    // During an edit the field holds what was typed, and the stored row still has the old value.
    // The field speaks for the current row only, so other rows must be read by position.
    if (set.isEditing() && row == set.recNo())
        return column.field->value();
    return set.valueAt(row, column.position);
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const DataSet* set = dataSet_;
    // rows_ dates from the last rebuild and recordCount() is asked now. A row must lie within
    // both, so a view that paints before the reset arrives gets an empty cell instead of a read
    // past the end.
    if (!index.isValid() || !set || index.row() >= rows_ || index.row() >= set->recordCount())
        return {};
    const Column& column = columns_[static_cast<size_t>(index.column())];
    if (!column.field)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return column.field->format(valueAt(*set, index.row(), column));
    case Qt::EditRole: {
        // Item editors know no Decimal; they edit its plain text.
        const QVariant value = valueAt(*set, index.row(), column);
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>().toString();
        return value;
    }
    case ValueRole:
        return valueAt(*set, index.row(), column);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const DataSet* set = dataSet_;
        if (section < 0 || section >= columnCount() || !set)
            return {};
        const Column& column = columns_[static_cast<size_t>(section)];
        // A named column whose field is not made yet takes its caption from the dataset by name.
        return column.field ? column.field->caption() : set->captionOf(column.name);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field* field = fieldAt(index.column());
    // Only a field of kind Data that is not read-only can be typed into; a column without a field
    // never can. setData() tests this same flag, so the rule lives here alone.
    if (!readOnly_ && field && field->kind() == FieldKind::Data && !field->readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    DataSet* set = dataSet_;
    Field* edited = fieldAt(index.column());
    if (role != Qt::EditRole || !set || !edited || !(flags(index) & Qt::ItemIsEditable))
        return false;
    DataSet& dataSet = *set;
    Field& field = *edited;
    // Called from Qt's item delegate: an exception must not travel through it.
    try {
        if (dataSet.recNo() != index.row())
            dataSet.setRecNo(index.row());
        // The move can return with the cursor on another row. Editing then would write the value
        // into the wrong record.
        if (dataSet.recNo() != index.row())
            return false;
        if (!dataSet.isEditing())
            dataSet.edit();
        // Typed text goes through the field's own text conversion, and empty text clears the
        // field. Values of other types are assigned as they are.
        if (value.metaType() == QMetaType::fromType<QString>()) {
            const QString text = value.toString();
            // An editor closed empty over an empty cell changes nothing: no event of the
            // field runs, and a new row stays one nobody typed into.
            if (text.isEmpty() && (field.isNull() || field.asString().isEmpty()))
                return true;
            text.isEmpty() ? field.clear() : field.setAsString(text);
        } else {
            field.setValue(value);
        }
    } catch (const std::exception& e) {
        qCInfo(lcData) << "grid edit refused:" << dataSet.name() << field.fieldName();
        Messages::showException(e);
        return false;
    }
    return true;
}

// Must run between beginResetModel() and endResetModel(), since it replaces the columns and the
// row count together.
void DatasetModel::rebuild()
{
    columns_.clear();
    rows_ = 0;
    editedRow_ = -1;
    const DataSet* set = dataSet_;
    if (!set)
        return;
    const auto& fields = set->fields();
    // The position counts hidden fields as well, so it can differ from the column. With fields A,
    // hidden B and C, field C is column 1 at position 2.
    const auto add = [&](size_t position) {
        Field* field = fields[position].get();
        columns_.push_back({field->fieldName(), field, static_cast<int>(position)});
    };
    if (fieldNames_.isEmpty()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i]->visible)
                add(i);
        }
    } else {
        // The order of the names is the order of the columns, and a field named here is shown even
        // when it is not visible.
        for (const QString& name : fieldNames_) {
            const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
                return f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
            });
            if (found != fields.end())
                add(static_cast<size_t>(found - fields.begin()));
            else if (!set->isOpen())
                columns_.push_back({name.toUpper(), nullptr, -1});
        }
    }
    if (set->isOpen())
        rows_ = set->recordCount();
    if (set->isEditing())
        editedRow_ = set->recNo();
}

void DatasetModel::resetAll()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void DatasetModel::onRowChanged(int row)
{
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Posting row 3 takes editedRow_ from 3 to -1: row 3 is repainted from the stored row, and
// onRowChanged() ignores the -1. If the edit has passed from row 2 to row 5, both are repainted.
void DatasetModel::onStateChanged()
{
    // Entering or leaving edit switches the current row between the buffer and the row.
    const int before = editedRow_;
    const DataSet* set = dataSet_;
    editedRow_ = set && set->isEditing() ? set->recNo() : -1;
    if (before != editedRow_)
        onRowChanged(before);
    onRowChanged(editedRow_);
}

} // namespace fire
