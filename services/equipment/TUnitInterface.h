#pragma once

#include <optional>
#include <QString>

namespace fire {

struct UnitSourceRecord;

// The apparatus unit mirror: adds a UNITS row for a saved hydrant or equipment item so that
// it is listed among its department's units. It only ever adds: an existing unit row is
// never changed or deleted.
class TUnitInterface {
public:
    enum Source : unsigned char { None = 0, Hydrant = 1, Hoses = 2, Breathing = 3, Inventory = 4 };

    // Makes the shared data module when there is none.
    TUnitInterface();

    unsigned char UnitSource = None;
    void SetUnitSource(unsigned char source) { UnitSource = source; }

    // Adds the unit row of the source's current record when it has none. For hydrants and
    // hoses a failure raises "UnitInterFaceLIB - Failed to Update Unit Table"; for breathing
    // apparatus and inventory it is dropped. Either way the database's message is logged.
    void MirrorToUnits();
    // Frees the shared data module.
    void ReleaseDataModule();

    static const QString failureText;

private:
    // The source's current record when every precondition holds.
    std::optional<UnitSourceRecord> currentRecord() const;
    void addUnit(const UnitSourceRecord& record);
    int UnitTypeId(const QString& description);
};

} // namespace fire
