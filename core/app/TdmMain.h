#pragma once

#include "core/app/TLoginDlg.h"
#include "core/app/TOrvSession.h"
#include "core/app/TUserPref.h"
#include "core/util/TSafeNamedStringList.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <functional>
#include <memory>
#include <QDialog>
#include <QObject>

namespace fire {

// The main data module: the session, the two connections, the login, the current user and
// his modules. Its creation runs the whole program: connect, check the version, log in,
// show the main window until it closes.
class TdmMain : public QObject {
    Q_OBJECT

public:
    explicit TdmMain(QObject* parent = nullptr);
    ~TdmMain() override;

    // The creation handler: answers when the main window has closed or start-up failed.
    void dmMainCreate();
    bool Login();
    bool HasModule(int moduleId) const;
    void OpenMainWindow();
    // True once start-up failed or the main window closed: the program is to end.
    bool Terminated() const { return terminated_; }
    // The program's exit code: 0 after the main window was shown and closed, 1 when start-up
    // failed (no database, another version, an error, no valid login).
    int ExitCode() const { return completed_ ? 0 : 1; }

    TOrvSession OrvSession1;
    Database dbFire{fireDatabase};
    Database dbAlias{QStringLiteral("ALIAS")};
    TLoginDlg LoginDlg1;
    TSafeNamedStringList ModulesAllowed;
    TUserPref UserPref;
    Query tqDisableLogo;
    int UserID = 0;
    // The version the database must hold: the program's own file version.
    QString FileVersion;

    // The windows and data modules of the higher layers, supplied by the program body.
    std::function<std::unique_ptr<QDialog>()> CreateMainWindow;
    std::function<void()> CreateSessionModules;
    std::function<void()> FreeSessionModules;

    // The version message, as the user reads it: after the fixed text a line saying
    // whether the database is older (Schemawright updates it) or newer than the program,
    // when both versions are dotted numbers.
    static QString VersionMessage(const QString& databaseVersion, const QString& fileVersion);

private:
    void LoginDlg1BeforeLogin(QString& fdid);
    bool LoginDlg1Validate(const QString& fdid, const QString& userName, const QString& password);
    void LoginDlg1AfterLogin();

    bool terminated_ = false;
    bool completed_ = false;
};

// The program-wide instance.
extern TdmMain* dmMain;

// The user logged in, or 0 when no session is open.
inline int CurrentUserID()
{
    return dmMain ? dmMain->UserID : 0;
}

} // namespace fire
