/*
 * Deletes a member only in the state in which the window showed him. DescribeMember lists the row
 * sets that make up the record, ReadMember fills them for one ID, and DeleteMember checks that
 * they were read for the member now current before it removes them. The description must therefore
 * be in place and read before a deletion.
 */
#include "personnel/records/PersonnelRemoval.h"

#include "incidents/data/PersonnelTables.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/RecordKind.h"

namespace fire {

namespace {

QVariantMap memberParams(const QVariant& personnelId)
{
    // Null in both parameters matches no row in SQL, so a missing member reads as an empty record.
    if (personnelId.isNull())
        return {{QStringLiteral("ID"), QVariant()}, {QStringLiteral("MEMBER_TEXT"), QVariant()}};
    // The detail tables hold the member either as an integer or as text, so ID 42 is passed as the
    // number 42 and as the string "42".
    return {{QStringLiteral("ID"), personnelId.toLongLong()},
            {QStringLiteral("MEMBER_TEXT"), QString::number(personnelId.toLongLong())}};
}

const RecordKind personnelMember("member with his detail rows",
                                 {QStringLiteral("ID"), QStringLiteral("MEMBER_TEXT")},
                                 PersonnelRemoval::DescribeMember);

} // namespace

void PersonnelRemoval::DescribeMember(RecordAsRead& member)
{
    const PersonnelTable* const details[] = {
        &PersonnelTables::emergency,     &PersonnelTables::physicals,
        &PersonnelTables::innoculations, &PersonnelTables::discipline,
        &PersonnelTables::assignments,   &PersonnelTables::equipment,
        &PersonnelTables::skills,        &PersonnelTables::certifications,
        &PersonnelTables::education};
    member.rows(QLatin1String(PersonnelTables::personnel.table),
                {QLatin1String(PersonnelTables::personnel.key)}, QStringLiteral("ID = :ID"));
    for (const PersonnelTable* table : details)
        member.rows(QLatin1String(table->table), {QLatin1String(table->key)},
                    QStringLiteral("%1 = %2").arg(QLatin1String(table->memberColumn),
                                                  table->memberAsInteger
                                                      ? QStringLiteral(":ID")
                                                      : QStringLiteral(":MEMBER_TEXT")));
}

void PersonnelRemoval::ReadMember(RecordAsRead& member, const QVariant& personnelId)
{
    member.read(memberParams(personnelId));
}

void PersonnelRemoval::DeleteMember(const Query& member, RecordAsRead& shown)
{
    const QVariant personnelId = member.fieldByName(QStringLiteral("ID")).value();
    // These parameters are built just as ReadMember builds them, so rows read for a different
    // member do not pass for this one.
    shown.requireReadWith(memberParams(personnelId));
    // The details first, then the member row, each only as read.
    shown.removeAll();
}

} // namespace fire
