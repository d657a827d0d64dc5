/*
 * Runs the training window modally over a data module that exists only for this call and is
 * published through dmFireTraining meanwhile.
 */
#include "personnel/training/Ttrainingbrowser.h"

#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmTraining.h"

#include <memory>

namespace fire {

bool Ttrainingbrowser::Execute(QWidget* parent)
{
    auto dm = std::make_unique<TdmFireTraining>();
    TdmFireTraining* previous = dmFireTraining;
    dmFireTraining = dm.get();
    // Locals die in reverse order: the window first, then this puts the old pointer back, also on
    // an exception, and only then does dm free the module.
    struct Restore {
        TdmFireTraining* previous;
        ~Restore() { dmFireTraining = previous; }
    } restore{previous};
    TfmTraining window(*dm, parent);
    window.SetFDID(FDID);
    window.SetFormType(FormType);
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
