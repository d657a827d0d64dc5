/*
 * Links the running of one script to the journal and the progress display. The runner asks
 * alreadyDone where to begin, then calls starting before a statement and finished after it,
 * passing the transaction on which the journal rows are written. The journal's tables must be open
 * by the time a statement starts.
 */
#include "tools/schemawright/UpdateStepObserver.h"

#include "tools/schemawright/CleanedValuesReport.h"
#include "tools/schemawright/CleanupCapture.h"
#include "tools/schemawright/SchemaUpdate.h"
#include "tools/schemawright/UpdateJournal.h"

#include <QLoggingCategory>

namespace fire {

namespace {

// A line a statement on the standard error, for whoever watches an unattended update.
Q_LOGGING_CATEGORY(lcUpdateSteps, "fire.schemawright", QtInfoMsg)

} // namespace

UpdateStepObserver::UpdateStepObserver(QString script, QString sha256, UpdateJournal& journal,
                                       CleanupCapture& cleanup, UpdateProgress& progress)
    : script_(std::move(script)), sha256_(std::move(sha256)), journal_(journal), cleanup_(cleanup),
      progress_(progress)
{
}

int UpdateStepObserver::alreadyDone(int total)
{
    // Capped at the script's length, so a journal saying 12 for a script of 10 statements gives
    // 10.
    const int done = std::min(journal_.progress(script_).statementsDone, total);
    if (done > 0)
        progress_.ShowMsg(3000, SchemaUpdate::resumingText(script_, done, total));
    return done;
}

void UpdateStepObserver::starting(fb::TransactionHandle& transaction, int number, int total,
                                  const ScriptStatement& statement)
{
    qCInfo(lcUpdateSteps).noquote()
        << QStringLiteral("%1: statement %2 of %3").arg(script_).arg(number).arg(total);
    progress_.ShowStatement(script_, number, total);
    // The capture has to come before the statement runs, while the old values can still be read.
    const CleanupCapture::Captured captured = cleanup_.capture(transaction, script_, statement.sql);
    for (const CleanedValue& value : captured.values)
        journal_.recordCleaned(transaction, value);
    if (captured.unlisted) {
        const UnlistedCleanup cleanup{script_, statement.line};
        qCInfo(lcUpdateSteps).noquote() << CleanedValuesReport::unlistedLine(cleanup);
        journal_.recordUnlisted(transaction, cleanup);
    }
}

void UpdateStepObserver::finished(fb::TransactionHandle& transaction, int number)
{
    // The number replaces the script's earlier one, so statements must finish in ascending order.
    journal_.recordDone(transaction, script_, number, sha256_);
}

} // namespace fire
