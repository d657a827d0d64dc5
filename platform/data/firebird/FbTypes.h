#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fire::fb {

// Where and as whom to attach. A database without a host prefix ("/data/Fire.GDB") opens in
// this process through the embedded engine; "host:/path/Fire.GDB" goes to a Firebird server.
struct ConnectionParams {
    QString database;
    QString user;
    QString password;
    QString role;
    // Seconds a statement waits for a row locked by another transaction before it fails.
    int lockTimeoutSeconds = 10;
    // Seconds an attach to a server waits for it to answer; unused by the embedded engine.
    int connectTimeoutSeconds = 10;
};

constexpr int defaultTimeoutSeconds = 10;
constexpr int maxTimeoutSeconds = 3600;

// A lock or connect timeout as the engine takes it: outside 1 to 3600 s the default.
constexpr int validTimeout(int seconds)
{
    return seconds >= 1 && seconds <= maxTimeoutSeconds ? seconds : defaultTimeoutSeconds;
}

enum class ColumnType {
    Null,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Double,
    Numeric, // SMALLINT/INTEGER/BIGINT with a scale: exact, read as fire::Decimal
    Char,
    VarChar,
    Binary, // CHAR/VARCHAR in the OCTETS character set
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,
    BinaryBlob,
    Other,
};

// What the server tells of one column of a result (or one parameter).
struct Column {
    QString name;     // the alias, as the statement names the result column
    QString field;    // the underlying field name, empty for an expression
    QString relation; // the table or view of the field, empty for an expression
    ColumnType type = ColumnType::Other;
    int size = 0;  // characters for text, bytes otherwise
    int scale = 0; // digits after the point for Numeric
    bool nullable = true;
};

// Kind of a prepared statement, as the server reports it.
enum class StatementKind {
    Select,
    SelectForUpdate,
    Insert,
    Update,
    Delete,
    ExecProcedure,
    Ddl,
    SetGenerator,
    Other
};

// Placeholder text of named parameters (":NAME") turned into positional ones ("?").
struct ParsedSql {
    QString sql;                     // the statement with every parameter replaced by "?"
    QStringList positions;           // the parameter name at each "?", in order, upper case
    QStringList uniqueNames;         // each name once, in order of first use
    std::vector<qsizetype> uniqueAt; // at each "?", where its name is among uniqueNames
};

// Finds ":NAME" parameters outside string literals, quoted identifiers and comments.
ParsedSql parseNamedParameters(const QString& sql);

} // namespace fire::fb
