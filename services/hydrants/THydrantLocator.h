#pragma once

#include <QString>

class QWidget;

namespace fire {

// Lets the user choose a hydrant in "Hydrant Search Dialog" and hands back its key and
// number: 0 and empty when the dialog closed without a choice.
class THydrantLocator {
public:
    // The database the picker names; the dialog reads the program's own.
    QString DataBaseName;
    int HydrantID = 0;
    QString HydrantNo;

    // Always true.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
