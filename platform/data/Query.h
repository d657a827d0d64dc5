#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/data/Params.h"

#include <memory>
#include <vector>

namespace fire {

class Database;
class UpdateSql;

// A dataset over a SQL statement with ":NAME" parameters, never text pasted into SQL.
// open() fetches every row into memory. With an update object the rows can be edited:
// cached (kept until applyUpdates) or live (each post written at once).
// A detail query takes the values of its parameters from the master's current row
// (fields of the same names) and reopens as the master moves.
class Query : public DataSet {
    Q_OBJECT

public:
    explicit Query(QObject* parent = nullptr);
    Query(const QString& databaseName, const QString& sql, QObject* parent = nullptr);
    ~Query() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    // The database the name stands for; raises when none is registered under it.
    Database& database() const;

    const QString& sql() const { return sql_; }
    // Closes the query; parameters of the new text keep values of the same names. The next
    // open has the new text's columns: fields made for old columns it lacks go away, fields
    // defined by addField stay (and must be among the columns).
    void setSql(const QString& sql);

    Params& params() { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }
    // Every query alive in this process, in the order they were made: a check that must
    // reach every dataset of the program (each statement it writes through) walks them.
    static std::vector<const Query*> alive();

    // Runs the SQL without a result set (INSERT, UPDATE, DELETE, EXECUTE PROCEDURE) in the
    // database's transaction or one of its own; answers the rows changed.
    int execSql();
    int rowsAffected() const { return rowsAffected_; }

protected:
    void readRows(QList<fb::Column>& columns, std::vector<QVariantList>& rows) override;
    const ColumnRange* declaredRange(const fb::Column& column) override;
    void writeRow(UpdateKind kind, const QVariantList& values,
                  const QVariantList& original) override;
    void applyPending(const std::function<void()>& writeAll) override;
    void masterChanged() override;

public:
    // Editable with an update object, or in memory with cached updates.
    bool canModify() const override { return cachedUpdates() || updateObject_ || onUpdateRecord; }

private:
    void bindParams(fb::Statement& statement);
    fb::Statement& prepared(Database& db);

    QString databaseName_;
    QString sql_;
    Params params_;
    UpdateSql* updateObject_ = nullptr;
    std::unique_ptr<fb::Statement> statement_;
    int statementGeneration_ = -1;
    Database* statementDb_ = nullptr;
    int rowsAffected_ = 0;
};

} // namespace fire
