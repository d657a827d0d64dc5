#pragma once

#include "platform/data/ScriptRunner.h"

#include <QString>

namespace fire {

class CleanupCapture;
class UpdateJournal;
class UpdateProgress;

// One update script as Schemawright runs it: skips what an earlier run committed, records
// each statement (with the hash of the script's text) and each cleaned value with the
// statement, and shows which statement runs.
class UpdateStepObserver : public ScriptObserver {
public:
    UpdateStepObserver(QString script, QString sha256, UpdateJournal& journal,
                       CleanupCapture& cleanup, UpdateProgress& progress);

    int alreadyDone(int total) override;
    void starting(fb::TransactionHandle& transaction, int number, int total,
                  const ScriptStatement& statement) override;
    void finished(fb::TransactionHandle& transaction, int number) override;

private:
    QString script_;
    QString sha256_;
    UpdateJournal& journal_;
    CleanupCapture& cleanup_;
    UpdateProgress& progress_;
};

} // namespace fire
