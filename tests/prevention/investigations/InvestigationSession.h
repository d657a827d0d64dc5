#pragma once

#include "core/app/TdmMain.h"
#include "incidents/data/TFireAdminInstance.h"
#include "platform/ui/Messages.h"
#include "tests/prevention/investigations/InvestigationFixture.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

namespace fire::test {

// What the investigation windows run in: a user logged in (7), the test database, the
// incident modules as the launcher makes them, the message boxes answered by script, and
// the fixture's rows.
struct InvestigationSession {
    static constexpr int userId = 7;

    TestSettings settings;
    // Made before the test database, which then is the connection "FIRE" the program uses.
    std::unique_ptr<TdmMain> main = std::make_unique<TdmMain>();
    TestDatabase tdb;
    ScriptedAnswerer answerer;
    ScopedAnswerer scoped{answerer};
    InvestigationFixture rows{tdb};
    std::unique_ptr<TFireAdminInstance> incidents;

    InvestigationSession()
    {
        main->UserID = userId;
        dmMain = main.get();
        incidents = std::make_unique<TFireAdminInstance>();
    }
    ~InvestigationSession()
    {
        incidents.reset();
        dmMain = nullptr;
        main.reset();
    }

    QStringList texts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answerer.shown())
            shown << request.text;
        return shown;
    }
    QStringList select(const QString& sql) { return rowsAsText(tdb.db(), sql); }
};

} // namespace fire::test
