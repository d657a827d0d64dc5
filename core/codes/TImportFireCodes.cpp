/*
 * Refuses to run without a database name, then hands it and the file name to the modal import
 * dialog and reports its acceptance.
 */
#include "core/codes/TImportFireCodes.h"

#include "core/codes/TfmImportCodes.h"

#include <QLineEdit>
#include <stdexcept>

namespace fire {

bool TImportFireCodes::Execute(QWidget* owner)
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmImportCodes dialog(owner);
    dialog.DataBaseName = DataBaseName;
    dialog.ebFileName()->setText(FileName);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace fire
