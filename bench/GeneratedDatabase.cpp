/*
 * Prepares a generator's database in two separate steps: create builds the file and writes the
 * department with its administrator, and recomputeStatistics is called once the rows are in.
 */
#include "bench/GeneratedDatabase.h"

#include "bench/BenchDatabase.h"
#include "db/DatabaseBuilder.h"
#include "db/FirstAdministrator.h"
#include "db/TerminalAnswers.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/IndexUpkeep.h"

#include <QElapsedTimer>

namespace fire::bench {

void GeneratedDatabase::create(const QString& file, const QString& fdid,
                               const QString& departmentName)
{
    const FirstAdministrator admin = TerminalAnswers::administrator(fdid, departmentName);
    // Checked before the build, so refused answers leave no file behind.
    if (const QString problem = admin.problem(); !problem.isEmpty())
        throw DatabaseError(problem);
    const fb::ConnectionParams params = benchParams(file);
    DatabaseBuilder::create(params);
    try {
        Database db(QStringLiteral("GENERATED"));
        db.setParams(params);
        db.open();
        admin.write(db);
    } catch (...) {
        // A failure after the build removes the file, so a later run does not find one without its
        // administrator.
        DatabaseBuilder::removeHalfMade(params);
        throw;
    }
}

qint64 GeneratedDatabase::recomputeStatistics(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    Database db(QStringLiteral("GENERATED"));
    db.setParams(benchParams(file));
    db.open();
    IndexUpkeep::recomputeStatistics(db);
    // Closed before the clock is read, so the time includes the detaching.
    db.close();
    return clock.elapsed();
}

} // namespace fire::bench
