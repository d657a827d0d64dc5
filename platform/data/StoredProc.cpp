#include "platform/data/StoredProc.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

namespace fire {

StoredProc::StoredProc(QObject* parent) : QObject(parent) {}

StoredProc::StoredProc(const QString& databaseName, const QString& procedureName, QObject* parent)
    : QObject(parent), databaseName_(databaseName), procName_(procedureName.toUpper())
{
}

StoredProc::~StoredProc() = default;

void StoredProc::setStoredProcName(const QString& name)
{
    procName_ = name.toUpper();
    prepared_ = false;
    statement_.reset();
}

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
    inputs_.clear();
    outputs_.clear();
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement list(
            db.attachment(), t,
            QStringLiteral(
                "SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                "WHERE RDB$PROCEDURE_NAME = :NAME ORDER BY RDB$PARAMETER_TYPE, "
                "RDB$PARAMETER_NUMBER"));
        list.setParam(QStringLiteral("NAME"), procName_);
        list.open(t);
        while (list.fetch())
            (list.value(1).toInt() == 0 ? inputs_ : outputs_) << list.value(0).toString().trimmed();
        list.close();
        fb::Statement exists(
            db.attachment(), t,
            QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NAME"));
        exists.setParam(QStringLiteral("NAME"), procName_);
        exists.execute(t);
        if (exists.value(0).toInt() == 0)
            throw DatabaseError(QStringLiteral("Stored procedure %1 not found").arg(procName_));
    });
    params_.setNames(inputs_ + outputs_);
    QStringList placeholders;
    for (const QString& in : inputs_)
        placeholders << QLatin1Char(':') + in;
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + procName_;
    if (!placeholders.isEmpty())
        sql += QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    statement_ = db.prepare(sql);
    generation_ = db.generation();
    prepared_ = true;
}

void StoredProc::execProc()
{
    Database& db = Database::byName(databaseName_);
    if (!prepared_ || generation_ != db.generation()) {
        const Params saved = params_;
        prepare();
        for (const QString& in : inputs_)
            if (Param* old = const_cast<Params&>(saved).find(in))
                params_.byName(in).setValue(old->value());
    }
    for (const QString& in : inputs_)
        statement_->setParam(in, params_.byName(in).value());
    // No value of an earlier run may pass for this one's, should it fail or find no row.
    for (const QString& out : outputs_)
        params_.byName(out).clear();
    db.run([&](fb::TransactionHandle& t) {
        statement_->execute(t);
        for (int i = 0; i < statement_->columns().size(); ++i)
            params_.byName(statement_->columns()[i].name).setValue(statement_->value(i));
    });
}

int StoredProc::nextId(const QString& databaseName, const QString& procedureName)
{
    StoredProc proc(databaseName, procedureName);
    proc.paramByName(QStringLiteral("STEP")).setValue(1);
    proc.execProc();
    return proc.paramByName(QStringLiteral("ID")).asInteger();
}

} // namespace fire
