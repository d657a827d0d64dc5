#pragma once

#include "platform/data/firebird/Firebird.h"

namespace fire::bench {

// A new database for the equipment benchmark: 500 locations, 20,000 items of each kind
// (hoses, breathing apparatus, inventory) with 10 detail rows each, ten hose and apparatus
// type codes, and 10,000 apparatus units.
class EquipmentGenerator {
public:
    static constexpr int itemsPerKind = 20000;
    static constexpr int detailsPerItem = 10;
    static constexpr int locations = 500;
    static constexpr int units = 10000;

    static void fillNewDatabase(const fb::ConnectionParams& params);
};

} // namespace fire::bench
