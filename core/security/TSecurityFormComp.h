#pragma once

#include <QString>

class QWidget;

namespace fire {

// Runs the security administration for the current login: checks the login again, then
// opens "Edit Account Information" on the login's own account.
class TSecurityFormComp {
public:
    void SetFDID(const QString& fdid) { FDID = fdid; }
    void SetLoginName(const QString& name) { LoginName = name; }
    void SetPassword(const QString& password) { Password = password; }

    QString FDID;
    QString LoginName;
    // The login's password; after Execute the one the login now has, when he changed his own.
    QString Password;

    // True when the window was shown; false (nothing shown) when the login no longer
    // validates or holds no module.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
