/*
 * Adds one OVITEMS row per call, with its values bound as parameters, on the connection that
 * database names. It only inserts, so a second grant for the same user and item does not change
 * the right stored by the first.
 */
#include "tests/support/TestAccess.h"

#include "platform/data/Query.h"

namespace fire::test {

void TestAccess::grant(int userId, int moduleId, int itemId, const QVariant& access,
                       const QVariant& password, const QString& database)
{
    Query q(database,
            QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS, PWORD) "
                           "VALUES (:USERID, :MODULEID, :ITEMID, :ITEMACCESS, :PWORD)"));
    q.paramByName(QStringLiteral("USERID")).setValue(userId);
    q.paramByName(QStringLiteral("MODULEID")).setValue(moduleId);
    q.paramByName(QStringLiteral("ITEMID")).setValue(itemId);
    q.paramByName(QStringLiteral("ITEMACCESS")).setValue(access);
    q.paramByName(QStringLiteral("PWORD")).setValue(password);
    q.execSql();
}

} // namespace fire::test
