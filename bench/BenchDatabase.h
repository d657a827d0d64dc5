#pragma once

#include "platform/data/Database.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace fire::bench {

// The connection to a benchmark's database file with the installation's login, as Fire and
// fire-createdb take it (FIRE_DB_USER and FIRE_DB_PASSWORD over the stored values): a file a
// benchmark makes is owned by that login and opens in Fire.
fb::ConnectionParams benchParams(const QString& file);

// The file opened as the program's "FIRE" database, for the data modules and queries.
std::unique_ptr<Database> openBenchDatabase(const QString& file);

// The frame of a benchmark over a database of its own: the file named first on the command
// line is made by make on first use (the time it took is printed) and reused later; the body
// then runs on it. Database errors end the run with their message; the answer is the exit
// status.
int runOnBenchDatabase(int argc, char** argv, const std::function<void(const QString& file)>& make,
                       const std::function<void(Database& db)>& body);

// Milliseconds isql-fb takes to run the statements on the file (each ended by ";"), its
// output thrown away: the engine's own time for the same reads. The file must be free (the
// embedded engine of this process detached). -1 when isql-fb fails. With cpuMs, the processor
// time isql-fb used (user and system), which a loaded machine does not stretch.
double isqlMilliseconds(const QString& file, const QStringList& statements,
                        double* cpuMs = nullptr);

// The processor time this process has used so far (every thread, user and system), in ms.
double processCpuMilliseconds();
// The same of the calling thread alone: beside the wall time of a step, what it spent
// waiting (on the disk, on other work of the machine) shows.
double threadCpuMilliseconds();

// The statement with its named parameters written in as literals, for isqlMilliseconds.
QString withLiterals(QString sql, const QList<QPair<QString, QVariant>>& params);

// One exposure as the audit benchmarks walk them.
struct Exposure {
    int id = 0;
    QString type, fdid, number, exposure;
};

// The rows of a statement whose first five columns are ID, INCIDENTTYPE, FDID, INCIDENTNO
// and EXPOSURE, at most limit of them.
std::vector<Exposure> readExposures(const QString& sql, int limit = INT32_MAX);

struct ExposureKey {
    QString fdid, number, exposure;
};

// Exposures spread evenly over the master table in key order, so that no run reads only
// cached pages; offset moves every pick that many rows on.
std::vector<ExposureKey> sampleExposures(int count, int offset = 0);

} // namespace fire::bench
