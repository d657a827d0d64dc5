/*
 * Takes a database from its present version to the current one by running the update scripts in
 * order. The run first connects, then checks the login, the database, its version, the scripts and
 * whether it can be written, and stops with a message at the first check that fails. Each step
 * then runs its script with an observer that shares one journal and one clean-up capture with the
 * other steps, and the step is finished in the journal before the next begins. Last, the cleaned
 * values are reported and the journal is closed; until then a cut-off update can be picked up by
 * running again.
 */
#include "tools/schemawright/SchemaUpdate.h"

#include "core/app/TOrvSession.h"
#include "core/app/TOrvUsersIBAPI.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/ScriptRunner.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/ui/Messages.h"
#include "tools/schemawright/CleanedValuesReport.h"
#include "tools/schemawright/CleanupCapture.h"
#include "tools/schemawright/ReleasedScripts.h"
#include "tools/schemawright/UpdateJournal.h"
#include "tools/schemawright/UpdateStepObserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace fire {

namespace {

// The engine's codes for a file another process's engine holds ("Database already opened
// with engine instance, incompatible with current"), and for an engine that cannot be
// loaded.
constexpr long instanceConflictCode = 335545107L;
constexpr long unavailableCode = 335544375L;
constexpr long pluginNotLoadedCode = 335545004L;
// "attempted update on read-only database"
constexpr long readOnlyCode = 335544765L;

const QString closeAll = QStringLiteral("Close all applications using the database and try again.");
const QString updateCaption = QStringLiteral("2017 Kestrova Upgrade");

// The hourglass for as long as the scripts run, on every way out.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each one set needs exactly one restore; a copy would restore
    // a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// The application name is fixed once here, so that reading the version and finishing a step use
// the same one.
SchemaUpdate::SchemaUpdate(Database& database, QString scriptFolder, UpdateProgress& progress)
    : db_(database), scriptFolder_(std::move(scriptFolder)), progress_(progress),
      appName_(TOrvSession().AppName)
{
}

int SchemaUpdate::exitStatus(Outcome outcome)
{
    // A repeated run on a database that is already up to date counts as success for the calling
    // process; Refused and Failed both give 1.
    return outcome == Completed || outcome == UpToDate ? 0 : 1;
}

QString SchemaUpdate::bannerText(const QString& script)
{
    const QString text = QStringLiteral("Updating to Kestrova 2017");
    return script == QLatin1String("KVAlter2017.sql") ? text : text + QLatin1Char(' ') + script;
}

QString SchemaUpdate::statementText(const QString& script, int number, int total)
{
    return bannerText(script) + QLatin1Char('\n') +
           QStringLiteral("Statement %1 of %2").arg(number).arg(total);
}

QString SchemaUpdate::resumingText(const QString& script, int done, int total)
{
    return QStringLiteral("Resuming the update %1 cut off earlier: %2 of its %3 statements "
                          "were done.")
        .arg(script)
        .arg(done)
        .arg(total);
}

// Compares part by part as numbers, so 10.2 is later than 9.8, which a comparison as text would
// get wrong. Equal versions give false.
bool SchemaUpdate::isLaterVersion(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        bool leftOk = true;
        bool rightOk = true;
        // A missing part counts as 0, which makes 2.1 and 2.1.0 equal.
        const qlonglong l = i < left.size() ? left[i].toLongLong(&leftOk) : 0;
        const qlonglong r = i < right.size() ? right[i].toLongLong(&rightOk) : 0;
        // A part that is no number, or an empty version, makes the order unknown, and the answer
        // is false. It matters only if no earlier part differs: 2.0b against 1.9 is settled by 2 >
        // 1 before "0b" is read.
        if (!leftOk || !rightOk)
            return false;
        if (l != r)
            return l > r;
    }
    return false;
}

bool SchemaUpdate::connect()
{
    // The alias is Fire's to keep; the update only follows it.
    if (!DatabaseAlias::exists(fireDatabase)) {
        Messages::warning(
            QStringLiteral("The database location is not set up; start Fire once first."),
            updateCaption);
        return false;
    }
    db_.setParams(DatabaseAlias::connectionParams(fireDatabase));
    try {
        db_.open();
    } catch (const DatabaseError& e) {
        // A database held by another program is something the user can clear, so it gets a warning
        // with advice; a missing or unloadable engine and everything else are shown as errors.
        if (e.hasGdsCode(instanceConflictCode))
            Messages::warning(QStringLiteral("The database is in use by another program.") +
                                  QLatin1Char('\n') + closeAll,
                              updateCaption);
        else if (e.hasGdsCode(unavailableCode) || e.hasGdsCode(pluginNotLoadedCode))
            Messages::error(QStringLiteral("Firebird not installed properly. Please reinstall."),
                            updateCaption);
        else
            Messages::error(e.message(), updateCaption);
        return false;
    }
    return true;
}

