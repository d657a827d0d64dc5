/*
 * Sets up a query of people with a calculated full name and lets other queries show that name by
 * key. lookUp() relies on the FULLNAME column that define() adds.
 */
#include "core/organisation/ChiefNames.h"
#include "platform/data/Database.h"

#include "core/util/TextHelpers.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

void ChiefNames::define(Query& personnel, const char* name, int size)
{
    // Qualified because the member define() hides the namespace function of that name.
    fire::define(personnel, fireDatabase, name,
                 QStringLiteral("SELECT ID, PERSONNELNO, FDID, FIRST_NAME, MIDDLE_NAME, "
                                "LAST_NAME FROM PERSONNELNAME"));
    personnel.addCalculatedField(QStringLiteral("FULLNAME"), FieldType::VarChar, size);
    // FULLNAME is built from three columns, which the SELECT above must keep.
    personnel.onCalcFields = [](DataSet& people) {
        field(people, "FULLNAME")
            .setValue(FormatPersonName(text(people, "FIRST_NAME"), text(people, "MIDDLE_NAME"),
                                       text(people, "LAST_NAME")));
    };
}

void ChiefNames::lookUp(Query& query, const char* name, const char* key, Query& personnel)
{
    lookup(query, name, key, personnel, "ID", "FULLNAME");
}

} // namespace fire
