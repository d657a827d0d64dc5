/*
 * Runs the battalion window modally and answers true however it closes; the module, declared
 * first, outlives the window.
 */
#include "core/organisation/TBatallionDialog.h"

#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TfmBatallion.h"

namespace fire {

bool TBatallionDialog::Execute(QWidget* parent)
{
    TdmBatallion dm;
    TfmBatallion window(dm, parent);
    window.exec();
    return true;
}

} // namespace fire
