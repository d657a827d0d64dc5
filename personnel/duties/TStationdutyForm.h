#pragma once

namespace fire {

// Opens "Company Station Duties" over the program's station duty data, made for the
// opening when there is none and freed with the window, also when an exception passes.
class TStationdutyForm {
public:
    bool Execute();
};

} // namespace fire
