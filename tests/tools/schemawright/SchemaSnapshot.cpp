/*
 * Turns a database's structure into pairs of a key, such as "COLUMN T.C", and a description in
 * words, so that two databases can be compared as text. read() queries the system tables kind by
 * kind, collects the pairs, sorts them and only then adds them, and differences() reports what is
 * missing, changed or extra. Whatever may differ without a change of meaning, such as numbers in
 * made-up names or indentation, is kept out of the text. The functions at the end do the same for
 * the rows of tables.
 */
#include "tests/tools/schemawright/SchemaSnapshot.h"

#include "platform/data/Database.h"

#include <algorithm>
#include <functional>
#include <QRegularExpression>
#include <QSet>

namespace fire::test {

namespace {

using Row = QVariantList;

// Null becomes an empty string, which part() then leaves out of a description.
QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Null counts as 0, so a system column left null in one database and set to 0 in the other makes
// no difference.
int number(const QVariant& value)
{
    return value.isNull() ? 0 : value.toInt();
}

// A source as written, blank runs (line breaks, indents) folded: the same statement run
// through another script keeps its meaning with other indentation.
QString source(const QVariant& value)
{
    return value.toString().simplified();
}

// A name the engine made up for an object a script left unnamed.
bool madeUpName(const QString& name)
{
    // Matches INTEG_12, RDB$PRIMARY3, RDB$FOREIGN7 and RDB$5. The anchors keep out a name that
    // merely contains such a piece, for example INTEG_12A.
    static const QRegularExpression pattern(
        QStringLiteral("^(INTEG_\\d+|RDB\\$(PRIMARY|FOREIGN)?\\d+)$"));
    return pattern.match(name).hasMatch();
}

// What stands for a made-up name in a description: its kind without the number.
QString shownName(const QString& name)
{
    if (!madeUpName(name))
        return name;
    QString kind = name;
    // RDB$FOREIGN7 becomes RDB$FOREIGN*, and INTEG_12 becomes INTEG_*. The number only reflects
    // the order in which objects were made, which differs between a new database and an upgraded
    // one.
    kind.remove(QRegularExpression(QStringLiteral("\\d+$")));
    return kind + QLatin1Char('*');
}

// The columns of RDB$FIELDS that make a type, in this order, as "F.RDB$...".
const QString typeColumns = QStringLiteral(
    "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID");

// The type read from the seven typeColumns starting at first, as SQL writes it.
QString typeText(const Row& row, int first)
{
    const int type = number(row[first]);
    const int subType = number(row[first + 1]);
    const int length = number(row[first + 2]);
    // The field length is in bytes. A VARCHAR(10) in a character set of four bytes has the length
    // 40 and the character length 10, and 10 is what SQL shows; the byte length serves only when
    // the other is null.
    const int characters = row[first + 3].isNull() ? length : number(row[first + 3]);
    const int precision = number(row[first + 4]);
    const int scale = number(row[first + 5]);
    const int charset = number(row[first + 6]);
    // Firebird stores NUMERIC and DECIMAL in the integer types with a scale of zero or less. Type
    // 8 with sub type 1, precision 9 and scale -2 gives "NUMERIC(9,2)"; with sub type and scale
    // both 0 the plain integer name is used.
    const auto exact = [&](const char* integer) {
        if (subType == 0 && scale == 0)
            return QString::fromLatin1(integer);
        return QStringLiteral("%1(%2,%3)")
            .arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
            .arg(precision)
            .arg(-scale);
    };
    const QString set = QStringLiteral(" CHARACTER SET %1").arg(charset);
    switch (type) {
    case 7:
        return exact("SMALLINT");
    case 8:
        return exact("INTEGER");
    case 16:
        return exact("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 23:
        return QStringLiteral("BOOLEAN");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(characters) + set;
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(characters) + set;
    case 261:
        // Only a text blob has a character set worth comparing, so it is left out for the other
        // sub types.
        return QStringLiteral("BLOB SUB_TYPE %1").arg(subType) + (subType == 1 ? set : QString());
    default:
        // A code not listed above still gives a text of its own, so a change to or from such a
        // type shows up as a difference.
        return QStringLiteral("type %1 (sub type %2, length %3)")
            .arg(type)
            .arg(subType)
            .arg(length);
    }
}

// " DEFAULT ...", " NOT NULL" and the like; empty parts left out.
QString part(const QString& label, const QString& value)
{
    // The value alone decides: when it is empty the label goes too. The blank in front lets
    // callers append parts without caring which of them are there.
    return value.isEmpty() ? QString() : QLatin1Char(' ') + label + value;
}

} // namespace

void SchemaSnapshot::add(const QString& key, const QString& description)
{
    // Two objects with the same made-up key (two unnamed foreign keys on the same columns)
    // are told apart by a count; the caller adds them in the order of their descriptions.
    QString unique = key;
    // With the key K already present the next ones become "K #2" and "K #3", so no object replaces
    // another.
    for (int n = 2; objects_.contains(unique); ++n)
        unique = key + QStringLiteral(" #%1").arg(n);
    objects_.insert(unique, description);
}

// The segments and keys are read before the constraints and indexes that look them up; the other
// sections do not depend on each other. System objects are left out throughout, and so are the
// procedures and functions of packages.
SchemaSnapshot SchemaSnapshot::read(Database& db)
{
    SchemaSnapshot snapshot;
    QList<QPair<QString, QString>> found;
    // Only collects. The objects are added after the sort at the end, because the queries here do
    // not fix the order of their rows.
    const auto keep = [&](const QString& key, const QString& description) {
        found.append({key, description});
    };

    // Tables and views.
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE, RDB$VIEW_SOURCE "
                              "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
               [&](const Row& r) {
                   // Type 1 is a view, described by its source, and 0 an ordinary table. Other
                   // kinds, such as temporary tables, keep their number, so that a table made as
                   // the wrong kind is noticed.
                   const int type = number(r[1]);
                   if (type == 1)
                       keep(QStringLiteral("VIEW ") + text(r[0]), source(r[2]));
                   else
                       keep(QStringLiteral("TABLE ") + text(r[0]),
                            type == 0 ? QStringLiteral("table")
                                      : QStringLiteral("relation type %1").arg(type));
               });

