#pragma once

#include "platform/data/EngineCounters.h"

#include <functional>
#include <QString>

namespace fire {
class Database;
}

namespace fire::bench {

// The engine's own counts of a writing action, beside its times: figures that do not depend
// on the machine. Page writes and transactions are read around the timed runs themselves;
// read-write commits in a pass of their own with the engine's commit counter installed, so
// that no timed commit carries the counter's write.
namespace CommitCounts {

// Read-write commits per run of the action, over runs runs.
double readWriteCommits(Database& db, int runs, const std::function<void(int run)>& action);

// "1.0 read-write commits, 14.0 page writes, 3.0 transactions per action (engine)"; a
// negative commits reads "read-write commits not counted".
QString perAction(double commits, const EngineCounters::Reading& counted, int actions);

// Forced writes of the file on or off, through gfix; the file must not be attached.
// False when gfix failed.
bool setForcedWrites(const QString& file, bool on);

} // namespace CommitCounts

} // namespace fire::bench
