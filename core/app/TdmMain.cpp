/*
 * Runs the program from connecting to closing the main window. dmMainCreate connects the session,
 * opens dbFire, compares versions, logs in and shows the window; a step that fails ends the
 * sequence and leaves the exit code at 1. The login dialog calls back into this module: the preset
 * clears the module list, validation sets UserID, and the last handler loads that user's modules.
 * Windows and session modules come in as functions, which must be set before dmMainCreate is
 * called.
 */
#include "core/app/TdmMain.h"
#include "platform/data/Database.h"

#include "core/app/DecoyPasswordHash.h"
#include "core/app/DottedVersion.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TerminationSignals.h"
#include "core/app/TfmLoginDialog.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/os/DatabaseAlias.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QApplication>

namespace fire {

// The constructor does not set this pointer. While it is null, CurrentUserID answers 0.
TdmMain* dmMain = nullptr;

TdmMain::TdmMain(QObject* parent) : QObject(parent), FileVersion(GetFileVersionText())
{
    setObjectName(QStringLiteral("dmMain"));
    tqDisableLogo.setObjectName(QStringLiteral("tqDisableLogo"));
    tqDisableLogo.setDatabaseName(fireDatabase);
    tqDisableLogo.setSql(QStringLiteral("select * from System"));
    // Only the department is handed on by reference, so the preset can fill it but leaves the user
    // name and password alone. The handlers capture this, which holds because LoginDlg1 is a
    // member of the same object.
    LoginDlg1.BeforeLogin = [this](TLoginDlg&, QString& fdid, QString&, QString&) {
        LoginDlg1BeforeLogin(fdid);
    };
    LoginDlg1.OnValidate = [this](TLoginDlg&, const QString& fdid, const QString& user,
                                  const QString& password) {
        return LoginDlg1Validate(fdid, user, password);
    };
    LoginDlg1.AfterLogin = [this](TLoginDlg&, QString&, QString&, QString&) {
        LoginDlg1AfterLogin();
    };
}

TdmMain::~TdmMain()
{
    // The query is closed before the connection it reads through.
    tqDisableLogo.close();
    dbFire.close();
    dbAlias.close();
}

// Two blanks of advice are possible: a negative order means the database is the older one, a
// positive order the newer. When the versions cannot be ordered, only the fixed text is shown.
QString TdmMain::VersionMessage(const QString& databaseVersion, const QString& fileVersion)
{
    QString text =
        QStringLiteral("Incorrect Version of Database or Fire.exe  ") + QLatin1Char('\n') +
        QStringLiteral("Your Database is currently running Version ") + databaseVersion +
        QLatin1Char('\n') + QStringLiteral("Your Fire.exe   is currently running Version ") +
        fileVersion + QLatin1Char('\n') +
        QStringLiteral("Please update your Database or Fire.exe to the most current version.");
    // Which of the two is behind decides what the user does next.
    const std::optional<int> order = DottedVersion::compare(databaseVersion, fileVersion);
    if (order && *order < 0)
        text += QLatin1Char('\n') + QStringLiteral("The database is older than this program: "
                                                   "close Fire and run Schemawright, in Fire's "
                                                   "program folder, to update the database.");
    else if (order && *order > 0)
        text += QLatin1Char('\n') + QStringLiteral("The database is newer than this program: "
                                                   "install the Fire of the database's version.");
    return text;
}

void TdmMain::dmMainCreate()
{
    completed_ = false;
    // From here on SIGTERM and SIGINT end the program cleanly; the session takes them back
    // from the database engine after each attach.
    TerminationSignals::install();
    // The early returns leave completed_ false, which is how ExitCode tells a failed start from a
    // finished run.
    const auto start = [this] {
        SetApplicationHelpFile(ProgramFolder() + QStringLiteral("Help/Kestrova.Hlp"));
        if (!OrvSession1.Connect())
            return;
        OrvSession1.RegisterDataSource();
        // Connect has just rebuilt the alias, so its parameters can be read only from here on.
        dbFire.setParams(DatabaseAlias::connectionParams(OrvSession1.Alias));
        dbFire.open();
        // Opening dbFire is another attach, after which the signal handlers have to be taken back
        // again.
        TerminationSignals::reclaim();
        const QString databaseVersion = OrvSession1.GetVersion();
        // The texts must be identical: "2.1" and "2.1.0" count as different and stop the start. An
        // empty version after a failed read stops it as well.
        if (databaseVersion != FileVersion) {
            Messages::show(MessageKind::Plain, QString(),
                           VersionMessage(databaseVersion, FileVersion), QMessageBox::Ok);
            return;
        }
        if (Login()) {
            OpenMainWindow();
            completed_ = true;
        }
    };
    RunUserAction(start, [](const std::exception& e) {
        qCWarning(lcSession) << "start-up failed:" << e.what();
    });
    // Set for success and failure alike, once the whole sequence is over.
    terminated_ = true;
}

bool TdmMain::Login()
{
    LoginDlg1.DatabaseName = fireDatabase;
    // Made while the user types, so even the first unknown name costs one check.
    DecoyPasswordHash::prepare();
    return LoginDlg1.Execute();
}

// The list holds the ids as text, so module 7 is looked up as "7".
bool TdmMain::HasModule(int moduleId) const
{
    return ModulesAllowed.List.contains(QString::number(moduleId));
}

void TdmMain::LoginDlg1BeforeLogin(QString& fdid)
{
    // Loading the modules only appends, so without this clearing a second login would keep the
    // modules of the one before.
    ModulesAllowed.List.clear();
    fdid = UserPref.DefaultFDID();
}

// Accepts a try only when the name belongs to the given department and the password matches the
// stored hash. Each try sets UserID, to the user's id or back to 0.
bool TdmMain::LoginDlg1Validate(const QString& fdid, const QString& userName,
                                const QString& password)
{
    Query login(fireDatabase,
                QStringLiteral("SELECT F.FDID, U.USERID, U.USERNAME, U.PWORD FROM OVFDID F "
                               "JOIN OVUSERS U ON U.USERID = F.USERID "
                               "WHERE U.USERNAME = :USERNAME AND F.FDID = :FDID"));
    login.paramByName(QStringLiteral("USERNAME")).setValue(userName);
    login.paramByName(QStringLiteral("FDID")).setValue(fdid);
    // A department or name longer than any stored one finds no row; the database is not asked
    // to compare a value its column cannot hold.
    const bool fitting = fdid.size() <= TfmLoginDialog::fdidLength &&
                         userName.size() <= TfmLoginDialog::loginNameLength;
    if (fitting)
        login.open();
    const bool found = fitting && !login.isEmpty();
    // An unknown name is checked against the decoy, so it takes as long as a wrong password.
    const QString stored =
        found ? login.fieldByName(QStringLiteral("PWORD")).asString() : DecoyPasswordHash::text();
    // The hash check stands first on purpose: with found in front, an unknown name would skip it
    // and answer sooner. The found test also keeps a match with the decoy from counting as a
    // login.
    const bool valid = PasswordHash::verify(stored, password) && found;
    // Only a valid try names the current user; a wrong password leaves nobody logged in.
    UserID = valid ? login.fieldByName(QStringLiteral("USERID")).asInteger() : 0;
    // The application's Tag property carries the same id as UserID and has to change with it.
    qApp->setProperty("Tag", UserID);
    login.close();
    return valid;
}

// Relies on the UserID that the successful validation has just set, and adds one entry for each
// module row of that user.
void TdmMain::LoginDlg1AfterLogin()
{
    Query modules(fireDatabase,
                  QStringLiteral("SELECT USERID, MODULEID FROM OVMODULES WHERE USERID = :USERID"));
    modules.paramByName(QStringLiteral("USERID")).setValue(UserID);
    modules.open();
    for (modules.first(); !modules.eof(); modules.next())
        ModulesAllowed.List << modules.fieldByName(QStringLiteral("MODULEID")).asString();
    modules.close();
}

void TdmMain::OpenMainWindow()
{
    // Modules left from an earlier session are freed before new ones are made.
    if (FreeSessionModules)
        FreeSessionModules();
    if (CreateSessionModules)
        CreateSessionModules();
    // Frees the session modules on each way out of the function from here on, an exception
    // included. The window is declared after this guard and is therefore destroyed first, while
    // the modules it may use still exist.
    struct FreeModules {
        TdmMain& dm;
        ~FreeModules()
        {
            if (dm.FreeSessionModules)
                dm.FreeSessionModules();
        }
    } freeModules{*this};
    if (!CreateMainWindow)
        return;
    std::unique_ptr<QDialog> window = CreateMainWindow();
    window->exec();
}

} // namespace fire
