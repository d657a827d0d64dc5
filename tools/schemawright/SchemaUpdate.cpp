#include "tools/schemawright/SchemaUpdate.h"

#include "core/app/TOrvSession.h"
#include "core/app/TOrvUsersIBAPI.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/ScriptRunner.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/ui/Messages.h"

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

const QString closeAll = QStringLiteral("Close all applications using the database and try again.");
const QString updateCaption = QStringLiteral("2017 Kestrova Upgrade");

// The hourglass for as long as the scripts run, on every way out.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

SchemaUpdate::SchemaUpdate(Database& database, QString scriptFolder, UpdateProgress& progress)
    : db_(database), scriptFolder_(std::move(scriptFolder)), progress_(progress),
      appName_(TOrvSession().AppName)
{
}

int SchemaUpdate::exitStatus(Outcome outcome)
{
    return outcome == Completed || outcome == UpToDate ? 0 : 1;
}

QString SchemaUpdate::bannerText(const QString& script)
{
    const QString text = QStringLiteral("Updating to Kestrova 2017");
    return script == QLatin1String("KVAlter2017.sql") ? text : text + QLatin1Char(' ') + script;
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

bool SchemaUpdate::loginSeesEveryone()
{
    // Only the owner, SYSDBA and the RDB$ADMIN role see other logins' attachments; any
    // other login would count itself alone.
    QString user;
    bool sees = false;
    db_.run([&](fb::TransactionHandle& t) {
        fb::Statement st(db_.attachment(), t,
                         QStringLiteral("SELECT CURRENT_USER, CURRENT_ROLE, "
                                        "(SELECT MON$OWNER FROM MON$DATABASE) FROM RDB$DATABASE"));
        st.open(t);
        if (st.fetch()) {
            user = st.value(0).toString().trimmed();
            const QString role = st.value(1).toString().trimmed();
            const QString owner = st.value(2).toString().trimmed();
            sees = user.compare(owner, Qt::CaseInsensitive) == 0 ||
                   user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ||
                   role.compare(QLatin1String("RDB$ADMIN"), Qt::CaseInsensitive) == 0;
        }
        st.close();
    });
    if (!sees)
        Messages::warning(QStringLiteral("The database login %1 cannot see other users' "
                                         "connections; run the update with the database "
                                         "owner's login.")
                              .arg(user),
                          updateCaption);
    return sees;
}

bool SchemaUpdate::nobodyElseAttached()
{
    TOrvUsersIBAPI users(db_);
    users.ListAttachedUsers();
    if (users.Users.size() < 2)
        return true;
    Messages::warning(QStringLiteral("There are ") + QString::number(users.Users.size() - 1) +
                          QStringLiteral(" connections to the database.") + QLatin1Char('\n') +
                          closeAll,
                      updateCaption);
    return false;
}

void SchemaUpdate::setVersion(const QString& version)
{
    Transaction t(db_);
    fb::Statement st(
        db_.attachment(), db_.transaction(),
        QStringLiteral("UPDATE VERSION SET VERSION_NO = :VERSION_NO WHERE APP = :APP"));
    st.setParam(QStringLiteral("VERSION_NO"), version);
    st.setParam(QStringLiteral("APP"), appName_);
    st.execute(db_.transaction());
    t.commit();
}

SchemaUpdate::Outcome SchemaUpdate::run()
{
    if (!connect())
        return Refused;
    try {
        if (!loginSeesEveryone())
            return Refused;
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()), updateCaption);
        return Refused;
    }
    QString version;
    VersionList versions;
    try {
        versions = VersionList::load(
            QDir(scriptFolder_).filePath(QString::fromLatin1(VersionList::fileName)));
        // The row Fire compares with its own version.
        TOrvSession session;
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
    if (!versions.current().isEmpty() && version == versions.current()) {
        Messages::warning(
            QStringLiteral("Software version is up to date.\n\rThis update process has halted."),
            updateCaption);
        return UpToDate;
    }
    const QList<UpdateStep> steps = versions.stepsFrom(version);
    if (!versions.holds(version) || steps.isEmpty()) {
        Messages::warning(QStringLiteral("Database version %1 is not known to this update; "
                                         "nothing was changed.")
                              .arg(version),
                          updateCaption);
        return Refused;
    }
    try {
        bool warned = false;
        for (const UpdateStep& step : steps) {
            // Checked on the attachment the script then runs on, so nobody can come in
            // between.
            if (!nobodyElseAttached())
                return Refused;
            if (!warned) {
                progress_.ShowMsg(
                    5000, QStringLiteral(
                              "IMPORTANT: Do not open any applications until process is complete"));
                warned = true;
            }
            const WaitCursor hourglass;
            progress_.SetStatus(2, QStringLiteral("Updating Format"));
            try {
                progress_.ShowWhile(bannerText(step.script), [&]() {
                    ScriptRunner(db_).runFile(QDir(scriptFolder_).filePath(step.script));
                });
            } catch (const DatabaseError& e) {
                progress_.SetStatus(2, QString());
                Messages::error(
                    e.message() + QLatin1Char('\n') +
                        QStringLiteral("The database stays at version %1.").arg(version),
                    updateCaption);
                return Failed;
            }
            setVersion(step.nextVersion);
            version = step.nextVersion;
        }
    } catch (const std::exception& e) {
        progress_.SetStatus(2, QString());
        Messages::error(QString::fromUtf8(e.what()), updateCaption);
        return Failed;
    }
    progress_.ShowMsg(3000, QStringLiteral("Kestrova 2017 Database Upgrade is Complete."));
    progress_.SetStatus(0, QStringLiteral("Data Format: Updated"));
    progress_.SetStatus(2, QString());
    return Completed;
}

} // namespace fire
