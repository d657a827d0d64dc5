/*
 * Keeps a dataset's rows in memory and plays its change log to a handler or an update object on
 * request. Loading or creating fills columns_ and rows_, which opening then draws through
 * readRows; edits stay in the log until applyChanges walks it. A change that succeeds is committed
 * at once or, when held, gathered in applied_ until the caller knows how its transaction ended.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSql.h"

namespace fire {

ClientDataSet::ClientDataSet(QObject* parent) : DataSet(parent)
{
    // Needed from the start, because writeRow discards what it is given.
    setCachedUpdates(true);
}

namespace {

// The data fields of a dataset as column descriptions, with their slots.
QList<fb::Column> columnsOf(const DataSet& ds, std::vector<int>* indexes = nullptr)
{
    QList<fb::Column> columns;
    for (const auto& f : ds.fields()) {
        if (f->kind() != FieldKind::Data)
            continue;
        fb::Column c;
        c.name = f->fieldName();
        c.type = f->dataType;
        c.size = f->size;
        c.scale = f->scale;
        columns << c;
        if (indexes)
            indexes->push_back(f->index());
    }
    return columns;
}

} // namespace

void ClientDataSet::loadFrom(const DataSet& source)
{
    close();
    rows_.clear();
    // Runs parallel to columns_: with data fields in slots 0 and 2, each copied row holds source
    // values 0 and 2, and the field between them leaves no gap.
    std::vector<int> indexes;
    columns_ = columnsOf(source, &indexes);
    for (int r = 0; r < source.recordCount(); ++r) {
        QVariantList values;
        values.reserve(static_cast<qsizetype>(indexes.size()));
        for (int i : indexes)
            values << source.valueAt(r, i);
        rows_.push_back(std::move(values));
    }
    open();
}

void ClientDataSet::createDataSet()
{
    close();
    rows_.clear();
    columns_ = columnsOf(*this);
    open();
}

void ClientDataSet::emptyDataSet()
{
    close();
    rows_.clear();
    open();
}

void ClientDataSet::readRows(QList<fb::Column>& columns, std::vector<QVariantList>& rows)
{
    // Hands over copies; rows_ itself changes only on loading, creating or emptying.
    columns = columns_;
    rows = rows_;
}

void ClientDataSet::writeRow(UpdateKind, const QVariantList&, const QVariantList&)
{
    // Held in memory: a change stays in the log until applyChanges hands it on.
}

void ClientDataSet::commitApplied()
{
    for (quint64 change : applied_)
        commitChange(change);
    applied_.clear();
    emit layoutChanged();
}

int ClientDataSet::applyChanges(int maxErrors, bool holdApplied)
{
    checkActive();
    // An edit in progress is posted first so that it joins the log about to be applied.
    if (isEditing())
        post();
    if (!onApplyRecord && !updateObject_)
        throw DatabaseError(QStringLiteral("%1: No way to apply the changes").arg(name()));
    // Only the update object needs a database, so with a handler databaseName_ is not looked up.
    Database* db = onApplyRecord ? nullptr : &Database::byName(databaseName_);
    int errors = 0;
    applying_ = true;
    // Changes held by an earlier run and never committed are still in the log, so the list starts
    // over.
    applied_.clear();
    for (quint64 change : pendingChanges()) {
        const UpdateKind kind = changeKind(change);
        bool retry = true;
        while (retry) {
            retry = false;
            // Taken anew on every try, because the failure path leaves the change before a Correct
            // loops back to it.
            standOnChange(change);
            try {
                if (onApplyRecord)
                    onApplyRecord(*this, kind);
                else
                    updateObject_->applyCurrent(*db, kind, *this);
                if (holdApplied)
                    applied_.push_back(change);
                else
                    commitChange(change);
            } catch (const std::exception& e) {
                // The handler runs while the dataset still stands on the change, so it can read
                // the values that failed. Without a handler a failure counts as Skip.
                const ReconcileAction action =
                    onReconcileError ? onReconcileError(*this, kind, QString::fromUtf8(e.what()))
                                     : ReconcileAction::Skip;
                standOnChange(0);
                // Only Skip and Abort count as errors. Cancel takes the change back uncounted, and
                // Correct sends it round the loop again.
                switch (action) {
                case ReconcileAction::Cancel:
                    revertChange(change);
                    break;
                case ReconcileAction::Correct:
                    retry = true;
                    break;
                case ReconcileAction::Abort:
                    ++errors;
                    applying_ = false;
                    emit layoutChanged();
                    return errors;
                case ReconcileAction::Skip:
                    ++errors;
                    break;
                }
            }
            standOnChange(0);
        }
        // maxErrors is the number of failures tolerated: with 0 the first one ends the run, with 2
        // the third does, and a negative number sets no limit.
        if (maxErrors >= 0 && errors > maxErrors)
            break;
    }
    applying_ = false;
    emit layoutChanged();
    return errors;
}

} // namespace fire