    // Columns of tables and views.
    forEachRow(
        db,
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                       "TRIM(RF.RDB$FIELD_SOURCE), ") +
            typeColumns +
            QStringLiteral(", COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), "
                           "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                           "RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, "
                           "F.RDB$COMPUTED_SOURCE, RF.RDB$IDENTITY_TYPE "
                           "FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"),
        [&](const Row& r) {
            // The row holds the names in 0 to 2, the seven type columns in 3 to 9, then collation,
            // null flag, the column's default, the domain's default, the computed source and the
            // identity type in 10 to 15. A change to the SELECT or to typeColumns shifts these
            // numbers.
            const QString domain = text(r[2]);
            const QString ownDefault = source(r[12]);
            QString description = typeText(r, 3);
            description += part(QStringLiteral("COLLATION "),
                                number(r[10]) ? QString::number(number(r[10])) : QString());
            // A column declared without a domain gets one from the engine, named RDB$ and a
            // number. That number says nothing about the column, so only domains named by a script
            // are shown.
            description += part(QStringLiteral("DOMAIN "),
                                domain.startsWith(QLatin1String("RDB$")) ? QString() : domain);
            description += part(QString(), number(r[11]) ? QStringLiteral("NOT NULL") : QString());
            // The column's own default overrides the domain's, so the domain's is shown only when
            // the column has none. The stored source already begins with its keyword, hence the
            // empty label.
            description += part(QString(), ownDefault.isEmpty() ? source(r[13]) : ownDefault);
            description += part(QStringLiteral("COMPUTED "), source(r[14]));
            // Null means no identity column, while 0 is a type of its own, so null is tested
            // instead of the number.
            description += part(QStringLiteral("IDENTITY "),
                                r[15].isNull() ? QString() : QString::number(number(r[15])));
            // The column's position is not part of the text: a column that an upgrade appended at
            // the end equals one that a new database has in the middle.
            keep(QStringLiteral("COLUMN %1.%2").arg(text(r[0]), text(r[1])), description);
        });

