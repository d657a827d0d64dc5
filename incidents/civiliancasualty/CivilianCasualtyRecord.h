#pragma once

#include "incidents/modules/ModuleRecord.h"

namespace fire {

class TdmNewFireAdmin;

// The casualty of the person current in the incident data module's casualty list: the
// CIVILIAN_CASUALTY row and its four lists, opened, saved and cancelled together.
class CivilianCasualtyRecord : public ModuleRecord {
public:
    explicit CivilianCasualtyRecord(TdmNewFireAdmin& dm);

    // "N" for human factors and "NN" for contributing factors left empty; kept pending for
    // the save.
    void FillNoneCodes();

private:
    TdmNewFireAdmin& dm_;
};

} // namespace fire
