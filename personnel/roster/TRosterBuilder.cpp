#include "personnel/roster/TRosterBuilder.h"

#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"

#include <memory>

namespace fire {

namespace {

// Points a program-wide module at the instance while it lives.
template <typename Module> class ProgramInstance {
public:
    explicit ProgramInstance(Module*& global) : global_(global), previous_(global)
    {
        global_ = &module_;
    }
    ~ProgramInstance() { global_ = previous_; }
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;
    Module& get() { return module_; }

private:
    Module*& global_;
    Module* previous_;
    Module module_;
};

} // namespace

bool TRosterBuilder::Execute(QWidget* parent)
{
    ProgramInstance<TdmRosterBuild> build(dmRosterBuild);
    ProgramInstance<TdmRosterMethod> method(dmRosterMethod);
    TfmBuildRoster window(build.get(), method.get(), parent);
    window.Prepare(FDID, StartDate, EndDate);
    return window.exec() == QDialog::Accepted;
}

} // namespace fire
