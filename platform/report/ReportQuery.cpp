/*
 * Reads the rows a report prints. The query is prepared, wrapped in an outer SELECT when the
 * caller adds a selection, bound and fetched; then the sub-list query, if there is one, runs once
 * for each row with that row's values as its parameters. Wrapping needs the column names of the
 * query itself, so the plain query is prepared first even when the wrapped one is what runs. The
 * text of the SELECT comes from the same helpers whether it is to be run or only shown.
 */
#include "platform/report/ReportQuery.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportError.h"

#include <memory>

namespace fire {

namespace {

// The number is the condition's place, counted from one. bind looks for the same prefix and skips
// its 15 characters, so the two must change together.
const QString selectionParam = QStringLiteral("FIRE_SELECTION_%1");

// The query may end up in the brackets of an outer SELECT, where a semicolon would break the
// statement. Blanks between semicolons go too: "SELECT A FROM T; ;" becomes "SELECT A FROM T".
QString withoutTrailingSemicolons(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

std::unique_ptr<fb::Statement> prepareSelect(Database& db, fb::TransactionHandle& t,
                                             const QString& sql, const char* what)
{
    auto statement = std::make_unique<fb::Statement>(db.attachment(), t, sql);
    if (statement->kind() != fb::StatementKind::Select)
        throw ReportError(QStringLiteral("its %1 is not one SELECT").arg(QLatin1String(what)));
    return statement;
}

// Upper case, because the lookups in selected and in ReportRows turn the wanted name to upper case
// first. The order is the statement's own, so an index found here also fits its columns.
QStringList columnNames(const fb::Statement& statement)
{
    QStringList names;
    for (const fb::Column& column : statement.columns())
        names << column.name.toUpper();
    return names;
}

// The query with the selection's conditions around it; the column names come from the
// query itself, so only values reach the text as parameters. A text value longer than its
// column is compared as it is, so it matches nothing rather than failing.
QString selected(const QString& sql, const fb::Statement& query, const ReportSelection& selection)
{
    const QStringList columns = columnNames(query);
    QStringList conditions;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        const QString column = selection[i].column.trimmed().toUpper();
        const qsizetype index = columns.indexOf(column);
        if (index < 0)
            throw ReportError(
                QStringLiteral("the selection names the column %1, which its query does not return")
                    .arg(selection[i].column));
        // The name will stand in double quotes, so a quote within it is doubled: A"B is written
        // "A""B".
        QString quoted = column;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        QString param = QLatin1Char(':') + selectionParam.arg(i + 1);
        const fb::Column& info = query.columns().at(index);
        if (info.type == fb::ColumnType::Char || info.type == fb::ColumnType::VarChar) {
            // Room for the longer of column and value, and at least 1 because VARCHAR(0) is not
            // valid: a column size of 10 and a value of 14 characters give VARCHAR(14).
            const qsizetype length =
                std::max<qsizetype>({info.size, selection[i].value.toString().size(), 1});
            param = QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(param).arg(length);
        }
        conditions << QStringLiteral("R.\"%1\" = %2").arg(quoted, param);
    }
    return QStringLiteral("SELECT R.* FROM (%1) R WHERE %2")
        .arg(sql, conditions.join(QStringLiteral(" AND ")));
}

void bind(fb::Statement& statement, const QVariantMap& parameters, const ReportSelection& selection)
{
    for (const QString& name : statement.paramNames()) {
        if (name.startsWith(QLatin1String("FIRE_SELECTION_"))) {
            // FIRE_SELECTION_2 gives index 1. An ending that is not a number reads as 0, and the
            // unsigned subtraction wraps round to a huge index, so such a name is looked up among
            // the report's own parameters below.
            const std::size_t i = name.mid(15).toUInt() - 1;
            if (i < selection.size()) {
                statement.setParam(name, selection[i].value);
                continue;
            }
        }
        if (!parameters.contains(name))
            throw ReportError(QStringLiteral("its query's parameter :%1 has no value").arg(name));
        statement.setParam(name, parameters.value(name));
    }
}

// A text the row before had in the same column is kept once: a report's rows repeat their
// group's texts, row after row.
void shareRepeatedTexts(QVariantList& row, const QVariantList& before)
{
    // QString shares its characters between copies, so taking the earlier value drops the
    // duplicate buffer. Looking one row back is enough for a run of equal texts: the third row
    // takes what the second already took from the first.
    for (qsizetype i = 0; i < row.size() && i < before.size(); ++i) {
        QVariant& value = row[i];
        const QVariant& was = before.at(i);
        if (value.typeId() == QMetaType::QString && was.typeId() == QMetaType::QString &&
            *static_cast<const QString*>(value.constData()) ==
                *static_cast<const QString*>(was.constData()))
            value = was;
    }
}

} // namespace

ReportRows ReportQuery::read(Database& db, const ReportDefinition& definition,
                             const QVariantMap& parameters, const ReportSelection& selection,
                             Watch* watch)
{
    const auto fetched = [watch](qsizetype rows) {
        if (!watch)
            return;
        // A negative number means that a sub-list was finished, not that a row was added, so the
        // count stays as it is.
        if (rows >= 0)
            watch->rows = int(rows);
        if (watch->stop)
            throw ReportError(QStringLiteral("it was cancelled"));
    };
    fb::TransactionHandle t(db.attachment(), true);
    const QString sql = withoutTrailingSemicolons(definition.query);
    auto statement = prepareSelect(db, t, sql, "query");
    ReportRows result;
    result.columns = columnNames(*statement);
    // R.* returns the query's columns in their order, so the names already taken still fit the
    // rows. The first statement lives until the wrapped one is prepared, since selected reads its
    // columns.
    if (!selection.empty())
        statement = prepareSelect(db, t, selected(sql, *statement, selection), "query");
    bind(*statement, parameters, selection);
    statement->open(t);
    while (statement->fetch()) {
        QVariantList row = statement->row();
        if (!result.rows.empty())
            shareRepeatedTexts(row, result.rows.back());
        result.rows.push_back(std::move(row));
        fetched(qsizetype(result.rows.size()));
    }
    statement->close();

    if (!definition.subQuery.isEmpty()) {
        auto sub =
            prepareSelect(db, t, withoutTrailingSemicolons(definition.subQuery), "sub-list query");
        result.subColumns = columnNames(*sub);
        result.subRows.reserve(result.rows.size());
        for (const QVariantList& row : result.rows) {
            // A sub-list parameter is filled from the main row's column of the same name, in any
            // case of letters; the report's own parameters are not consulted here.
            for (const QString& name : sub->paramNames()) {
                const qsizetype column = result.column(name);
                if (column < 0)
                    throw ReportError(QStringLiteral("its sub-list parameter :%1 is no column of "
                                                     "its query")
                                          .arg(name));
                sub->setParam(name, row.at(column));
            }
            // Added before the fetch, so a row without sub-rows still has its empty list and
            // subRows[i] keeps belonging to rows[i].
            auto& list = result.subRows.emplace_back();
            sub->open(t);
            while (sub->fetch())
                list.push_back(sub->row());
            sub->close();
            fetched(-1);
        }
    }
    t.commit();
    return result;
}

QString ReportQuery::statement(Database& db, const ReportDefinition& definition,
                               const ReportSelection& selection)
{
    fb::TransactionHandle t(db.attachment(), true);
    const QString sql = withoutTrailingSemicolons(definition.query);
    // Prepared even without a selection, so a query that is not one SELECT raises here as it does
    // in read. Nothing is opened, so no parameter needs a value.
    const auto query = prepareSelect(db, t, sql, "query");
    const QString text = selection.empty() ? sql : selected(sql, *query, selection);
    t.commit();
    return text;
}

bool ReportQuery::testConnection(Database& db)
{
    // Starting the transaction is inside the try as well, so a DatabaseError there also answers
    // false; an exception of another type passes on to the caller.
    try {
        if (!db.isOpen())
            return false;
        fb::TransactionHandle t(db.attachment(), true);
        fb::Statement probe(db.attachment(), t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        probe.execute(t);
        t.commit();
        return true;
    } catch (const DatabaseError& e) {
        qCWarning(lcData) << "the report connection test failed:" << e.message();
        return false;
    }
}

} // namespace fire
