#pragma once

#include <QString>

class QWidget;

namespace fire {

// Shows "Import Fire Codes Dialog" on the database, its file box preset with FileName.
class TImportFireCodes {
public:
    QString DataBaseName;
    QString FileName;

    // Raises "Missing DatabaseName" when DataBaseName is empty; true when a file was filed.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
