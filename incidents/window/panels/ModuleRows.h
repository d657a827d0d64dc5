#pragma once

#include <QString>

namespace fire {

// What the module tables hold for one exposure, read in one statement each time: the check
// images and the arson panel follow the rows as the module windows leave them.
struct ModuleRows {
    bool base = false;      // FIRE_INCIDENT_BASE_INFORMATION
    bool fire = false;      // FIRESPECIFICS
    bool structure = false; // FIRESTRUCTURE
    int civilianCasualties = 0;
    bool serviceCasualty = false;
    bool arson = false;
    bool ems = false;
    bool apparatus = false;
    bool hazMat = false;
    bool wildland = false;
    bool rescue = false;
    QString causeOfIgnition; // of the fire row; empty without one

    // Reads the rows keyed by the base ID; raises on a database error.
    static ModuleRows read(int incidentId);
};

} // namespace fire
