/*
 * Builds the login in layers: registry values first, then the environment over user and password,
 * then the built-in user if there is still none. The timeouts come from the registry or their
 * defaults, and applyTo() copies the result into the attach parameters.
 */
#include "platform/os/DatabaseLogin.h"

#include "platform/os/Registry.h"

namespace fire {

namespace {

int timeoutSetting(const Registry& registry, const QString& name)
{
    // Missing or non-numeric text leaves ok false and takes the default.
    bool ok = false;
    const int seconds = registry.readString(name).toInt(&ok);
    return fb::validTimeout(ok ? seconds : fb::defaultTimeoutSeconds);
}

} // namespace

DatabaseLogin DatabaseLogin::load()
{
    DatabaseLogin login;
    Registry registry(Registry::LocalMachine);
    if (registry.openKey(QString::fromLatin1(registryKey), false)) {
        login.user_ = registry.readString(QStringLiteral("User"));
        login.password_ = registry.readString(QStringLiteral("Password"));
        login.lockTimeout_ = timeoutSetting(registry, QStringLiteral("LockTimeout"));
        login.connectTimeout_ = timeoutSetting(registry, QStringLiteral("ConnectTimeout"));
    }
    // Tests for set, not for non-empty: an empty variable still replaces the stored value, and an
    // empty user then falls to the default below.
    if (qEnvironmentVariableIsSet("FIRE_DB_USER"))
        login.user_ = qEnvironmentVariable("FIRE_DB_USER");
    if (qEnvironmentVariableIsSet("FIRE_DB_PASSWORD"))
        login.password_ = qEnvironmentVariable("FIRE_DB_PASSWORD");
    if (login.user_.isEmpty())
        login.user_ = QString::fromLatin1(defaultUser);
    return login;
}

void DatabaseLogin::applyTo(fb::ConnectionParams& params) const
{
    params.user = user_;
    params.password = password_;
    params.lockTimeoutSeconds = lockTimeout_;
    params.connectTimeoutSeconds = connectTimeout_;
}

} // namespace fire
