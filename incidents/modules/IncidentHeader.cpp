/*
 * Looks up one incident's header by id and returns its values as trimmed text, or nothing when the
 * view has no row.
 */
#include "incidents/modules/IncidentHeader.h"
#include "platform/data/Database.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

std::optional<IncidentHeader> IncidentHeader::Read(int incidentId)
{
    Query header(fireDatabase,
                 QStringLiteral("SELECT FDID, INCIDENTNO, EXPOSURE, COMPANY_ID, STATE FROM "
                                "VIEWINCIDENTHEADER WHERE ID = :ID;"));
    header.paramByName(QStringLiteral("ID")).setValue(incidentId);
    header.open();
    if (header.isEmpty())
        return std::nullopt;
    // The values go in by position and are all strings, so a changed order would still compile.
    return IncidentHeader{trimmedText(header, "FDID"), trimmedText(header, "INCIDENTNO"),
                          trimmedText(header, "EXPOSURE"), trimmedText(header, "COMPANY_ID"),
                          trimmedText(header, "STATE")};
}

} // namespace fire
