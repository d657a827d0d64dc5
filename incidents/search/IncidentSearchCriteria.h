#pragma once

#include <QDateTime>
#include <QStringList>

namespace fire {

// The five groups of alternatives a search is made of. A search is given back to the dialog
// as these lists and built into a statement anew, so no SQL text is ever kept.
struct IncidentSearchCriteria {
    // Street name beginnings as typed, in capitals; each matches the streets beginning so.
    QStringList streets;
    // One alarm range at most: the first moment and the last.
    QDateTime beginDate;
    QDateTime endDate;
    bool hasDates = false;
    // Incident type codes.
    QStringList types;
    QStringList incidentNumbers;
    QStringList departments;

    bool isEmpty() const
    {
        return streets.isEmpty() && !hasDates && types.isEmpty() && incidentNumbers.isEmpty() &&
               departments.isEmpty();
    }
    void clear() { *this = IncidentSearchCriteria(); }
    bool operator==(const IncidentSearchCriteria&) const = default;
};

} // namespace fire
