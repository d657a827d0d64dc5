#pragma once

#include "platform/data/Database.h"

#include <functional>
#include <QString>

namespace fire {

// The maintenance steps of System Defaults over every department's incidents. Each runs
// in one transaction: a failure (a row another workstation holds, a refusal of the
// database) raises and leaves every table as it was. Numbers reach SQL as parameters.
class SystemUtilities {
public:
    // Deletes every exposure of a number with all its rows; answers how many there were.
    using IncidentDeleter = std::function<int(const QString& incidentNo)>;

    explicit SystemUtilities(const QString& databaseName = fireDatabase);

    // The exposures stored under the number, whatever the department.
    int Exposures(const QString& incidentNo) const;
    // A department that has the old number and already uses the new one; empty when none
    // does, so that renumbering merges no two incidents.
    QString DepartmentUsing(const QString& oldNumber, const QString& newNumber) const;
    // Gives every exposure of the old number the new one: the master row, with what follows
    // its key, and every table that keeps a copy of the number. Answers the exposures
    // renumbered. The caller has asked DepartmentUsing first.
    int Renumber(const QString& oldNumber, const QString& newNumber);
    // Gives incidents without an owner user 1; answers how many.
    int AssignBlankUsers();
    // Removes the apparatus rows without an apparatus id, with their actions and crew;
    // answers how many.
    int RemoveInvalidApparatus();

private:
    // One statement without parameters in a transaction of its own; the rows it changed.
    int write(const QString& sql);

    QString databaseName_;
};

} // namespace fire
