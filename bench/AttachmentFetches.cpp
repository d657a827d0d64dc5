#include "bench/AttachmentFetches.h"

#include "platform/data/Database.h"

#include <algorithm>

namespace fire::bench {

AttachmentFetches::AttachmentFetches(Database& db) : db_(db)
{
    // Two readings in a row differ by what one reading costs; the first prepares.
    read();
    const Reading first = read();
    const Reading second = read();
    ownCost_ = {second.pageFetches - first.pageFetches, second.recordReads - first.recordReads};
}

AttachmentFetches::Reading AttachmentFetches::read() const
{
    fb::TransactionHandle own(db_.attachment(), true);
    fb::Statement st(db_.attachment(), own,
                     QStringLiteral("SELECT I.MON$PAGE_FETCHES, R.MON$RECORD_SEQ_READS + "
                                    "R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                                    "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                    "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                    "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    st.execute(own);
    const Reading reading{st.value(0).toLongLong(), st.value(1).toLongLong()};
    own.commit();
    return reading;
}

AttachmentFetches::Reading AttachmentFetches::between(const Reading& before,
                                                      const Reading& after) const
{
    return {std::max<qint64>(0, after.pageFetches - before.pageFetches - ownCost_.pageFetches),
            std::max<qint64>(0, after.recordReads - before.recordReads - ownCost_.recordReads)};
}

} // namespace fire::bench
