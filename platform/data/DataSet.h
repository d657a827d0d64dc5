#pragma once

#include "platform/data/Field.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fire {

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

class DataSource;

// A dataset: rows held in memory, a cursor, fields, the states inactive, browse, edit and
// insert, and cached updates. With cachedUpdates each row remembers its values as read and
// whether it was inserted, modified or deleted until applyUpdates/commitUpdates; without,
// a post or delete is written at once through writeRow().
//
// Subclasses supply the rows (Query from SQL, ClientDataSet from memory) and the writing.
class DataSet : public QObject {
    Q_OBJECT

public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // Component name used in messages ("Failed to Post tqIncident").
    QString name() const { return objectName(); }

    // --- opening and closing
    void open();
    void close();
    bool isOpen() const { return state_ != DataSetState::Inactive; }
    bool active() const { return isOpen(); }
    void setActive(bool on) { on ? open() : close(); }
    // Reads the rows again, keeping the cursor on the same row number where possible.
    void refresh();

    DataSetState state() const { return state_; }
    bool isEditing() const
    {
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }

    // --- fields
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field* findField(const QString& name) const;
    // Raises "<name>: Field 'X' not found" when there is none.
    Field& fieldByName(const QString& name) const;
    Field& field(int index) const { return *fields_.at(static_cast<size_t>(index)); }
    // Defines a field before open (kept when the data arrive with a column of that name).
    Field& addField(const QString& name, FieldType type, int size = 0);
    Field& addLookupField(const QString& name, const QString& keyFields, DataSet* lookupDataSet,
                          const QString& lookupKeyFields, const QString& lookupResultField);
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Gives a field its display label, also before the open that makes the field: grids
    // head their columns with it from the start, and it stays across close and open.
    void setDisplayLabel(const QString& fieldName, const QString& label);
    void setDisplayLabels(std::initializer_list<std::pair<const char*, const char*>> labels);
    // The heading of a field's grid column, known before the field is: its display label
    // (as set on the field or given above), else the field's name in words.
    QString captionOf(const QString& fieldName) const;

    // --- cursor
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // Current row number, 0-based; -1 when empty or closed.
    int recNo() const { return current_; }
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Moves to the first row whose fields (names separated by ';') equal the values.
    bool locate(const QString& fieldNames, const QVariantList& values,
                bool caseInsensitive = false);
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false)
    {
        return locate(fieldName, QVariantList{value}, caseInsensitive);
    }
    // The resultField of the first matching row, without moving the cursor; null when none.
    QVariant lookup(const QString& keyFields, const QVariantList& keyValues,
                    const QString& resultField) const;

    // --- editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    // Lets data-aware controls write what the user typed before a post reads the fields.
    void updateRecord();
    // True when the edit buffer differs from the row (a field was assigned).
    bool modified() const { return modified_; }
    // A new row whose data fields all still hold what it started with (the values its
    // new-record event gave): nobody typed into it.
    bool isUntypedInsert() const;
    // What the new row holds now is what it started with: the defaults its window gave it
    // are nobody's typing.
    void keepAsStart();
    // Such a row is given up, not stored, when it is posted (a grid's new row nobody typed
    // into, however its editor closed).
    void setDropsUntypedInserts(bool on) { dropsUntypedInserts_ = on; }
    bool dropsUntypedInserts() const { return dropsUntypedInserts_; }
    // Whether edit/insert/delete are allowed at all.
    virtual bool canModify() const { return true; }

    // --- cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // Writes every pending row, in the order of each row's last change, in the database's
    // current transaction (or one of its own). A failure leaves every change pending; a row
    // another user changed or deleted since it was read fails it (see UpdateSql).
    void applyUpdates();
    // The cache forgets the pending changes: what is there now counts as read.
    void commitUpdates();
    // Every row back to its state as last read.
    void cancelUpdates();
    // The current row back to its values as read (an inserted row goes away).
    void revertRecord();
    // Rows held as deleted come back, with their values as read.
    void revertDeletedRecords();
    // A column of the current row that another statement of this program has just stored
    // (written at once, apart from this dataset's changes): it counts as read with that value,
    // and holds it where the row's change left the column alone, so the row's own later write
    // still finds the row as stored.
    void takeAsRead(const QString& fieldName, const QVariant& stored);
    UpdateStatus updateStatus() const;
    // Read-only access to any row, for grids: the value of field(fieldIndex) on a row
    // (the position in fields(), which is also Field::index()).
    QVariant valueAt(int row, int fieldIndex) const;
    UpdateStatus updateStatusAt(int row) const;
    // Number of rows inserted, modified or deleted and not yet committed.
    int pendingCount() const;

    // --- events
    std::function<void(DataSet&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(DataSet&)> onNewRecord, beforeInsert, afterInsert, beforeEdit, afterEdit;
    std::function<void(DataSet&)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(DataSet&)> beforeDelete, afterDelete, beforeScroll, afterScroll;
    std::function<void(DataSet&)> onCalcFields;
    // Replaces the writing of one pending row (the old platform's OnUpdateRecord): return
    // true when the row was written, false to let the update statements do it.
    std::function<bool(DataSet&, UpdateKind)> onUpdateRecord;

    // A field worked out from others (a total from a quantity and a unit cost). The work is
    // part of each input's check: an input's value whose result the derived field refuses
    // (out of its column's range, or work that raises) is refused itself, naming the input,
    // and is not taken; a value taken sets the derived field at once. valueOf gives each
    // input as it would be with the proposed value; label names the derived field in the
    // refusal (its field label when empty).
    using Derivation = std::function<QVariant(const std::function<QVariant(const QString&)>&)>;
    void derive(const QString& derived, const QStringList& inputs, Derivation work,
                std::function<QString()> label = {});

    // The data source a master-detail link reads from; empty for none. Subclasses that
    // take parameters from the master override masterChanged().
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return master_; }

