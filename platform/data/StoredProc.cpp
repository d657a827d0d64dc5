/*
 * Calls a stored procedure through a statement prepared on first use and kept for later calls.
 * Preparation asks the database for the input and output names and lays them out in one parameter
 * list; execution copies the inputs to the statement and the returned columns back into that list.
 * A change of the database's generation causes a new preparation that keeps the input values.
 */
#include "platform/data/StoredProc.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/ProcedureCall.h"

namespace fire {

StoredProc::StoredProc(QObject* parent) : QObject(parent) {}

// Firebird stores unquoted names in upper case, so the name is brought to that form.
StoredProc::StoredProc(const QString& databaseName, const QString& procedureName, QObject* parent)
    : QObject(parent), databaseName_(databaseName), procName_(procedureName.toUpper())
{
}

StoredProc::~StoredProc() = default;

// The parameters belong to the old procedure, so the next access must prepare again.
void StoredProc::setStoredProcName(const QString& name)
{
    procName_ = name.toUpper();
    prepared_ = false;
    statement_.reset();
}

// Prepares on first access, so that a caller can set inputs by name without calling prepare.
Params& StoredProc::params()
{
    if (!prepared_)
        prepare();
    return params_;
}

void StoredProc::prepare()
{
    if (databaseName_.isEmpty())
        throw DatabaseError(QStringLiteral("Missing DatabaseName"));
    Database& db = Database::byName(databaseName_);
    ProcedureCall call = ProcedureCall::of(db, procName_);
    inputs_ = call.inputs;
    outputs_ = call.outputs;
    params_.setNames(inputs_ + outputs_);
    statement_ = std::move(call.statement);
    generation_ = db.generation();
    prepared_ = true;
}

void StoredProc::execProc()
{
    Database& db = Database::byName(databaseName_);
    // A statement from another generation of the connection must not be executed.
    if (!prepared_ || generation_ != db.generation()) {
        const Params saved = params_;
        prepare();
        // Values are carried over by name for the inputs found now; a value whose input no longer
        // exists is dropped.
        for (const QString& in : inputs_)
            if (Param* old = const_cast<Params&>(saved).find(in))
                params_.byName(in).setValue(old->value());
    }
    for (const QString& in : inputs_)
        statement_->setParam(in, params_.byName(in).value());
    // No value of an earlier run may pass for this one's, should it fail or find no row.
    for (const QString& out : outputs_)
        params_.byName(out).clear();
    const auto work = [&](fb::TransactionHandle& t) {
        statement_->execute(t);
        // Columns are matched by name, so their order need not follow outputs_.
        for (int i = 0; i < statement_->columns().size(); ++i)
            params_.byName(statement_->columns()[i].name).setValue(statement_->value(i));
    };
    readsOnly_ ? db.read(work) : db.run(work);
}

int StoredProc::nextId(const QString& databaseName, const QString& procedureName)
{
    StoredProc proc(databaseName, procedureName);
    proc.paramByName(QStringLiteral("STEP")).setValue(1);
    proc.execProc();
    return proc.paramByName(QStringLiteral("ID")).asInteger();
}

} // namespace fire
