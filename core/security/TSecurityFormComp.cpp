/*
 * Runs one session of the account window on a fresh security module. The login is validated, its
 * departments and modules are loaded, and that state is copied as the acting administrator before
 * the window can switch to other accounts.
 */
#include "core/security/TSecurityFormComp.h"

#include "core/security/TdmOrvaneSecurity.h"
#include "core/security/TfmEditSecurityForm.h"

#include <memory>

namespace fire {

namespace {

// The program-wide instance for one run, freed in every case.
class SecurityModuleGuard {
public:
    SecurityModuleGuard()
    {
        // An instance left from elsewhere is replaced, so no state of it enters this run.
        delete dmOrvaneSecurity;
        dmOrvaneSecurity = new TdmOrvaneSecurity;
    }
    ~SecurityModuleGuard()
    {
        delete dmOrvaneSecurity;
        dmOrvaneSecurity = nullptr;
    }
    SecurityModuleGuard(const SecurityModuleGuard&) = delete;
    SecurityModuleGuard& operator=(const SecurityModuleGuard&) = delete;
    TdmOrvaneSecurity& dm() const { return *dmOrvaneSecurity; }
};

} // namespace

bool TSecurityFormComp::Execute(QWidget* owner)
{
    // Declared before the window, so the module outlives it on each way out.
    const SecurityModuleGuard guard;
    TdmOrvaneSecurity& dm = guard.dm();
    dm.UserName = LoginName;
    dm.Password = Password;
    dm.FDID = FDID;
    if (!dm.ValidateLogin())
        return false;
    // TakeLoginAsAdministrator copies this list, so it has to be loaded first.
    dm.LoadFDIDs();
    if (!dm.LoadModules())
        return false;
    dm.TakeLoginAsAdministrator();
    {
        TfmEditSecurityForm window(dm, owner);
        window.ShowLoginAccount();
        window.exec();
    }
    Password = dm.Password;
    return true;
}

} // namespace fire
