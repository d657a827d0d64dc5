#pragma once

#include <QString>
#include <QStringList>

namespace fire::test {

class TestDatabase;

// Forced write failures: a trigger on each table refuses any insert, update or delete with
// "refused by the test" while the session's REFUSE variable names that table.
class TestRefusals {
public:
    static void add(TestDatabase& tdb, const QStringList& tables);
    // The table whose writes fail from now on in this attachment; empty for none.
    static void refuse(TestDatabase& tdb, const QString& table);
    // The text a window shows for a failure it words itself: that failure, and on the next
    // line the database's refusal.
    static bool isFailureWithRefusal(const QString& shown, const QString& failure);
};

} // namespace fire::test
