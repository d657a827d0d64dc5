#pragma once

#include <QString>

namespace fire {

class Database;

// The first account of a new installation: its department, the account with a hashed
// password, its department link, every module and access to every catalogue item, and the
// preference list with the department as default FDID.
struct FirstAdministrator {
    QString fdid;
    QString departmentName;
    QString userName;
    QString password;

    // Checks the values; an empty text means they can be written.
    QString problem() const;
    void write(Database& db) const;
};

} // namespace fire