signals:
    void stateChanged();
    // Rows were read, closed, inserted or removed: everything shown is stale.
    void layoutChanged();
    // The values of one row changed (post, cancel, revert, a field assignment).
    void rowChanged(int row);
    void fieldChanged(fire::Field* field);
    // A display label was given through setDisplayLabel.
    void displayLabelsChanged();
    // The cursor moved to another row.
    void scrolled();
    // Asks every data-aware control to write its pending text into the fields.
    void updateRecordRequested();

protected:
    struct Row {
        QVariantList values;
        QVariantList original;
        UpdateStatus status = UpdateStatus::Unmodified;
        quint64 changeOrder = 0;
        quint64 readOrder = 0;

        // Back to the values as read.
        void revert()
        {
            values = original;
            status = UpdateStatus::Unmodified;
            changeOrder = 0;
        }
        // What the row holds now counts as read.
        void accept()
        {
            original = values;
            status = UpdateStatus::Unmodified;
            changeOrder = 0;
        }
    };

    // Supplies the rows and the column descriptions (Query runs its SQL here).
    virtual void readRows(QList<fb::Column>& columns, std::vector<QVariantList>& rows) = 0;
    // The range the schema declares for a column read; none by default.
    virtual const ColumnRange* declaredRange(const fb::Column&) { return nullptr; }
    // Writes one row at once (live mode, or from applyUpdates): values and original values
    // in the order of fields(). Raise on failure.
    virtual void writeRow(UpdateKind kind, const QVariantList& values,
                          const QVariantList& original) = 0;
    // Brackets an apply of several rows: a subclass starts and ends its transaction here.
    virtual void applyPending(const std::function<void()>& writeAll) { writeAll(); }
    virtual void masterChanged() {}

    // For subclasses that apply changes one by one (the client dataset's change log):
    // pending changes are named by their change order, which is unique.
    std::vector<quint64> pendingChanges() const;
    UpdateKind changeKind(quint64 change) const;
    // Fields read the row of a change while it is applied (nullptr: the cursor again).
    void standOnChange(quint64 change);
    void commitChange(quint64 change);
    void revertChange(quint64 change);
    void checkActive() const;

private:
    void setState(DataSetState state);
    void checkBrowseMode();
    void moveTo(int row);
    void calculate(Row& row);
    void resetCursorFlags();
    QVariant lookupValue(const Field& field, const QVariantList& values) const;
    QVariant fieldValue(const Field& f, const QVariantList& values) const;
    void assign(Field& field, const QVariant& value);
    // The derived values an input's proposed value gives; raises naming the input when one of
    // them is refused.
    std::vector<std::pair<Field*, QVariant>> derivedFrom(const Field& input,
                                                         const QVariant& proposed);
    const QVariantList* currentValues() const;
    const Row* currentRow() const;
    Row* findChange(quint64 change);
    // Puts a deleted row back among the rows read before and after it.
    void restoreDeleted(Row row);
    std::vector<Row*> pendingInOrder();
    void writeOne(UpdateKind kind, Row& row);
    Field& createField(const QString& name, FieldKind kind, FieldType type, int size);
    void reindexFields();
    bool hasCalculations() const;
    static UpdateKind kindOf(const Row& row);
    friend class Field;

    struct DerivedField {
        QString derived;
        QStringList inputs;
        Derivation work;
        std::function<QString()> label;
    };
    std::vector<DerivedField> derivations_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    Row buffer_;           // edit or insert buffer
    QVariantList started_; // a new row's values once its new-record event has run
    QList<bool> assigned_; // per field: assigned since edit/insert started
    DataSetState state_ = DataSetState::Inactive;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    bool dropsUntypedInserts_ = false;
    quint64 changeCounter_ = 0;
    quint64 readCounter_ = 0;
    DataSource* master_ = nullptr;
    QMetaObject::Connection masterConnection_[2];
    Row* calcRow_ = nullptr;
    const Row* deltaRow_ = nullptr;
    // Data fields made for the columns of a read, not defined by addField: a later read
    // without their column drops them.
    std::unordered_set<const Field*> madeAtOpen_;
    // Display labels given by field name, upper case, for the fields an open makes.
    QHash<QString, QString> displayLabels_;
};

// Connects data-aware controls and detail datasets to a dataset.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(DataSet* dataSet = nullptr, QObject* parent = nullptr);
    // A dataset that outlives its source must not signal into a half-destroyed one.
    ~DataSource() override;

    DataSet* dataSet() const { return dataSet_; }
    // The dataset of a source that may be missing or gone (a QPointer read once): null then.
    static DataSet* dataSetOf(const DataSource* source)
    {
        return source ? source->dataSet() : nullptr;
    }
    void setDataSet(DataSet* dataSet);
    DataSetState state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }
    // Typing into a bound control puts the dataset into edit.
    bool autoEdit = true;
    bool enabled = true;

signals:
    void dataSetChanged();
    // The master's current row changed: a detail rereads its rows.
    void masterMoved();

private:
    DataSet* dataSet_ = nullptr;
    QMetaObject::Connection connections_[2];
};

} // namespace fire
