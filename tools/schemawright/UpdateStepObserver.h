#pragma once

#include "platform/data/ScriptRunner.h"

#include <QString>

namespace fire {

class CleanupCapture;
class UpdateJournal;
class UpdateProgress;

// One update script as Schemawright runs it: skips what an earlier run committed, records
// each statement and each cleaned value with the statement, and shows which statement runs.
class UpdateStepObserver : public ScriptObserver {
public:
    UpdateStepObserver(QString script, UpdateJournal& journal, CleanupCapture& cleanup,
                       UpdateProgress& progress);

    int alreadyDone(int total) override;
    void starting(fb::TransactionHandle& transaction, int number, int total,
                  const ScriptStatement& statement) override;
    void finished(fb::TransactionHandle& transaction, int number) override;

private:
    QString script_;
    UpdateJournal& journal_;
    CleanupCapture& cleanup_;
    UpdateProgress& progress_;
};

} // namespace fire
