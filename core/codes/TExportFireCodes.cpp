/*
 * Refuses to run without a database name, then shows the export dialog modally and reports whether
 * it was accepted.
 */
#include "core/codes/TExportFireCodes.h"

#include "core/codes/TfmExportCodes.h"

#include <stdexcept>

namespace fire {

bool TExportFireCodes::Execute(QWidget* owner)
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmExportCodes dialog(owner);
    dialog.DataBaseName = DataBaseName;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace fire
