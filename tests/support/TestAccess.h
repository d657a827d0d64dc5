#pragma once

#include <QString>
#include <QVariant>

namespace fire::test {

// Rights of the access check as the security window stores them (OVITEMS rows).
class TestAccess {
public:
    // One item's right for a user: access 1 allows, 2 asks for the item password
    // (a hash), anything else denies.
    static void grant(int userId, int moduleId, int itemId, const QVariant& access,
                      const QVariant& password = QVariant(),
                      const QString& database = QStringLiteral("FIRE"));
};

} // namespace fire::test
