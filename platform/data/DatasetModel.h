#pragma once

#include "platform/data/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace fire {

// A table model over a dataset, for grids and lookup lists: one column per visible field,
// or per field named in fieldNames. Display text is the field's format of the row's value;
// the current row shows the edit buffer while the dataset edits it. Columns are headed by
// the fields' captions; named columns are there, headed, before the first open makes their
// fields, so a grid reads the same before and after its rows come.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The row's value as the dataset holds it (Decimal, QDate, ...), unformatted.
    static constexpr int ValueRole = Qt::UserRole;

    explicit DatasetModel(DataSet* dataSet = nullptr, QObject* parent = nullptr);
    DatasetModel(DataSet* dataSet, const QStringList& fieldNames, QObject* parent = nullptr);

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    // Empty: every visible field. Names of fields an open dataset lacks are left out.
    const QStringList& fieldNames() const { return fieldNames_; }
    void setFieldNames(const QStringList& names);
    // No cell can be edited.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

    // Null for a named column whose field no open has made yet.
    Field* fieldAt(int column) const;
    // Column showing the field; -1 when none does.
    int columnOf(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the cursor to the row, puts the dataset into edit and assigns the value. What
    // the dataset raises (a refused value, a failed post of the row left) is shown in the
    // error box and refuses the edit (false).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Column {
        QString name;
        Field* field; // null until an open makes it
        int position; // in dataSet()->fields(), as valueAt() takes it
    };

    void rebuild();
    void resetAll();
    void onRowChanged(int row);
    void onStateChanged();
    static QVariant valueAt(const DataSet& set, int row, const Column& column);

    QPointer<DataSet> dataSet_;
    QStringList fieldNames_;
    std::vector<Column> columns_;
    int rows_ = 0;
    int editedRow_ = -1; // row whose cells show the edit buffer
    bool readOnly_ = false;
};

} // namespace fire
