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

// The user names of every connection attached to the database, asked of the server
// directly: one name per attachment in the server's order, duplicates kept (the caller's
// own connection included).
class TOrvUsersIBAPI {
public:
    // The connection must be open when the list is asked for.
    explicit TOrvUsersIBAPI(Database& database) : DatabaseName(database) {}

    Database& DatabaseName;
    QStringList Users;

    // Fills Users; raises EIBError on a server error.
    void ListAttachedUsers();
    // True when the last listing's reply was cut short: Users holds the names that came
    // complete.
    bool Truncated() const { return truncated_; }

private:
    bool truncated_ = false;
};

} // namespace fire
