#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QString>
#include <QVariantList>

namespace fire::bench {

// Sets the parameters P0, P1, ... of a prepared insert to the values and runs it.
inline void insertRow(Query& statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        statement.paramByName(QStringLiteral("P%1").arg(i)).setValue(values.at(i));
    statement.execSql();
}

// One prepared insert run again for each row the generators write.
class RowInsert {
public:
    RowInsert(Database& db, const char* sql) : query_(db.name(), QString::fromLatin1(sql)) {}
    void row(const QVariantList& values) { insertRow(query_, values); }

private:
    Query query_;
};

} // namespace fire::bench
