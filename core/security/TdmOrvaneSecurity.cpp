/*
 * Holds one user account at a time and checks, saves and deletes it on behalf of the login.
 * ValidateLogin and LoadFDIDs fill the account fields, and TakeLoginAsAdministrator copies them
 * into the Login fields, against which later rights checks are made. From then on UserID,
 * AdminLevel and the two lists describe the account being edited. Lists are remembered as they
 * were read and compared with the database inside the transaction, so a save or delete based on
 * outdated data fails. Item permissions have a query of their own, with a rights check on posting.
 */
#include "core/security/TdmOrvaneSecurity.h"

#include "core/security/SystemAdministrators.h"
#include "core/util/DataHelpers.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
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
    // The map's keys are the parameter names without the colon, and each of them must occur in the
    // statement.
    for (auto it = values.begin(); it != values.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.execSql();
}

QString rightsName(int level)
{
    // A level other than the two named ones is shown as a plain user.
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
    // Rule violations travel as std::runtime_error, while rows that changed in the meantime are
    // reported as DatabaseError.
    throw std::runtime_error(text.toStdString());
}

// One column of the account's rows as stored now, trimmed, in the statement's order.
QStringList accountColumn(const QString& sql, int userId, const char* column)
{
    // A query of its own reads the database afresh and leaves the module's queries and lists
    // untouched, which the comparisons with the lists as read depend on.
    Query rows(fireDatabase, sql);
    rows.paramByName(QStringLiteral("USERID")).setValue(userId);
    rows.open();
    QStringList list;
    for (rows.first(); !rows.eof(); rows.next())
        list << trimmedText(rows, column);
    return list;
}

QString onlyAdministrators()
{
    return QStringLiteral("Only an administrator can change accounts.");
}

QString onlyRightsOf(int level)
{
    return QStringLiteral("Only a %1 can change this account.").arg(rightsName(level));
}

