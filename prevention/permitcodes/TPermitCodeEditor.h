#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens "Edit Permit Codes" on the database named, and frees it however it is left.
class TPermitCodeEditor {
public:
    QString DataBaseName;
    QWidget* Owner = nullptr;

    // True when the window closed with OK. Raises "Missing DatabaseName" without a
    // database.
    bool Execute();
};

} // namespace fire
