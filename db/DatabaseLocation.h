#pragma once

#include <QString>

namespace fire {

// Where a database is, as it was typed: a file of this computer ("data/Fire.GDB") or a
// path on a Firebird server ("dbhost:/srv/fire/Fire.GDB", "127.0.0.1/3050:/srv/Fire.GDB",
// the port after a slash). A file of this computer is taken from the working folder.
class DatabaseLocation {
public:
    explicit DatabaseLocation(const QString& text);

    bool onServer() const { return !server_.isEmpty(); }
    // The server with its port as typed ("127.0.0.1/3050"); empty for a file of this computer.
    QString server() const { return server_; }
    // The file as the server (or this computer) sees it; absolute for a file of this computer.
    QString path() const { return path_; }
    // The path less its file name, and the file name.
    QString folder() const;
    QString fileName() const;
    // What the engine attaches or creates.
    QString connectionString() const;
    // The location in a message: the path, and the server when there is one.
    QString described() const;

private:
    QString server_;
    QString path_;
};

} // namespace fire
