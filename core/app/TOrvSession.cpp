/*
 * Settles where the database lives and proves the place by reading a version from it. Connect
 * tries the registry, then DataReg.ini, then the user, and after each source that gives a location
 * it runs BuildAlias and ReadDatabaseVersion. The steps hand results to each other through the
 * members ServerName, DataDir, Protocol, Connected and LastFailure, so their order matters: the
 * location must be filled before BuildAlias, and the alias built before the version is read.
 * Building the path can itself open the network type dialog when no protocol is stored yet.
 */
#include "core/app/TOrvSession.h"

#include "core/app/TerminationSignals.h"
#include "core/app/TfmNetworkType.h"
#include "core/app/TfmUnknownDb.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/os/IniFile.h"
#include "platform/os/LogCategories.h"
#include "platform/os/Registry.h"

#include <QFileInfo>

namespace fire {

namespace {

const QString odbcKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");
const QString odbcDriver = QStringLiteral("INTERSOLV InterBase ODBC Driver (*.gdb)");

// Ends the folder with one separator, accepting either slash as already present: "data" becomes
// "data/", while "data\" stays as it is. An empty folder becomes "/".
QString withSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

// Every open connection to the alias follows the rebuilt definition.
void reattach(const QString& databaseName, const QString& alias)
{
    // The connection is closed before it gets the new parameters and is not opened again here; the
    // next user of the connection does that. A name without a connection is passed over.
    if (Database* db = Database::find(databaseName)) {
        db->close();
        db->setParams(DatabaseAlias::connectionParams(alias));
    }
}

} // namespace

TOrvSession::TOrvSession(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("OrvSession1"));
}

QString TOrvSession::ReadSetting(const QString& name) const
{
    Registry registry(Registry::LocalMachine);
    // A settings key that does not open reads as empty text, the same as a value never set, so
    // callers need only test for empty.
    if (!registry.openKey(SettingsKey(), false))
        return QString();
    return registry.readString(name);
}

void TOrvSession::WriteSetting(const QString& name, const QString& value)
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(SettingsKey(), true);
    registry.writeString(name, value);
}

// The text "ERROR" is the default for an absent entry; LoadFromDataRegIni compares against exactly
// this word, so the two must change together.
QString TOrvSession::ReadDataRegValue(const QString& folder, const QString& key) const
{
    return IniFile(withSeparator(folder) + QStringLiteral("DataReg.ini"))
        .readString(QStringLiteral("Data Location"), key, QStringLiteral("ERROR"));
}

// Both members are overwritten even when the answer is false, so a half-filled location can remain
// and AskDatabaseLocation then offers it in its dialog.
bool TOrvSession::LoadFromRegistry()
{
    ServerName = ReadSetting(QStringLiteral("Server"));
    DataDir = ReadSetting(QStringLiteral("DataDir"));
    return !ServerName.isEmpty() && !DataDir.isEmpty();
}

bool TOrvSession::LoadFromDataRegIni()
{
    const QString folder = ReadSetting(QStringLiteral("SRCDIR"));
    if (folder.isEmpty())
        return false;
    ServerName = ReadDataRegValue(folder, QStringLiteral("Server"));
    DataDir = ReadDataRegValue(folder, QStringLiteral("DataDir"));
    if (ServerName == QLatin1String("ERROR") || DataDir == QLatin1String("ERROR"))
        return false;
    // Written before the location is tried, so the next start finds these values through
    // LoadFromRegistry. A location typed by the user is stored only after it has answered.
    WriteSetting(QStringLiteral("Server"), ServerName);
    WriteSetting(QStringLiteral("DataDir"), DataDir);
    return true;
}

bool TOrvSession::AskDatabaseLocation()
{
    TfmUnknownDb dialog;
    dialog.setLocation(ServerName, DataDir);
    dialog.setFailure(LastFailure);
    // Cancelling leaves ServerName and DataDir as they were and ends the loop in Connect.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Kept in memory only: Connect stores it once the database answered at this place.
    ServerName = dialog.serverName();
    DataDir = dialog.databasePath();
    return true;
}

// The result says whether a protocol is stored, not whether it makes sense: text that is no number
// still answers true and gives protocol 0, so the user is not asked again.
bool TOrvSession::ReadProtocol()
{
    const QString value = ReadSetting(QStringLiteral("Protocol"));
    if (value.isEmpty())
        return false;
    bool ok = false;
    const int protocol = value.toInt(&ok);
    Protocol = ok ? protocol : 0;
    return true;
}

void TOrvSession::SaveProtocol()
{
    // A value outside 0 to 2, such as -1, is stored as empty text. ReadProtocol takes that as
    // unset, so the question comes back next time.
    const QString value = Protocol >= 0 && Protocol <= 2 ? QString::number(Protocol) : QString();
    WriteSetting(QStringLiteral("Protocol"), value);
}

bool TOrvSession::AskNetworkType()
{
    if (ReadProtocol())
        return true;
    // There is no way to decline: a cancelled dialog is replaced by a new one until a choice is
    // accepted. The function therefore has no false result.
    for (;;) {
        TfmNetworkType dialog;
        if (dialog.exec() == QDialog::Accepted) {
            Protocol = dialog.itemIndex();
            break;
        }
    }
    SaveProtocol();
    return true;
}

