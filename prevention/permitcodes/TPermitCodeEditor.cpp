/*
 * Runs the permit type editor as a modal window and reports whether it was accepted, refusing an
 * empty database name.
 */
#include "prevention/permitcodes/TPermitCodeEditor.h"

#include "prevention/permitcodes/TfmEditPermitCodes.h"

#include <stdexcept>

namespace fire {

bool TPermitCodeEditor::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmEditPermitCodes window(DataBaseName, Owner);
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
