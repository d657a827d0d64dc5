#include "tools/schemawright/CleanupCapture.h"

#include "platform/data/Database.h"

#include <QRegularExpression>

namespace fire {

namespace {

const QString incidentTable = QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION");

QString valueText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

} // namespace

QStringList CleanupCapture::primaryKey(fb::TransactionHandle& transaction, const QString& table)
{
    if (keys_.contains(table))
        return keys_.value(table);
    QStringList columns;
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                    "C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :T AND "
                                    "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY "
                                    "S.RDB$FIELD_POSITION"));
    st.setParam(QStringLiteral("T"), table);
    st.open(transaction);
    while (st.fetch())
        columns << st.value(0).toString();
    st.close();
    keys_.insert(table, columns);
    return columns;
}

QString CleanupCapture::incidentColumn(fb::TransactionHandle& transaction, const QString& table)
{
    if (incidentColumns_.contains(table))
        return incidentColumns_.value(table);
    // Each step: the single-column foreign key of the table, to the column it references.
    fb::Statement st(db_.attachment(), transaction,
                     QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME), TRIM(P.RDB$RELATION_NAME), "
                                    "TRIM(PS.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                    "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                                    "C.RDB$CONSTRAINT_NAME "
                                    "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                                    "R.RDB$CONST_NAME_UQ "
                                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                    "C.RDB$INDEX_NAME "
                                    "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = "
                                    "P.RDB$INDEX_NAME "
                                    "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = "
                                    "'FOREIGN KEY' AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS "
                                    "X WHERE X.RDB$INDEX_NAME = C.RDB$INDEX_NAME) = 1"));
    QString found;
    QString current = table;
    QString column;   // the table's own column, followed up the chain
    QString followed; // the column of the current table on the chain
    for (int depth = 0; depth < 8 && found.isEmpty(); ++depth) {
        if (current == incidentTable) {
            found = column.isEmpty() ? QStringLiteral("ID") : column;
            break;
        }
        st.setParam(QStringLiteral("T"), current);
        st.open(transaction);
        QString next;
        QString nextColumn;
        while (st.fetch()) {
            const QString own = st.value(0).toString();
            if (!followed.isEmpty() && own != followed)
                continue;
            next = st.value(1).toString();
            nextColumn = st.value(2).toString();
            if (column.isEmpty())
                column = own;
            if (next == incidentTable)
                break;
        }
        st.close();
        if (next.isEmpty())
            break;
        current = next;
        followed = nextColumn;
    }
    incidentColumns_.insert(table, found);
    return found;
}

QList<CleanedValue> CleanupCapture::capture(fb::TransactionHandle& transaction,
                                            const QString& script, const QString& sql)
{
    static const QRegularExpression cleanup(
        QStringLiteral("^UPDATE\\s+(\\w+)\\s+SET\\s+(\\w+)\\s*=\\s*(.+?)\\s+WHERE\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = cleanup.match(sql.trimmed());
    if (!match.hasMatch())
        return {};
    const QString table = match.captured(1).toUpper();
    const QString column = match.captured(2).toUpper();
    const QString newValue = match.captured(3).trimmed();
    const QString condition = match.captured(4);
    const QStringList key = primaryKey(transaction, table);

    QList<CleanedValue> values;
    // The script's own condition, so exactly the rows the statement changes.
    fb::Statement rows(db_.attachment(), transaction,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg((key.isEmpty() ? QStringList{QStringLiteral("RDB$DB_KEY")} : key)
                                        .join(QStringLiteral(", ")) +
                                    QStringLiteral(", ") + column,
                                table, condition));
    rows.open(transaction);
    while (rows.fetch()) {
        const QVariantList row = rows.row();
        QStringList keyText;
        for (int i = 0; i < key.size(); ++i)
            keyText << key[i] + QLatin1Char('=') + valueText(row.value(i));
        values.append({script, table, keyText.join(QStringLiteral(", ")), column,
                       valueText(row.value(row.size() - 1)), newValue});
    }
    rows.close();
    if (values.isEmpty())
        return values;

    const QString incident = incidentColumn(transaction, table);
    if (!incident.isEmpty())
        db_.attachment().execute(
            transaction,
            QStringLiteral("DELETE FROM INCIDENTVERIFIED WHERE ID IN (SELECT %1 FROM %2 WHERE %3)")
                .arg(incident, table, condition));
    return values;
}

} // namespace fire
