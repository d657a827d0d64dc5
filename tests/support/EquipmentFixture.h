#pragma once

#include <QString>

namespace fire::test {

class TestDatabase;

// Equipment rows written straight into the database, each described in one line:
//   "HS H-7 @Engine 1 - Compartment 3 +3 HSTS +2 HSTR"
//   "BA SCBA-1 @Station 2 desc=MSA G1 brand=MSA fdid=12345"
// The kind and part number, the location (made when no location has that text), then any of
// "desc=", "brand=", "fdid=" (values up to the next " +", " desc=", ... or the end) and
// "+<n> <detail kind>" for n detail rows of that kind. A location alone: "@Engine 1".
class EquipmentFixture {
public:
    explicit EquipmentFixture(TestDatabase& tdb) : tdb_(tdb) {}

    // The ID of the item made (of the location, for a location alone).
    int add(const QString& line);
    int location(const QString& description);
    int count(const QString& table);

private:
    TestDatabase& tdb_;
};

} // namespace fire::test
