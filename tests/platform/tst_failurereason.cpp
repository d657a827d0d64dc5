// A window's fixed failure text with the reason the user can act on: a fixed text used to
// hide it ("Failed to Update Personnel" for a word in a number box).
#include "platform/data/FailureReason.h"
#include "tests/support/TestRegistry.h"

#include <ibase.h>
#include <QTest>

using namespace fire;

// Drives FailureReason::because() with its two kinds of cause, a DatabaseError and a plain
// std::runtime_error, and reads the result back through message(). The table pairs each cause with
// the whole text expected, so the headline, the line break and the reason are pinned together. The
// last slot checks what that table does not show: the codes that must pass from a database cause
// to the new error.
class FailureReasonTest : public QObject {
    Q_OBJECT

private slots:
    void theReasonFollowsTheFailure_data();
    void theReasonFollowsTheFailure();
    void aDatabaseCauseKeepsItsCodes();
};

void FailureReasonTest::theReasonFollowsTheFailure_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("fromDatabase");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the database's refusal")
        << "validation error for column \"PERSONNEL\".\"FDID\", value \"*** null ***\"" << true
        << "Failed to Update Personnel\nvalidation error for column \"PERSONNEL\".\"FDID\", "
           "value \"*** null ***\"";
    QTest::newRow("a word in a number box")
        << "'abc' is not a valid value for field 'Call No.'" << false
        << "Failed to Update Personnel\n'abc' is not a valid value for field 'Call No.'";
    // With no reason to add, the headline stands alone, without a trailing line break.
    QTest::newRow("no reason given") << "" << false << "Failed to Update Personnel";
    // This cause already begins with the headline, which must not be put in front a second time.
    QTest::newRow("raised again on its way up")
        << "Failed to Update Personnel\nString truncation" << true
        << "Failed to Update Personnel\nString truncation";
}

void FailureReasonTest::theReasonFollowsTheFailure()
{
    QFETCH(QString, cause);
    QFETCH(bool, fromDatabase);
    QFETCH(QString, shown);
    const QString failure = QStringLiteral("Failed to Update Personnel");
    if (fromDatabase)
        QCOMPARE(FailureReason::because(failure, DatabaseError(cause)).message(), shown);
    else
        QCOMPARE(FailureReason::because(failure, std::runtime_error(cause.toStdString())).message(),
                 shown);
}

void FailureReasonTest::aDatabaseCauseKeepsItsCodes()
{
    // A caller still tells another user's change from other failures.
    const DatabaseError conflict(QStringLiteral("update conflicts with concurrent update"), -913,
                                 isc_update_conflict);
    // The codes below are read from the new error, not from conflict, so they must have been
    // carried over.
    const DatabaseError raised =
        FailureReason::because(QStringLiteral("Failed to update DutyCrew"), conflict);
    QVERIFY(raised.isLockConflict());
    QCOMPARE(raised.sqlCode(), -913);
    // Code that reads only what() must get the reason too.
    QCOMPARE(QString::fromUtf8(raised.what()), raised.message());
}

FIRE_TEST_GUILESS_MAIN(FailureReasonTest)
#include "tst_failurereason.moc"
