/*
 * Runs the selection window modally: presets go in before exec, and results are copied out while
 * the window still exists.
 */
#include "core/personnelpicker/TPersonnelBrowser.h"

#include "core/personnelpicker/TfmSelectPersonnel.h"

#include <stdexcept>

namespace fire {

TPersonnelBrowser::TPersonnelBrowser(QObject* parent) : QObject(parent) {}

bool TPersonnelBrowser::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    // The window's queries close with it, also when an exception passes.
    TfmSelectPersonnel window(qobject_cast<QWidget*>(parent()));
    window.setDatabaseName(DataBaseName);
    window.FDID = FDID;
    window.Company = Company;
    window.Shift = Shift;
    window.SelectedDate = SelectedDate;
    window.ViewAll = ViewAll;
    const bool ok = window.exec() == QDialog::Accepted;
    // Runs after OK and Cancel alike, before the results are read.
    window.CloseLists();
    if (!ok) {
        // Cancel empties only Selected; the names, personnel number, Company and ViewAll keep
        // their earlier values.
        Selected.clear();
        return false;
    }
    Selected = window.Selected;
    firstName_ = window.FirstName;
    lastName_ = window.LastName;
    mi_ = window.MI;
    personnelNo_ = window.PersonnelNo;
    Company = window.LastCriteria().Company;
    ViewAll = window.LastCriteria().AllPersonnel;
    return true;
}

} // namespace fire
