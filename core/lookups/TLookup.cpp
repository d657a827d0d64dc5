/*
 * Runs the lookups' stored procedures and turns a failure into a reason a user can read. A lookup
 * calls FindKey with a function that fills the inputs; RunProcedure then prepares, fills, executes
 * and reads, in that order. A failed run leaves its reason in LastError and throws a
 * DatabaseError, so FindKey returns nothing but true, and false comes from Fail.
 */
#include "core/lookups/TLookup.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <exception>
#include <stdexcept>

namespace fire {

namespace {

// A parameter named as a user reads it: LAST_NAME is "Last Name", ZIP_CODE "ZIP Code".
QString readableName(const QString& parameter)
{
    static const QStringList abbreviations{QStringLiteral("DBA"), QStringLiteral("TAZ"),
                                           QStringLiteral("ZIP"), QStringLiteral("ID"),
                                           QStringLiteral("FDID")};
    QStringList words = parameter.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString& word : words)
        if (!abbreviations.contains(word))
            word = word.left(1) + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

// Every text input longer than the procedure declares it, one sentence each; empty when
// every value fits.
QString tooLongInputs(const QString& databaseName, StoredProc& proc)
{
    // In Firebird's system tables parameter type 0 marks an input, and the character length is
    // null for types that are not text, so numbers are left out.
    Query declared(databaseName,
                   QStringLiteral("SELECT P.RDB$PARAMETER_NAME, F.RDB$CHARACTER_LENGTH "
                                  "FROM RDB$PROCEDURE_PARAMETERS P "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                  "WHERE P.RDB$PROCEDURE_NAME = :NAME AND P.RDB$PARAMETER_TYPE = 0 "
                                  "AND F.RDB$CHARACTER_LENGTH IS NOT NULL "
                                  "ORDER BY P.RDB$PARAMETER_NUMBER"));
    declared.paramByName(QStringLiteral("NAME")).setAsString(proc.storedProcName());
    declared.open();
    QStringList reasons;
    for (; !declared.eof(); declared.next()) {
        // Firebird may pad names in its system tables with blanks, which would keep paramByName
        // from matching.
        const QString name =
            declared.fieldByName(QStringLiteral("RDB$PARAMETER_NAME")).asString().trimmed();
        const int length = declared.fieldByName(QStringLiteral("RDB$CHARACTER_LENGTH")).asInteger();
        // With LAST_NAME declared as 30, a value of 30 characters passes and one of 31 gives "The
        // value for Last Name is longer than 30 characters."
        if (proc.paramByName(name).asString().size() > length)
            reasons << QStringLiteral("The value for %1 is longer than %2 characters.")
                           .arg(readableName(name))
                           .arg(length);
    }
    return reasons.join(QLatin1Char('\n'));
}

} // namespace

void TLookup::SetText(StoredProc& proc, const char* name, const QString& value)
{
    proc.paramByName(QString::fromLatin1(name)).setAsString(value.trimmed());
}

void TLookup::SetTextOrNull(StoredProc& proc, const char* name, const QString& value)
{
    const QString trimmed = value.trimmed();
    // The invalid QVariant stands for NULL, so blank text is passed as no value.
    proc.paramByName(QString::fromLatin1(name))
        .setValue(trimmed.isEmpty() ? QVariant() : QVariant(trimmed));
}

void TLookup::SetNumber(StoredProc& proc, const char* name, int value)
{
    proc.paramByName(QString::fromLatin1(name)).setAsInteger(value);
}

void TLookup::RequireDatabaseName() const
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
}

void TLookup::RunProcedure(const QString& procedure, const std::function<void(StoredProc&)>& fill,
                           const std::function<void(StoredProc&)>& read)
{
    LastError.clear();
    StoredProc proc(DataBaseName, procedure);
    // Declared outside the try because the throw at the end passes the codes on. After an
    // exception other than DatabaseError they stay 0 and empty.
    int sqlCode = 0;
    std::vector<long> gdsCodes;
    try {
        proc.prepare();
        // An exception from fill or read is handled like one from the database itself.
        fill(proc);
        proc.execProc();
        read(proc);
        return;
    } catch (const DatabaseError& e) {
        LastError = e.message();
        sqlCode = e.sqlCode();
        gdsCodes = e.gdsCodes();
    } catch (const std::exception& e) {
        LastError = QString::fromUtf8(e.what());
    }
    try {
        // Asked only after a failure, so a successful call costs no extra query. It compares the
        // values still held in proc, and a finding replaces the database's own message.
        if (const QString tooLong = tooLongInputs(DataBaseName, proc); !tooLong.isEmpty())
            LastError = tooLong;
    } catch (const std::exception&) {
        // The database's own text stays the reason.
    }
    throw DatabaseError(LastError, sqlCode, std::move(gdsCodes));
}

bool TKeyLookup::FindKey(const QString& procedure, const std::function<void(StoredProc&)>& fill)
{
    // Cleared first and set only after the run succeeded, so an exception cannot leave the key of
    // an earlier lookup behind.
    ID = 0;
    int found = 0;
    RunProcedure(procedure, fill, [&](StoredProc& proc) {
        found = proc.paramByName(QStringLiteral("ID")).asInteger();
    });
    ID = found;
    return true;
}

// For failures found without an exception: it clears the key, and its false can be returned
// directly by the calling lookup.
bool TKeyLookup::Fail(const QString& reason)
{
    ID = 0;
    LastError = reason;
    return false;
}

bool TDescriptionLookup::FindDescription(const QString& procedure)
{
    // Throws before FindKey starts, so a missing name leaves ID and LastError as they were.
    RequireDatabaseName();
    return FindKey(procedure,
                   [this](StoredProc& proc) { SetText(proc, "DESCRIPTION", Description); });
}

} // namespace fire
