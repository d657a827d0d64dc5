#include "incidents/audit/AuditReader.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

#include <functional>
#include <QRegularExpression>

namespace fire {

namespace {

const QString& checkedName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Audit: '%1' is not a table or column name").arg(name));
    return name;
}

} // namespace

AuditReader::AuditReader(QString databaseName) : databaseName_(std::move(databaseName)) {}

AuditReader::~AuditReader() = default;

AuditReader::Run::Run(AuditReader& reader) : reader_(reader)
{
    Database& db = reader.database();
    if (db.inTransaction()) {
        reader.run_ = &db.transaction();
    } else {
        own_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        reader.run_ = own_.get();
    }
}

AuditReader::Run::~Run()
{
    reader_.run_ = nullptr;
    if (own_ && own_->isActive()) {
        try {
            own_->commit();
        } catch (...) {
            // Only reads were made; the handle rolls back when it goes.
        }
    }
}

// Runs a prepared query and hands each row to eachRow; the cursor is closed whatever happens.
void AuditReader::fetchAll(fb::Statement& statement,
                           const std::function<void(fb::Statement&)>& eachRow)
{
    const auto read = [&](fb::TransactionHandle& t) {
        statement.open(t);
        try {
            while (statement.fetch())
                eachRow(statement);
        } catch (...) {
            statement.close();
            throw;
        }
        statement.close();
    };
    if (run_)
        read(*run_);
    else
        database().run(read);
}

Database& AuditReader::database() const
{
    return Database::byName(databaseName_);
}

AuditReader::Prepared& AuditReader::prepared(const QString& sql)
{
    Database& db = database();
    Prepared& p = statements_[sql];
    if (!p.statement || p.generation != db.generation()) {
        p.statement = db.prepare(sql);
        auto columns = std::make_shared<AuditRow::Columns>();
        const QList<fb::Column>& described = p.statement->columns();
        for (int i = 0; i < described.size(); ++i)
            columns->insert(described.at(i).name.toUpper(), i);
        p.columns = std::move(columns);
        p.generation = db.generation();
    }
    return p;
}

AuditRows AuditReader::select(const QString& table, const QString& keyColumn, const QVariant& key)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :KEY")
                            .arg(checkedName(table), checkedName(keyColumn));
    Prepared& p = prepared(sql);
    fb::Statement& statement = *p.statement;
    statement.setParam(QStringLiteral("KEY"), key);
    AuditRows rows;
    fetchAll(statement,
             [&](fb::Statement& row) { rows.emplace_back(table, p.columns, row.row()); });
    return rows;
}

const QSet<QString>& AuditReader::codes(const QString& title)
{
    auto found = codes_.find(title);
    if (found != codes_.end())
        return found->second;
    Prepared& p = prepared(QStringLiteral("SELECT C.CODE FROM FIRECODES C "
                                          "JOIN FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                                          "WHERE H.TITLE = :TITLE"));
    fb::Statement& statement = *p.statement;
    statement.setParam(QStringLiteral("TITLE"), title);
    QSet<QString> list;
    fetchAll(statement,
             [&](fb::Statement& row) { list.insert(row.value(0).toString().trimmed()); });
    return codes_.emplace(title, std::move(list)).first->second;
}

} // namespace fire
