#include "personnel/records/PersonnelRemoval.h"

#include "incidents/data/PersonnelTables.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

namespace fire {

void PersonnelRemoval::DeleteMember(const Query& member)
{
    const int personnelId = member.fieldByName(QStringLiteral("ID")).asInteger();
    const PersonnelTable* const details[] = {
        &PersonnelTables::emergency,     &PersonnelTables::physicals,
        &PersonnelTables::innoculations, &PersonnelTables::discipline,
        &PersonnelTables::assignments,   &PersonnelTables::equipment,
        &PersonnelTables::skills,        &PersonnelTables::certifications,
        &PersonnelTables::education};
    Database& db = Database::byName(fireDatabase);
    Transaction transaction(db);
    for (const PersonnelTable* table : details) {
        Query rows(fireDatabase,
                   QStringLiteral("DELETE FROM %1 WHERE %2 = :MEMBER")
                       .arg(QLatin1String(table->table), QLatin1String(table->memberColumn)));
        rows.paramByName(QStringLiteral("MEMBER")).setValue(table->memberValue(personnelId));
        rows.execSql();
    }
    member.updateObject()->applyCurrent(db, UpdateKind::Delete, member);
    transaction.commit();
}

} // namespace fire
