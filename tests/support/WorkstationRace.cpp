/*
 * Plays one save of B against A's action at a chosen moment. A's action stays on the test thread,
 * where it may block on a lock, so in two of the moments another thread lets it go; a separate
 * attachment counts the waiters to tell when.
 */
#include "tests/support/WorkstationRace.h"

#include "platform/data/DatabaseError.h"
#include "platform/ui/Messages.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <thread>

namespace fire::test {

const char* const WorkstationRace::moments[3] = {"while asked", "while A waits", "at once"};

void WorkstationRace::addMomentRows()
{
    QTest::addColumn<QString>("when");
    for (const char* when : moments)
        QTest::newRow(when) << QString::fromLatin1(when);
}

WorkstationRace::WorkstationRace(TestDatabase& tdb, const QString& bSaves, const QString& gateLocks)
    : sql_(bSaves), gateLocks_(gateLocks), other_(tdb.attachAgain(QStringLiteral("OTHER"), 60)),
      gate_(tdb.attachAgain(QStringLiteral("GATE"), 60)),
      watch_(tdb.attachAgain(QStringLiteral("WATCH")))
{
}

WorkstationRace::~WorkstationRace() = default;

void WorkstationRace::bSaves()
{
    try {
        other_->startTransaction();
        other_->attachment().execute(other_->transaction(), sql_);
        other_->commit();
    } catch (const DatabaseError& e) {
        bRefused_ = e.message();
        other_->rollback();
    }
}

void WorkstationRace::run(const QString& moment, ScriptedAnswerer& answers,
                          const std::function<void()>& press)
{
    answers.queue(QMessageBox::Yes);
    if (moment == QLatin1String(moments[0])) {
        const ChangeWhileAsked whileAsked(answers, [this] { bSaves(); });
        press();
        return;
    }
    std::thread b;
    if (moment == QLatin1String(moments[1])) {
        other_->startTransaction();
        other_->attachment().execute(other_->transaction(), sql_);
        // B's statement has run before press() starts, so A meets its lock; the commit follows
        // once one waiter is seen.
        b = std::thread([this] {
            if (waitForLockWaiters(*watch_, 1))
                other_->commit();
            else
                other_->rollback();
        });
    } else {
        gate_->startTransaction();
        gate_->attachment().execute(gate_->transaction(), gateLocks_);
        b = std::thread([this] {
            // bSaves() blocks its thread on the gate's lock, so a further thread watches until
            // both A and B wait.
            std::thread release([this] {
                if (waitForLockWaiters(*watch_, 2))
                    gate_->rollback();
            });
            bSaves();
            release.join();
        });
    }
    press();
    // Joined so that bRefused_, written on the other thread, can be read once run() returns.
    b.join();
}

} // namespace fire::test
