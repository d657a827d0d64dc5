#pragma once

#include "incidents/data/ModuleTables.h"
#include "platform/data/firebird/Firebird.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <QString>

namespace fire::bench {

// Fills a database with valid synthetic NFIRS incidents, the same ones for the same seed:
// departments with stations and personnel, shared locations, and per incident the master
// and base rows with address, alarm times in order, call summary, actions, approval,
// people, aid and one to four apparatus with their crews, and the module rows the type
// calls for (fire and structure, civilian and service casualties matching the counts,
// arson records, EMS patients, HazMat chemicals, rescue victims, wildland fires on the wildland
// module with its lists). Codes come from the seeded code lists.
class IncidentGenerator {
public:
    struct Totals {
        int incidents = 0; // exposure "0" rows
        int exposures = 0; // further exposures
        qint64 rows = 0;   // every row written
    };

    IncidentGenerator(fb::Attachment& attachment, std::uint32_t seed);
    ~IncidentGenerator();
    IncidentGenerator(const IncidentGenerator&) = delete;
    IncidentGenerator& operator=(const IncidentGenerator&) = delete;

    // Writes count incidents (and some exposures of them) in transactions of a few thousand.
    Totals generate(int count);

    // Makes a new database file and fills it with count incidents, the generator set up by
    // configure first; prints what it wrote and how long it took.
    static Totals fillNewDatabase(const fb::ConnectionParams& params, int count, std::uint32_t seed,
                                  const std::function<void(IncidentGenerator&)>& configure = {});
    // The share of incidents, in percent, whose call carries the module: fires with their
    // fire module, structure fires (types 111, 112, 120 to 123) with their fire and structure
    // modules, EMS calls with their patients, HazMat calls with their chemicals, rescues
    // with their victims, wildland fires (types 140 to 143, 160, 170 to 173) with their
    // wildland module and its lists in place of the fire module (the other modules follow
    // from these calls). Each share left unset
    // keeps its call's usual share of the rest; with none set, the same seed gives the same
    // rows as before. Civilian and service casualties (with the civilian's four lists) are a
    // share of the fires instead (10 and 4 percent unless set), and so are arson records with
    // their lists, on the fires of types 100 to 173 (none unless set). Raises std::invalid_argument
    // for a module without a call of its own, or shares of more than 100 percent in all.
    void setModulePercent(IncidentModule module, int percent);

    // Alarms fall on the days from 1 January 2025 to that many days later (700 unless set).
    void setAlarmDays(int days);
    // The share of incidents, in percent, written without an action taken, which the audit
    // reports (none unless set; left at none, the same seed gives the same rows as before).
    void setFailingPercent(int percent);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fire::bench
