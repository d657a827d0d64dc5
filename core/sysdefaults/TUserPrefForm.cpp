/*
 * Hands the incident delete to the window before exec, so it is set when the modal loop starts.
 */
#include "core/sysdefaults/TUserPrefForm.h"

#include "core/sysdefaults/TfmSystemDefault.h"

namespace fire {

bool TUserPrefForm::Execute(QWidget* owner)
{
    TfmSystemDefault window(owner);
    window.DeleteIncidentNumber = DeleteIncidentNumber;
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
