#include "prevention/library/TLibraryManager.h"

#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibraryMain.h"

#include <memory>
#include <QScopeGuard>

namespace fire {

bool TLibraryManager::Execute(QWidget* owner)
{
    auto module = std::make_unique<TdmLibrary>();
    dmLibrary = module.get();
    // The global goes with the module, also when an exception passes.
    const auto forget = qScopeGuard([] { dmLibrary = nullptr; });
    TfmLibraryMain window(*module, owner);
    window.exec();
    return true;
}

} // namespace fire
