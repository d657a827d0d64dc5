/*
 * Describes the duty tables to the data layer: which table, which key and which columns are
 * written. A module picks one of the shared descriptions and calls attach, which passes it to the
 * update object and then makes the query editable through that object.
 */
#include "personnel/duties/DutyTables.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

namespace fire {

void DutyTable::attach(Query& query, UpdateSql& updates) const
{
    updates.describe(
        {QString::fromLatin1(table), {QString::fromLatin1(key)}, columns, {}, readOnly});
    editable(query, updates);
}

const DutyTable& DutyTable::Roster()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and static objects elsewhere may ask for it early.
    static const DutyTable t{
        "DUTYROSTER",
        "DUTY_ROSTER_ID",
        {"DUTY_ROSTER_DATE", "FDID", "COMPANY_ID", "OFFICER_IN_CHARGE", "SHIFTCDE"}};
    return t;
}

const DutyTable& DutyTable::Crew()
{
    static const DutyTable t{"DUTY_CREW", "DUTY_CREW_ID", {"DUTY_ROSTER_ID", "EMPLOYEE_ID"}};
    return t;
}

const DutyTable& DutyTable::Performed()
{
    static const DutyTable t{
        "DUTY_PERFORMED",
        "DUTY_PERFORMED_ID",
        {"DUTY_ROSTER_ID", "DUTY_CODE", "TIME_SPENT", "COMPLETED", "EMPLOYEE_ID"}};
    return t;
}

const DutyTable& DutyTable::Codes()
{
    static const DutyTable t{
        "STATIONDUTY_CODES", "DUTY_ID", {"DUTY_CODE", "DESCRIPTION", "DUE_DATE", "FREQUENCY"}};
    return t;
}

const DutyTable& DutyTable::DailyDefaults()
{
    static const DutyTable t{"DAILYDEFAULTDUTIES",
                             "DEFAULT_ID",
                             {"DAILYDEFAULTDUTYDAY", "DUTY_CODE", "COMPANY_ID", "FDID"}};
    return t;
}

} // namespace fire
