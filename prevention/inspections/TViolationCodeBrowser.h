#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace fire {

// Lets the user choose violation codes by chapter in "Select Violation Codes ", within a code
// set the user may change there.
class TViolationCodeBrowser {
public:
    QString DataBaseName;
    // The code set, in and out.
    QString CodeSourceID;
    // The chosen codes, in the order chosen.
    QStringList Selected;
    QWidget* Owner = nullptr;

    // True when the picker closed with OK and at least one code was chosen. Raises "Missing
    // DatabaseName" without a database.
    bool Execute();
};

} // namespace fire
