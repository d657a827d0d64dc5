#pragma once

#include <QString>

namespace fire {

// What the apparatus unit mirror reads of the record a unit stands for: its key, the number
// that becomes the unit's VEHICLE_ID, the texts of UNIT_DESC and MAKE, and its department.
struct UnitSourceRecord {
    int key = 0;
    QString number;
    QString description;
    QString make;
    QString fdid;
};

// The current hydrant as the mirror reads it. hydrantUnitSource reads the hydrant module
// (HydrantModuleUnitSource); tests put plain values in its place.
class HydrantUnitSource {
public:
    virtual ~HydrantUnitSource() = default;
    // False when the hydrant module does not exist, its dataset is closed or it stands on no
    // row.
    virtual bool HasCurrentHydrant() const = 0;
    // HYDRANT_ID, HYDRANT_NO, LOCATION_DESCRIPTION, MAKE and FDID of the current hydrant.
    virtual UnitSourceRecord CurrentHydrant() const = 0;
};

extern HydrantUnitSource* hydrantUnitSource;

} // namespace fire
