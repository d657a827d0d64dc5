#pragma once

#include "services/equipment/EquipmentDetailModule.h"

namespace fire {

// One hose test, hose move, apparatus test or apparatus rebuild at a time, made for one
// operation of the hose or breathing-apparatus window.
class TdmHoseBreathe : public EquipmentDetailModule {
    Q_OBJECT

public:
    explicit TdmHoseBreathe(QObject* parent = nullptr);
    ~TdmHoseBreathe() override;

    // Where a new hose move starts from; 0 for nowhere.
    int LocationMovedFrom = 0;

    Query tqHoseTest;
    Query tqHoseTracking;
    Query tqBreathingTest;
    Query tqBreathingRebuild;

    Query tqHoseTestCodes;
    Query tqHoseTrackingCodes;
    Query tqBreathingTestCodes;
    Query tqBreathingRebuildCodes;
    Query tqEquipmentLocation;

    // After a move is saved: writes the shown hose again (and every other pending item
    // change), so that its detail lists are read again.
    void ResaveHose();
};

extern TdmHoseBreathe* dmHoseBreathe;

} // namespace fire
