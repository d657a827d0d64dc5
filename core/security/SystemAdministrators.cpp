/*
 * Counts the System Administrators apart from one account, and inside a transaction locks their
 * rows on the way so that the count holds until it ends.
 */
#include "core/security/SystemAdministrators.h"

#include "core/security/TdmOrvaneSecurity.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/RowLock.h"

namespace fire {

int SystemAdministrators::otherThan(const QString& databaseName, int userId)
{
    const int level = TdmOrvaneSecurity::SystemAdministrator;
    Query all(databaseName, QStringLiteral("SELECT USERID FROM OVUSERS WHERE ADMINLEVEL = "
                                           ":LEVEL ORDER BY USERID"));
    all.paramByName(QStringLiteral("LEVEL")).setValue(level);
    all.open();
    // Outside a transaction the rows are counted as the query read them, without locks.
    const bool locking = Database::byName(databaseName).inTransaction();
    int others = 0;
    for (all.first(); !all.eof(); all.next()) {
        const int id = integer(all, "USERID");
        // Locked as a System Administrator still: one another workstation deleted or made
        // a user while this one waited is none.
        const bool stillOne =
            !locking ||
            RowLock::lock(databaseName, QStringLiteral("OVUSERS"),
                          {QStringLiteral("USERID"), QStringLiteral("ADMINLEVEL")}, {id, level});
        // With administrators 1, 4 and 9 and account 4 the result is 2. If 9 lost the level while
        // this call waited, its lock fails and the result is 1.
        if (stillOne && id != userId)
            ++others;
    }
    return others;
}

} // namespace fire