// Has to pass before the count in nobodyElseAttached() means anything: with a login that sees only
// itself, that count would be 0 whoever else is connected.
bool SchemaUpdate::loginSeesEveryone()
{
    // Only the owner, SYSDBA and the RDB$ADMIN role see other logins' attachments; any
    // other login would count itself alone.
    QString user;
    QString owner;
    bool sees = false;
    db_.run([&](fb::TransactionHandle& t) {
        // RDB$DATABASE holds a single row, so the query returns the login, its role and the owner
        // once. If no row came, sees would stay false and the update would be refused.
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT CURRENT_USER, CURRENT_ROLE, "
                                        "(SELECT MON$OWNER FROM MON$DATABASE) FROM RDB$DATABASE"));
        st.open(t);
        if (st.fetch()) {
            // Names from the system tables can be padded with blanks, which would spoil the
            // comparisons below.
            user = st.value(0).toString().trimmed();
            const QString role = st.value(1).toString().trimmed();
            owner = st.value(2).toString().trimmed();
            sees = user.compare(owner, Qt::CaseInsensitive) == 0 ||
                   user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ||
                   role.compare(QLatin1String("RDB$ADMIN"), Qt::CaseInsensitive) == 0;
        }
        st.close();
    });
    if (!sees)
        Messages::warning(QStringLiteral("The database login %1 cannot see other users' "
                                         "connections; run the update with the database "
                                         "owner's login: start Schemawright with the "
                                         "environment variables FIRE_DB_USER=%2 and "
                                         "FIRE_DB_PASSWORD set to that login's password.")
                              .arg(user, owner),
                          updateCaption);
    return sees;
}

bool SchemaUpdate::nobodyElseAttached()
{
    // The tool's own attachment is not counted, and a workstation's Fire counts once
    // however many attachments it holds.
    TOrvUsersIBAPI users(db_);
    const int others = users.OtherClients();
    if (others == 0)
        return true;
    Messages::warning(QStringLiteral("There are ") + QString::number(others) +
                          QStringLiteral(" connections to the database.") + QLatin1Char('\n') +
                          closeAll,
                      updateCaption);
    return false;
}

bool SchemaUpdate::isFireDatabase()
{
    bool found = false;
    db_.run([&](fb::TransactionHandle& t) {
        // Asks the catalogue instead of the table itself: selecting from a VERSION table that does
        // not exist would raise an error, while this query just finds no row.
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                        "'VERSION'"));
        found = st.execute(t) > 0;
    });
    if (!found)
        Messages::error(QStringLiteral("The database at %1 is not a Fire database: it has no "
                                       "VERSION table. Nothing was changed.")
                            .arg(DatabaseAlias::param(fireDatabase, QStringLiteral("SERVER NAME"))),
                        updateCaption);
    return found;
}

bool SchemaUpdate::scriptsReadable(const QList<UpdateStep>& steps)
{
    try {
        // The text read is thrown away. Going through all scripts beforehand keeps an unreadable
        // third script from coming to light only after the first two have changed the database.
        for (const UpdateStep& step : steps)
            ScriptRunner::readScript(QDir(scriptFolder_).filePath(step.script));
    } catch (const DatabaseError& e) {
        Messages::error(e.message() + QLatin1Char('\n') + QStringLiteral("Nothing was changed."),
                        updateCaption);
        return false;
    }
    return true;
}

