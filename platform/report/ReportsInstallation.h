#pragma once

#include <QString>

namespace fire {

// The installation's part in reports: ProgramDir names the program folder, and that folder's
// Reports.ini gets what it lacks: the report and manual folders beside the program, the
// category sections, and in each the reports that ship for it. What is there stays.
class ReportsInstallation {
public:
    static constexpr const char* applicationName = "Tessaly";

    // Raises std::runtime_error when the file cannot be written.
    static void install(const QString& programFolder);
    // True for the file name (without folder) of a report that ships with the program.
    static bool ships(const QString& fileName);
};

} // namespace fire
