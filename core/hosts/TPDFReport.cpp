/*
 * Shows the list of manuals as a modal window that lives for one call, once an application name is
 * set.
 */
#include "core/hosts/TPDFReport.h"

#include "core/hosts/TfmPDFDlg.h"

#include <memory>
#include <stdexcept>

namespace fire {

bool TPDFReport::Execute(QWidget* owner)
{
    const auto window = std::make_unique<TfmPDFDlg>(owner);
    if (ApplicationName.isEmpty())
        throw std::runtime_error("ApplicationName not found");
    window->Open(Section, ApplicationName);
    return window->exec() == QDialog::Accepted;
}

} // namespace fire
