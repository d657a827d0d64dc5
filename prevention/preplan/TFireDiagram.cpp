/*
 * Runs the diagram window on a stored or a new drawing and waits until it is closed.
 */
#include "prevention/preplan/TFireDiagram.h"

#include "prevention/preplan/TfmDiagram.h"

#include <stdexcept>

namespace fire {

bool TFireDiagram::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmDiagram window(Owner);
    window.SetDataBaseName(DataBaseName);
    if (DiagramId != 0)
        window.SetDiagramId(DiagramId);
    else
        window.SetNewDrawing(true);
    window.exec();
    // Replaces the id passed in, so another Execute starts from this result.
    DiagramId = window.SavedId();
    return true;
}

} // namespace fire
