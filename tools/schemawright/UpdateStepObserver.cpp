#include "tools/schemawright/UpdateStepObserver.h"

#include "tools/schemawright/CleanupCapture.h"
#include "tools/schemawright/SchemaUpdate.h"
#include "tools/schemawright/UpdateJournal.h"

#include <QLoggingCategory>

namespace fire {

namespace {

// A line a statement on the standard error, for whoever watches an unattended update.
Q_LOGGING_CATEGORY(lcUpdateSteps, "fire.schemawright", QtInfoMsg)

} // namespace

UpdateStepObserver::UpdateStepObserver(QString script, UpdateJournal& journal,
                                       CleanupCapture& cleanup, UpdateProgress& progress)
    : script_(std::move(script)), journal_(journal), cleanup_(cleanup), progress_(progress)
{
}

int UpdateStepObserver::alreadyDone(int total)
{
    const int done = std::min(journal_.statementsDone(script_), total);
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
    for (const CleanedValue& value : cleanup_.capture(transaction, script_, statement.sql))
        journal_.recordCleaned(transaction, value);
}

void UpdateStepObserver::finished(fb::TransactionHandle& transaction, int number)
{
    journal_.recordDone(transaction, script_, number);
}

} // namespace fire
