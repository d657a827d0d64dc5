#include "incidents/data/IncidentCounter.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

// Another workstation that held the row and committed makes this one's lock fail with an
// update conflict; reading again then sees its number.
constexpr int attempts = 10;

// The counter's value in the open row; no row, an empty or an unreadable counter is 0.
int lastNumber(const Query& row)
{
    if (row.isEmpty())
        return 0;
    bool isNumber = false;
    const int last =
        row.fieldByName(QStringLiteral("INCIDENTNO")).asString().trimmed().toInt(&isNumber);
    return isNumber ? last : 0;
}

int advanceOnce(const QString& databaseName)
{
    Database& db = Database::byName(databaseName);
    Transaction transaction(db);
    Query row(databaseName, QStringLiteral("SELECT INCIDENTNO FROM SYSTEM WITH LOCK"));
    row.open();
    const bool hasRow = !row.isEmpty();
    const int last = lastNumber(row);
    row.close();
    const int next = last + 1;
    Query write(databaseName, hasRow ? QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = :INCIDENTNO")
                                     : QStringLiteral("INSERT INTO SYSTEM (INCIDENTNO) "
                                                      "VALUES (:INCIDENTNO)"));
    write.paramByName(QStringLiteral("INCIDENTNO")).setAsString(QString::number(next));
    write.execSql();
    transaction.commit();
    return next;
}

} // namespace

int IncidentCounter::Advance(const QString& databaseName)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return advanceOnce(databaseName);
        } catch (const DatabaseError& e) {
            // Inside a caller's transaction the conflict is the caller's to settle.
            if (!e.isLockConflict() || attempt == attempts ||
                Database::byName(databaseName).inTransaction())
                throw;
        }
    }
}

int IncidentCounter::Peek(const QString& databaseName)
{
    Query row(databaseName, QStringLiteral("SELECT INCIDENTNO FROM SYSTEM"));
    row.open();
    return lastNumber(row) + 1;
}

} // namespace fire
