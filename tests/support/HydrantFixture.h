#pragma once

#include <QString>
#include <QStringList>

namespace fire::test {

// A hydrant stored for a test, and what it refers to.
struct StoredHydrant {
    int id = 0;
    int districtId = 0;
    int outletTypeId = 0;
    QString number;
};

// Hydrants described in one line and stored in the "FIRE" database, with keys drawn from the
// key procedures. Entries separated by ';', each name=value:
//   no=H1; location=Main St; district=North; outlets=3; outages=2; maintenance=2;
//   tests=2x3x4 (2 tests of 3 data rows and 4 curve rows each)
// A district named is made once (department 11001); outlets are of the 2.5 inch size.
class HydrantFixture {
public:
    StoredHydrant store(const QString& description);
    // The 2.5 inch outlet size, made on first use.
    int outletType(double size = 2.5, const QString& description = QStringLiteral("2.5 inch"));
    int district(const QString& name);

    // The rows of the hydrant tables and what a hydrant refers to, in a fixed order:
    // hydrants, outlets, outages, maintenance, tests, test data, curve rows, outlet sizes,
    // districts.
    static QStringList tableCounts();
};

} // namespace fire::test
