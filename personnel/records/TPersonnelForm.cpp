/*
 * Runs the personnel window on a fresh data module that is also published through the global
 * pointer, and answers whether the window was accepted.
 */
#include "personnel/records/TPersonnelForm.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmPersonnelOriginal.h"

#include <memory>
#include <stdexcept>

namespace fire {

bool TPersonnelForm::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    // A module left by an earlier opening goes first.
    delete dmFirePersonnel;
    dmFirePersonnel = nullptr;
    auto dm = std::make_unique<TdmFirePersonnel>();
    dmFirePersonnel = dm.get();
    bool ok = false;
    {
        // The window goes at the end of this block, while the module it refers to still exists.
        TfmPersonnelOriginal window(*dm, Owner);
        ok = window.exec() == QDialog::Accepted;
    }
    return ok;
}

} // namespace fire
