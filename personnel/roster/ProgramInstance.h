#pragma once

namespace fire {

// Points a program-wide module at an instance made for one run while it lives, and back at
// what it pointed to before, also when an error passes.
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

} // namespace fire
