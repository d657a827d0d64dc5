#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <QString>

namespace fire {

// The installation's login to the database, from the registry key below; FIRE_DB_USER and
// FIRE_DB_PASSWORD override the stored values when set, so a shared installation need not
// keep the password in a file. The password is never written to a log.
class DatabaseLogin {
public:
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly\\Database";
    static constexpr const char* defaultUser = "ORVANE";
    static constexpr int defaultLockTimeout = fb::defaultTimeoutSeconds;
    static constexpr int defaultConnectTimeout = fb::defaultTimeoutSeconds;

    // Reads the current settings and environment.
    static DatabaseLogin load();

    QString user() const { return user_; }
    QString password() const { return password_; }
    // Seconds a statement waits for another user's lock before it fails ("LockTimeout";
    // outside 1 to 3600 the default, which the engine takes).
    int lockTimeout() const { return lockTimeout_; }
    // Seconds an attach waits for a server that does not answer ("ConnectTimeout", the
    // same range), so that a hung server reports instead of freezing the program.
    int connectTimeout() const { return connectTimeout_; }

    // Puts the login and both timeouts into the parameters of an attach.
    void applyTo(fb::ConnectionParams& params) const;

private:
    QString user_;
    QString password_;
    int lockTimeout_ = defaultLockTimeout;
    int connectTimeout_ = defaultConnectTimeout;
};

} // namespace fire
