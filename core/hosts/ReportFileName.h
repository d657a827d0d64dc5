#pragma once

#include <QString>

namespace fire {

// The name a user gives a report file: letters, digits, blanks, "-" and "_", with ".rpt"
// added, so the file always lies in the report folder itself.
class ReportFileName {
public:
    // The full path in the folder, or empty with the reason for the user in error.
    static QString path(const QString& folder, const QString& typed, QString* error);
};

} // namespace fire
