#include "tests/support/LockWaiters.h"

#include "tests/support/TestEnvironment.h"

#include <chrono>
#include <thread>

namespace fire::test {

bool waitForLockWaiters(Database& watch, int statements)
{
    // A watch's own look (this one's or another's) is none: the text is split in two.
    const QString waiting = QStringLiteral(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
        "CURRENT_CONNECTION AND MON$SQL_TEXT NOT CONTAINING 'MON' || '$'");
    for (int look = 0; look < 3000; ++look) {
        if (rowsAsText(watch, waiting).value(0).toInt() >= statements)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace fire::test
