/*
 * Runs the search dialog once and moves its answer into the public properties. Codes and data
 * module are set up before the dialog, so they are destroyed after it.
 */
#include "incidents/search/TIncidentSearchForm.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/search/IncidentSearchOrderSetting.h"
#include "incidents/search/TfmNewIncidentSearchDlg.h"

namespace fire {

bool TIncidentSearchForm::Execute()
{
    TFireCodesInstance codes;
    TFireAdminInstance fireAdmin;
    IncidentSearchOrderSetting ordering =
        OrderFile.isEmpty() ? IncidentSearchOrderSetting() : IncidentSearchOrderSetting(OrderFile);
    TfmNewIncidentSearchDlg dialog(owner_);
    dialog.SetOrdering(ordering.Read());
    if (FormType.isEmpty())
        FormType = QStringLiteral("I");
    dialog.Open(FormType, LastSearch, LastBtnPos, IncidentId);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        Process = dialog.Process;
        IncidentNo = dialog.IncidentNo;
        Exposure = dialog.Exposure;
        FDID = dialog.FDID;
        IncidentId = dialog.IncidentId;
        Shift = dialog.Shift;
        SelectedDate = dialog.SelectedDate;
        ArrivalDate = dialog.ArrivalDate;
        ClearDate = dialog.ClearDate;
        AlarmDate = dialog.AlarmDate;
        LastBtnPos = dialog.LastBtnPos;
        LastSearch = dialog.LastSearch();
    } else {
        // Cancelling empties the answer, and the cleared FormType means "I" next time. LastSearch
        // and LastBtnPos keep their values, so the former search can be shown again.
        FormType.clear();
        Process.clear();
        IncidentNo.clear();
        Exposure.clear();
        FDID.clear();
        IncidentId = 0;
    }
    // Written after a cancel too: an ordering chosen in the dialog is kept either way.
    ordering.Write(dialog.Ordering());
    return ok;
}

} // namespace fire
