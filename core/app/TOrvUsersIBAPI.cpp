/*
 * Answers who else is attached to the database, either as a list of user names or as a count of
 * client programs. Both queries run on the caller's open connection and turn a DatabaseError into
 * an EIBError with tidied text.
 */
#include "core/app/TOrvUsersIBAPI.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

namespace fire {

EIBError::EIBError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

// Trims the lines and drops empty ones and direct repeats: "a", "a", "", "b" becomes "a" and "b",
// but "a", "b", "a" keeps all three.
EIBError EIBError::fromServer(const DatabaseError& error)
{
    QStringList lines;
    for (const QString& line : error.message().split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && (lines.isEmpty() || lines.last() != text))
            lines << text;
    }
    return EIBError(lines.join(QStringLiteral("\r\n")));
}

void TOrvUsersIBAPI::ListAttachedUsers()
{
    try {
        // If the server fails, the assignment never happens and Users keeps its earlier content.
        Users = DatabaseName.attachedUserNames();
    } catch (const DatabaseError& e) {
        throw EIBError::fromServer(e);
    }
}

// Only the current connection is left out, so a second connection of the caller's own program
// still counts as one. The COALESCE calls matter because a NULL part would make the whole text
// NULL, and COUNT(DISTINCT) skips NULL.
int TOrvUsersIBAPI::OtherClients()
{
    // A monitoring snapshot lasts as long as its transaction: a fresh one each time.
    try {
        int count = 0;
        fb::TransactionHandle own(DatabaseName.attachment(), true);
        fb::Statement st(DatabaseName.attachment(), own,
                         // The address carries each connection's own port: the program
                         // is its computer's name, process id and file.
                         QStringLiteral("SELECT COUNT(DISTINCT COALESCE(MON$REMOTE_HOST, '') "
                                        "|| '|' || COALESCE(MON$REMOTE_PID, MON$SERVER_PID) || "
                                        "'|' || COALESCE(MON$REMOTE_PROCESS, '')) "
                                        "FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                        "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        if (st.execute(own) > 0)
            count = st.value(0).toInt();
        own.commit();
        return count;
    } catch (const DatabaseError& e) {
        throw EIBError::fromServer(e);
    }
}

} // namespace fire
