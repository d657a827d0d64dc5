/*
 * Counts the ADDRESS and LOCATION rows that hold a ZIP code and builds a refusal from the two
 * counts.
 */
#include "core/lookups/ZipCodeUse.h"

#include "platform/data/Query.h"

namespace fire {

namespace {

int countOf(const QString& databaseName, const QString& table, const QString& zipCode)
{
    // A table name cannot be a bound parameter, so it is joined into the text; Refusal passes
    // literals.
    Query count(databaseName, QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                  QStringLiteral(" WHERE ZIP_CODE = :ZIP_CODE"));
    count.paramByName(QStringLiteral("ZIP_CODE")).setValue(zipCode);
    count.open();
    return count.field(0).asInteger();
}

QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString ZipCodeUse::Refusal(const QString& databaseName, const QString& zipCode)
{
    const int addresses = countOf(databaseName, QStringLiteral("ADDRESS"), zipCode);
    const int locations = countOf(databaseName, QStringLiteral("LOCATION"), zipCode);
    if (addresses == 0 && locations == 0)
        return {};
    // One address and no location read "1 address and 0 locations", since only a count of 1 takes
    // the singular.
    return QStringLiteral("Zip code %1 is used by %2 and %3; it cannot be renamed or deleted.")
        .arg(zipCode, counted(addresses, "address", "addresses"),
             counted(locations, "location", "locations"));
}

} // namespace fire
