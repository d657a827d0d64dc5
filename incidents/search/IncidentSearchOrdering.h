#pragma once

#include <QString>

namespace fire {

// The nine orderings of the incident search, by the number stored for the next search.
// Ordering 0 is the initial one and has no menu item.
class IncidentSearchOrdering {
public:
    static constexpr int Count = 9;

    // A stored number outside 0 to 8 gives 0.
    static int Valid(int number) { return number >= 0 && number < Count ? number : 0; }
    // The ORDER BY clause that ends the statement.
    static QString Clause(int number);
    // The menu item's text; empty for ordering 0.
    static QString MenuText(int number);
};

} // namespace fire
