/*
 * Runs the search dialog once and copies its outcome into the form's fields. The dialog needs the
 * E911 data module, so a guard supplies one where none exists yet. Cancelling clears the form
 * type, process and id, but SelectionType and LastSearch keep their values for the next run.
 */
#include "incidents/e911/TE911SearchForm.h"

#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"

#include <QApplication>

namespace fire {

namespace {

// Frees the E911 data module at the end when this run made it, also when an error passes.
class OwnDataModule {
public:
    // A module that already exists belongs to someone else and is left alone.
    OwnDataModule() : made_(!dmE911)
    {
        if (made_)
            CreateE911DataModule(qApp);
    }
    ~OwnDataModule()
    {
        if (made_)
            FreeE911DataModule();
    }
    OwnDataModule(const OwnDataModule&) = delete;
    OwnDataModule& operator=(const OwnDataModule&) = delete;

private:
    bool made_;
};

} // namespace

bool TE911SearchForm::Execute()
{
    // Declared before the dialog, so the dialog is gone when the module is freed.
    OwnDataModule dataModule;
    TfmNewE911SearchDlg dialog(Owner ? Owner : QApplication::activeWindow());
    dialog.FormType = FormType.isEmpty() ? QStringLiteral("I") : FormType;
    dialog.SetSelectionType(SelectionType);
    if (dialog.exec() == QDialog::Accepted) {
        FormType = dialog.FormType;
        Process = dialog.Process;
        IncidentId = dialog.IncidentId;
        SelectionType = dialog.SelectionType();
        LastSearch = dialog.CurrentSql();
        return true;
    }
    FormType.clear();
    Process.clear();
    IncidentId = 0;
    return false;
}

} // namespace fire
