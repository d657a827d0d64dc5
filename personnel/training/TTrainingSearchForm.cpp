/*
 * Runs the search dialog with the last criteria and hands them back even after a cancel, while
 * form type, process and course are cleared then.
 */
#include "personnel/training/TTrainingSearchForm.h"

#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmNewTrainingSearchDlg.h"

#include <memory>

namespace fire {

bool TTrainingSearchForm::Execute(QWidget* parent)
{
    // Declared before the dialog, so it is destroyed after it; the module's destructor then sets
    // dmFireTraining back to null.
    std::unique_ptr<TdmFireTraining> made;
    if (!dmFireTraining) {
        made = std::make_unique<TdmFireTraining>();
        dmFireTraining = made.get();
    }
    if (FormType.isEmpty())
        FormType = QStringLiteral("I");
    TfmNewTrainingSearchDlg dialog(parent);
    dialog.Open(FormType, LastSearch, LastBtnPos);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    LastSearch = dialog.Criteria();
    LastBtnPos = dialog.SelectionType();
    if (chosen) {
        FormType = dialog.FormType();
        Process = dialog.Process();
        Id = dialog.ChosenCourse();
    } else {
        FormType.clear();
        Process.clear();
        Id = 0;
    }
    return chosen;
}

} // namespace fire
