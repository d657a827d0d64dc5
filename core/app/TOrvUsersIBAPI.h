#pragma once

#include <QStringList>
#include <stdexcept>

namespace fire {

class Database;
class DatabaseError;

// A failure of the database server while listing, with the server's texts one per line
// (CR LF between them, a text repeated at once kept once).
class EIBError : public std::runtime_error {
public:
    explicit EIBError(const QString& message);
    static EIBError fromServer(const DatabaseError& error);
    QString message() const { return message_; }

private:
    QString message_;
};

// The user names of every user connection attached to the database, read from the
// server's monitoring tables: one name per attachment in the order they attached,
// duplicates kept (the caller's own connection included), the engine's own attachments
// left out. Only the owner, SYSDBA or the RDB$ADMIN role see other logins' attachments.
class TOrvUsersIBAPI {
public:
    // The connection must be open when the list is asked for.
    explicit TOrvUsersIBAPI(Database& database) : DatabaseName(database) {}

    Database& DatabaseName;
    QStringList Users;

    // Fills Users, each listing in a transaction of its own; raises EIBError on a server
    // error.
    void ListAttachedUsers();
    // The client programs attached besides the caller's own connection: the attachments of
    // one program (one workstation's Fire holds more than one) count once. Raises EIBError.
    int OtherClients();
};

} // namespace fire
