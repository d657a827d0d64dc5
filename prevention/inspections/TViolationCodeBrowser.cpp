/*
 * Runs the picker and takes over its results only after OK. A cancel leaves CodeSourceID as it was
 * but Selected empty; OK without a chosen code still takes over the code set and returns false.
 */
#include "prevention/inspections/TViolationCodeBrowser.h"

#include "prevention/inspections/TfmSelectViolationCodesform.h"

#include <stdexcept>

namespace fire {

bool TViolationCodeBrowser::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmSelectViolationCodesform window(CodeSourceID, Owner);
    Selected.clear();
    if (window.exec() != QDialog::Accepted)
        return false;
    CodeSourceID = window.CodeSet();
    Selected = window.Chosen();
    return !Selected.isEmpty();
}

} // namespace fire
