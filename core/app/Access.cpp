#include "core/app/Access.h"
#include "platform/data/Database.h"

#include "core/app/TFirePasswordDlg.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <QApplication>

namespace fire {

namespace {

enum ItemAccess { Enabled = 1, Password = 2 };

// The two denial texts differ in their blanks and in the order of the line breaks; each is
// kept exactly as it is worded, blanks and line breaks included.
const QString deniedWarning = QStringLiteral("Access to this Item is Denied. Please contact\r\n"
                                             "your System Administrator for Access.");
const QString deniedInformation =
    QStringLiteral("Access to this Item is Denied.  Please contact \n\r"
                   "your System Administrator for Access.");

bool passwordAccepted(const QString& stored)
{
    // An item set to "Password" before any password was given has none to compare with:
    // nothing typed can open it until the administrator sets one.
    if (stored.isEmpty()) {
        Messages::warning(ItemPasswordNotSet);
        return false;
    }
    TFirePasswordDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PasswordHash::verify(stored, dialog.password());
}

} // namespace

const QString ItemPasswordNotSet =
    QStringLiteral("No Password has been set for this Item. Please ask\r\n"
                   "your System Administrator to set one.");

bool CheckAccess(int userId, int moduleId, int itemId)
{
    int access = 0;
    QString stored;
    {
        Query query(fireDatabase,
                    QStringLiteral("SELECT * FROM OVITEMS WHERE USERID = :USERID AND MODULEID = "
                                   ":MODULEID AND ITEMID = :ITEMID"));
        query.paramByName(QStringLiteral("USERID")).setAsInteger(userId);
        query.paramByName(QStringLiteral("MODULEID")).setAsInteger(moduleId);
        query.paramByName(QStringLiteral("ITEMID")).setAsInteger(itemId);
        query.open();
        if (query.isEmpty())
            return false;
        const Field& accessField = query.fieldByName(QStringLiteral("ITEMACCESS"));
        access = accessField.isNull() ? 0 : accessField.asInteger();
        stored = query.fieldByName(QStringLiteral("PWORD")).asString();
    }
    switch (access) {
    case Enabled:
        return true;
    case Password:
        return passwordAccepted(stored);
    default:
        return false;
    }
}

bool CheckAccessWithMessage(int userId, int moduleId, int itemId)
{
    if (CheckAccess(userId, moduleId, itemId))
        return true;
    Messages::warning(deniedWarning);
    return false;
}

void ShowAccessDenied()
{
    Messages::information(deniedInformation);
}

} // namespace fire
