#pragma once

#include <QStringList>

namespace fire {

class DataSource;
class DBGrid;

// The lists of the station duty windows: whole rows selected, nothing typed into cells,
// the columns in the widths their fields give (in characters), kept when the list is read
// again, and COMPLETED (1 or 0) shown as a check box.
class DutyGridColumns {
public:
    static void show(DBGrid* grid, DataSource* source, const QStringList& fieldNames);
};

} // namespace fire
