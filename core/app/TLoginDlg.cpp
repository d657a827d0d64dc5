/*
 * Runs the login: shows the window, has OnValidate check what was typed, and repeats until the
 * check passes, the user cancels or the tries run out. BeforeLogin runs once ahead of the first
 * window, AfterLogin only after a success. The typed values travel through LoginName, Password and
 * FDID, which each showing overwrites.
 */
#include "core/app/TLoginDlg.h"

#include "core/app/TfmLoginDialog.h"
#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <memory>

namespace fire {

TLoginDlg::TLoginDlg(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("LoginDlg1"));
}

TLoginDlg::~TLoginDlg() = default;

void TLoginDlg::DoBeforeLogin()
{
    if (BeforeLogin)
        BeforeLogin(*this, FDID, LoginName, Password);
}

void TLoginDlg::DoAfterLogin()
{
    if (AfterLogin)
        AfterLogin(*this, FDID, LoginName, Password);
}

bool TLoginDlg::DoValidate()
{
    return OnValidate ? OnValidate(*this, FDID, LoginName, Password) : true;
}

bool TLoginDlg::ValidateTry()
{
    try {
        return DoValidate();
    } catch (const std::exception& e) {
        // Whatever was typed, a failing check is a failed try, never the end of the program.
        qCWarning(lcLogin) << "the login could not be checked:" << e.what();
        Password.clear();
        return false;
    }
}

bool TLoginDlg::Login()
{
    return ShowLoginWindow() == QDialog::Accepted;
}

// Needs window_ set, which holds only inside Execute. The fields are taken over after a cancel
// too, and a cancelled showing also counts as a try.
int TLoginDlg::ShowLoginWindow()
{
    const int result = window_->exec();
    LoginName = window_->loginName();
    Password = window_->password();
    FDID = window_->fdid();
    ++tries_;
    return result;
}

bool TLoginDlg::Execute()
{
    auto window = std::make_unique<TfmLoginDialog>();
    if (DatabaseName.isEmpty())
        throw DatabaseError(QStringLiteral("DataBaseName is required."));
    // A borrowed pointer for ShowLoginWindow; the local unique_ptr owns the dialog, so window_
    // must be null again before Execute is left.
    window_ = window.get();
    bool result = false;
    try {
        window->SetDatabaseName(DatabaseName);
        // Comes before the window is filled, so that a handler can preset LoginName and FDID. A
        // Password set there is not handed to the window.
        DoBeforeLogin();
        if (!LoginName.isEmpty())
            window->setLoginName(LoginName);
        if (!FDID.isEmpty())
            window->setFdid(FDID);
        tries_ = 0;
        while (!result && tries_ <= Attempts) {
            if (!Login()) {
                Messages::warning(QStringLiteral("Login Cancelled.  Program will be Shutdown."));
                break;
            }
            result = ValidateTry();
            if (result)
                break;
            // With Attempts 3, the third failure finds tries_ at 3 and ends here, so no fourth
            // window opens. With Attempts 0 one try is still given.
            if (tries_ >= Attempts) {
                Messages::error(
                    AbortMsg.isEmpty()
                        ? QStringLiteral("Security threshold reached.  Contact your security "
                                         "administrator for a Username and Password.")
                        : AbortMsg);
                break;
            }
            Messages::warning(
                FailedMsg.isEmpty()
                    ? QStringLiteral("Login attempt failed.  Please re-enter Username / Password.")
                    : FailedMsg);
        }
    } catch (...) {
        // Repeats the clean-up below for an exception, which would otherwise leave window_
        // dangling and the password in memory.
        window->clearPassword();
        Password.clear();
        window_ = nullptr;
        throw;
    }
    window->clearPassword();
    window_ = nullptr;
    // AfterLogin runs with the window's password already cleared, but still finds the validated
    // one in Password.
    if (!result)
        Password.clear(); // only a validated login keeps its password
    else
        DoAfterLogin();
    return result;
}

} // namespace fire