    // Index segments, by index; what a constraint's index is, by constraint.
    QMap<QString, QStringList> segments;
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$FIELD_NAME) FROM "
                              "RDB$INDEX_SEGMENTS ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"),
               [&](const Row& r) { segments[text(r[0])] << text(r[1]); });
    // An index without segments, such as one on an expression, gives "()"; the index section below
    // therefore shows the expression in that case.
    const auto columnsOf = [&](const QString& index) {
        return QLatin1Char('(') + segments.value(index).join(QLatin1Char(',')) + QLatin1Char(')');
    };
    struct Key {
        QString relation;
        QString index;
    };
    // A foreign key names only the constraint it refers to. This map leads from there to the table
    // and the index, and the index leads to the columns.
    QMap<QString, Key> keys;
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME), "
                              "TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
                              "WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')"),
               [&](const Row& r) {
                   keys.insert(text(r[0]), {text(r[1]), text(r[2])});
               });

    // Constraints; NOT NULL ones are the columns' nullability above.
    forEachRow(
        db,
        QStringLiteral(
            "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$CONSTRAINT_TYPE), "
            "TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$INDEX_NAME), TRIM(RC.RDB$CONST_NAME_UQ), "
            "TRIM(RC.RDB$UPDATE_RULE), TRIM(RC.RDB$DELETE_RULE), "
            "(SELECT FIRST 1 T.RDB$TRIGGER_SOURCE FROM RDB$CHECK_CONSTRAINTS CC "
            " JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
            " WHERE CC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME ORDER BY T.RDB$TRIGGER_TYPE) "
            "FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME "
            "LEFT JOIN RDB$REF_CONSTRAINTS RC ON RC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND C.RDB$CONSTRAINT_TYPE <> 'NOT NULL'"),
        [&](const Row& r) {
            // The row holds the constraint's name, type, table and index in 0 to 3, the key
            // referred to and the two rules in 4 to 6, and the check source in 7. The LEFT JOIN
            // leaves 4 to 6 null for all but foreign keys.
            const QString name = text(r[0]);
            const QString type = text(r[1]);
            const QString relation = text(r[2]);
            const QString index = text(r[3]);
            QString what = type + QStringLiteral(" on ") + relation;
            // A CHECK has no index; its text is stored with the triggers that enforce it. The
            // subquery takes one of them, the first by trigger type, so that the constraint comes
            // out as a single row.
            if (type == QLatin1String("CHECK")) {
                what += QStringLiteral(": ") + source(r[7]);
            } else {
                what += QLatin1Char(' ') + columnsOf(index);
                if (type == QLatin1String("FOREIGN KEY")) {
                    const Key target = keys.value(text(r[4]));
                    what +=
                        QStringLiteral(" REFERENCES %1 %2 ON UPDATE %3 ON DELETE %4")
                            .arg(target.relation, columnsOf(target.index), text(r[5]), text(r[6]));
                }
            }
            // An unnamed constraint takes its description as its key, for example "CONSTRAINT *
            // UNIQUE on T (C)", so it finds its counterpart although the numbers differ. The index
            // is added only to the description: when just that differs, the line says "differs"
            // instead of "missing" and "extra".
            keep(QStringLiteral("CONSTRAINT ") +
                     (madeUpName(name) ? QStringLiteral("* ") + what : name),
                 what +
                     (index.isEmpty() ? QString() : QStringLiteral(", index ") + shownName(index)));
        });

    // Indexes, also those a constraint made.
    forEachRow(
        db,
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME), "
                       "COALESCE(RDB$UNIQUE_FLAG, 0), COALESCE(RDB$INDEX_TYPE, 0), "
                       "COALESCE(RDB$INDEX_INACTIVE, 0), RDB$EXPRESSION_SOURCE "
                       "FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
        [&](const Row& r) {
            // The row holds the index's name, table, unique flag, type, inactive flag and
            // expression source in 0 to 5.
            const QString name = text(r[0]);
            const QString expression = source(r[5]);
            const QString on = text(r[1]) + QLatin1Char(' ') +
                               (expression.isEmpty() ? columnsOf(name)
                                                     : QStringLiteral("COMPUTED BY ") + expression);
            QString description = on;
            description += number(r[2]) ? QStringLiteral(" UNIQUE") : QString();
            // Index type 1 is descending; null was turned into 0 by the query and counts as
            // ascending.
            description +=
                number(r[3]) == 1 ? QStringLiteral(" DESCENDING") : QStringLiteral(" ASCENDING");
            description += number(r[4]) ? QStringLiteral(" INACTIVE") : QString();
            // The index of an unnamed primary key on T (ID) gets the key "INDEX RDB$PRIMARY* on T
            // (ID)": table and columns take the place of the number. A named index keeps its name
            // as the key, so a change of its columns is reported as a difference.
            keep(QStringLiteral("INDEX ") +
                     (madeUpName(name) ? shownName(name) + QStringLiteral(" on ") + on : name),
                 description);
        });

    // Procedures and their parameters.
    forEachRow(
        db,
        QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE, "
                       "RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"),
        [&](const Row& r) {
            // Type 1 marks a procedure that returns rows through SUSPEND and is read with SELECT;
            // the other values are described as executable.
            keep(QStringLiteral("PROCEDURE ") + text(r[0]),
                 (number(r[1]) == 1 ? QStringLiteral("selectable: ")
                                    : QStringLiteral("executable: ")) +
                     source(r[2]));
        });
    // Shared by procedure parameters and function arguments, so both queries have to deliver the
    // same 17 columns in the same order, with the type in 5 to 11.
    const auto parameter = [&](const QString& kind, const Row& r) {
        // Columns: owner, name, output flag, position, domain, the type, null flag, default,
        // mechanism, type of column's relation and column.
        const QString domain = text(r[4]);
        // The position is part of the description, so two parameters that changed places are
        // reported although names and types are the same.
        QString description =
            (number(r[2]) ? QStringLiteral("output ") : QStringLiteral("input ")) +
            QString::number(number(r[3])) + QLatin1Char(' ') + typeText(r, 5);
        description += part(QStringLiteral("DOMAIN "),
                            domain.startsWith(QLatin1String("RDB$")) ? QString() : domain);
        description += number(r[12]) ? QStringLiteral(" NOT NULL") : QString();
        description += part(QString(), source(r[13]));
        // A mechanism other than 0 is shown as TYPE OF. The relation and column in 15 and 16 are
        // filled only for a parameter declared by a column's type.
        description += number(r[14]) ? QStringLiteral(" TYPE OF") : QString();
        description +=
            part(QStringLiteral("COLUMN "),
                 text(r[15]).isEmpty() ? QString() : text(r[15]) + QLatin1Char('.') + text(r[16]));
        keep(kind + text(r[0]) + QLatin1Char('.') + text(r[1]), description);
    };
    forEachRow(db,
               QStringLiteral("SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), "
                              "P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
                              "TRIM(P.RDB$FIELD_SOURCE), ") +
                   typeColumns +
                   QStringLiteral(", COALESCE(P.RDB$NULL_FLAG, 0), P.RDB$DEFAULT_SOURCE, "
                                  "COALESCE(P.RDB$PARAMETER_MECHANISM, 0), "
                                  "TRIM(P.RDB$RELATION_NAME), TRIM(P.RDB$FIELD_NAME) "
                                  "FROM RDB$PROCEDURE_PARAMETERS P "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                  "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 "
                                  "AND P.RDB$PACKAGE_NAME IS NULL"),
               [&](const Row& r) { parameter(QStringLiteral("PARAMETER "), r); });

    // Functions and their arguments (the result is argument 0, without a name).
    forEachRow(
        db,
        QStringLiteral("SELECT TRIM(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE, "
                       "COALESCE(RDB$DETERMINISTIC_FLAG, 0), TRIM(RDB$MODULE_NAME), "
                       "TRIM(RDB$ENTRYPOINT) FROM RDB$FUNCTIONS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"),
        [&](const Row& r) {
            // A function from an external library is described by its module and entry point; for
            // one written in PSQL these are null and part() drops them.
            keep(QStringLiteral("FUNCTION ") + text(r[0]),
                 (number(r[2]) ? QStringLiteral("deterministic: ") : QString()) + source(r[1]) +
                     part(QStringLiteral("MODULE "), text(r[3])) +
                     part(QStringLiteral("ENTRY "), text(r[4])));
        });
    // The query computes the third column itself, since arguments have no output flag: position 0
    // gives 1, so the result reads "output 0". An argument without a name is called "result", and
    // add() tells several of these in one function apart by a count.
    forEachRow(db,
               QStringLiteral("SELECT TRIM(A.RDB$FUNCTION_NAME), "
                              "COALESCE(TRIM(A.RDB$ARGUMENT_NAME), 'result'), "
                              "IIF(A.RDB$ARGUMENT_POSITION = 0, 1, 0), A.RDB$ARGUMENT_POSITION, "
                              "TRIM(A.RDB$FIELD_SOURCE), ") +
                   typeColumns +
                   QStringLiteral(", COALESCE(A.RDB$NULL_FLAG, 0), A.RDB$DEFAULT_SOURCE, "
                                  "COALESCE(A.RDB$ARGUMENT_MECHANISM, 0), "
                                  "TRIM(A.RDB$RELATION_NAME), TRIM(A.RDB$FIELD_NAME) "
                                  "FROM RDB$FUNCTION_ARGUMENTS A "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = A.RDB$FIELD_SOURCE "
                                  "WHERE COALESCE(A.RDB$SYSTEM_FLAG, 0) = 0 "
                                  "AND A.RDB$PACKAGE_NAME IS NULL"),
               [&](const Row& r) { parameter(QStringLiteral("ARGUMENT "), r); });

    // Triggers, without those of CHECK constraints (the constraint's source above).
    forEachRow(db,
               QStringLiteral("SELECT TRIM(T.RDB$TRIGGER_NAME), TRIM(T.RDB$RELATION_NAME), "
                              "T.RDB$TRIGGER_TYPE, COALESCE(T.RDB$TRIGGER_SEQUENCE, 0), "
                              "COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_SOURCE "
                              "FROM RDB$TRIGGERS T WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 "
                              "AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS CC "
                              " JOIN RDB$RELATION_CONSTRAINTS C "
                              " ON C.RDB$CONSTRAINT_NAME = CC.RDB$CONSTRAINT_NAME "
                              " WHERE CC.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME "
                              " AND C.RDB$CONSTRAINT_TYPE = 'CHECK')"),
               [&](const Row& r) {
                   // A trigger on the database has no table, so its empty name is replaced by
                   // words. The source goes in last: a chained arg() looks for markers in text
                   // already inserted, and a %1 inside a trigger's source would be taken for one.
                   keep(QStringLiteral("TRIGGER ") + text(r[0]),
                        QStringLiteral("on %1 type %2 position %3%4: %5")
                            .arg(text(r[1]).isEmpty() ? QStringLiteral("the database") : text(r[1]))
                            .arg(number(r[2]))
                            .arg(number(r[3]))
                            .arg(number(r[4]) ? QStringLiteral(" INACTIVE") : QString())
                            .arg(source(r[5])));
               });

    // Generators (their values are the rows', not the schema's), domains, exceptions.
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME), COALESCE(RDB$INITIAL_VALUE, 0), "
                              "COALESCE(RDB$GENERATOR_INCREMENT, 1) FROM RDB$GENERATORS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
               [&](const Row& r) {
                   // The start value and the step belong to the schema; the current value is not
                   // read, as it grows with the rows.
                   keep(QStringLiteral("GENERATOR ") + text(r[0]),
                        QStringLiteral("start %1 increment %2").arg(text(r[1]), text(r[2])));
               });
    // The domains the engine made for single columns begin with RDB$ and are skipped, because
    // their type already appears with the column. The row holds the type in 1 to 7, then null
    // flag, default and check in 8 to 10.
    forEachRow(db,
               QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME), ") + typeColumns +
                   QStringLiteral(", COALESCE(F.RDB$NULL_FLAG, 0), F.RDB$DEFAULT_SOURCE, "
                                  "F.RDB$VALIDATION_SOURCE FROM RDB$FIELDS F "
                                  "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 "
                                  "AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"),
               [&](const Row& r) {
                   keep(QStringLiteral("DOMAIN ") + text(r[0]),
                        typeText(r, 1) + (number(r[8]) ? QStringLiteral(" NOT NULL") : QString()) +
                            part(QString(), source(r[9])) + part(QString(), source(r[10])));
               });
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
               [&](const Row& r) { keep(QStringLiteral("EXCEPTION ") + text(r[0]), text(r[1])); });

    // Sorts by key and then by description, so objects that share a key are numbered alike in both
    // databases whatever order the queries returned them in.
    std::sort(found.begin(), found.end());
    for (const auto& [key, description] : found)
        snapshot.add(key, description);
    return snapshot;
}