// Puts the server in front of the path in the form the protocol needs. For a server SRV, protocol
// 1 gives "\\SRV\", protocol 2 gives "SRV@", and 0 or another number gives "SRV:". The name
// "local", in whatever case, gets no prefix and never raises the protocol question.
QString TOrvSession::ServerPrefix()
{
    if (ServerName.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        return QString();
    AskNetworkType();
    switch (Protocol) {
    case 1:
        return QStringLiteral("\\\\") + ServerName + QLatin1Char('\\');
    case 2:
        return ServerName + QLatin1Char('@');
    default:
        return ServerName + QLatin1Char(':');
    }
}

// With server SRV, protocol 0, folder "/data" and the default file this gives
// "SRV:/data/Fire.GDB".
QString TOrvSession::DatabasePath()
{
    return ServerPrefix() + withSeparator(DataDir) + DataFile;
}

void TOrvSession::BuildAlias()
{
    const DatabaseLogin login = DatabaseLogin::load();
    // The path is worked out before the old alias is removed, because DatabasePath may have to
    // wait for the user's answer about the network type.
    const QStringList params = {
        QStringLiteral("SERVER NAME=") + DatabasePath(),
        QStringLiteral("USER NAME=") + login.user(),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("ENABLE SCHEMA CACHE=TRUE"),
        QStringLiteral("BLOB SIZE=64"),
        QStringLiteral("BLOBS TO CACHE=256"),
        QStringLiteral("COMMIT RETAIN=TRUE"),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("WAIT ON LOCKS=TRUE"),
    };
    // An alias of the same name is removed first, so no parameter of the earlier definition
    // survives into the new one.
    if (DatabaseAlias::exists(Alias))
        DatabaseAlias::remove(Alias);
    Connected = false;
    DatabaseAlias::add(Alias, QStringLiteral("INTRBASE"), params);
    // Connections may be registered under DataBaseName or under the alias name itself, so both are
    // looked up.
    reattach(DataBaseName, Alias);
    reattach(Alias, Alias);
}

// Reads the version through the DataBaseName connection, not through the one named after the
// alias. Success sets Connected and empties LastFailure; failure empties DatabaseVersion, closes
// the connection so the next try attaches anew, and leaves the reason in LastFailure for the
// dialog.
bool TOrvSession::ReadDatabaseVersion()
{
    try {
        Query version(DataBaseName,
                      QStringLiteral("SELECT VERSION_NO FROM VERSION WHERE APP = :APP"));
        version.paramByName(QStringLiteral("APP")).setValue(AppName);
        version.open();
        TerminationSignals::reclaim();
        DatabaseVersion = version.fieldByName(QStringLiteral("VERSION_NO")).asString();
        version.close();
        Connected = true;
        LastFailure.clear();
        return true;
    } catch (const std::exception& e) {
        // The engine sets up its own signal handlers on the first attach, failed or not.
        TerminationSignals::reclaim();
        DatabaseVersion.clear();
        if (Database* db = Database::find(DataBaseName))
            db->close();
        const QString path = DatabaseAlias::param(Alias, QStringLiteral("SERVER NAME"));
        qCWarning(lcSession) << "no database version at" << path << ":" << e.what();
        LastFailure = FailureText(path, QString::fromUtf8(e.what()));
        return false;
    }
}

// For a local server the path carries no prefix, which is why it can be tested as a plain file
// name here.
QString TOrvSession::FailureText(const QString& path, const QString& databaseMessage) const
{
    // A local file that is not there says so; every other failure in the database's words
    // (a damaged file, no permission, a file another program holds, a bad setting).
    if (ServerName.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0 &&
        !QFileInfo::exists(path))
        return QStringLiteral("There is no database file %1.").arg(path);
    // Both texts go in with one arg call, so a "%2" inside the path is not taken for a
    // placeholder. Line breaks become blanks to keep the reason on one line.
    return QStringLiteral("The database at %1 did not answer: %2")
        .arg(path, QString(databaseMessage).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// Asks the database again on each call. A failed read gives empty text, with the reason in
// LastFailure.
QString TOrvSession::GetVersion()
{
    ReadDatabaseVersion();
    return DatabaseVersion;
}

bool TOrvSession::Connect()
{
    if (LoadFromRegistry()) {
        BuildAlias();
        Connected = ReadDatabaseVersion();
    }
    if (!Connected && LoadFromDataRegIni()) {
        BuildAlias();
        Connected = ReadDatabaseVersion();
    }
    // Repeats until a location answers or the user cancels; each new dialog starts from the last
    // location and shows why it failed.
    while (!Connected && AskDatabaseLocation()) {
        BuildAlias();
        Connected = ReadDatabaseVersion();
        if (Connected) {
            WriteSetting(QStringLiteral("Server"), ServerName);
            WriteSetting(QStringLiteral("DataDir"), DataDir);
        }
    }
    return Connected;
}

void TOrvSession::RegisterDataSource()
{
    // The report engine's data source, recorded where the programs' other settings live.
    TOrvSession location;
    // AppName must be copied before the settings are read, because SettingsKey is built from it.
    // The separate session object keeps this one's ServerName, DataDir and Protocol untouched.
    location.AppName = AppName;
    location.ServerName = ReadSetting(QStringLiteral("Server"));
    location.DataDir = ReadSetting(QStringLiteral("DataDir"));
    const QString database = location.ServerPrefix() + withSeparator(location.DataDir) + DataFile;
    Registry registry(Registry::LocalMachine);
    registry.openKey(odbcKey + DataSource, true);
    registry.writeString(QStringLiteral("Driver"), odbcDriver);
    registry.writeString(QStringLiteral("DSN"), DataSource);
    registry.writeString(QStringLiteral("ApplicationUsingThreads"), QStringLiteral("1"));
    registry.writeString(QStringLiteral("Database"), database);
    registry.writeString(QStringLiteral("LockTimeOut"), QStringLiteral("-1"));
}

} // namespace fire
