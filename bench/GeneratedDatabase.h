#pragma once

#include <QString>
#include <QtGlobal>

namespace fire::bench {

// A generator's database as Fire takes it: made from the program's scripts with the
// installation's login, as fire-createdb makes one, holding the department of the rows the
// generator writes and that department's first administrator, and once filled, every
// index's statistics computed on the rows.
class GeneratedDatabase {
public:
    // Makes the file with the department and its administrator, whose login name and
    // password come from FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD or are asked for at the
    // terminal before anything is made. Raises DatabaseError when they are refused.
    static void create(const QString& file, const QString& fdid, const QString& departmentName);
    // Computes every index's statistics of the file anew; the file must be free of other
    // attachments of this process. Answers the milliseconds it took.
    static qint64 recomputeStatistics(const QString& file);
};

} // namespace fire::bench
