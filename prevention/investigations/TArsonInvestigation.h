#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

class TfmArsonMainInvestigation;

// Opens "Main Investigation Form". The code-table and incident modules the investigation
// windows lean on are made when absent and freed again, only those, also when an error
// passes.
class TArsonInvestigation {
public:
    QString DataBaseName;

    // The window's modal run; replaced by tests.
    std::function<int(TfmArsonMainInvestigation&)> runWindow;

    // True when the window closed with OK. Without a database name the user is warned and
    // the window opens all the same.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
