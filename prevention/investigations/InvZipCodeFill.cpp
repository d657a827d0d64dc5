/*
 * Looks a typed ZIP code up in the zip_code table and copies its city and state into a row being
 * edited. The checks all run before the first write, so a false result means the row is unchanged.
 */
#include "prevention/investigations/InvZipCodeFill.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace fire {

bool InvZipCodeFill::Fill(DataSet& row, const QString& zip, const char* cityColumn,
                          const char* stateColumn)
{
    if (!row.isOpen() || !row.isEditing() || zip.trimmed().isEmpty())
        return false;
    Query zipCode(fireDatabase,
                  QStringLiteral("select * from zip_code where zip_code = :ZIP_CODE"));
    zipCode.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip.trimmed());
    zipCode.open();
    if (zipCode.isEmpty())
        return false;
    QString city = text(zipCode, "CITY");
    // A column size of 0 or less skips the cut and the city goes in whole.
    if (const int width = field(row, cityColumn).size; width > 0)
        city = city.left(width);
    setChanged(row, cityColumn, city);
    setChanged(row, stateColumn, text(zipCode, "STATE"));
    return true;
}

} // namespace fire
