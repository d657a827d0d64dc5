#pragma once

#include "platform/data/Query.h"

#include <QObject>

namespace fire {

// The code lists of the occupancy, inspection and permit windows: read only, each opened by
// the dataset that looks up in it or by the window that lists it.
class TdmOccupancyCodes : public QObject {
    Q_OBJECT

public:
    explicit TdmOccupancyCodes(QObject* parent = nullptr);
    ~TdmOccupancyCodes() override;

    Query tafcStrucType;
    Query tafcRoofingType;
    Query tafcaestype;
    Query tafcdetecttype;
    Query tafcVentilation;
    Query tafcSubClass;
    Query tafcLocation;
    Query tafcFireWallLocation;
    Query tafcEntryPoints;
    Query tafcConstructionType;
    Query tafcClassification;
    Query tafcPeopletype;
    Query tqfcChemicals;
    Query tqFCInspType;
    Query tqfcInspFreq;
    Query tqVType;
    Query tqfcEquipType;
    Query tqfcChemCat;
    Query tqfcUnits_Of_Measure;

    // The lists the demographics page shows, opened where closed.
    void OpenBuildingLists();
};

// The program-wide instance; set while a launcher that made it runs.
extern TdmOccupancyCodes* dmOccupancyCodes;

} // namespace fire
