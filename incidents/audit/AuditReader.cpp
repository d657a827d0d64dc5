/*
 * Runs the audit's SQL and picks the transaction each read uses. Run, Stream and Batch are scopes
 * that set state on the reader when made and undo it when destroyed: run_ is the transaction of
 * the current audit, stream_ holds rows read for many exposures, and batch_ lets streams share one
 * transaction and the code lists. Queries made here go through prepared(), which keeps statements
 * by their text, and fetchAll(), which reads within run_ when it is set. The scopes nest as Batch,
 * then Stream, then Run, since a Run takes the stream's transaction when it is made.
 */
#include "incidents/audit/AuditReader.h"

#include "incidents/audit/AuditKey.h"
#include "incidents/audit/AuditStream.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

#include <algorithm>
#include <functional>
#include <QRegularExpression>

namespace fire {

namespace {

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

const QString& AuditReader::checkedName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    // Names go into the SQL as text because a parameter can stand only for a value, so lower case,
    // blanks and quotes are refused here before a statement is built.
    if (!identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Audit: '%1' is not a table or column name").arg(name));
    return name;
}

AuditReader::AuditReader(QString databaseName) : databaseName_(std::move(databaseName)) {}

// Defined here, where AuditStream and the Firebird handles are complete types, as the unique_ptr
// members need to destroy them.
AuditReader::~AuditReader() = default;

AuditReader::Run::Run(AuditReader& reader) : reader_(reader)
{
    // Code lists are read anew for each audit (for a stream: once for it), so an edit of a
    // list counts from the next audit on; the statements stay prepared.
    if (!reader.stream_)
        reader.codes_.clear();
    Database& db = reader.database();
    if (reader.stream_) {
        reader.run_ = &reader.stream_->transaction();
    } else if (db.inTransaction()) {
        // own_ stays empty for a borrowed transaction, so the end of the run does not commit the
        // caller's work.
        reader.run_ = &db.transaction();
    } else {
        own_ = std::make_unique<fb::TransactionHandle>(db.attachment(), true);
        reader.run_ = own_.get();
    }
}

AuditReader::Run::~Run()
{
    // Cleared first, so that no later read picks up a transaction that has ended.
    reader_.run_ = nullptr;
    endReading(own_.get());
}

fb::TransactionHandle& AuditReader::readingTransaction(std::unique_ptr<fb::TransactionHandle>& own)
{
    // In a batch the handle is kept by the reader: the first stream starts it, later ones reuse
    // it, and their own_ stays empty, so the end of a stream leaves it open.
    std::unique_ptr<fb::TransactionHandle>& reading = batch_ ? batchReading_ : own;
    if (!reading)
        reading = std::make_unique<fb::TransactionHandle>(database().attachment(), true);
    return *reading;
}

AuditReader::Stream::Stream(AuditReader& reader, const std::vector<int>& incidentIds,
                            std::size_t idsPerStatement, std::size_t idsPerRange)
    : reader_(reader)
{
    if (!reader.batch_)
        reader.codes_.clear();
    // With no exposures the reader is left without a stream, and each run then reads for itself.
    reader.stream_.reset();
    if (incidentIds.empty())
        return;
    reader.stream_ = std::make_unique<AuditStream>(
        reader, reader.readingTransaction(own_),
        std::vector<qint64>(incidentIds.begin(), incidentIds.end()), idsPerStatement, idsPerRange);
}

AuditReader::Stream::~Stream()
{
    // The stream goes before the transaction it reads in is ended.
    reader_.stream_.reset();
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
    // Dropped with the batch, so that the next audit outside it does not see its code lists.
    reader_.codes_.clear();
    endReading(reader_.batchReading_.get());
    reader_.batchReading_.reset();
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
            // The statement is kept for reuse, so its cursor must not stay open when a fetch or
            // eachRow throws.
            statement.close();
            throw;
        }
        statement.close();
    };
    // Outside a run the database supplies a transaction for this one read.
    if (run_)
        read(*run_);
    else
        database().run(read);
}

