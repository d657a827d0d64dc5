#pragma once

#include <QString>

namespace fire {

class DBGrid;
class DataSource;

// The read-only grid of a list a multi-code picker fills: the codes' descriptions
// (CODEDESC) in one stretched column, under the list's heading when one is given.
class PickedCodesGrid {
public:
    static void Show(DBGrid& grid, DataSource& source, const QString& heading = {});
};

} // namespace fire
