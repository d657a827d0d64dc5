#pragma once

// What the code tables hold, read straight from the database, for the code tests.
#include "platform/data/Query.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

namespace fire::test {

// "code<TAB>description" of a heading's codes, by code; empty when there is no such heading.
inline QStringList storedCodes(const QString& title,
                               const QString& database = QStringLiteral("FIRE"))
{
    return rowsAsText(Database::byName(database),
                      QStringLiteral("SELECT C.CODE, C.DESCRIPTION FROM FIRECODES C "
                                     "JOIN FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                                     "WHERE H.TITLE = :TITLE ORDER BY C.CODE"),
                      {{QStringLiteral("TITLE"), title}}, QLatin1Char('\t'), QString());
}

inline int headingCount(const QString& title)
{
    Query q(QStringLiteral("FIRE"),
            QStringLiteral("SELECT COUNT(*) FROM FIRECODEHEADING WHERE TITLE = :TITLE"));
    q.paramByName(QStringLiteral("TITLE")).setValue(title);
    q.open();
    return q.field(0).asInteger();
}

} // namespace fire::test
