#pragma once

#include <QString>

class QWidget;

namespace fire {

// Opens "Kestrova Diagram Tool" on the drawing DiagramId names (0: a new drawing) and hands
// back, in DiagramId, the id of the drawing saved (0 when none was).
class TFireDiagram {
public:
    QString DataBaseName;
    int DiagramId = 0;
    QWidget* Owner = nullptr;

    // Raises "Missing DatabaseName" without a database; otherwise always true.
    bool Execute();
};

} // namespace fire
