/*
 * Runs the permit code window modally on the given database and keeps the first code chosen.
 * Earlier results are cleared before the window runs, so a cancelled run leaves them empty,
 * whereas a missing database name raises before they are touched.
 */
#include "prevention/permits/TPermitTypeBrowser.h"

#include "prevention/permits/TfmSelectPermitCodesform.h"

#include <stdexcept>

namespace fire {

bool TPermitTypeBrowser::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmSelectPermitCodesform window(Owner);
    window.tqPermitTypes.setDatabaseName(DataBaseName);
    Selected.clear();
    Description.clear();
    const int result = runWindow ? runWindow(window) : window.exec();
    if (result != QDialog::Accepted || window.Chosen().isEmpty())
        return false;
    const QString first = window.Chosen().first();
    Selected.append(first);
    Description = window.DescriptionOf(first);
    return true;
}

} // namespace fire
