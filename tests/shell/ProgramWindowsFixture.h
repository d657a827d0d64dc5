// What a test that opens the program's windows runs in: the application prepared, a settings
// file and a database of its own for the class, and a scripted answerer for each case.
#pragma once

#include "core/codes/TdmFireCodes.h"
#include "platform/ui/Messages.h"
#include "shell/ProgramBody.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

namespace fire::test {

class ProgramWindowsFixture {
public:
    void startClass()
    {
        PrepareApplication();
        settings_ = std::make_unique<TestSettings>();
        tdb_ = std::make_unique<TestDatabase>();
    }
    TestDatabase& database() { return *tdb_; }
    // The program's code lists, as the main window keeps them while any window is open.
    void keepCodeLists() { codes_ = std::make_unique<TFireCodesInstance>(); }
    void endClass()
    {
        codes_.reset();
        tdb_.reset();
        settings_.reset();
    }
    void startCase()
    {
        answers_ = std::make_unique<ScriptedAnswerer>();
        scoped_ = std::make_unique<ScopedAnswerer>(*answers_);
    }
    // False when a window the case expected never opened.
    bool endCase()
    {
        const bool allOpened = !ModalDriver::pending();
        scoped_.reset();
        answers_.reset();
        return allOpened;
    }

private:
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<TestDatabase> tdb_;
    std::unique_ptr<TFireCodesInstance> codes_;
    std::unique_ptr<ScriptedAnswerer> answers_;
    std::unique_ptr<ScopedAnswerer> scoped_;
};

} // namespace fire::test
