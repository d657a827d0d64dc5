#pragma once

#include "core/app/TdmMain.h"
#include "tests/support/ModalDriver.h"

#include <memory>
#include <QDialog>

namespace fire::test {

// Runs the program's start on dm (session, version check, login) with a stand-in for the
// main window that closes at once; answers whether the main window was reached. Header
// only: the support library does not link the application core.
inline bool startToMainWindow(TdmMain& dm)
{
    dmMain = &dm;
    bool shown = false;
    dm.CreateMainWindow = [&shown]() {
        shown = true;
        auto window = std::make_unique<QDialog>();
        ModalDriver::onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        return window;
    };
    dm.dmMainCreate();
    dmMain = nullptr;
    return shown;
}

} // namespace fire::test
