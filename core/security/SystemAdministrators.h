#pragma once

#include <QString>

namespace fire {

// The System Administrators a delete of an account must leave behind.
class SystemAdministrators {
public:
    // The System Administrators other than the account. Within a transaction every System
    // Administrator's row is locked first, the account's included, one by one in the order
    // of their keys: a second workstation deleting another of them meanwhile waits for this
    // one (never each for the other), then counts what this one left.
    static int otherThan(const QString& databaseName, int userId);
};

} // namespace fire
