#pragma once

#include <QString>

namespace fire {

// Which module panels an incident calls for, from its type code, its mutual aid and the
// fire module's cause of ignition. Where a set is the audit's own (structure, confined,
// wildland flag) the audit's is used; the fire, EMS and HazMat sets of the panels differ
// from the audit's at 160, 320 and 324 and are kept here.
class PanelRules {
public:
    // The type as the audit reads it: a whole number, 0 otherwise.
    static int typeCode(const QString& type);
    // "3" or "4": aid given.
    static bool aidGiven(const QString& mutualAid);

    static bool fire(int type);
    static bool fireOptional(int type);
    static bool structureFire(int type);
    static bool structureFireOptional(int type);
    static bool ems(int type);
    static bool hazMat(int type);
    static bool wildland(int type);
    // Cause of ignition "1", "5" or "U".
    static bool arson(const QString& causeOfIgnition);
    // A casualty count as typed: 0 when not a number.
    static int count(const QString& typed);
};

} // namespace fire
