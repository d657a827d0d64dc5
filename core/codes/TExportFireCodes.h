#pragma once

#include <QString>

class QWidget;

namespace fire {

// Shows "Export Fire Codes Dialog" on the database.
class TExportFireCodes {
public:
    QString DataBaseName;

    // Raises "Missing DatabaseName" when DataBaseName is empty; true when a file was written.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
