#include "core/security/TdmOrvaneSecurity.h"

#include "core/util/DataHelpers.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"

#include <QLoggingCategory>

namespace fire {

TdmOrvaneSecurity* dmOrvaneSecurity = nullptr;

namespace {

Q_LOGGING_CATEGORY(lcSecurity, "fire.security")

void exec(const QString& sql, const QVariantMap& values)
{
    Query q(fireDatabase, sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.execSql();
}

QString rightsName(int level)
{
    switch (level) {
    case TdmOrvaneSecurity::SystemAdministrator:
        return QStringLiteral("System Administrator");
    case TdmOrvaneSecurity::FDIDLevel:
        return QStringLiteral("FDID Level");
    default:
        return QStringLiteral("User");
    }
}

// An account that cannot be saved as it stands.
[[noreturn]] void refuse(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

bool confirmModuleDelete()
{
    return Messages::show(MessageKind::Warning, QString(),
                          QStringLiteral("This will delete all the Security details for this "
                                         "Module.  \r\nAre you sure?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

TdmOrvaneSecurity::TdmOrvaneSecurity(QObject* parent) : QObject(parent), dsItems(&tqItems)
{
    define(tqUsers, fireDatabase, "tqUsers",
           QStringLiteral("SELECT USERID, USERNAME, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL "
                          "FROM OVUSERS ORDER BY USERNAME"));
    define(tqFD, fireDatabase, "tqFD", QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY FDID"));
    define(tqUser, fireDatabase, "tqUser",
           QStringLiteral("SELECT USERID, USERNAME, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL "
                          "FROM OVUSERS WHERE USERID = :USERID"));
    define(
        tqModules, fireDatabase, "tqModules",
        QStringLiteral("SELECT MODULEID FROM OVMODULES WHERE USERID = :USERID ORDER BY MODULEID"));
    define(tqFDIDs, fireDatabase, "tqFDIDs",
           QStringLiteral("SELECT FDID FROM OVFDID WHERE USERID = :USERID ORDER BY FDID"));
    define(tqNameCheck, fireDatabase, "tqNameCheck",
           QStringLiteral("SELECT USERID FROM OVUSERS WHERE USERNAME = :USERNAME"));
    // The stored item password never leaves the database: the column reads empty and holds
    // only what is typed, hashed before the row is posted.
    define(
        tqItems, fireDatabase, "tqItems",
        QStringLiteral("SELECT I.USERID, I.MODULEID, I.ITEMID, I.ITEMACCESS, "
                       "CAST(NULL AS VARCHAR(128)) AS PWORD, M.DESCRIPTION AS MODULEDESC, "
                       "T.DESCRIPTION AS ITEMDESC FROM OVITEMS I "
                       "LEFT JOIN MODULETABLE M ON M.MODULEID = I.MODULEID "
                       "LEFT JOIN ITEMTABLE T ON T.MODULEID = I.MODULEID AND T.ITEMID = I.ITEMID "
                       "WHERE I.USERID = :USERID AND I.MODULEID = :MODULEID ORDER BY I.ITEMID"),
        true);
    usqlItems.insertSql =
        QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS, PWORD) "
                       "VALUES (:USERID, :MODULEID, :ITEMID, :ITEMACCESS, :PWORD)");
    usqlItems.modifySql = QStringLiteral(
        "UPDATE OVITEMS SET ITEMACCESS = :ITEMACCESS, PWORD = COALESCE(:PWORD, PWORD) "
        "WHERE USERID = :OLD_USERID AND MODULEID = :OLD_MODULEID AND ITEMID = :OLD_ITEMID");
    usqlItems.deleteSql = QStringLiteral("DELETE FROM OVITEMS WHERE USERID = :OLD_USERID AND "
                                         "MODULEID = :OLD_MODULEID AND ITEMID = :OLD_ITEMID");
    editable(tqItems, usqlItems);
    tqItems.beforePost = [](DataSet& items) {
        Field& typed = items.fieldByName(QStringLiteral("PWORD"));
        if (!typed.newValueAssigned())
            return;
        const QString text = typed.asString();
        if (text.isEmpty())
            typed.clear();
        else if (!text.startsWith(QLatin1String("$argon2")))
            typed.setValue(PasswordHash::hash(text));
    };
    tqItems.setDisplayLabels(
        {{"ITEMDESC", "Item Description"}, {"ITEMACCESS", "Access"}, {"PWORD", "Password"}});
    tqItems.afterOpen = [](DataSet& items) {
        const auto show = [&](const char* name, int width) {
            items.fieldByName(QString::fromLatin1(name)).displayWidth = width;
        };
        for (const auto& f : items.fields())
            f->visible = false;
        show("ITEMDESC", 32);
        show("ITEMACCESS", 10);
        show("PWORD", 16);
        for (const char* name : {"ITEMDESC", "ITEMACCESS", "PWORD"})
            items.fieldByName(QString::fromLatin1(name)).visible = true;
        items.fieldByName(QStringLiteral("ITEMDESC")).readOnly = true;
    };
    define(tqCatalogue, fireDatabase, "tqCatalogue",
           QStringLiteral("SELECT M.MODULEID, T.ITEMID, M.DESCRIPTION AS MODULEDESC, "
                          "T.DESCRIPTION AS ITEMDESC FROM MODULETABLE M "
                          "JOIN ITEMTABLE T ON T.MODULEID = M.MODULEID "
                          "WHERE M.MODULEID = :MODULEID ORDER BY T.ITEMID"));
    dsItems.setObjectName(QStringLiteral("dsItems"));
}

TdmOrvaneSecurity::~TdmOrvaneSecurity()
{
    if (dmOrvaneSecurity == this)
        dmOrvaneSecurity = nullptr;
}

bool TdmOrvaneSecurity::ValidateLogin()
{
    Query login(fireDatabase, QStringLiteral("SELECT U.USERID, U.USERNAME, U.PWORD, U.FIRST_NAME, "
                                             "U.LAST_NAME, U.MI, U.ADMINLEVEL FROM OVFDID F "
                                             "JOIN OVUSERS U ON U.USERID = F.USERID "
                                             "WHERE U.USERNAME = :USERNAME AND F.FDID = :FDID"));
    login.paramByName(QStringLiteral("USERNAME")).setValue(UserName);
    login.paramByName(QStringLiteral("FDID")).setValue(FDID);
    login.open();
    if (login.isEmpty() || !PasswordHash::verify(text(login, "PWORD"), Password))
        return false;
    UserID = integer(login, "USERID");
    ReadAccount(login);
    return true;
}

void TdmOrvaneSecurity::ReadAccount(const DataSet& account)
{
    UserName = text(account, "USERNAME");
    FirstName = text(account, "FIRST_NAME");
    LastName = text(account, "LAST_NAME");
    MI = text(account, "MI");
    AdminLevel = integer(account, "ADMINLEVEL");
}

void TdmOrvaneSecurity::TakeLoginAsAdministrator()
{
    LoginUserID = UserID;
    LoginAdminLevel = AdminLevel;
    LoginFDIDs = FDIDs.List;
}

bool TdmOrvaneSecurity::LoadModules()
{
    tqModules.close();
    tqModules.paramByName(QStringLiteral("USERID")).setValue(UserID);
    tqModules.open();
    Modules.List.clear();
    for (tqModules.first(); !tqModules.eof(); tqModules.next())
        Modules.List << text(tqModules, "MODULEID");
    tqModules.close();
    return !Modules.List.isEmpty();
}

bool TdmOrvaneSecurity::LoadFDIDs()
{
    FDIDs.List = StoredFDIDs();
    return !FDIDs.List.isEmpty();
}

QStringList TdmOrvaneSecurity::StoredFDIDs() const
{
    Query departments(fireDatabase, tqFDIDs.sql());
    departments.paramByName(QStringLiteral("USERID")).setValue(UserID);
    departments.open();
    QStringList list;
    for (departments.first(); !departments.eof(); departments.next())
        list << trimmedText(departments, "FDID");
    return list;
}

int TdmOrvaneSecurity::StoredAdminLevel() const
{
    Query account(fireDatabase, tqUser.sql());
    account.paramByName(QStringLiteral("USERID")).setValue(UserID);
    account.open();
    return account.isEmpty() ? User : integer(account, "ADMINLEVEL");
}

bool TdmOrvaneSecurity::LoadAccount()
{
    tqUser.close();
    tqUser.paramByName(QStringLiteral("USERID")).setValue(UserID);
    tqUser.open();
    const bool found = !tqUser.isEmpty();
    if (found)
        ReadAccount(tqUser);
    tqUser.close();
    return found;
}

bool TdmOrvaneSecurity::IsUserNameFree(const QString& name)
{
    tqNameCheck.close();
    tqNameCheck.paramByName(QStringLiteral("USERNAME")).setValue(name.trimmed().toUpper());
    tqNameCheck.open();
    const bool free = tqNameCheck.isEmpty();
    tqNameCheck.close();
    return free;
}

void TdmOrvaneSecurity::CheckAccount() const
{
    if (UserName.trimmed().isEmpty())
        refuse(QStringLiteral("A Username must be entered before the account can be saved."));
    if (Mode == InsertMode && NewPassword.isEmpty())
        refuse(QStringLiteral("A Password must be entered for a new account."));
    // Nobody hands out more than he holds: not a higher level, and not a department he
    // cannot log into himself.
    const int stored = Mode == InsertMode ? User : StoredAdminLevel();
    if (stored > LoginAdminLevel)
        refuse(QStringLiteral("Only a %1 can change this account.").arg(rightsName(stored)));
    if (AdminLevel > LoginAdminLevel)
        refuse(QStringLiteral("You cannot grant the rights \"%1\": they are above your own.")
                   .arg(rightsName(AdminLevel)));
    const QStringList held = Mode == InsertMode ? QStringList() : StoredFDIDs();
    for (const QString& fdid : FDIDs.List)
        if (!held.contains(fdid) && !LoginFDIDs.contains(fdid))
            refuse(QStringLiteral("You cannot grant the FDID %1: you cannot log into it yourself.")
                       .arg(fdid));
}

void TdmOrvaneSecurity::SaveUser()
{
    CheckAccount();
    Database& db = Database::byName(fireDatabase);
    const QString name = UserName.trimmed().toUpper();
    const QVariant hash = NewPassword.isEmpty() ? QVariant() : PasswordHash::hash(NewPassword);
    int id = UserID;
    {
        Transaction t(db);
        QVariantMap account{
            {QStringLiteral("USERNAME"), name},      {QStringLiteral("PWORD"), hash},
            {QStringLiteral("LAST_NAME"), LastName}, {QStringLiteral("FIRST_NAME"), FirstName},
            {QStringLiteral("MI"), MI.left(1)},      {QStringLiteral("ADMINLEVEL"), AdminLevel}};
        if (Mode == InsertMode) {
            id = NewUserID();
            account.insert(QStringLiteral("USERID"), id);
            exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, PWORD, LAST_NAME, "
                                "FIRST_NAME, MI, ADMINLEVEL) VALUES (:USERID, :USERNAME, :PWORD, "
                                ":LAST_NAME, :FIRST_NAME, :MI, :ADMINLEVEL)"),
                 account);
        } else {
            account.insert(QStringLiteral("USERID"), id);
            Query update(fireDatabase,
                         QStringLiteral("UPDATE OVUSERS SET USERNAME = :USERNAME, "
                                        "PWORD = COALESCE(:PWORD, PWORD), "
                                        "LAST_NAME = :LAST_NAME, FIRST_NAME = :FIRST_NAME, "
                                        "MI = :MI, ADMINLEVEL = :ADMINLEVEL "
                                        "WHERE USERID = :USERID"));
            for (auto it = account.begin(); it != account.end(); ++it)
                update.paramByName(it.key()).setValue(it.value());
            if (update.execSql() != 1)
                throw DatabaseError(QStringLiteral("The account was deleted by another user."));
        }
        const QVariantMap user{{QStringLiteral("USERID"), id}};
        exec(QStringLiteral("DELETE FROM OVFDID WHERE USERID = :USERID"), user);
        for (const QString& fdid : FDIDs.List)
            exec(QStringLiteral("INSERT INTO OVFDID (USERID, FDID) VALUES (:USERID, :FDID)"),
                 {{QStringLiteral("USERID"), id}, {QStringLiteral("FDID"), fdid}});
        exec(QStringLiteral("DELETE FROM OVMODULES WHERE USERID = :USERID"), user);
        for (const QString& module : Modules.List)
            exec(QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID, ACCESS) "
                                "VALUES (:USERID, :MODULEID, 0)"),
                 {{QStringLiteral("USERID"), id}, {QStringLiteral("MODULEID"), module.toInt()}});
        if (Mode == InsertMode) {
            const int previous = UserID;
            UserID = id;
            try {
                for (const QString& module : Modules.List)
                    SeedModuleItems(module.toInt());
            } catch (...) {
                UserID = previous;
                throw;
            }
        }
        t.commit();
    }
    UserID = id;
    UserName = name;
    if (id == LoginUserID && !NewPassword.isEmpty())
        Password = NewPassword;
    NewPassword.clear();
}

bool TdmOrvaneSecurity::DeleteUser(int userId)
{
    if (!confirmModuleDelete())
        return false;
    Database& db = Database::byName(fireDatabase);
    try {
        Transaction t(db);
        const QVariantMap user{{QStringLiteral("USERID"), userId}};
        for (const char* table : {"OVITEMS", "OVMODULES", "OVFDID", "OVUSERS"})
            exec(QStringLiteral("DELETE FROM %1 WHERE USERID = :USERID")
                     .arg(QString::fromLatin1(table)),
                 user);
        t.commit();
    } catch (const DatabaseError& e) {
        qCWarning(lcSecurity) << "deleting account" << userId << "failed:" << e.message();
        throw DatabaseError(QStringLiteral("Error Deleting Records."));
    }
    return true;
}

void TdmOrvaneSecurity::SeedModuleItems(int moduleId)
{
    exec(QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) "
                        "SELECT CAST(:USERID AS INTEGER), T.MODULEID, T.ITEMID, 1 FROM ITEMTABLE T "
                        "WHERE T.MODULEID = :MODULEID AND NOT EXISTS (SELECT 1 FROM OVITEMS O "
                        "WHERE O.USERID = :USERID AND O.MODULEID = T.MODULEID "
                        "AND O.ITEMID = T.ITEMID)"),
         {{QStringLiteral("USERID"), UserID}, {QStringLiteral("MODULEID"), moduleId}});
}

bool TdmOrvaneSecurity::DeleteModuleItems(int moduleId)
{
    if (!confirmModuleDelete())
        return false;
    exec(QStringLiteral("DELETE FROM OVITEMS WHERE USERID = :USERID AND MODULEID = :MODULEID"),
         {{QStringLiteral("USERID"), UserID}, {QStringLiteral("MODULEID"), moduleId}});
    return true;
}

void TdmOrvaneSecurity::OpenItems()
{
    tqItems.close();
    tqItems.paramByName(QStringLiteral("USERID")).setValue(UserID);
    tqItems.paramByName(QStringLiteral("MODULEID")).setValue(ItemsModuleID);
    tqItems.open();
}

void TdmOrvaneSecurity::ApplyItems()
{
    PostAndApply(&dsItems);
}

int TdmOrvaneSecurity::NewUserID()
{
    return StoredProc::nextId(fireDatabase, QStringLiteral("GET_OVUSERID"));
}

} // namespace fire
