#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens "Personnel File Maintenance" on a data module of its own, made for the opening and
// freed with the window, also when an exception passes.
class TPersonnelForm {
public:
    QString DataBaseName;
    QWidget* Owner = nullptr;

    // True when the window closed with OK. Raises "Missing DatabaseName" without a database.
    bool Execute();
};

} // namespace fire
