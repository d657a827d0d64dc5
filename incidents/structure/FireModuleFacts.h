#pragma once

namespace fire {

class TdmNewFireAdmin;

// What the structure module reads of the fire module of the same incident. The fire
// dataset is opened for it when closed, and closed again afterwards.
struct FireModuleFacts {
    bool exists = false;
    // CONFINEDTOOBJECTOFORIGIN above 0.
    bool confined = false;
    int buildings = 0;

    static FireModuleFacts Read(TdmNewFireAdmin& dm);
};

} // namespace fire
