#pragma once

#include <QString>

namespace fire {

class DataSet;

// City and state completed from a ZIP code typed into an address: a code the ZIP_CODE table
// lists writes its city and state into the row while the row is being edited; an unknown
// code, or a row not in edit, changes nothing (the address lookup asks for unknown codes
// when the row is saved).
class InvZipCodeFill {
public:
    // True when the code was found and the row took its city and state. The city is cut
    // to the width of the row's column.
    static bool Fill(DataSet& row, const QString& zip, const char* cityColumn = "CITY",
                     const char* stateColumn = "STATE");
};

} // namespace fire
