/*
 * Measures what a writing action costs the engine in commits, page writes and transactions, and
 * turns the figures into one line of text. readWriteCommits gives the average that perAction
 * prints next to page and transaction totals read elsewhere. setForcedWrites stands apart and
 * changes the file's write mode through an external tool.
 */
#include "bench/CommitCounts.h"

#include "platform/data/Database.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace fire::bench {

double CommitCounts::readWriteCommits(Database& db, int runs,
                                      const std::function<void(int run)>& action)
{
    EngineCounters::installCommitCounter(db);
    const EngineCounters::Reading before = EngineCounters::read(db);
    for (int run = 0; run < runs; ++run)
        action(run);
    // Taken before the counter is removed, so the difference covers the runs alone: 10 commits
    // over 5 runs answer 2.0, and no runs answer 0.0.
    const EngineCounters::Reading counted =
        EngineCounters::between(before, EngineCounters::read(db));
    EngineCounters::removeCommitCounter(db);
    return runs > 0 ? double(counted.readWriteCommits) / runs : 0.0;
}

QString CommitCounts::perAction(double commits, const EngineCounters::Reading& counted, int actions)
{
    // commits is already an average, whereas counted holds totals: 42 page writes over 3 actions
    // print as 14.0. With no actions the totals are divided by 1.
    const double n = actions > 0 ? actions : 1;
    const QString committed = commits < 0
                                  ? QStringLiteral("read-write commits not counted")
                                  : QStringLiteral("%1 read-write commits").arg(commits, 0, 'f', 1);
    return QStringLiteral("%1, %2 page writes, %3 transactions per action (engine)")
        .arg(committed)
        .arg(double(counted.pageWrites) / n, 0, 'f', 1)
        .arg(double(counted.transactions) / n, 0, 'f', 1);
}

bool CommitCounts::setForcedWrites(const QString& file, bool on)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList args{QStringLiteral("-write"),
                     on ? QStringLiteral("sync") : QStringLiteral("async")};
    args << QStringLiteral("-user")
         << env.value(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    if (env.contains(QStringLiteral("ISC_PASSWORD")))
        args << QStringLiteral("-password") << env.value(QStringLiteral("ISC_PASSWORD"));
    args << file;
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), args);
    // A tool that cannot start, or needs more than 60 seconds, counts as failed too.
    return gfix.waitForFinished(60000) && gfix.exitStatus() == QProcess::NormalExit &&
           gfix.exitCode() == 0;
}

} // namespace fire::bench
