/*
 * Works out what a login may pass on and answers questions about it. The factory reads the held
 * modules and enabled items into sets once, so an object does not notice later changes in the
 * database.
 */
#include "core/security/GrantableRights.h"

#include "core/security/TdmOrvaneSecurity.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

GrantableRights GrantableRights::of(int userId, int adminLevel)
{
    GrantableRights rights;
    if (adminLevel >= TdmOrvaneSecurity::SystemAdministrator) {
        rights.everything_ = true;
        return rights;
    }
    // A plain user gets empty sets without a query, so module() and item() both answer false.
    if (adminLevel <= TdmOrvaneSecurity::User)
        return rights;
    Query modules(fireDatabase,
                  QStringLiteral("SELECT MODULEID FROM OVMODULES WHERE USERID = :USERID"));
    modules.paramByName(QStringLiteral("USERID")).setValue(userId);
    modules.open();
    for (modules.first(); !modules.eof(); modules.next())
        rights.modules_.insert(modules.field(0).asInteger());
    Query items(fireDatabase, QStringLiteral("SELECT MODULEID, ITEMID FROM OVITEMS WHERE "
                                             "USERID = :USERID AND ITEMACCESS = :ENABLED"));
    items.paramByName(QStringLiteral("USERID")).setValue(userId);
    // An item held with password access is not loaded, so its holder cannot grant it.
    items.paramByName(QStringLiteral("ENABLED")).setValue(int(Enabled));
    items.open();
    for (items.first(); !items.eof(); items.next())
        rights.items_.insert({items.field(0).asInteger(), items.field(1).asInteger()});
    return rights;
}

bool GrantableRights::module(int moduleId) const
{
    return everything_ || modules_.contains(moduleId);
}

bool GrantableRights::item(int moduleId, int itemId) const
{
    return everything_ || items_.contains({moduleId, itemId});
}

int GrantableRights::reach(int access)
{
    switch (access) {
    case Enabled:
        return 2;
    case Password:
        return 1;
    default:
        return 0;
    }
}

bool GrantableRights::itemChange(int moduleId, int itemId, int storedAccess, int newAccess) const
{
    // For an item not held, Password (1) to Disabled (0) passes, but Password (1) to Enabled (2)
    // does not. A missing value arrives as 0, reaches 0 and can only stay denied.
    return item(moduleId, itemId) || reach(newAccess) <= reach(storedAccess);
}

} // namespace fire
