/*
 * Copies the caller's settings into the modal picker and takes the chosen codes back; Selected is
 * cleared first, so a cancel leaves nothing from an earlier run.
 */
#include "core/codes/TSelectMultiCodes.h"

#include "core/codes/TfmSelectMultiCodesDlg.h"

namespace fire {

bool TSelectMultiCodes::Execute()
{
    TfmSelectMultiCodesDlg dialog;
    dialog.FieldName = FieldName;
    dialog.setWindowTitle(Caption);
    dialog.SetCaptions(SrcCaption, DstCaption);
    dialog.ItemLimit = ItemLimit;
    dialog.tqSource = Sourcetq;
    dialog.tqDest = Desttq;
    const bool ok = dialog.exec() == QDialog::Accepted;
    Selected.clear();
    if (ok)
        Selected = dialog.ChosenCodes();
    return ok;
}

} // namespace fire
