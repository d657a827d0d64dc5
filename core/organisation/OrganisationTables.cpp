/*
 * Holds the key and column lists of four tables and sets up a query to write them. Each accessor
 * builds its list on first use and returns the same constant object afterwards; attach() turns it
 * into the update description.
 */
#include "core/organisation/OrganisationTables.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

namespace fire {

namespace {

// Splits at spaces, so a literal continued on the next line needs one at the break: without it
// PHONE and FAX would become PHONEFAX.
QStringList names(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

void OrganisationTable::attach(Query& query, UpdateSql& updates) const
{
    updates.describe({QString::fromLatin1(table), keys, columns, {}, readOnly});
    editable(query, updates);
}

// clang-format off
const OrganisationTable& OrganisationTable::Department()
{
    static const OrganisationTable t{"FDID", names("FDID"),
        names("STATE NAME STREETNO STREETPREFIX STREETNAME STREETTYPE STREETSUFFIX CITY ZIP PHONE "
              "FAX EMAIL COUNTY NOSTATIONS PAID VOLUNTEERS VOLUNTEERSPDCALL")};
    return t;
}

const OrganisationTable& OrganisationTable::Station()
{
    // The key is the pair: both the department and the company id pick the row.
    static const OrganisationTable t{"STATION", names("FDID COMPANYID"),
        names("NAME STREETNO STREETPREFIX STREETNAME STREETTYPE STREETSUFFIX CITY ZIP PHONE FAX "
              "EMAIL COUNTY PAID VOLUNTEERS VOLUNTEERSPDCALL DISTRICT")};
    return t;
}

const OrganisationTable& OrganisationTable::District()
{
    static const OrganisationTable t{"DISTRICT", names("DISTRICT_ID"),
        names("DISTRICT FDID DISTRICT_CHIEF BATALLION_ID")};
    return t;
}

const OrganisationTable& OrganisationTable::Battalion()
{
    // BATALLION is spelt this way in the table and its columns; the text must match the database.
    static const OrganisationTable t{"BATALLION", names("BATALLION_ID"),
        names("BATALLION FDID BATALLION_CHIEF")};
    return t;
}
// clang-format on

} // namespace fire