void AuditReader::opening(const fb::Statement& statement, const QVariantList& params)
{
    ++statementsRun_;
    if (!log_)
        return;
    QString sql = statement.sql();
    // From the last parameter back, so that :K1 is not taken for the start of :K10.
    for (qsizetype i = params.size() - 1; i >= 0; --i) {
        const QVariant& value = params.at(i);
        // Integers are written bare and other values as quoted text with inner quotes doubled:
        // O'Neil becomes 'O''Neil'.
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

AuditReader::Prepared& AuditReader::prepared(const QString& sql, const QString& table, int leftOut)
{
    Database& db = database();
    // The first use of a text makes an empty entry. References into the map stay valid while other
    // statements are added.
    Prepared& p = statements_[sql];
    // A statement belongs to one generation of the database; when the number has changed, it is
    // prepared again and its columns are read anew.
    if (!p.statement || p.generation != db.generation()) {
        p.statement = db.prepare(sql);
        QStringList columns;
        const QList<fb::Column>& described = p.statement->columns();
        // With 5 columns described and leftOut 2, the first 3 are named; the last 2 are no part of
        // the rows.
        for (qsizetype i = 0; i + leftOut < described.size(); ++i)
            columns << described.at(i).name;
        // A new table object is made instead of changing the old one, since row sets read earlier
        // may still share it.
        p.table = std::make_shared<const AuditTable>(table, columns);
        p.generation = db.generation();
    }
    return p;
}

const AuditRows* AuditReader::streamRows(int exposure, const QString& table,
                                         const QString& keyColumn, const QVariant& key)
{
    return stream_ ? stream_->rowsWhere(exposure, table, keyColumn, key) : nullptr;
}

const AuditRows* AuditReader::streamRowsOf(int exposure, const QString& table)
{
    return stream_ ? stream_->rows(exposure, table) : nullptr;
}

AuditRowSet AuditReader::select(const QString& table, const QString& keyColumn, const QVariant& key)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :KEY")
                            .arg(checkedName(table), checkedName(keyColumn));
    Prepared& p = prepared(sql, table);
    fb::Statement& statement = *p.statement;
    statement.setParam(QStringLiteral("KEY"), key);
    opening(statement, {key});
    AuditRowSet rows(p.table);
    fetchAll(statement, [&](fb::Statement& row) { rows.add(row); });
    // The set has no rows to hand out until it is sealed.
    rows.seal();
    return rows;
}

const std::vector<AuditReader::TableIndex>& AuditReader::indexes(const QString& table)
{
    const auto found = indexes_.find(table);
    if (found != indexes_.end())
        return found->second;
    // Only active, ascending indexes on plain columns are taken; one row comes back for each
    // column of an index.
    Prepared& p = prepared(QStringLiteral(
        "SELECT I.RDB$INDEX_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), S.RDB$FIELD_NAME "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = :TABLE_NAME AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
        "AND COALESCE(I.RDB$INDEX_TYPE, 0) = 0 AND I.RDB$EXPRESSION_BLR IS NULL "
        "ORDER BY I.RDB$SEGMENT_COUNT, I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    fb::Statement& statement = *p.statement;
    statement.setParam(QStringLiteral("TABLE_NAME"), table);
    // Counted, not logged: the engine's figure is of the tables the audit reads.
    ++statementsRun_;
    std::vector<TableIndex> read;
    fetchAll(statement, [&](fb::Statement& row) {
        // System tables may pad names with blanks, which would spoil the comparison with the
        // rules' names.
        const QString name = row.value(0).toString().trimmed();
        // The order of the query keeps an index's rows together, so a new name starts a new entry:
        // two rows for an index on ID and SEQ give one entry with both columns, in that order.
        if (read.empty() || read.back().name != name)
            read.push_back({name, row.value(1).toInt() == 1, {}});
        read.back().columns << row.value(2).toString().trimmed();
    });
    return indexes_.emplace(table, std::move(read)).first->second;
}

bool AuditReader::uniqueColumn(const QString& table, const QString& column)
{
    // The whole column list must match: a unique index on ID and SEQ does not make ID unique by
    // itself.
    for (const TableIndex& index : indexes(table))
        if (index.unique && index.columns == QStringList{column})
            return true;
    return false;
}

const AuditReader::TableIndex* AuditReader::exposureIndex(const QString& table)
{
    // The fewest columns come first.
    for (const TableIndex& index : indexes(table))
        if (index.columns.front() == AuditKey::exposureColumn)
            return &index;
    return nullptr;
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
    opening(statement, {title});
    QSet<QString> list;
    fetchAll(statement,
             [&](fb::Statement& row) { list.insert(row.value(0).toString().trimmed()); });
    // Stored only after a complete read, so a failed one is tried again at the next call. A title
    // without codes is kept as an empty set and not asked for again.
    return codes_.emplace(title, std::move(list)).first->second;
}

} // namespace fire
