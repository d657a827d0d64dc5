#pragma once

#include <map>
#include <QString>
#include <QtGlobal>

namespace fire {
class Database;
}

namespace fire::bench {

// The engine's own count of what one attachment read: page fetches and records read (in
// order and through an index). Neither depends on the machine, so beside a time they tell
// whether a step read its own rows or a whole table.
class AttachmentFetches {
public:
    struct Reading {
        qint64 pageFetches = 0;
        qint64 recordReads = 0;
        // Records read of each table (the system's too), and of those in table order (not through
        // an index): a table read whole, or through an index that picks more than its key, shows.
        std::map<QString, qint64> byTable;
        std::map<QString, qint64> scans;
    };

    explicit AttachmentFetches(Database& db);

    // Read in a read-only transaction of its own, also when the caller has one open.
    Reading read() const;
    // What happened between two readings, less what a reading does itself.
    Reading between(const Reading& before, const Reading& after) const;
    // The tables read most, "TABLE n (m in table order), ..." (at most three).
    static QString mostRead(const Reading& reading);

private:
    Database& db_;
    Reading ownCost_;
};

} // namespace fire::bench
