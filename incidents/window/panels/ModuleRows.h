#pragma once

#include <memory>
#include <QString>

namespace fire {

class Query;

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
    // The same through a query of makeQuery that the caller keeps: its statement, a dozen
    // counts over tables and views, is prepared once instead of at every read.
    static std::unique_ptr<Query> makeQuery();
    static ModuleRows read(Query& query, int incidentId);
};

} // namespace fire
