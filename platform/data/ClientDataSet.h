#pragma once

#include "platform/data/DataSet.h"

#include <functional>

namespace fire {

class UpdateSql;

// What a reconcile handler decides for a change that failed to apply.
enum class ReconcileAction { Skip, Abort, Cancel, Correct };

// A dataset held in memory only, with a change log (the rows' update status). Its rows
// come from field definitions plus appended rows, or from another dataset (loadFrom).
// applyUpdates hands each change, in order, to onApplyRecord, which writes it (usually
// through update queries filled by SetQueryParamsFromDelta); while it runs, the client
// dataset stands on the change, and fields report newValue/oldValue of that change.
// A failure goes to onReconcileError. Without onApplyRecord each change is written through
// the update object in the named database, where a modify or delete that finds other than
// one row fails as a change of another user.
class ClientDataSet : public DataSet {
    Q_OBJECT

public:
    explicit ClientDataSet(QObject* parent = nullptr);

    // Copies the fields and rows of another dataset (the provider); no changes pending.
    void loadFrom(const DataSet& source);
    // Opens an empty dataset with the fields defined by addField().
    void createDataSet();
    void emptyDataSet();

    std::function<void(ClientDataSet& delta, UpdateKind kind)> onApplyRecord;
    std::function<ReconcileAction(ClientDataSet& delta, UpdateKind kind, const QString& error)>
        onReconcileError;

    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }
    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }

    // Applies the change log; answers the number of changes that failed. Changes applied
    // (or cancelled by the reconcile handler) leave the log; failed ones stay. Held: the
    // changes applied stay in the log too until commitApplied (the caller's transaction
    // committed) or forgetApplied (rolled back: they are pending again).
    int applyChanges(int maxErrors = -1, bool holdApplied = false);
    void commitApplied();
    void forgetApplied() { applied_.clear(); }
    int changeCount() const { return pendingCount(); }

    // During applyChanges: the change's kind, or nothing outside it.
    bool applying() const { return applying_; }

protected:
    void readRows(QList<fb::Column>& columns, std::vector<QVariantList>& rows) override;
    void writeRow(UpdateKind kind, const QVariantList& values,
                  const QVariantList& original) override;

private:
    QList<fb::Column> columns_;
    std::vector<QVariantList> rows_;
    bool applying_ = false;
    std::vector<quint64> applied_;
    UpdateSql* updateObject_ = nullptr;
    QString databaseName_;
};

} // namespace fire
