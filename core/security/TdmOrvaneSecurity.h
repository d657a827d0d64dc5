#pragma once

#include "core/security/GrantableRights.h"
#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace fire {

// The security administration's data: the account on screen, the login that administers
// it, and the lists and datasets of the account window and its item window.
class TdmOrvaneSecurity : public QObject {
    Q_OBJECT

public:
    // ADMINLEVEL values.
    enum Rights { User = 0, FDIDLevel = 1, SystemAdministrator = 2 };
    // Modes of the account window.
    enum WindowMode { ViewMode = 0, SavedMode = 1, EditMode = 2, InsertMode = 3 };

    explicit TdmOrvaneSecurity(QObject* parent = nullptr);
    ~TdmOrvaneSecurity() override;

    // The account on screen.
    int UserID = 0;
    QString FDID;
    QString UserName;
    // The password of the current login; a save of the login's own new password updates it.
    QString Password;
    // A password typed for the account on screen; empty keeps the stored one.
    QString NewPassword;
    QString FirstName;
    QString MI;
    QString LastName;
    int AdminLevel = User;
    int Mode = ViewMode;
    int ItemsModuleID = 0;
    TSafeNamedStringList Modules;
    TSafeNamedStringList FDIDs;

    // Who administers, as ValidateLogin and LoadFDIDs found him.
    int LoginUserID = 0;
    int LoginAdminLevel = User;
    QStringList LoginFDIDs;

    Query tqUsers;
    Query tqFD;
    // The account row as LoadAccount read it; a save writes it only as read.
    Query tqUser;
    UpdateSql usqlUser;
    Query tqModules;
    Query tqFDIDs;
    Query tqNameCheck;
    Query tqItems;
    UpdateSql usqlItems;
    DataSource dsItems;
    Query tqCatalogue;

    // The login (FDID, UserName, Password) against OVFDID and OVUSERS; loads the account.
    bool ValidateLogin();
    // Remembers the validated login as the administrator of this run.
    void TakeLoginAsAdministrator();
    // What the administering login may hand out, as the database holds his rights now.
    GrantableRights Grantable() const;
    // The access values the items grid offers for a row of the items, and whether it takes
    // a password: only what the administrator may grant, or a step down from what is stored.
    QList<int> ItemAccessChoices(int row) const;
    bool ItemPasswordSettable(int row) const;
    // The account's modules and departments; true when there was a row.
    bool LoadModules();
    bool LoadFDIDs();
    // Loads names and rights of the account UserID, kept as read for its save; false when it
    // no longer exists.
    bool LoadAccount();
    bool IsUserNameFree(const QString& name);
    // Stores the account, its departments and modules (and, for a new account, the items of
    // its modules) in one transaction; raises and stores nothing on invalid input, on rights
    // the login may not hand out, on failure, and when another workstation changed the
    // account, its departments or modules since they were read.
    void SaveUser();
    // Asks once, then deletes every row of the account; false when the user said No. Raises
    // the lost update, deleting nothing, when another workstation changed the account, its
    // departments or modules since they were read; "Error Deleting Records." on any other
    // failure.
    bool DeleteUser(int userId);
    // Why the login may not delete the account as the database holds it now; empty when he
    // may. Only an administrator deletes, never his own account, one above his own level or
    // one of a department he cannot log into; a System Administrator any but the last
    // System Administrator.
    QString DeleteRefusal(int userId) const;
    // Gives the account every catalogue item of the module it lacks: enabled where the login
    // may grant it, disabled otherwise.
    void SeedModuleItems(int moduleId);
    // Asks, then deletes the account's items of the module, only as the items window last
    // read them (or, unread, as they stood when asked): an item another workstation changed,
    // deleted or added since refuses it, and nothing is deleted. False when the user said No.
    bool DeleteModuleItems(int moduleId);
    // Reopens the items of (UserID, ItemsModuleID).
    void OpenItems();
    void ApplyItems();
    int NewUserID();

private:
    // A list of the account's rows as the window was shown it.
    struct ListAsRead {
        int userId = 0;
        bool read = false;
        QStringList values;
    };

    // Names and rights of the account row.
    void ReadAccount(const DataSet& account);
    void CheckAccount() const;
    // Refuses an item row whose change the login may not make; hashes a typed password.
    void CheckItemRow(DataSet& items) const;
    QStringList StoredFDIDs() const;
    QStringList StoredModules() const;
    int StoredAdminLevel() const;
    // Raises the lost update when the stored list is no longer the one read.
    void CheckListAsRead(ListAsRead& list, const QStringList& stored, const DataSet& shown);
    void WriteAccountRow(const QVariant& hash);
    QString ModuleName(int moduleId) const;

    ListAsRead fdidsAsRead_;
    ListAsRead modulesAsRead_;
    // ITEMACCESS of each ITEMID of the items as last read.
    QHash<int, int> itemsAsRead_;
    // The items of (USERID, MODULEID) as last read, for a module's items taken off.
    RecordAsRead itemsShown_;
    GrantableRights itemsGrantable_;
};

// The instance of the running security administration; null outside it.
extern TdmOrvaneSecurity* dmOrvaneSecurity;

} // namespace fire