// Makes two checks for each script: its text against the released list, and its text against the
// one an interrupted update had begun. The hashes gathered on the way go to each step's observer
// in run(). A list or script that cannot be read throws, and run() turns that into a refusal.
bool SchemaUpdate::scriptsAsRun(const QList<UpdateStep>& steps, QHash<QString, QString>& sha256)
{
    const QDir folder(scriptFolder_);
    const ReleasedScripts released =
        ReleasedScripts::load(folder.filePath(QString::fromLatin1(ReleasedScripts::fileName)));
    UpdateJournal journal(db_);
    for (const UpdateStep& step : steps) {
        const QString hash = ReleasedScripts::sha256Of(folder.filePath(step.script));
        sha256.insert(step.script, hash);
        // A script that the list does not name passes this check; only a listed one with another
        // hash is refused.
        if (released.holds(step.script) && released.sha256(step.script) != hash) {
            Messages::error(QStringLiteral("The update script %1 is not the one released: its "
                                           "text differs from what %2 lists. Install the "
                                           "update again from the release and run it again.\n"
                                           "Nothing was changed.")
                                .arg(folder.filePath(step.script),
                                     QString::fromLatin1(ReleasedScripts::fileName)),
                            updateCaption);
            return false;
        }
        // Counted statements mean something only in the text they were counted in; an
        // earlier program kept no hash, which a released script's text stands for.
        const UpdateJournal::Progress progress = journal.progress(step.script);
        // With no hash in the journal, a listed script is accepted, since its text has just
        // matched the released hash. With a hash there, the file must still have that very text.
        const bool sameText =
            progress.sha256.isEmpty() ? released.holds(step.script) : progress.sha256 == hash;
        // With no statements done there is nothing to resume, so a changed text does not matter.
        // With 12 done, the script would go on at the 13th, which in a changed text may be another
        // statement.
        if (progress.statementsDone > 0 && !sameText) {
            Messages::error(QStringLiteral("The update script %1 has changed since the update "
                                           "that was cut off in it ran %2 of its statements: "
                                           "resuming it could run the wrong statements. Restore "
                                           "the backup of the database made before that "
                                           "update, then run the update again.\n"
                                           "Nothing was changed.")
                                .arg(step.script)
                                .arg(progress.statementsDone),
                            updateCaption);
            return false;
        }
    }
    return true;
}

void SchemaUpdate::showReadOnly()
{
    Messages::error(QStringLiteral("The database at %1 is set to read-only: the update cannot "
                                   "change it. Have it set to read-write, then run the update "
                                   "again.\nNothing was changed.")
                        .arg(DatabaseAlias::param(fireDatabase, QStringLiteral("SERVER NAME"))),
                    updateCaption);
}

bool SchemaUpdate::writable()
{
    bool readOnly = false;
    db_.run([&](fb::TransactionHandle& t) {
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"));
        // MON$READ_ONLY is nonzero for a read-only database.
        readOnly = st.execute(t) > 0 && st.value(0).toInt() != 0;
    });
    if (readOnly)
        showReadOnly();
    return !readOnly;
}

// Returns the message for the user, or an empty string when no value was cleaned and no clean-up
// went unlisted. The journal is read and the report written before the journal is closed; an
// exception on the way leaves it open, and the next run on the finished database comes back here.
QString SchemaUpdate::reportCleaned(const QString& version)
{
    QString message;
    UpdateJournal journal(db_);
    const QList<CleanedValue> values = journal.cleaned();
    const QList<UnlistedCleanup> unlisted = journal.unlisted();
    if (!values.isEmpty() || !unlisted.isEmpty()) {
        const QString location = DatabaseAlias::param(fireDatabase, QStringLiteral("SERVER NAME"));
        const QString path =
            CleanedValuesReport::filePath(location, QCoreApplication::applicationDirPath());
        const bool written = CleanedValuesReport::append(path, location, version, values, unlisted);
        message = CleanedValuesReport::message(path, written, values, unlisted);
    }
    // The list is kept: the journal goes, and the database is as a new one.
    journal.close();
    return message;
}

