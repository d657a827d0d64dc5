/*
 * Runs the shared description lookup against the address type procedure.
 */
#include "core/lookups/TPersonAddressType.h"

#include "platform/data/StoredProc.h"

namespace fire {

bool TPersonAddressType::Execute()
{
    return FindDescription(QStringLiteral("SELECT_ADDRESSTYPEID"));
}

} // namespace fire
