#pragma once

#include <functional>
#include <QObject>
#include <QString>

namespace fire {

class TfmLoginDialog;

// The login: shows the login window up to Attempts times and leaves the decisions to its
// events (preset before, validate each try, load the user's modules after).
class TLoginDlg : public QObject {
    Q_OBJECT

public:
    using TLoginEvent =
        std::function<void(TLoginDlg& sender, QString& fdid, QString& userName, QString& password)>;
    using TValidateEvent = std::function<bool(TLoginDlg& sender, const QString& fdid,
                                              const QString& userName, const QString& password)>;

    explicit TLoginDlg(QObject* parent = nullptr);
    ~TLoginDlg() override;

    QString DatabaseName;
    QString FDID;
    QString LoginName;
    // The password of the last try. It stays for the run: the security administration
    // checks the current login again before it opens.
    QString Password;
    int Attempts = 3;
    QString FailedMsg;
    QString AbortMsg;
    TLoginEvent BeforeLogin;
    TLoginEvent AfterLogin;
    TValidateEvent OnValidate;

    bool Execute();
    int ShowLoginWindow();

protected:
    virtual void DoBeforeLogin();
    virtual bool Login();
    virtual void DoAfterLogin();
    virtual bool DoValidate();

private:
    // DoValidate; an exception counts as a failed try (logged, the password dropped).
    bool ValidateTry();

    TfmLoginDialog* window_ = nullptr;
    int tries_ = 0;
};

} // namespace fire
