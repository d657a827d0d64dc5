/*
 * Opens those of the given queries that are closed and remembers them, so that the destructor
 * closes these and leaves alone the ones already open.
 */
#include "incidents/arson/CodeListsOpen.h"

#include "core/codes/TdmFireCodes.h"
#include "platform/data/Query.h"

namespace fire {

CodeListsOpen::CodeListsOpen(const QList<Query*>& lists)
{
    for (Query* list : lists)
        if (!list->isOpen()) {
            list->open();
            opened_ << list;
        }
}

CodeListsOpen::~CodeListsOpen()
{
    for (Query* list : opened_)
        list->close();
}

QList<Query*> CodeListsOpen::Juvenile()
{
    // Needs dmFireCodes to be set.
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCRace, &c.tqFCEthnicity, &c.tqFCFamilyType, &c.tqFCDispositionU18,
            &c.tqFCRiskFactors};
}

} // namespace fire
