#pragma once

#include <QtGlobal>

namespace fire {

class Database;

// What the engine itself counts of the work done on a database: the transactions it began,
// the pages it wrote and, while the commit counter is installed, the read-write commits (each
// waits for the disk when forced writes are on). None of them depends on the machine's
// speed, so a test can hold a user action to its commits and a benchmark print them.
class EngineCounters {
public:
    struct Reading {
        qint64 transactions = 0;      // the next transaction number
        qint64 pageWrites = 0;        // of the whole database since it was opened
        qint64 readWriteCommits = -1; // -1 without the commit counter
        // Rows of the program's own tables the engine fetched for this attachment, in
        // whole-table scans and by index: what the statements cost in rows whatever the
        // machine. The system tables (the engine's look-ups of the schema) are not counted.
        qint64 sequentialReads = 0;
        qint64 indexedReads = 0;
        qint64 rowsFetched() const { return sequentialReads + indexedReads; }
    };

    // A trigger on every commit that counts those of read-write transactions in a sequence
    // (a read-only commit writes nothing). It adds no row to any table; a benchmark that
    // times commits removes it first, as the count itself touches a page.
    static void installCommitCounter(Database& db);
    static void removeCommitCounter(Database& db);

    // Read in a read-only transaction of its own, also when the caller has one open.
    static Reading read(Database& db);
    // What happened between two readings, less what the later reading did itself.
    static Reading between(const Reading& before, const Reading& after);
};

} // namespace fire
