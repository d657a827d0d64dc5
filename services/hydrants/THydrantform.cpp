/*
 * Opens the hydrant window over two modules held in globals, borrowing one that already exists and
 * making it for the call otherwise. Both are declared before the window, so the window is
 * destroyed first and does not outlive the datasets it is bound to. An ID that is not found is
 * reported, and the window still opens, without a start hydrant.
 */
#include "services/hydrants/THydrantform.h"

#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydrants/TfmMainHydrant.h"

#include <memory>
#include <QScopeGuard>

namespace fire {

namespace {

// Makes the program's module when there is none; the global is cleared again however the
// caller leaves, when it was made here.
template <typename Module> class HydrantModuleMade {
public:
    explicit HydrantModuleMade(Module*& global) : global_(global)
    {
        if (!global_) {
            made_ = std::make_unique<Module>();
            global_ = made_.get();
        }
    }
    ~HydrantModuleMade()
    {
        // made_ is destroyed after this body, so the global is already null while the module goes.
        if (made_)
            global_ = nullptr;
    }
    HydrantModuleMade(const HydrantModuleMade&) = delete;
    HydrantModuleMade& operator=(const HydrantModuleMade&) = delete;
    Module& module() const { return *global_; }

private:
    Module*& global_;
    std::unique_ptr<Module> made_;
};

} // namespace

bool THydrantform::Execute(QWidget* owner)
{
    const HydrantModuleMade<TdmHydrantComponents> components(dmHydrantComponents);
    const HydrantModuleMade<TdmHydrant> hydrants(dmHydrant);
    TfmMainHydrant window(hydrants.module(), components.module(), owner);
    if (ID != 0) {
        if (hydrants.module().LoadHydrant(ID)) {
            hydrants.module().OpenAll();
            window.StartHydrantId = ID;
        } else {
            Messages::information(QStringLiteral("Hydrant ID was not found"));
        }
    }
    window.exec();
    return false;
}

} // namespace fire
