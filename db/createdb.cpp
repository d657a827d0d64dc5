// fire-createdb: makes a new Fire database from the scripts built into it, with the
// department and first administrator of the installation, in a file of this computer or
// through a Firebird server.
//
//   fire-createdb <database> [--replace] [--register] [--no-admin] [--maintenance-password]
//                 [--program-folder=DIR]
//   fire-createdb --register-only <database> [--program-folder=DIR]
//   fire-createdb --install [--program-folder=DIR]
//   fire-createdb --maintenance-password
//
// <database> is a file ("data/Fire.GDB") or a file on a server ("dbhost:/srv/Fire.GDB",
// "127.0.0.1/3050:/srv/Fire.GDB"), reached with the installation's database login. A file
// of this computer that cannot be made (a folder in its place, a folder that cannot be
// written) is refused before anything is written.
//
// The administrator comes from FIRE_ADMIN_FDID, FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD
// (FIRE_ADMIN_DEPARTMENT optional) or is asked for at the terminal. --register records the
// database location for the programs (Server, DataDir and Protocol under
// SOFTWARE\Orvane\Tessaly, the settings they read first) and installs the program folder
// as --install does: ProgramDir names Fire's folder (the one it was built into unless
// --program-folder says otherwise) and its Reports.ini gets the sections it lacks.
// --register-only does the same for a database that exists, once it answers.
//
// --maintenance-password sets the installation's maintenance password (from
// FIRE_MAINTENANCE_PASSWORD or asked for at the terminal); only its salted hash is stored.
#include "db/DatabaseBuilder.h"
#include "db/DatabaseLocation.h"
#include "db/FirstAdministrator.h"
#include "db/NewDatabaseFolder.h"
#include "db/TerminalAnswers.h"
#include "platform/crypto/MaintenancePassword.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/DatabaseDrop.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/os/Registry.h"
#include "platform/os/SettingsFolder.h"
#include "platform/report/ReportsInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString dataFile = QStringLiteral("Fire.GDB");

QTextStream out(stdout);
QTextStream err(stderr);

// The maintenance password, typed twice at the terminal unless the environment gives it.
QString maintenancePasswordFromEnvironmentOrTerminal()
{
    QString password = qEnvironmentVariable("FIRE_MAINTENANCE_PASSWORD");
    while (password.isEmpty()) {
        password = fire::TerminalAnswers::ask(QStringLiteral("Maintenance password: "), true);
        if (password.isEmpty()) {
            out << "The maintenance password must not be empty.\n";
            continue;
        }
        if (fire::TerminalAnswers::ask(QStringLiteral("Password again: "), true) != password) {
            out << "The two passwords differ; once more.\n";
            password.clear();
        }
    }
    return password;
}

// Records where the programs find the database: the settings the session reads first
// (Server, DataDir and, for a server, the TCP/IP protocol, the one transport there is).
void registerLocation(const fire::DatabaseLocation& location)
{
    fire::SettingsFolder::ensure();
    fire::Registry registry(fire::Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("Server"),
                         location.onServer() ? location.server() : QStringLiteral("local"));
    registry.writeString(QStringLiteral("DataDir"), location.folder());
    if (location.onServer())
        registry.writeString(QStringLiteral("Protocol"), QStringLiteral("0"));
    out << "Recorded for the programs in "
        << fire::SettingsFolder::filePath(QStringLiteral("registry.ini")) << "\n";
}

// The programs find the database by its folder and the one file name they know, and Fire
// by the program folder recorded with it.
QString registrationProblem(const fire::DatabaseLocation& location, const QString& programFolder)
{
    if (!QFileInfo(programFolder).isDir())
        return QStringLiteral("The program folder %1 is not there: name Fire's folder with "
                              "--program-folder")
            .arg(programFolder);
    if (location.fileName() == dataFile)
        return QString();
    return QStringLiteral("The programs find the database %1 by its folder: its file must be "
                          "named %2, not %3")
        .arg(location.described(), dataFile, location.fileName());
}

fire::fb::ConnectionParams connectionTo(const fire::DatabaseLocation& location)
{
    fire::fb::ConnectionParams params;
    params.database = location.connectionString();
    fire::DatabaseLogin::load().applyTo(params);
    return params;
}

// --replace on a server: the database there goes, when there is one.
void dropOnServer(const fire::fb::ConnectionParams& params)
{
    try {
        fire::fb::Attachment::attach(params)->detach();
    } catch (const std::exception&) {
        return; // none there (or none reachable: the create says which)
    }
    fire::fb::dropDatabase(params);
}

