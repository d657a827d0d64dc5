#include "core/userdefined/TUserDefinedLabelsEditor.h"

#include "core/userdefined/TfmLabelEditor.h"

#include <stdexcept>

namespace fire {

void TUserDefinedLabelsEditor::Execute(QWidget* owner)
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    TfmLabelEditor window(owner);
    window.SetDatabaseName(DataBaseName);
    // Its windows find the database through the application name, never a path.
    window.Location.SetApplicationName(Location.ApplicationName());
    window.User = User;
    window.Password = Password;
    window.exec();
}

} // namespace fire
