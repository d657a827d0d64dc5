#pragma once

#include <QString>

namespace fire {

// The installation's login to the database, from the registry key below; FIRE_DB_USER and
// FIRE_DB_PASSWORD override the stored values when set, so a shared installation need not
// keep the password in a file. The password is never written to a log.
class DatabaseLogin {
public:
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly\\Database";
    static constexpr const char* defaultUser = "ORVANE";
    static constexpr int defaultLockTimeout = 10;

    // Reads the current settings and environment.
    static DatabaseLogin load();

    QString user() const { return user_; }
    QString password() const { return password_; }
    // Seconds a statement waits for another user's lock before it fails.
    int lockTimeout() const { return lockTimeout_; }

private:
    QString user_;
    QString password_;
    int lockTimeout_ = defaultLockTimeout;
};

} // namespace fire