// A workstation of an existing database: the location is recorded once the database
// answers there with the installation's login.
int registerOnly(const fire::DatabaseLocation& location, const QString& programFolder)
{
    if (const QString problem = registrationProblem(location, programFolder); !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }
    try {
        fire::fb::Attachment::attach(connectionTo(location))->detach();
    } catch (const std::exception& e) {
        err << "The database " << location.described()
            << " did not answer; nothing was recorded: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    try {
        fire::ReportsInstallation::install(programFolder);
        registerLocation(location);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    out << "The database is at " << location.connectionString() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    const bool registerIt = args.removeAll(QStringLiteral("--register")) > 0;
    const bool registerOnlyIt = args.removeAll(QStringLiteral("--register-only")) > 0;
    const bool withAdmin = args.removeAll(QStringLiteral("--no-admin")) == 0;
    const bool installOnly = args.removeAll(QStringLiteral("--install")) > 0;
    const bool maintenance = args.removeAll(QStringLiteral("--maintenance-password")) > 0;
    QString programFolder = QStringLiteral(FIRE_PROGRAM_FOLDER);
    for (qsizetype i = args.size() - 1; i >= 0; --i)
        if (args.at(i).startsWith(QLatin1String("--program-folder=")))
            programFolder = args.takeAt(i).section(QLatin1Char('='), 1);
    if (maintenance && args.isEmpty() && !installOnly) {
        try {
            fire::SettingsFolder::ensure();
            fire::MaintenancePassword::store(maintenancePasswordFromEnvironmentOrTerminal());
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
        return 0;
    }
    if (installOnly && args.isEmpty()) {
        try {
            fire::SettingsFolder::ensure();
            fire::ReportsInstallation::install(programFolder);
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
        return 0;
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        err << "usage: fire-createdb <database> [--replace] [--register] [--no-admin] "
               "[--maintenance-password] [--program-folder=DIR]\n"
               "       fire-createdb --register-only <database> [--program-folder=DIR]\n"
               "       fire-createdb --install [--program-folder=DIR]\n"
               "       fire-createdb --maintenance-password\n"
               "  <database>: a file (data/Fire.GDB) or a file on a server "
               "(dbhost:/srv/fire/Fire.GDB, 127.0.0.1/3050:/srv/fire/Fire.GDB)\n";
        return 2;
    }
    const fire::DatabaseLocation location(args.first());
    if (registerOnlyIt)
        return registerOnly(location, programFolder);
    // Everything that can be known before a byte is written is checked first.
    if (registerIt) {
        if (const QString problem = registrationProblem(location, programFolder);
            !problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
    }
    fire::NewDatabaseFolder folder(location.path(), replace);
    if (!location.onServer()) {
        if (const QString problem = folder.problem(); !problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
    }
    bool created = false;
    try {
        fire::FirstAdministrator admin;
        QString maintenancePassword;
        if (maintenance)
            maintenancePassword = maintenancePasswordFromEnvironmentOrTerminal();
        if (withAdmin) {
            admin = fire::TerminalAnswers::administrator();
            if (const QString problem = admin.problem(); !problem.isEmpty()) {
                err << problem << "\n";
                return 1;
            }
        }
        const fire::fb::ConnectionParams params = connectionTo(location);
        if (location.onServer()) {
            if (replace)
                dropOnServer(params);
        } else {
            if (replace && QFile::exists(location.path()) && !QFile::remove(location.path())) {
                err << "Cannot remove the database " << location.path() << "\n";
                return 1;
            }
            folder.make();
        }
        out << "Creating the database " << location.described() << "\n" << Qt::flush;
        // A create that fails takes away what it made itself.
        fire::DatabaseBuilder::create(params, [&](const QString& script, int number, int count) {
            out << QStringLiteral("Running %1 (%2 of %3)").arg(script).arg(number).arg(count)
                << "\n"
                << Qt::flush;
        });
        created = true;
        if (!location.onServer())
            QFile::setPermissions(location.path(), QFile::ReadOwner | QFile::WriteOwner);
        if (withAdmin) {
            out << "Adding the department " << admin.fdid << " and its administrator "
                << admin.userName << "\n";
            fire::Database db(QStringLiteral("FIRE.SETUP"));
            db.setParams(params);
            db.open();
            admin.write(db);
        }
        if (maintenance) {
            fire::SettingsFolder::ensure();
            fire::MaintenancePassword::store(maintenancePassword);
        }
        if (registerIt) {
            fire::ReportsInstallation::install(programFolder);
            registerLocation(location);
        }
    } catch (const std::exception& e) {
        err << "The database " << location.described()
            << " was not made: " << QString::fromUtf8(e.what()) << "\n";
        // Made, but without its administrator: no database either.
        if (created)
            fire::DatabaseBuilder::removeHalfMade(connectionTo(location));
        if (!location.onServer())
            folder.undo();
        return 1;
    }
    out << "The database is at " << location.connectionString() << "\n";
    return 0;
}
