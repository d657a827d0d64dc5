/*
 * Runs the print window for one section and waits until it closes, once the application, server
 * and user names are set.
 */
#include "core/hosts/TPrintReport.h"

#include "core/hosts/TfmPrintDlg.h"

#include <memory>
#include <stdexcept>

namespace fire {

bool TPrintReport::Execute(QWidget* owner)
{
    const auto window = std::make_unique<TfmPrintDlg>(owner);
    if (ApplicationName.isEmpty())
        throw std::runtime_error("ApplicationName not found");
    if (ServerName.isEmpty())
        throw std::runtime_error("ServerName not found");
    if (UserName.isEmpty())
        throw std::runtime_error("UserName not found");
    // An empty Section or Password raises nothing here and is handed on as it is.
    window->Open(Section, ApplicationName, ServerName, UserName, Password);
    return window->exec() == QDialog::Accepted;
}

} // namespace fire
