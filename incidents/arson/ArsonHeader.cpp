/*
 * Looks up one incident in VIEWINCIDENTHEADER and returns its five columns as trimmed text, or
 * nullopt when the query finds no row.
 */
#include "incidents/arson/ArsonHeader.h"
#include "platform/data/Database.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

std::optional<ArsonHeader> ArsonHeader::Read(int incidentId)
{
    Query header(fireDatabase,
                 QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE, COMPANY_ID, STATE "
                                "FROM VIEWINCIDENTHEADER WHERE ID = :ID"));
    header.paramByName(QStringLiteral("ID")).setValue(incidentId);
    header.open();
    if (header.isEmpty())
        return std::nullopt;
    // The values follow the member order of the struct, not the order of the SELECT: STATE is
    // selected last but stands second here.
    return ArsonHeader{trimmedText(header, "FDID"), trimmedText(header, "STATE"),
                       trimmedText(header, "COMPANY_ID"), trimmedText(header, "INCIDENTNO"),
                       trimmedText(header, "EXPOSURE")};
}

} // namespace fire