// An empty list means that both snapshots agree. The first pass finds what is missing or
// different, the second only what the actual database has in addition, so no object is reported
// twice.
QStringList SchemaSnapshot::differences(const SchemaSnapshot& expected,
                                        const SchemaSnapshot& actual)
{
    QStringList lines;
    for (auto it = expected.objects_.cbegin(); it != expected.objects_.cend(); ++it) {
        const auto other = actual.objects_.constFind(it.key());
        // The texts go into each line through one arg() call, because sources may contain a
        // percent sign and a digit, which a chained call would replace.
        if (other == actual.objects_.cend())
            lines << QStringLiteral("missing %1: %2").arg(it.key(), it.value());
        else if (other.value() != it.value())
            lines << QStringLiteral("differs %1:\n    new database: %2\n    upgraded:     %3")
                         .arg(it.key(), it.value(), other.value());
    }
    for (auto it = actual.objects_.cbegin(); it != actual.objects_.cend(); ++it)
        if (!expected.objects_.contains(it.key()))
            lines << QStringLiteral("extra %1: %2").arg(it.key(), it.value());
    return lines;
}

// Reads the result row by row in one run of the database and calls take while the statement is
// still open. What the caller needs later, take has to store. For a result without rows take is
// not called, which fill() uses to see whether a table is empty.
void forEachRow(Database& db, const QString& sql,
                const std::function<void(const QVariantList& row)>& take)
{
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement st(db.attachment(), t, sql);
        st.open(t);
        while (st.fetch())
            take(st.row());
        st.close();
    });
}

