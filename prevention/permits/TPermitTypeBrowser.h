#pragma once

#include <functional>
#include <QString>
#include <QStringList>

class QWidget;

namespace fire {

class TfmSelectPermitCodesform;

// Lets the user choose permit types in "Select Permit Codes " and hands back the first one
// chosen with its own description.
class TPermitTypeBrowser {
public:
    QString DataBaseName;
    // The first type chosen; empty after Cancel or when nothing was chosen.
    QStringList Selected;
    QString Description;
    QWidget* Owner = nullptr;

    // The window's modal run; replaced by tests.
    std::function<int(TfmSelectPermitCodesform&)> runWindow;

    // True when the picker closed with OK and a type was chosen: OK with none counts as
    // Cancel. Raises "Missing DatabaseName" without a database.
    bool Execute();
};

} // namespace fire
