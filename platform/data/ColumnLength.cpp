/*
 * Finds a column's character length in Firebird's system tables, where the column's row names the
 * field definition that holds the length.
 */
#include "platform/data/ColumnLength.h"

#include "platform/data/Query.h"

namespace fire {

int ColumnLength::of(const QString& databaseName, const QString& relation, const QString& column)
{
    Query declared(databaseName,
                   QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                  "WHERE R.RDB$RELATION_NAME = :RELATION "
                                  "AND R.RDB$FIELD_NAME = :COLUMN"));
    // Firebird stores unquoted names in upper case, so callers may pass either case.
    declared.paramByName(QStringLiteral("RELATION")).setAsString(relation.toUpper());
    declared.paramByName(QStringLiteral("COLUMN")).setAsString(column.toUpper());
    declared.open();
    // No row means that the relation has no such column.
    return declared.isEmpty() ? 0 : declared.field(0).asInteger();
}

} // namespace fire