SchemaUpdate::Outcome SchemaUpdate::run()
{
    if (!connect())
        return Refused;
    try {
        // Stands apart from the checks below because the login decides whether the later count of
        // connections can be believed.
        if (!loginSeesEveryone())
            return Refused;
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()), updateCaption);
        return Refused;
    }
    QString version;
    VersionList versions;
    try {
        if (!isFireDatabase())
            return Refused;
        versions = VersionList::load(
            QDir(scriptFolder_).filePath(QString::fromLatin1(VersionList::fileName)));
        // The row Fire compares with its own version.
        TOrvSession session;
        // Both names have to be set before the version is read, as they tell the session which
        // application and database are meant.
        session.AppName = appName_;
        session.DataBaseName = db_.name();
        if (!session.ReadDatabaseVersion()) {
            Messages::error(session.LastFailure, updateCaption);
            return Refused;
        }
        version = session.DatabaseVersion.trimmed();
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()), updateCaption);
        return Refused;
    }
    // An empty current version in the list never counts as a match, even if the database's version
    // is empty too.
    if (!versions.current().isEmpty() && version == versions.current()) {
        // Cut off after its last step but before its list was kept.
        try {
            if (UpdateJournal(db_).exists()) {
                // Closing the journal changes the database, so a read-only one is turned away
                // first.
                if (!writable())
                    return Refused;
                const QString cleaned = reportCleaned(version);
                if (!cleaned.isEmpty())
                    Messages::information(cleaned, updateCaption);
            }
        } catch (const std::exception& e) {
            Messages::error(QString::fromUtf8(e.what()), updateCaption);
            // Failed, not UpToDate: the exit status tells the caller that the list of cleaned
            // values is still owed.
            return Failed;
        }
        Messages::warning(
            QStringLiteral("Software version is up to date.\n\rThis update process has halted."),
            updateCaption);
        return UpToDate;
    }
    const QList<UpdateStep> steps = versions.stepsFrom(version);
    // Tested before the general refusal below so that a newer database gets its own advice. A
    // database at 3.0 that the list does not hold, with 2.4 as the current version, is stopped
    // here; an unlisted 1.7 goes on to the next check.
    if (!versions.holds(version) && isLaterVersion(version, versions.current())) {
        Messages::warning(QStringLiteral("The database is at version %1, later than this "
                                         "update's %2: a newer release has already updated "
                                         "it. Install that release's programs on this "
                                         "computer; nothing was changed.")
                              .arg(version, versions.current()),
                          updateCaption);
        return Refused;
    }
    // A version the list holds but from which no step leads is refused as well, as there would be
    // nothing to run.
    if (!versions.holds(version) || steps.isEmpty()) {
        Messages::warning(QStringLiteral("Database version %1 is not known to this update; "
                                         "nothing was changed.")
                              .arg(version),
                          updateCaption);
        return Refused;
    }
    if (!scriptsReadable(steps))
        return Refused;
    QHash<QString, QString> sha256;
    try {
        // Writability comes first, so a read-only database is reported without hashing the
        // scripts.
        if (!writable() || !scriptsAsRun(steps, sha256))
            return Refused;
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()) + QLatin1Char('\n') +
                            QStringLiteral("Nothing was changed."),
                        updateCaption);
        return Refused;
    }
    // Kept outside the block below so that the report is shown after the completion message.
    QString cleaned;
    try {
        bool warned = false;
        UpdateJournal journal(db_);
        CleanupCapture cleanup(db_);
        // Steps finished earlier stay finished if a later one is refused or fails: when the third
        // of three stops, the version is the one the second led to, and another run starts from
        // there.
        for (const UpdateStep& step : steps) {
            // Checked on the attachment the script then runs on, so nobody can come in
            // between.
            if (!nobodyElseAttached())
                return Refused;
            // Shown once for the whole update, and only after the first check has found nobody
            // else connected.
            if (!warned) {
                progress_.ShowMsg(
                    5000, QStringLiteral(
                              "IMPORTANT: Do not open any applications until process is complete"));
                warned = true;
            }
            // Lives for one turn of the loop, so the normal cursor is back when the next step's
            // connection check may show its warning.
            const WaitCursor hourglass;
            progress_.SetStatus(2, QStringLiteral("Updating Format"));
            journal.open();
            // The hash is the one taken in scriptsAsRun(), so the observer works with the text
            // that was checked there.
            UpdateStepObserver observer(step.script, sha256.value(step.script), journal, cleanup,
                                        progress_);
            // Only database errors from the script are caught here, where advice on resuming fits.
            // Other exceptions, and errors from the journal, go to the outer handler, which shows
            // their message alone.
            try {
                progress_.ShowWhile(bannerText(step.script), [&]() {
                    ScriptRunner(db_).runFile(QDir(scriptFolder_).filePath(step.script), &observer);
                });
            } catch (const DatabaseError& e) {
                // Clears "Updating Format" before the message appears, since nothing is being
                // updated any more.
                progress_.SetStatus(2, QString());
                if (e.hasGdsCode(readOnlyCode)) {
                    showReadOnly();
                    return Failed;
                }
                Messages::error(
                    e.message() + QLatin1Char('\n') +
                        QStringLiteral("The database stays at version %1; run the update again "
                                       "when the fault is mended, and it resumes after the "
                                       "last statement done.")
                            .arg(version),
                    updateCaption);
                return Failed;
            }
            // Reached only when the whole script ran without an exception. The local version moves
            // on after this call has succeeded, so a failure message never names a version that
            // was not reached.
            journal.finishStep(step.script, appName_, step.nextVersion);
            version = step.nextVersion;
        }
        // If this throws, the steps are done all the same; a new run then finds the current
        // version with a journal still there, and makes the report in its up-to-date branch.
        cleaned = reportCleaned(version);
    } catch (const std::exception& e) {
        progress_.SetStatus(2, QString());
        Messages::error(QString::fromUtf8(e.what()), updateCaption);
        return Failed;
    }
    progress_.ShowMsg(3000, QStringLiteral("Kestrova 2017 Database Upgrade is Complete."));
    progress_.SetStatus(0, QStringLiteral("Data Format: Updated"));
    progress_.SetStatus(2, QString());
    if (!cleaned.isEmpty())
        Messages::information(cleaned, updateCaption);
    return Completed;
}

} // namespace fire
