#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens the export template editor on its own data module, freed with the window.
class TNFIRS50Template {
public:
    QString DataBaseName;
    QWidget* Owner = nullptr;

    // Raises "Missing DatabaseName" without a database name; true when closed with OK.
    bool Execute();
};

} // namespace fire
