// What a test class over the program's windows keeps: the settings and database of the whole
// class, and a scripted answerer for each test function, so that no real box blocks a run.
#pragma once

#include "core/shell/ProgramBody.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

namespace fire::test {

class WindowTestRun {
public:
    void startClass()
    {
        PrepareApplication();
        settings_ = std::make_unique<TestSettings>();
        tdb_ = std::make_unique<TestDatabase>();
    }
    void endClass()
    {
        tdb_.reset();
        settings_.reset();
    }
    void startTest()
    {
        answers_ = std::make_unique<ScriptedAnswerer>();
        scoped_ = std::make_unique<ScopedAnswerer>(*answers_);
    }
    // False when a window a test expected never opened.
    bool endTest()
    {
        scoped_.reset();
        answers_.reset();
        return !ModalDriver::pending();
    }
    ScriptedAnswerer& answers() { return *answers_; }

private:
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<TestDatabase> tdb_;
    std::unique_ptr<ScriptedAnswerer> answers_;
    std::unique_ptr<ScopedAnswerer> scoped_;
};

} // namespace fire::test
