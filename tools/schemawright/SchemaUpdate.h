#pragma once

#include "tools/schemawright/VersionList.h"

#include <functional>
#include <QString>

namespace fire {

class Database;

// What the run shows while it works: the window's banners and status panels.
class UpdateProgress {
public:
    virtual ~UpdateProgress() = default;
    // A banner held up for the given time.
    virtual void ShowMsg(int milliseconds, const QString& text) = 0;
    // A banner that stays up while the work runs.
    virtual void ShowWhile(const QString& text, const std::function<void()>& work) = 0;
    // Panels 0 to 2 of the status bar.
    virtual void SetStatus(int panel, const QString& text) = 0;
};

// Brings the database "FIRE" up to the program's version: reads the version Fire checks,
// refuses while anyone else is attached, and runs each of the release's scripts from the
// database's version on, in-process over one attachment, setting the version after each.
// Every refusal and failure is shown through Messages.
class SchemaUpdate {
public:
    enum Outcome {
        Completed,
        UpToDate,
        // Nothing ran: no database, another user, an unknown version, a login that
        // cannot see the others.
        Refused,
        // A script failed: what it committed stays, the version stays.
        Failed,
    };

    // The version list and its scripts lie in scriptFolder.
    SchemaUpdate(Database& database, QString scriptFolder, UpdateProgress& progress);

    Outcome run();
    // 0 after the completion or the up-to-date halt, 1 otherwise.
    static int exitStatus(Outcome outcome);

    // The name of the script's banner.
    static QString bannerText(const QString& script);

private:
    bool connect();
    bool loginSeesEveryone();
    bool nobodyElseAttached();
    void setVersion(const QString& version);

    Database& db_;
    QString scriptFolder_;
    UpdateProgress& progress_;
    QString appName_;
};

} // namespace fire
