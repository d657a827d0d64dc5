#pragma once

#include <QPair>
#include <QSet>
#include <QString>

namespace fire {

// What an administrator may hand out, to any account and to his own: a System Administrator
// everything; an "FDID Level" administrator the modules he holds and the items he holds
// enabled; a plain user nothing. Read from the database as it stands.
class GrantableRights {
public:
    // ITEMACCESS values.
    enum ItemAccess { Enabled = 1, Password = 2, Disabled = 3 };

    static GrantableRights of(int userId, int adminLevel);

    bool module(int moduleId) const;
    bool item(int moduleId, int itemId) const;
    // Whether the access of an item may go from what was stored (null for none) to the new
    // value: any change for an item he may grant; otherwise only a step down (Enabled,
    // Password, then anything that denies), so what he lacks is never handed out.
    bool itemChange(int moduleId, int itemId, int storedAccess, int newAccess) const;
    // How far an access value opens its item: 2 Enabled, 1 Password, 0 denied.
    static int reach(int access);

private:
    bool everything_ = false;
    QSet<int> modules_;
    QSet<QPair<int, int>> items_;
};

} // namespace fire
