/*
 * Runs the main investigation window modally, with the modules it relies on in place, and reports
 * whether it was accepted.
 */
#include "prevention/investigations/TArsonInvestigation.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TFireAdminInstance.h"
#include "platform/ui/Messages.h"
#include "prevention/investigations/TfmArsonMainInvestigation.h"

#include <memory>

namespace fire {

bool TArsonInvestigation::Execute(QWidget* owner)
{
    // The destructor undoes only what the constructor did, so a dmFireCodes that was already set
    // is left alone. Declared before the window, this guard is destroyed after it, and the window
    // has the codes for its whole life.
    struct MadeCodes {
        std::unique_ptr<TdmFireCodes> codes;
        MadeCodes()
        {
            if (dmFireCodes)
                return;
            codes = std::make_unique<TdmFireCodes>();
            dmFireCodes = codes.get();
        }
        ~MadeCodes()
        {
            if (codes && dmFireCodes == codes.get())
                dmFireCodes = nullptr;
        }
    } madeCodes;
    TFireAdminInstance incidents;
    if (DataBaseName.isEmpty())
        Messages::warning(QStringLiteral("Missing DatabaseName"));
    TfmArsonMainInvestigation window(owner);
    const int result = runWindow ? runWindow(window) : window.exec();
    return result == QDialog::Accepted;
}

} // namespace fire
