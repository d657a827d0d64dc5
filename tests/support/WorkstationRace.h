#pragma once

#include "platform/data/Database.h"

#include <functional>
#include <memory>
#include <QString>

namespace fire {
class ScriptedAnswerer;
}

namespace fire::test {

class TestDatabase;

// Workstation B's save (one statement, committed in a transaction of its own) against
// workstation A's action that asks first (a delete): made while A's question is up, made
// before and committed while A's action waits for it, or made at once with A's action, both
// waiting on a row a third workstation holds (gateLocks, rolled back to let them go).
class WorkstationRace {
public:
    // The moments, as the cases of a test name them: "while asked", "while A waits",
    // "at once".
    static const char* const moments[3];
    // A test's data: a column "when" and a row for each moment.
    static void addMomentRows();

    WorkstationRace(TestDatabase& tdb, const QString& bSaves, const QString& gateLocks);
    ~WorkstationRace();

    // Presses A's action (press) with B's save at the moment; A's question is answered Yes.
    void run(const QString& moment, ScriptedAnswerer& answers, const std::function<void()>& press);
    // The message B's save was refused with; empty when it was committed.
    const QString& bRefused() const { return bRefused_; }

private:
    void bSaves();

    QString sql_;
    QString gateLocks_;
    std::unique_ptr<Database> other_;
    std::unique_ptr<Database> gate_;
    std::unique_ptr<Database> watch_;
    QString bRefused_;
};

} // namespace fire::test
