#pragma once

#include <memory>

class QObject;

namespace fire {

class TdmOccupancy;
class TdmOccupancyCodes;
class TdmOccupancyContacts;

// The occupancy data modules a launcher makes (code lists, contacts, occupancy, in that order),
// held in their globals for as long as the object lives and freed with it, also when an exception
// passes. Where a global is set already, that instance is used and left alone.
class OccupancyModules {
public:
    explicit OccupancyModules(QObject* owner);
    ~OccupancyModules();
    OccupancyModules(const OccupancyModules&) = delete;
    OccupancyModules& operator=(const OccupancyModules&) = delete;

    // The occupancy module was made here, so nothing else writes its changes.
    bool MadeOccupancyModule() const { return occupancy_ != nullptr; }

private:
    std::unique_ptr<TdmOccupancyCodes> codes_;
    std::unique_ptr<TdmOccupancyContacts> contacts_;
    std::unique_ptr<TdmOccupancy> occupancy_;
};

} // namespace fire
