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

bool integerLiteral(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong;
}

// Ends a read-only transaction of the reader's own, when there is one.
void endReading(fb::TransactionHandle* own)
{
    if (own && own->isActive()) {
        try {
            own->commit();
        } catch (...) {
            // Only reads were made; the handle rolls back when it goes.
        }
    }
}

} // namespace

AuditReader::AuditReader(QString databaseName) : databaseName_(std::move(databaseName)) {}

AuditReader::~AuditReader() = default;

AuditReader::Run::Run(AuditReader& reader) : reader_(reader)
{
    // Code lists are read anew for each audit (for a block: once for it), so an edit of a
    // list counts from the next audit on; the statements stay prepared.
    if (!reader.block_)
        reader.codes_.clear();
    Database& db = reader.database();
    if (db.inTransaction()) {
        reader.run_ = &db.transaction();
    } else if (reader.blockTransaction_) {
        reader.run_ = reader.blockTransaction_;
    } else {
        own_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        reader.run_ = own_.get();
    }
}

AuditReader::Run::~Run()
{
    reader_.run_ = nullptr;
    endReading(own_.get());
}

AuditReader::Block::Block(AuditReader& reader, const std::vector<int>& incidentIds)
    : reader_(reader)
{
    Database& db = reader.database();
    if (!db.inTransaction()) {
        own_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        reader.blockTransaction_ = own_.get();
    }
    if (!reader.batch_)
        reader.codes_.clear();
    reader.block_ = std::make_unique<AuditBlockRows>(
        incidentIds,
        [&reader](const QString& table, const QString& column, const QVariantList& keys) {
            return reader.selectIn(table, column, keys);
        });
}

AuditReader::Block::~Block()
{
    reader_.block_.reset();
    reader_.blockTransaction_ = nullptr;
    endReading(own_.get());
}

AuditReader::Batch::Batch(AuditReader& reader) : reader_(reader)
{
    reader.codes_.clear();
    reader.batch_ = true;
}

AuditReader::Batch::~Batch()
{
    reader_.batch_ = false;
    reader_.codes_.clear();
}

// Runs a prepared query and hands each row to eachRow; the cursor is closed whatever happens.
void AuditReader::fetchAll(fb::Statement& statement,
                           const std::function<void(fb::Statement&)>& eachRow)
{
    ++statementsRun_;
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

void AuditReader::logStatement(const fb::Statement& statement, const QVariantList& params)
{
    if (!log_)
        return;
    QString sql = statement.sql();
    // From the last parameter back, so that :K1 is not taken for the start of :K10.
    for (qsizetype i = params.size() - 1; i >= 0; --i) {
        const QVariant& value = params.at(i);
        const QString literal =
            value.isNull() ? QStringLiteral("NULL")
            : integerLiteral(value)
                ? value.toString()
                : QLatin1Char('\'') +
                      value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
        sql.replace(QLatin1Char(':') + statement.paramNames().at(i), literal);
    }
    log_->append(sql);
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

const AuditRows* AuditReader::blockRows(const QString& table, const QString& keyColumn,
                                        const QVariant& key)
{
    return block_ ? block_->find(table, keyColumn, key) : nullptr;
}

AuditRows AuditReader::select(const QString& table, const QString& keyColumn, const QVariant& key)
{
    if (block_)
        if (const AuditRows* rows = block_->find(table, keyColumn, key))
            return *rows;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :KEY")
                            .arg(checkedName(table), checkedName(keyColumn));
    Prepared& p = prepared(sql);
    fb::Statement& statement = *p.statement;
    statement.setParam(QStringLiteral("KEY"), key);
    logStatement(statement, {key});
    AuditRows rows;
    fetchAll(statement,
             [&](fb::Statement& row) { rows.emplace_back(table, p.columns, row.row()); });
    return rows;
}

AuditRows AuditReader::selectIn(const QString& table, const QString& keyColumn,
                                const QVariantList& keys)
{
    AuditRows rows;
    if (keys.isEmpty())
        return rows;
    qint64 low = keys.front().toLongLong();
    qint64 high = low;
    QSet<qint64> wanted;
    for (const QVariant& key : keys) {
        const qint64 k = key.toLongLong();
        low = std::min(low, k);
        high = std::max(high, k);
        wanted.insert(k);
    }
    // Keys close together (exposures made one after the other) are read as one range, which
    // the engine walks along the index; the rows of other keys in it are dropped.
    if (high - low < qint64(keysPerRange) * wanted.size()) {
        Prepared& p = prepared(QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN :LOW AND :HIGH")
                                   .arg(checkedName(table), checkedName(keyColumn)));
        fb::Statement& statement = *p.statement;
        statement.setParam(QStringLiteral("LOW"), low);
        statement.setParam(QStringLiteral("HIGH"), high);
        logStatement(statement, {low, high});
        const int column = p.columns->value(keyColumn);
        fetchAll(statement, [&](fb::Statement& row) {
            if (wanted.contains(row.value(column).toLongLong()))
                rows.emplace_back(table, p.columns, row.row());
        });
        return rows;
    }
    for (qsizetype from = 0; from < keys.size(); from += keysPerStatement) {
        const qsizetype part = std::min<qsizetype>(keys.size() - from, keysPerStatement);
        // Statements of a few sizes serve every part; a part shorter than its statement
        // leaves its other keys null, which match nothing.
        int size = 1;
        while (size < part)
            size = std::min(size * 4, keysPerStatement);
        QStringList names;
        for (int i = 0; i < size; ++i)
            names << QStringLiteral("K%1").arg(i);
        Prepared& p = prepared(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (:%3)")
                                   .arg(checkedName(table), checkedName(keyColumn),
                                        names.join(QStringLiteral(", :"))));
        fb::Statement& statement = *p.statement;
        QVariantList values;
        for (int i = 0; i < size; ++i) {
            values << (i < part ? keys.at(from + i) : QVariant());
            statement.setParam(names.at(i), values.last());
        }
        logStatement(statement, values);
        fetchAll(statement,
                 [&](fb::Statement& row) { rows.emplace_back(table, p.columns, row.row()); });
    }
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
    logStatement(statement, {title});
    QSet<QString> list;
    fetchAll(statement,
             [&](fb::Statement& row) { list.insert(row.value(0).toString().trimmed()); });
    return codes_.emplace(title, std::move(list)).first->second;
}

} // namespace fire
