/*
 * Hands the caller's criteria to a modal company dialog and copies its choice back only after OK.
 */
#include "core/organisation/TCompanyBrowser.h"

#include "core/organisation/TselectCompanyDlg.h"
#include "platform/ui/Messages.h"

namespace fire {

bool TCompanyBrowser::Execute(QWidget* parent)
{
    // An empty name only brings a warning; the dialog opens all the same.
    if (DataBaseName.isEmpty())
        Messages::warning(QStringLiteral("Missing Database Name."));
    TselectCompanyDlg window(parent);
    window.quCompany.setDatabaseName(DataBaseName);
    window.Criteria = {Companyid, FDID, CompanyName};
    if (window.exec() != QDialog::Accepted)
        return false;
    Companyid = window.Chosen.companyId;
    CompanyName = window.Chosen.name;
    FDID = window.Chosen.fdid;
    return true;
}

} // namespace fire
