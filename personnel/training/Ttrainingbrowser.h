#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens "Fire Training" for a department in one of its form types, with the program's
// training module made for it and freed again.
class Ttrainingbrowser {
public:
    QString FDID;
    QString FormType;

    // True when the window closed with OK.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
