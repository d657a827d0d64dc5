#pragma once

#include <QStringList>

namespace fire::test {

class TestDatabase;

// Every write of an incident's search row from the moment this is made: a trigger notes each
// insert and each update with the alarm date it wrote, so a test sees whether a new incident's
// search row was written once, and with its alarm date.
class SearchRowWrites {
public:
    explicit SearchRowWrites(TestDatabase& tdb);
    // One "INSERT|2024-03-01 10:00:00" or "UPDATE|null" per write, in the order written.
    QStringList all() const;

private:
    TestDatabase& tdb_;
};

} // namespace fire::test
