#pragma once

#include "tools/schemawright/VersionList.h"

#include <functional>
#include <QHash>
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
    // The statement of the script about to run, in the banner ShowWhile holds up; the
    // window is kept painted between statements.
    virtual void ShowStatement(const QString& script, int number, int total) = 0;
};

// Brings the database "FIRE" up to the program's version: reads the version Fire checks,
// refuses while anyone else is attached, and runs each of the release's scripts from the
// database's version on, in-process over one attachment, setting the version after each.
// A run cut off anywhere (a failure, a closed terminal, a power cut) is run again to the
// same end: each statement commits with the record of how far its script got, and the
// next run resumes after it, only in the same script text. A released script runs only as
// it was released. Every refusal and failure is shown through Messages.
class SchemaUpdate {
public:
    enum Outcome {
        Completed,
        UpToDate,
        // Nothing ran: no database, another user, an unknown or newer version, a login that
        // cannot see the others, a read-only database, a script not as released or changed
        // since the run it would resume.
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
    // The banner while a statement of the script runs.
    static QString statementText(const QString& script, int number, int total);
    static QString resumingText(const QString& script, int done, int total);
    // True when version a is later than version b, compared number by number ("1.10.0" is
    // later than "1.9.2"); false when either is not dotted numbers.
    static bool isLaterVersion(const QString& a, const QString& b);

private:
    bool connect();
    bool loginSeesEveryone();
    bool nobodyElseAttached();
    bool isFireDatabase();
    // Every script of the steps readable as UTF-8 before any runs.
    bool scriptsReadable(const QList<UpdateStep>& steps);
    // Each released script of the steps as it was released, and a script an earlier run was
    // cut off in the text it ran; sha256 receives each script's hash.
    bool scriptsAsRun(const QList<UpdateStep>& steps, QHash<QString, QString>& sha256);
    // Refuses, saying so, when the database is set to read-only.
    bool writable();
    void showReadOnly();
    // Keeps the list of cleaned values in its file and drops the journal; the closing
    // message, empty when nothing was cleaned.
    QString reportCleaned(const QString& version);

    Database& db_;
    QString scriptFolder_;
    UpdateProgress& progress_;
    QString appName_;
};

} // namespace fire
