/*
 * Runs the template editor modally on a data module that lives just for this call.
 */
#include "incidents/exporttemplate/TNFIRS50Template.h"

#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "incidents/exporttemplate/TfmNFIRS50Template.h"

#include <memory>
#include <stdexcept>

namespace fire {

bool TNFIRS50Template::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    auto dm = std::make_unique<TdmNFIRS50>(DataBaseName);
    dmNFIRS50 = dm.get();
    // Declared between module and window, so on each way out the window goes first, then the
    // global pointer is cleared, then the module is freed.
    struct Clear {
        ~Clear() { dmNFIRS50 = nullptr; }
    } clear;
    TfmNFIRS50Template window(*dm, Owner);
    window.ShowStart();
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
