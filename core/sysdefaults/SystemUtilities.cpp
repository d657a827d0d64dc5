/*
 * Counts, renumbers and repairs incident rows with SQL on the database named at construction. The
 * two queries let a caller look before it writes: how many rows a number covers, and whether a new
 * number would collide within a department. Each change opens a Transaction, runs its statements
 * and commits last, so an exception on the way skips the commit.
 */
#include "core/sysdefaults/SystemUtilities.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace fire {

SystemUtilities::SystemUtilities(const QString& databaseName) : databaseName_(databaseName) {}

int SystemUtilities::Exposures(const QString& incidentNo) const
{
    // COUNT(*) without GROUP BY yields one row even for an unknown number, so no isEmpty check is
    // needed and the answer is then 0.
    Query count(databaseName_, QStringLiteral("SELECT COUNT(*) AS EXPOSURES FROM "
                                              "FIRE_INCIDENT_MASTER WHERE INCIDENTNO = "
                                              ":INCIDENTNO"));
    count.paramByName(QStringLiteral("INCIDENTNO")).setAsString(incidentNo);
    count.open();
    return count.fieldByName(QStringLiteral("EXPOSURES")).asInteger();
}

QString SystemUtilities::DepartmentUsing(const QString& oldNumber, const QString& newNumber) const
{
    // One FDID must hold both numbers. If A has 100 and 200, going from 100 to 200 answers A; if A
    // has only 100 and B only 200, the answer is empty. Equal numbers count as used once the
    // number exists.
    Query used(databaseName_,
               QStringLiteral("SELECT FIRST 1 N.FDID FROM FIRE_INCIDENT_MASTER N "
                              "WHERE N.INCIDENTNO = :NEWNO AND EXISTS (SELECT 1 FROM "
                              "FIRE_INCIDENT_MASTER O WHERE O.INCIDENTNO = :OLDNO "
                              "AND O.FDID = N.FDID) ORDER BY N.FDID"));
    used.paramByName(QStringLiteral("NEWNO")).setAsString(newNumber);
    used.paramByName(QStringLiteral("OLDNO")).setAsString(oldNumber);
    used.open();
    return used.isEmpty() ? QString() : used.fieldByName(QStringLiteral("FDID")).asString();
}

int SystemUtilities::Renumber(const QString& oldNumber, const QString& newNumber)
{
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    // The key cascades to the base row and the E911 link, and the search table follows
    // the base row; the procedure renumbers the tables that only copy the number.
    Query master(databaseName_, QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET INCIDENTNO = "
                                               ":NEWNO WHERE INCIDENTNO = :OLDNO"));
    master.paramByName(QStringLiteral("NEWNO")).setAsString(newNumber);
    master.paramByName(QStringLiteral("OLDNO")).setAsString(oldNumber);
    // Counts the master rows alone; what the procedure changes is not added.
    const int exposures = master.execSql();
    StoredProc copies(databaseName_, QStringLiteral("RENUMBER_INCIDENT_COPIES"));
    copies.paramByName(QStringLiteral("OLDNO")).setAsString(oldNumber);
    copies.paramByName(QStringLiteral("NEWNO")).setAsString(newNumber);
    copies.execProc();
    transaction.commit();
    return exposures;
}

int SystemUtilities::AssignBlankUsers()
{
    // Only NULL counts as having no owner; a USERID of 0 is left alone.
    return write(QStringLiteral("UPDATE FIRE_INCIDENT_MASTER SET USERID = 1 WHERE USERID IS NULL"));
}

int SystemUtilities::RemoveInvalidApparatus()
{
    // The actions and the crew of each row, and the crew's actions, go by cascade.
    return write(QStringLiteral("DELETE FROM APPARATUSRESPONSE WHERE APPARATUSID IS NULL OR "
                                "TRIM(APPARATUSID) = ''"));
}

int SystemUtilities::write(const QString& sql)
{
    Database& db = Database::byName(databaseName_);
    Transaction transaction(db);
    Query statement(databaseName_, sql);
    const int rows = statement.execSql();
    transaction.commit();
    return rows;
}

} // namespace fire