// DeleteUser asks this too, before a whole account goes. No is the default button, and any answer
// but Yes cancels.
bool confirmModuleDelete()
{
    return Messages::show(MessageKind::Warning, QString(),
                          QStringLiteral("This will delete all the Security details for this "
                                         "Module.  \r\nAre you sure?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Treats all items of one user and module as one record, so that DeleteModuleItems can remove them
// together as they were read.
const RecordKind itemsOfAModule(
    "a user's items of a module", {QStringLiteral("USERID"), QStringLiteral("MODULEID")},
    [](RecordAsRead& rows) {
        rows.rows(QStringLiteral("OVITEMS"),
                  {QStringLiteral("USERID"), QStringLiteral("MODULEID"), QStringLiteral("ITEMID")},
                  QStringLiteral("USERID = :USERID AND MODULEID = :MODULEID"));
    });

} // namespace

TdmOrvaneSecurity::TdmOrvaneSecurity(QObject* parent) : QObject(parent), dsItems(&tqItems)
{
    // Only the accounts the login may act on: none above his level and, below a System
    // Administrator, none that may log into a department he cannot.
    define(tqUsers, fireDatabase, "tqUsers",
           QStringLiteral("SELECT U.USERID, U.USERNAME, U.LAST_NAME, U.FIRST_NAME, U.MI, "
                          "U.ADMINLEVEL FROM OVUSERS U WHERE U.ADMINLEVEL <= :LOGINLEVEL AND "
                          "(:LOGINRIGHTS = 2 OR NOT EXISTS (SELECT 1 FROM OVFDID F WHERE "
                          "F.USERID = U.USERID AND NOT EXISTS (SELECT 1 FROM OVFDID M WHERE "
                          "M.USERID = :LOGINUSERID AND M.FDID = F.FDID))) ORDER BY U.USERNAME"));
    // The values are bound at each opening, so the list follows the login taken over last. A login
    // with departments A and B sees an account that has A, but not one that has A and C. An
    // account without any department passes the inner test and is limited by its level alone.
    tqUsers.beforeOpen = [this](DataSet&) {
        tqUsers.paramByName(QStringLiteral("LOGINLEVEL")).setValue(LoginAdminLevel);
        tqUsers.paramByName(QStringLiteral("LOGINRIGHTS")).setValue(LoginAdminLevel);
        tqUsers.paramByName(QStringLiteral("LOGINUSERID")).setValue(LoginUserID);
    };
    define(tqFD, fireDatabase, "tqFD", QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY FDID"));
    define(tqUser, fireDatabase, "tqUser",
           QStringLiteral("SELECT USERID, USERNAME, PWORD, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL "
                          "FROM OVUSERS WHERE USERID = :USERID"),
           true);
    // USERID identifies the row and is not written. The remaining columns are the ones
    // WriteAccountRow sets.
    usqlUser.describe(
        {QStringLiteral("OVUSERS"),
         {QStringLiteral("USERID")},
         {QStringLiteral("USERNAME"), QStringLiteral("PWORD"), QStringLiteral("LAST_NAME"),
          QStringLiteral("FIRST_NAME"), QStringLiteral("MI"), QStringLiteral("ADMINLEVEL")}});
    editable(tqUser, usqlUser);
    define(
        tqModules, fireDatabase, "tqModules",
        QStringLiteral("SELECT MODULEID FROM OVMODULES WHERE USERID = :USERID ORDER BY MODULEID"));
    define(tqFDIDs, fireDatabase, "tqFDIDs",
           QStringLiteral("SELECT FDID FROM OVFDID WHERE USERID = :USERID ORDER BY FDID"));
    define(tqNameCheck, fireDatabase, "tqNameCheck",
           QStringLiteral("SELECT USERID FROM OVUSERS WHERE USERNAME = :USERNAME"));
    // The grid's Password column (TYPED_PWORD) reads empty and holds only what is typed;
    // the stored hash (PWORD) is never shown, and a typed password replaces it hashed.
    define(
        tqItems, fireDatabase, "tqItems",
        QStringLiteral("SELECT I.USERID, I.MODULEID, I.ITEMID, I.ITEMACCESS, I.PWORD, "
                       "CAST(NULL AS VARCHAR(128)) AS TYPED_PWORD, M.DESCRIPTION AS MODULEDESC, "
                       "T.DESCRIPTION AS ITEMDESC FROM OVITEMS I "
                       "LEFT JOIN MODULETABLE M ON M.MODULEID = I.MODULEID "
                       "LEFT JOIN ITEMTABLE T ON T.MODULEID = I.MODULEID AND T.ITEMID = I.ITEMID "
                       "WHERE I.USERID = :USERID AND I.MODULEID = :MODULEID ORDER BY I.ITEMID"),
        true);
    // The descriptions and TYPED_PWORD are not columns of OVITEMS, so they are left out here. A
    // typed password reaches the table through PWORD, which CheckItemRow fills.
    usqlItems.describe(
        {QStringLiteral("OVITEMS"),
         {QStringLiteral("USERID"), QStringLiteral("MODULEID"), QStringLiteral("ITEMID")},
         {QStringLiteral("ITEMACCESS"), QStringLiteral("PWORD")}});
    editable(tqItems, usqlItems);
    tqItems.beforePost = [this](DataSet& items) { CheckItemRow(items); };
    itemsOfAModule.describe(itemsShown_);
    itemsShown_.readBeforeOpen(tqItems, {QStringLiteral("USERID"), QStringLiteral("MODULEID")});
    tqItems.setDisplayLabels(
        {{"ITEMDESC", "Item Description"}, {"ITEMACCESS", "Access"}, {"TYPED_PWORD", "Password"}});
    tqItems.afterOpen = [this](DataSet& items) {
        // Remembers the access of each item as it was opened, with null as 0. ItemAccessChoices
        // measures against this and not against the edited cell: an item stored as Password and
        // just set to Disabled still offers Password.
        itemsAsRead_.clear();
        for (int row = 0; row < items.recordCount(); ++row)
            itemsAsRead_.insert(
                items.valueAt(row, items.fieldByName(QStringLiteral("ITEMID")).index()).toInt(),
                items.valueAt(row, items.fieldByName(QStringLiteral("ITEMACCESS")).index())
                    .toInt());
        const auto show = [&](const char* name, int width) {
            items.fieldByName(QString::fromLatin1(name)).displayWidth = width;
        };
        // Everything is hidden first and three columns are shown again, so a column added to the
        // SELECT stays out of the grid until it is named below.
        for (const auto& f : items.fields())
            f->visible = false;
        show("ITEMDESC", 32);
        show("ITEMACCESS", 10);
        show("TYPED_PWORD", 16);
        for (const char* name : {"ITEMDESC", "ITEMACCESS", "TYPED_PWORD"})
            items.fieldByName(QString::fromLatin1(name)).visible = true;
        // The description comes from the joined ITEMTABLE and is not part of the permission row.
        items.fieldByName(QStringLiteral("ITEMDESC")).readOnly = true;
    };
    // The inner join gives no rows for a module that has no items.
    define(tqCatalogue, fireDatabase, "tqCatalogue",
           QStringLiteral("SELECT M.MODULEID, T.ITEMID, M.DESCRIPTION AS MODULEDESC, "
                          "T.DESCRIPTION AS ITEMDESC FROM MODULETABLE M "
                          "JOIN ITEMTABLE T ON T.MODULEID = M.MODULEID "
                          "WHERE M.MODULEID = :MODULEID ORDER BY T.ITEMID"));
    dsItems.setObjectName(QStringLiteral("dsItems"));
}

TdmOrvaneSecurity::~TdmOrvaneSecurity()
{
    // Destroying some other instance leaves the program-wide pointer alone.
    if (dmOrvaneSecurity == this)
        dmOrvaneSecurity = nullptr;
}

bool TdmOrvaneSecurity::ValidateLogin()
{
    // The join with OVFDID makes the department part of the login: a correct name and password
    // still find no row for a department the account is not assigned to.
    Query login(fireDatabase, QStringLiteral("SELECT U.USERID, U.USERNAME, U.PWORD, U.FIRST_NAME, "
                                             "U.LAST_NAME, U.MI, U.ADMINLEVEL FROM OVFDID F "
                                             "JOIN OVUSERS U ON U.USERID = F.USERID "
                                             "WHERE U.USERNAME = :USERNAME AND F.FDID = :FDID"));
    login.paramByName(QStringLiteral("USERNAME")).setValue(UserName);
    login.paramByName(QStringLiteral("FDID")).setValue(FDID);
    login.open();
    // Emptiness is tested first, so no hash is read from a missing row. An unknown name, a wrong
    // department and a wrong password all return the same false and leave the account fields as
    // they were.
    if (login.isEmpty() || !PasswordHash::verify(text(login, "PWORD"), Password))
        return false;
    // LoadAccount reads by UserID, so this comes first. It also leaves the row open in tqUser,
    // where a later save expects it.
    UserID = integer(login, "USERID");
    ReadAccount(login);
    LoadAccount();
    return true;
}

// Takes the fields from any row with these columns, either the login query or tqUser. UserID and
// the passwords are left to the caller.
void TdmOrvaneSecurity::ReadAccount(const DataSet& account)
{
    UserName = text(account, "USERNAME");
    FirstName = text(account, "FIRST_NAME");
    LastName = text(account, "LAST_NAME");
    MI = text(account, "MI");
    AdminLevel = integer(account, "ADMINLEVEL");
}

// Must run after ValidateLogin and LoadFDIDs and before another account is loaded, because it
// copies whatever account the fields hold at that moment.
void TdmOrvaneSecurity::TakeLoginAsAdministrator()
{
    LoginUserID = UserID;
    LoginAdminLevel = AdminLevel;
    LoginFDIDs = FDIDs.List;
}

// Asks for the login's rights, not those of the edited account, and reads them from the database
// at each call.
GrantableRights TdmOrvaneSecurity::Grantable() const
{
    return GrantableRights::of(LoginUserID, LoginAdminLevel);
}

QList<int> TdmOrvaneSecurity::ItemAccessChoices(int row) const
{
    const int module = tqItems.valueAt(row, field(tqItems, "MODULEID").index()).toInt();
    const int item = tqItems.valueAt(row, field(tqItems, "ITEMID").index()).toInt();
    const int stored = itemsAsRead_.value(item, 0);
    // For an item the login cannot grant, a stored Enabled leaves all three choices, a stored
    // Password leaves Password and Disabled, and a stored Disabled leaves just Disabled.
    QList<int> choices;
    for (int access :
         {GrantableRights::Enabled, GrantableRights::Password, GrantableRights::Disabled})
        if (itemsGrantable_.itemChange(module, item, stored, access))
            choices << access;
    return choices;
}

bool TdmOrvaneSecurity::ItemPasswordSettable(int row) const
{
    // Stricter than the access choices: being allowed to lower an access is not enough to set its
    // password.
    return itemsGrantable_.item(tqItems.valueAt(row, field(tqItems, "MODULEID").index()).toInt(),
                                tqItems.valueAt(row, field(tqItems, "ITEMID").index()).toInt());
}

void TdmOrvaneSecurity::CheckItemRow(DataSet& items) const
{
    const int module = integer(items, "MODULEID");
    const int item = integer(items, "ITEMID");
    const Field& access = field(items, "ITEMACCESS");
    Field& typed = field(items, "TYPED_PWORD");
    const QString password = typed.isNull() ? QString() : typed.asString();
    // A row posted without a new access or a typed password passes unchecked, so rows with items
    // the login does not hold can still be posted unchanged.
    const bool changed = access.value() != access.oldValue() || !password.isEmpty();
    if (!changed)
        return;
    // The rights are read again instead of using itemsGrantable_, which dates from the opening of
    // the items and may be outdated by now.
    const GrantableRights grantable = Grantable();
    const int stored = access.oldValue().isNull() ? 0 : access.oldValue().toInt();
    const int wanted = access.isNull() ? 0 : access.asInteger();
    // Both conditions are needed. Going from Enabled to Password is a step down and passes the
    // first, but a password typed along with it is refused unless the login holds the item
    // enabled.
    if (!grantable.itemChange(module, item, stored, wanted) ||
        (!password.isEmpty() && !grantable.item(module, item)))
        refuse(QStringLiteral("You cannot grant the item \"%1\": you do not hold it enabled "
                              "yourself.")
                   .arg(text(items, "ITEMDESC")));
    // Only a password typed here is hashed; the stored hash is kept as it is otherwise.
    if (!password.isEmpty())
        field(items, "PWORD").setValue(PasswordHash::hash(password));
    // The typed text is dropped once its hash is stored, so it does not stay in the row or count
    // as a change at the next post.
    if (!typed.isNull())
        typed.clear();
}

bool TdmOrvaneSecurity::LoadModules()
{
    Modules.List = StoredModules();
    // The copy carries the user's id and a read flag, so CheckListAsRead can tell it from a list
    // that belongs to another account. The window may then edit Modules.List freely.
    modulesAsRead_ = {UserID, true, Modules.List};
    return !Modules.List.isEmpty();
}

bool TdmOrvaneSecurity::LoadFDIDs()
{
    // Works like LoadModules, and false again means that the list is empty.
    FDIDs.List = StoredFDIDs();
    fdidsAsRead_ = {UserID, true, FDIDs.List};
    return !FDIDs.List.isEmpty();
}

QStringList TdmOrvaneSecurity::StoredModules() const
{
    return accountColumn(tqModules.sql(), UserID, "MODULEID");
}

QString TdmOrvaneSecurity::ModuleName(int moduleId) const
{
    Query module(fireDatabase,
                 QStringLiteral("SELECT DESCRIPTION FROM MODULETABLE WHERE MODULEID = :MODULEID"));
    module.paramByName(QStringLiteral("MODULEID")).setValue(moduleId);
    module.open();
    // A module without a catalogue entry is named by its number, so a refusal can still say which
    // one is meant.
    return module.isEmpty() ? QString::number(moduleId) : trimmedText(module, "DESCRIPTION");
}

QStringList TdmOrvaneSecurity::StoredFDIDs() const
{
    return accountColumn(tqFDIDs.sql(), UserID, "FDID");
}

int TdmOrvaneSecurity::StoredAdminLevel() const
{
    Query account(fireDatabase, tqUser.sql());
    account.paramByName(QStringLiteral("USERID")).setValue(UserID);
    account.open();
    // An account that no longer exists counts as a plain user, so the level check lets it through
    // and the missing row is left for the save itself to report.
    return account.isEmpty() ? User : integer(account, "ADMINLEVEL");
}

bool TdmOrvaneSecurity::LoadAccount()
{
    tqUser.close();
    tqUser.paramByName(QStringLiteral("USERID")).setValue(UserID);
    tqUser.open();
    // When no row is found the account fields keep their earlier values and tqUser stays open but
    // empty. WriteAccountRow and DeleteUser test for that state.
    const bool found = !tqUser.isEmpty();
    if (found)
        ReadAccount(tqUser);
    return found;
}

bool TdmOrvaneSecurity::IsUserNameFree(const QString& name)
{
    tqNameCheck.close();
    // Uses the form in which SaveUser stores names, so " smith " is looked up as "SMITH". The
    // edited account's own name counts as taken too.
    tqNameCheck.paramByName(QStringLiteral("USERNAME")).setValue(name.trimmed().toUpper());
    tqNameCheck.open();
    const bool free = tqNameCheck.isEmpty();
    tqNameCheck.close();
    return free;
}

// An empty text means that the delete may go ahead. DeleteUser calls this twice: before asking the
// user, and again inside the transaction, where the count of System Administrators also locks
// their rows.
QString TdmOrvaneSecurity::DeleteRefusal(int userId) const
{
    if (LoginAdminLevel <= User)
        return onlyAdministrators();
    if (userId == LoginUserID)
        return QStringLiteral("You cannot delete the account you are logged in with.");
    Query account(fireDatabase, QStringLiteral("SELECT ADMINLEVEL FROM OVUSERS WHERE USERID = "
                                               ":USERID"));
    account.paramByName(QStringLiteral("USERID")).setValue(userId);
    account.open();
    // An account that is already gone breaks no rule here. DeleteUser then finds it missing and
    // reports a changed record.
    if (account.isEmpty())
        return QString();
    const int level = integer(account, "ADMINLEVEL");
    if (level > LoginAdminLevel)
        return onlyRightsOf(level);
    // Below a System Administrator every department of the account must also be one of the
    // login's. A System Administrator skips that test and is bound just by the rule about the last
    // one.
    if (LoginAdminLevel < SystemAdministrator) {
        for (const QString& fdid : accountColumn(tqFDIDs.sql(), userId, "FDID"))
            if (!LoginFDIDs.contains(fdid))
                return QStringLiteral("Only an administrator of FDID %1 can change this account.")
                    .arg(fdid);
    } else if (level == SystemAdministrator &&
               SystemAdministrators::otherThan(fireDatabase, userId) == 0) {
        // Deleting one's own account was refused above, so this is reached when the login itself
        // is no longer stored as a System Administrator.
        return QStringLiteral("The last System Administrator cannot be deleted.");
    }
    return QString();
}

// Throws at the first broken rule and writes nothing. SaveUser calls it before its transaction
// begins.
void TdmOrvaneSecurity::CheckAccount() const
{
    if (LoginAdminLevel <= User)
        refuse(onlyAdministrators());
    if (UserName.trimmed().isEmpty())
        refuse(QStringLiteral("A Username must be entered before the account can be saved."));
    // For an existing account an empty new password is allowed and means that the stored hash
    // stays.
    if (Mode == InsertMode && NewPassword.isEmpty())
        refuse(QStringLiteral("A Password must be entered for a new account."));
    // Nobody hands out more than he holds: not a higher level, and not a department he
    // cannot log into himself.
    const int stored = Mode == InsertMode ? User : StoredAdminLevel();
    // Compares the stored level and not the one on screen. Otherwise a higher account could be
    // changed by first lowering its level in the window.
    if (stored > LoginAdminLevel)
        refuse(onlyRightsOf(stored));
    if (AdminLevel > LoginAdminLevel)
        refuse(QStringLiteral("You cannot grant the rights \"%1\": they are above your own.")
                   .arg(rightsName(AdminLevel)));
    // What the account holds already may stay. If it has A and C and the login has A and B, saving
    // A, B and C passes, while adding D is refused.
    const QStringList held = Mode == InsertMode ? QStringList() : StoredFDIDs();
    for (const QString& fdid : FDIDs.List)
        if (!held.contains(fdid) && !LoginFDIDs.contains(fdid))
            refuse(QStringLiteral("You cannot grant the FDID %1: you cannot log into it yourself.")
                       .arg(fdid));
    // Nor a module he does not hold; what the account holds already it keeps.
    const GrantableRights grantable = Grantable();
    const QStringList modules = Mode == InsertMode ? QStringList() : StoredModules();
    for (const QString& module : Modules.List)
        if (!modules.contains(module) && !grantable.module(module.toInt()))
            refuse(QStringLiteral("You cannot grant the module \"%1\": you do not hold it "
                                  "yourself.")
                       .arg(ModuleName(module.toInt())));
}

void TdmOrvaneSecurity::CheckListAsRead(ListAsRead& list, const QStringList& stored,
                                        const DataSet& shown)
{
    // Without an earlier read of this account the stored list becomes the list as read, and the
    // comparison below succeeds.
    if (!list.read || list.userId != UserID)
        list = {UserID, true, stored};
    // The order is the window's (departments as chosen); only what the list holds counts.
    QStringList read = list.values;
    // Copies are sorted, so the remembered order survives. B, A as read equals A, B as stored, but
    // a stored list of just A throws.
    QStringList now = stored;
    read.sort();
    now.sort();
    if (read != now)
        throw DatabaseError(UpdateSql::recordChangedMessage(shown));
}

// Expects to run inside SaveUser's transaction. The change goes through the row held in tqUser
// instead of a plain UPDATE, so it is tied to the account as it was read. A null hash leaves the
// password column out of the edit.
void TdmOrvaneSecurity::WriteAccountRow(const QVariant& hash)
{
    // An account not read before (a data module used without the window) is taken as it
    // stands now.
    if (!tqUser.isOpen() || tqUser.isEmpty() || integer(tqUser, "USERID") != UserID)
        LoadAccount();
    if (tqUser.isEmpty())
        throw DatabaseError(UpdateSql::recordChangedMessage(tqUser));
    tqUser.edit();
    field(tqUser, "USERNAME").setValue(UserName.trimmed().toUpper());
    if (!hash.isNull())
        field(tqUser, "PWORD").setValue(hash);
    field(tqUser, "LAST_NAME").setValue(LastName);
    field(tqUser, "FIRST_NAME").setValue(FirstName);
    // The column takes one letter, and an empty initial stays empty.
    field(tqUser, "MI").setValue(MI.left(1));
    field(tqUser, "ADMINLEVEL").setValue(AdminLevel);
    tqUser.post();
    // This sends the change to the database. SaveUser calls commitUpdates after the transaction
    // has committed.
    tqUser.applyUpdates();
}

void TdmOrvaneSecurity::SaveUser()
{
    CheckAccount();
    Database& db = Database::byName(fireDatabase);
    const QString name = UserName.trimmed().toUpper();
    // Hashing is done before the transaction starts, so no lock is held during that work. A null
    // value stands for an unchanged password.
    const QVariant hash = NewPassword.isEmpty() ? QVariant() : PasswordHash::hash(NewPassword);
    int id = UserID;
    {
        Transaction t(db);
        if (Mode == InsertMode) {
            // The new key stays in a local variable at first, so UserID keeps its old value if an
            // insert below fails.
            id = NewUserID();
            const QVariantMap account{{QStringLiteral("USERID"), id},
                                      {QStringLiteral("USERNAME"), name},
                                      {QStringLiteral("PWORD"), hash},
                                      {QStringLiteral("LAST_NAME"), LastName},
                                      {QStringLiteral("FIRST_NAME"), FirstName},
                                      {QStringLiteral("MI"), MI.left(1)},
                                      {QStringLiteral("ADMINLEVEL"), AdminLevel}};
            exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, PWORD, LAST_NAME, "
                                "FIRST_NAME, MI, ADMINLEVEL) VALUES (:USERID, :USERNAME, :PWORD, "
                                ":LAST_NAME, :FIRST_NAME, :MI, :ADMINLEVEL)"),
                 account);
        } else {
            // The account row first: it is locked from here on, so the lists read below
            // cannot change before the commit.
            WriteAccountRow(hash);
            CheckListAsRead(fdidsAsRead_, StoredFDIDs(), tqFDIDs);
            CheckListAsRead(modulesAsRead_, StoredModules(), tqModules);
        }
        // Both lists are replaced as a whole: the old rows go and the current ones are inserted,
        // so an empty list leaves none. For an existing account this must follow the comparisons
        // above, which need the old rows.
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
            // SeedModuleItems works on UserID, so the new key has to be in place during the loop.
            // If seeding fails, the old value returns and the exception goes on, which leaves the
            // transaction uncommitted.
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
    // The name, the lists as read and the password follow after the commit, so a failed save does
    // not pass its values off as stored.
    UserID = id;
    UserName = name;
    // A new account was inserted without tqUser, so its row is read in now. For an existing one
    // the row is there already and just its pending change is closed.
    if (Mode == InsertMode)
        LoadAccount();
    else
        tqUser.commitUpdates();
    // What was just written becomes the list as read. Without this a second save would take the
    // login's own changes for those of another workstation.
    fdidsAsRead_ = {id, true, FDIDs.List};
    modulesAsRead_ = {id, true, Modules.List};
    // Only a changed password of the login itself is taken over, since TSecurityFormComp hands
    // this field back to its caller. Passwords set for other accounts do not touch it.
    if (id == LoginUserID && !NewPassword.isEmpty())
        Password = NewPassword;
    // Left filled, it would be hashed and written again by the next save.
    NewPassword.clear();
}

// Returns false only when the user answers No. Refusals and failures are thrown, so true means
// that the account is gone.
bool TdmOrvaneSecurity::DeleteUser(int userId)
{
    const QString refusal = DeleteRefusal(userId);
    if (!refusal.isEmpty())
        refuse(refusal);
    if (!confirmModuleDelete())
        return false;
    Database& db = Database::byName(fireDatabase);
    // The stored lists and LoadAccount all read by UserID, so it must point to the account before
    // they are used.
    UserID = userId;
    if (!tqUser.isOpen() || tqUser.isEmpty() || integer(tqUser, "USERID") != userId)
        LoadAccount();
    // Declared outside the try block, so the handler can recognise its text and pass the refusal
    // on.
    QString refusedNow;
    try {
        Transaction t(db);
        // Only the account as it was shown goes: its departments and modules as read, and
        // its row (last, after the rows that name it) compared with what was read.
        CheckListAsRead(fdidsAsRead_, StoredFDIDs(), tqFDIDs);
        CheckListAsRead(modulesAsRead_, StoredModules(), tqModules);
        // The rules again, in the delete's transaction: a department or level another
        // workstation gave the account since the window asked counts too.
        refusedNow = DeleteRefusal(userId);
        // Thrown as DatabaseError, unlike the refusal before the question, so that it reaches the
        // handler below and the cached row is restored.
        if (!refusedNow.isEmpty())
            throw DatabaseError(refusedNow);
        const QVariantMap user{{QStringLiteral("USERID"), userId}};
        for (const char* table : {"OVITEMS", "OVMODULES", "OVFDID"})
            exec(QStringLiteral("DELETE FROM %1 WHERE USERID = :USERID")
                     .arg(QString::fromLatin1(table)),
                 user);
        if (tqUser.isEmpty())
            throw DatabaseError(UpdateSql::recordChangedMessage(tqUser));
        tqUser.remove();
        tqUser.applyUpdates();
        t.commit();
    } catch (const DatabaseError& e) {
        qCWarning(lcSecurity) << "deleting account" << userId << "failed:" << e.message();
        // A row another workstation changed meanwhile says so; anything else is the
        // delete's own failure.
        const bool changed = (!refusedNow.isEmpty() && e.message() == refusedNow) ||
                             e.message() == UpdateSql::recordChangedMessage(tqUser) ||
                             e.message() == UpdateSql::recordChangedMessage(tqFDIDs) ||
                             e.message() == UpdateSql::recordChangedMessage(tqModules);
        // The row stays as it was read, so the account on screen is not taken as gone.
        tqUser.cancelUpdates();
        if (changed)
            throw;
        // The original message appears just in the log entry above, while the user gets this
        // general text.
        throw DatabaseError(QStringLiteral("Error Deleting Records."));
    }
    // The closed query and the reset lists carry no read flag, so nothing of the deleted account
    // serves as a basis for the next save or delete.
    tqUser.close();
    fdidsAsRead_ = {};
    modulesAsRead_ = {};
    return true;
}

// Adds what is missing and leaves existing rows with their access, so calling it again is
// harmless. If a module has items 1, 2 and 3 and the user has a row for 2, rows for 1 and 3 are
// added. Each is Enabled if the login may grant it and Disabled otherwise.
void TdmOrvaneSecurity::SeedModuleItems(int moduleId)
{
    Query missing(fireDatabase,
                  QStringLiteral("SELECT T.ITEMID FROM ITEMTABLE T WHERE T.MODULEID = :MODULEID "
                                 "AND NOT EXISTS (SELECT 1 FROM OVITEMS O WHERE O.USERID = "
                                 ":USERID AND O.MODULEID = T.MODULEID AND O.ITEMID = T.ITEMID) "
                                 "ORDER BY T.ITEMID"));
    missing.paramByName(QStringLiteral("USERID")).setValue(UserID);
    missing.paramByName(QStringLiteral("MODULEID")).setValue(moduleId);
    missing.open();
    // With nothing to add, neither the rights are read nor a transaction is started.
    if (missing.isEmpty())
        return;
    const GrantableRights grantable = Grantable();
    Database& db = Database::byName(fireDatabase);
    Transaction t(db);
    Query insert(fireDatabase,
                 QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) "
                                "VALUES (:USERID, :MODULEID, :ITEMID, :ITEMACCESS)"));
    for (missing.first(); !missing.eof(); missing.next()) {
        const int item = integer(missing, "ITEMID");
        insert.paramByName(QStringLiteral("USERID")).setValue(UserID);
        insert.paramByName(QStringLiteral("MODULEID")).setValue(moduleId);
        insert.paramByName(QStringLiteral("ITEMID")).setValue(item);
        insert.paramByName(QStringLiteral("ITEMACCESS"))
            .setValue(grantable.item(moduleId, item) ? int(GrantableRights::Enabled)
                                                     : int(GrantableRights::Disabled));
        insert.execSql();
    }
    t.commit();
}

