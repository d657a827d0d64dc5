#pragma once

#include "incidents/modules/ModuleRecord.h"

namespace fire {

class TdmNewFireAdmin;

// The fire module of the current exposure as one record: the FIRESPECIFICS row and its six
// lists in the incident data module.
class FireRecord : public ModuleRecord {
public:
    explicit FireRecord(TdmNewFireAdmin& dm);

    // The none codes of empty lists, and "NNN" for equipment left without a type.
    void FillNoneCodes();

private:
    TdmNewFireAdmin& dm_;
};

} // namespace fire
