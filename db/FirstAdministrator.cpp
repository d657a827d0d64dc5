/*
 * Checks and writes the first account of a new database. A caller asks problem first and calls
 * write only when it answers with an empty text, because write does not repeat the checks. The
 * rows go in through exec within one transaction, and share the user id and the trimmed,
 * upper-case FDID that write works out at the start.
 */
#include "db/FirstAdministrator.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CommaText.h"

namespace fire {

namespace {

// Module ids run from 0 to 7; write inserts one OVMODULES row for each, so a further module needs
// this count raised.
constexpr int moduleCount = 8; // incidents, administration, settings, training,
                               // operations, prevention, E911, services

// The installation's preference list as System Defaults first writes it, with the
// department as the default FDID (slot 3), so the login window offers it from the start.
QString firstPreferences(const QString& fdid)
{
    // Position matters in this list: counted from 0, the FDID is item 3, so the empty item before
    // it must stay.
    return toCommaText({QStringLiteral("clWhite"), QStringLiteral("False"), QString(), fdid,
                        QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("z"),
                        QString()});
}

// Runs one statement with its named parameters; each name in values must appear in the SQL as
// ":NAME".
void exec(Database& db, const QString& sql, const QList<QPair<QString, QVariant>>& values)
{
    Query q(db.name(), sql);
    for (const auto& [name, value] : values)
        q.paramByName(name).setValue(value);
    q.execSql();
}

} // namespace

// The checks run in order and the first one that fails supplies the message, so the user sees one
// problem at a time.
QString FirstAdministrator::problem() const
{
    // Blanks around the FDID are not counted, matching the trimmed form that write stores: " 12345
    // " passes as five characters.
    if (fdid.trimmed().isEmpty() || fdid.trimmed().size() > 5)
        return QStringLiteral("The FDID must have 1 to 5 characters.");
    if (departmentName.trimmed().isEmpty() || departmentName.size() > 30)
        return QStringLiteral("The department name must have 1 to 30 characters.");
    if (userName.trimmed().isEmpty() || userName.trimmed().size() > 25)
        return QStringLiteral("The user name must have 1 to 25 characters.");
    if (password.isEmpty())
        return QStringLiteral("The password must not be empty.");
    return QString();
}

void FirstAdministrator::write(Database& db) const
{
    // Everything up to the commit belongs to this transaction, so the account is not committed
    // with only some of its rows.
    Transaction t(db);
    const QString id = fdid.trimmed().toUpper();
    exec(db, QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES (:FDID, :NAME)"),
         {{QStringLiteral("FDID"), id}, {QStringLiteral("NAME"), departmentName.trimmed()}});
    // The id is fetched once and reused, since the account, department, module and item rows must
    // all carry the same one.
    const int userId = StoredProc::nextId(db.name(), QStringLiteral("GET_OVUSERID"));
    // A user name typed as " Smith " is stored as USERNAME "SMITH" and LAST_NAME "Smith". PWORD
    // receives the hash, not the password itself.
    exec(db,
         QStringLiteral(
             "INSERT INTO OVUSERS (USERID, USERNAME, PWORD, LAST_NAME, FIRST_NAME, MI, ADMINLEVEL) "
             "VALUES (:USERID, :USERNAME, :PWORD, :LAST_NAME, '', '', 2)"),
         {{QStringLiteral("USERID"), userId},
          {QStringLiteral("USERNAME"), userName.trimmed().toUpper()},
          {QStringLiteral("PWORD"), PasswordHash::hash(password)},
          {QStringLiteral("LAST_NAME"), userName.trimmed()}});
    // The link uses the same normalised id as the FDID row above, so the two match exactly.
    exec(db, QStringLiteral("INSERT INTO OVFDID (USERID, FDID) VALUES (:USERID, :FDID)"),
         {{QStringLiteral("USERID"), userId}, {QStringLiteral("FDID"), id}});
    for (int module = 0; module < moduleCount; ++module)
        exec(db,
             QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID) VALUES (:USERID, :MODULEID)"),
             {{QStringLiteral("USERID"), userId}, {QStringLiteral("MODULEID"), module}});
    // Every catalogue item enabled, so a fresh installation can reach every feature.
    exec(db,
         QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) "
                        "SELECT CAST(:USERID AS INTEGER), MODULEID, ITEMID, 1 FROM ITEMTABLE"),
         {{QStringLiteral("USERID"), userId}});
    // The row of the database login every workstation connects with (GET_USER's answer).
    exec(db,
         QStringLiteral("UPDATE OR INSERT INTO USERPREF (LOGIN, PREF) VALUES (CURRENT_USER, :PREF) "
                        "MATCHING (LOGIN)"),
         {{QStringLiteral("PREF"), firstPreferences(id)}});
    // Reached only when every statement succeeded; an exception from any of them leaves before
    // this point.
    t.commit();
}

} // namespace fire
