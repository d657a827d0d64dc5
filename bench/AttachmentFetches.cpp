/*
 * Measures what a step made one database attachment read, by taking Firebird's monitoring counters
 * before and after it and subtracting. The constructor takes readings back to back to learn what a
 * reading costs by itself, and later differences of the totals are corrected by that cost. A
 * difference has the form of a reading too, so it can be turned into a line that names its busiest
 * tables.
 */
#include "bench/AttachmentFetches.h"

#include "platform/data/Database.h"

#include <algorithm>
#include <QStringList>
#include <vector>

namespace fire::bench {

AttachmentFetches::AttachmentFetches(Database& db) : db_(db)
{
    // Two readings in a row differ by what one reading costs; the first prepares.
    read();
    const Reading first = read();
    const Reading second = read();
    ownCost_ = {
        second.pageFetches - first.pageFetches, second.recordReads - first.recordReads, {}, {}};
}

AttachmentFetches::Reading AttachmentFetches::read() const
{
    // Firebird freezes the monitoring tables at their first use in a transaction. A new
    // transaction is therefore needed to see fresh counters, and both statements below share one
    // snapshot.
    fb::TransactionHandle own(db_.attachment(), true);
    fb::Statement st(db_.attachment(), own,
                     QStringLiteral("SELECT I.MON$PAGE_FETCHES, R.MON$RECORD_SEQ_READS + "
                                    "R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                                    "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                    "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                    "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    st.execute(own);
    Reading reading{st.value(0).toLongLong(), st.value(1).toLongLong(), {}, {}};
    {
        // TRIM takes the padding off the name, so that a table has the same key in both readings.
        // The monitoring tables are left out, as the reading itself causes reads of them.
        fb::Statement tables(
            db_.attachment(), own,
            QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS, "
                           "R.MON$RECORD_IDX_READS "
                           "FROM MON$ATTACHMENTS A "
                           "JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                           "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                           "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                           "AND R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS > 0 "
                           "AND T.MON$TABLE_NAME NOT STARTING WITH 'MON$'"));
        tables.open(own);
        while (tables.fetch()) {
            const QString table = tables.value(0).toString();
            reading.scans[table] = tables.value(1).toLongLong();
            reading.byTable[table] = tables.value(1).toLongLong() + tables.value(2).toLongLong();
        }
    }
    own.commit();
    return reading;
}

AttachmentFetches::Reading AttachmentFetches::between(const Reading& before,
                                                      const Reading& after) const
{
    // The totals lose the cost of a reading and stop at zero: 1,000 fetches before, 1,500 after
    // and an own cost of 40 give 460. The maps per table get no such correction.
    Reading d{std::max<qint64>(0, after.pageFetches - before.pageFetches - ownCost_.pageFetches),
              std::max<qint64>(0, after.recordReads - before.recordReads - ownCost_.recordReads),
              {},
              {}};
    const auto grown = [](const std::map<QString, qint64>& was,
                          const std::map<QString, qint64>& now, std::map<QString, qint64>& into) {
        // A table missing from the earlier reading counts from 0, and one that did not grow is
        // left out: 10 reads before and 25 after give 15, while 10 and 10 give no entry.
        for (const auto& [table, reads] : now) {
            const auto old = was.find(table);
            const qint64 more = reads - (old == was.end() ? 0 : old->second);
            if (more > 0)
                into[table] = more;
        }
    };
    grown(before.byTable, after.byTable, d.byTable);
    grown(before.scans, after.scans, d.scans);
    return d;
}

QString AttachmentFetches::mostRead(const Reading& reading)
{
    std::vector<std::pair<qint64, QString>> byReads;
    for (const auto& [table, reads] : reading.byTable)
        byReads.emplace_back(reads, table);
    // Sorting through reverse iterators puts the largest count first; equal counts come in
    // descending order of name.
    std::sort(byReads.rbegin(), byReads.rend());
    QStringList most;
    for (size_t i = 0; i < byReads.size() && i < 3; ++i) {
        // In a difference, a table read through an index alone has no entry in scans and is shown
        // with 0.
        const auto scanned = reading.scans.find(byReads[i].second);
        most << QStringLiteral("%1 %2 (%3 in table order)")
                    .arg(byReads[i].second)
                    .arg(byReads[i].first)
                    .arg(scanned == reading.scans.end() ? 0 : scanned->second);
    }
    return most.join(QStringLiteral(", "));
}

} // namespace fire::bench
