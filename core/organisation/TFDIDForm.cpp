/*
 * Opens the department query of the selection window before showing it, and lets the row count
 * decide: one row is answered directly, none empties FDID, and several show the window.
 */
#include "core/organisation/TFDIDForm.h"

#include "core/organisation/TfmSelectFDID.h"

#include <memory>

namespace fire {

bool TFDIDForm::Execute()
{
    // No parent: the window is centred on the screen.
    const auto window = std::make_unique<TfmSelectFDID>();
    Query& departments = window->tqFDID;
    departments.open();
    if (departments.recordCount() == 1) {
        FDID = departments.fieldByName(QStringLiteral("FDID")).asString();
        return true;
    }
    if (departments.isEmpty()) {
        FDID.clear();
        return false;
    }
    if (window->exec() != QDialog::Accepted)
        return false;
    FDID = window->chosenFDID();
    return true;
}

} // namespace fire