namespace {

// Relation type 0 keeps ordinary tables only, so views are not read or counted as if they held
// rows of their own.
QStringList userTables(Database& db)
{
    QStringList tables;
    forEachRow(db,
               QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_TYPE = 0"),
               [&](const Row& r) { tables << text(r[0]); });
    return tables;
}

} // namespace

// Gives each row as one line of text. An empty list of tables stands for all user tables, not for
// none.
QMap<QString, QStringList> tableRows(Database& db, const QStringList& tables)
{
    QMap<QString, QStringList> rows;
    for (const QString& table : tables.isEmpty() ? userTables(db) : tables) {
        // The entry is made before the first row is read, so a table without rows is present with
        // an empty list.
        QStringList& kept = rows[table];
        forEachRow(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table), [&](const Row& r) {
            QStringList cells;
            // A row of 1, null and an empty text becomes "1|null|", which keeps null and empty
            // text apart.
            for (const QVariant& value : r)
                cells << (value.isNull() ? QStringLiteral("null") : value.toString());
            kept << cells.join(QLatin1Char('|'));
        });
        // The SELECT has no ORDER BY, so the engine may return the rows in any order; sorting
        // makes two readings of the same rows equal.
        kept.sort();
    }
    return rows;
}

QStringList rowDifferences(const QMap<QString, QStringList>& expected,
                           const QMap<QString, QStringList>& actual)
{
    QStringList lines;
    // Tables from both sides, so one that exists on a single side is compared with an empty list
    // and each of its rows is reported.
    QStringList tables = expected.keys() + actual.keys();
    tables.removeDuplicates();
    tables.sort();
    for (const QString& table : tables) {
        // Equal rows cancel out one for one, so duplicates count. With A, A, B expected and A, B,
        // B found, the first A and the first B are taken from both lists, the second B finds no
        // partner, and the result is one missing A and one extra B.
        QStringList missing = expected.value(table);
        QStringList extra = actual.value(table);
        // Both sorted: what one holds more of than the other.
        for (const QString& row : actual.value(table))
            if (missing.removeOne(row))
                extra.removeOne(row);
        for (const QString& row : missing)
            lines << QStringLiteral("missing %1: %2").arg(table, row);
        for (const QString& row : extra)
            lines << QStringLiteral("extra %1: %2").arg(table, row);
    }
    return lines;
}

// Counts the rows of each user table. COUNT(*) returns a row for an empty table too, so such a
// table is in the map with 0, and that is the value EmptyTableFiller::fill() looks for.
QMap<QString, qint64> tableRowCounts(Database& db)
{
    const QStringList tables = userTables(db);
    QMap<QString, qint64> counts;
    for (const QString& table : tables)
        forEachRow(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table),
                   [&](const Row& r) { counts.insert(table, r[0].toLongLong()); });
    return counts;
}

} // namespace fire::test
