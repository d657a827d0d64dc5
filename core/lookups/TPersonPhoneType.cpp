/*
 * Runs the shared description lookup against the phone type procedure.
 */
#include "core/lookups/TPersonPhoneType.h"

#include "platform/data/StoredProc.h"

namespace fire {

bool TPersonPhoneType::Execute()
{
    return FindDescription(QStringLiteral("SELECT_PHONETYPEID"));
}

} // namespace fire
