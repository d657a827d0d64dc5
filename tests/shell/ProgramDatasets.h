// Every data module, then every window, as the program makes them, each handed to a check of
// the datasets alive at that moment (Query::alive()) under its name.
#pragma once

#include "ProgramDataModules.h"
#include "ProgramWindows.h"
#include "tests/support/ModalDriver.h"

#include <functional>
#include <QString>
#include <QTest>

namespace fire::test {

// False when a window left a modal dialog open.
inline bool visitProgramDatasets(const std::function<void(const QString& owner)>& visit)
{
    {
        std::vector<std::shared_ptr<void>> keep;
        for (const ModuleMaker& module : dataModules()) {
            keep.push_back(module.make(keep));
            visit(QString::fromLatin1(module.name));
        }
        // Freed in reverse, as a program run frees them.
        while (!keep.empty())
            keep.pop_back();
    }
    const auto& windows = programWindows();
    for (int i = 0; i < int(windows.size()); ++i) {
        OpenedWindow opened = openShown(i);
        if (!QTest::qWaitFor([] { return !ModalDriver::pending(); }))
            return false;
        visit(windows.at(i).name);
    }
    return true;
}

} // namespace fire::test