bool TdmOrvaneSecurity::DeleteModuleItems(int moduleId)
{
    // The items as the items window last read them, else as they stand when asked about.
    const QVariantMap module{{QStringLiteral("USERID"), UserID},
                             {QStringLiteral("MODULEID"), moduleId}};
    itemsShown_.readUnlessReadWith(module);
    if (!confirmModuleDelete())
        return false;
    // Removes the item permissions only. The account's module list is not touched here and changes
    // with the next SaveUser.
    itemsShown_.removeAll();
    return true;
}

void TdmOrvaneSecurity::OpenItems()
{
    // Read before the rows appear, because the access choices and the password test for a row rely
    // on it. Rows posted later are checked against newly read rights.
    itemsGrantable_ = Grantable();
    // Closed first, so that the new parameters take effect. The caller sets ItemsModuleID
    // beforehand.
    tqItems.close();
    tqItems.paramByName(QStringLiteral("USERID")).setValue(UserID);
    tqItems.paramByName(QStringLiteral("MODULEID")).setValue(ItemsModuleID);
    tqItems.open();
}

// Posting runs CheckItemRow, and if that refuses, the exception skips the rest. The refresh takes
// user and module from the query's parameters and not from UserID and ItemsModuleID, which may
// have moved on since the items were opened.
void TdmOrvaneSecurity::ApplyItems()
{
    PostAndApply(&dsItems);
    // What this login wrote stands as read.
    if (tqItems.isOpen())
        itemsShown_.read(
            {{QStringLiteral("USERID"), tqItems.paramByName(QStringLiteral("USERID")).value()},
             {QStringLiteral("MODULEID"),
              tqItems.paramByName(QStringLiteral("MODULEID")).value()}});
}

// Each call draws another number from the database procedure, so SaveUser calls it once per new
// account.
int TdmOrvaneSecurity::NewUserID()
{
    return StoredProc::nextId(fireDatabase, QStringLiteral("GET_OVUSERID"));
}

} // namespace fire
