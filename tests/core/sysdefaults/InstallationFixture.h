#pragma once

#include "core/app/CommandTable.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "core/sysdefaults/TfmSystemDefault.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <memory>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace fire::test {

// The installation the System Defaults tests run in: settings and a database of their own,
// a program folder of their own (ProgramFolder and ProgramDir both name it), the main data
// module with the current user, and every message box answered and recorded.
class InstallationFixture {
public:
    explicit InstallationFixture(int userId)
        : settings_(std::make_unique<TestSettings>()), main_(std::make_unique<TdmMain>())
    {
        // The main data module names its own "FIRE"; the test database is registered after it.
        main_->UserID = userId;
        dmMain = main_.get();
        db_ = std::make_unique<TestDatabase>();
        SetProgramFolder(program_.path());
        Registry registry(Registry::LocalMachine);
        registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
        registry.writeString(QStringLiteral("ProgramDir"), program_.path());
        answering_ = std::make_unique<ScopedAnswerer>(answers);
    }
    ~InstallationFixture()
    {
        answering_.reset();
        dmMain = nullptr;
        main_.reset();
        SetProgramFolder(QString());
    }
    InstallationFixture(const InstallationFixture&) = delete;
    InstallationFixture& operator=(const InstallationFixture&) = delete;

    TestDatabase& db() { return *db_; }
    QString programFile(const QString& relativePath) const
    {
        return program_.filePath(relativePath);
    }
    QStringList texts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answers.shown())
            shown << request.text;
        return shown;
    }

    // Opens "System Defaults" through the main window's command and acts in it; a window the
    // action leaves open (a failed check) is cancelled, so it cannot hold the run.
    static void runSystemDefaults(const std::function<void(TfmSystemDefault*)>& act)
    {
        const CommandTable commands = MainCommands();
        ModalDriver::onNextModal([&act](QWidget* w) {
            auto* window = qobject_cast<TfmSystemDefault*>(w);
            QVERIFY(window);
            act(window);
            if (window->isVisible())
                window->reject();
        });
        commands.find(QStringLiteral("aiSystem"))->launcher(nullptr);
    }

    ScriptedAnswerer answers;

private:
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<TdmMain> main_;
    std::unique_ptr<TestDatabase> db_;
    QTemporaryDir program_;
    std::unique_ptr<ScopedAnswerer> answering_;
};

} // namespace fire::test
