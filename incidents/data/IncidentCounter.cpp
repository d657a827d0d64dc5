#include "incidents/data/IncidentCounter.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

// Another workstation that held the row and committed makes this one's lock fail with an
// update conflict; reading again then sees its number.
constexpr int attempts = 10;

int advanceOnce(const QString& databaseName)
{
    Database& db = Database::byName(databaseName);
    Transaction transaction(db);
    Query row(databaseName, QStringLiteral("SELECT INCIDENTNO FROM SYSTEM WITH LOCK"));
    row.open();
    const bool hasRow = !row.isEmpty();
    bool isNumber = false;
    int last =
        hasRow ? row.fieldByName(QStringLiteral("INCIDENTNO")).asString().trimmed().toInt(&isNumber)
               : 0;
    if (!isNumber)
        last = 0;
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

} // namespace fire
