// fire-createdb: makes a new Fire database file from the scripts built into it, with the
// department and first administrator of the installation.
//
//   fire-createdb <database> [--replace] [--register] [--no-admin] [--maintenance-password]
//                 [--program-folder=DIR]
//   fire-createdb --install [--program-folder=DIR]
//   fire-createdb --maintenance-password
//
// The administrator comes from FIRE_ADMIN_FDID, FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD
// (FIRE_ADMIN_DEPARTMENT optional) or is asked for at the terminal. --register records the
// database location for the programs (DataReg.ini in the settings folder) and installs the
// program folder as --install does: ProgramDir names Fire's folder (the one it was built
// into unless --program-folder says otherwise) and its Reports.ini gets the sections it
// lacks.
//
// --maintenance-password sets the installation's maintenance password (from
// FIRE_MAINTENANCE_PASSWORD or asked for at the terminal); only its salted hash is stored.
#include "db/DatabaseBuilder.h"
#include "db/FirstAdministrator.h"
#include "platform/crypto/MaintenancePassword.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/os/SettingsFolder.h"
#include "platform/report/ReportsInstallation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <termios.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

// One line from the terminal, of any length. A hidden answer (a password) is taken as typed,
// blanks included; other answers are trimmed.
QString ask(const QString& prompt, bool hidden = false)
{
    out << prompt << Qt::flush;
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hidden && terminal) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&line, &capacity, stdin);
    if (hidden && terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        out << "\n";
    }
    QByteArray bytes;
    if (length > 0)
        bytes = QByteArray(line, length);
    if (line) {
        explicit_bzero(line, capacity); // the password does not linger in freed memory
        std::free(line);
    }
    if (length < 0)
        throw fire::DatabaseError(QStringLiteral("No answer at the terminal: set FIRE_ADMIN_FDID, "
                                                 "FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD"));
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    const QString answer = QString::fromLocal8Bit(bytes);
    bytes.fill('\0');
    return hidden ? answer : answer.trimmed();
}

// The data folder and the database file are the owner's alone: the file holds every
// password hash and every record.
void makeFolderPrivate(const QString& folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

fire::FirstAdministrator administratorFromEnvironmentOrTerminal()
{
    fire::FirstAdministrator admin;
    admin.fdid = qEnvironmentVariable("FIRE_ADMIN_FDID");
    admin.userName = qEnvironmentVariable("FIRE_ADMIN_USER");
    admin.password = qEnvironmentVariable("FIRE_ADMIN_PASSWORD");
    admin.departmentName = qEnvironmentVariable("FIRE_ADMIN_DEPARTMENT");
    const bool unattended =
        !admin.fdid.isEmpty() && !admin.userName.isEmpty() && !admin.password.isEmpty();
    if (unattended) {
        if (admin.departmentName.isEmpty())
            admin.departmentName = QStringLiteral("Fire Department ") + admin.fdid;
        return admin;
    }
    out << "The new database needs its department and first administrator.\n";
    admin.fdid = ask(QStringLiteral("Department FDID (5 characters): "));
    admin.departmentName = ask(QStringLiteral("Department name: "));
    admin.userName = ask(QStringLiteral("Administrator login name: "));
    for (;;) {
        admin.password = ask(QStringLiteral("Administrator password: "), true);
        if (ask(QStringLiteral("Password again: "), true) == admin.password)
            break;
        out << "The two passwords differ; once more.\n";
    }
    return admin;
}

// The maintenance password, typed twice at the terminal unless the environment gives it.
QString maintenancePasswordFromEnvironmentOrTerminal()
{
    QString password = qEnvironmentVariable("FIRE_MAINTENANCE_PASSWORD");
    while (password.isEmpty()) {
        password = ask(QStringLiteral("Maintenance password: "), true);
        if (password.isEmpty()) {
            out << "The maintenance password must not be empty.\n";
            continue;
        }
        if (ask(QStringLiteral("Password again: "), true) != password) {
            out << "The two passwords differ; once more.\n";
            password.clear();
        }
    }
    return password;
}

void registerLocation(const QString& path)
{
    const QFileInfo file(path);
    fire::SettingsFolder::ensure();
    fire::IniFile dataReg(fire::SettingsFolder::filePath(QStringLiteral("DataReg.ini")));
    dataReg.writeString(QStringLiteral("Data Location"), QStringLiteral("Server"),
                        QStringLiteral("local"));
    dataReg.writeString(QStringLiteral("Data Location"), QStringLiteral("DataDir"),
                        file.absolutePath());
    fire::Registry registry(fire::Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    if (registry.readString(QStringLiteral("SRCDIR")).isEmpty())
        registry.writeString(QStringLiteral("SRCDIR"), fire::SettingsFolder::path());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    const bool registerIt = args.removeAll(QStringLiteral("--register")) > 0;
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
               "       fire-createdb --install [--program-folder=DIR]\n"
               "       fire-createdb --maintenance-password\n";
        return 2;
    }
    const QString path = QFileInfo(args.first()).absoluteFilePath();
    try {
        fire::FirstAdministrator admin;
        QString maintenancePassword;
        if (maintenance)
            maintenancePassword = maintenancePasswordFromEnvironmentOrTerminal();
        if (withAdmin) {
            admin = administratorFromEnvironmentOrTerminal();
            if (const QString problem = admin.problem(); !problem.isEmpty()) {
                err << problem << "\n";
                return 1;
            }
        }
        if (replace && QFile::exists(path) && !QFile::remove(path)) {
            err << "cannot remove " << path << "\n";
            return 1;
        }
        const QString folder = QFileInfo(path).absolutePath();
        const bool newFolder = !QFileInfo(folder).isDir();
        if (newFolder)
            makeFolderPrivate(folder);
        const fire::DatabaseLogin login = fire::DatabaseLogin::load();
        fire::fb::ConnectionParams params;
        params.database = path;
        login.applyTo(params);
        fire::DatabaseBuilder::create(params);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (withAdmin) {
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
            registerLocation(path);
            fire::ReportsInstallation::install(programFolder);
        }
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        QFile::remove(path);
        return 1;
    }
    return 0;
}
