#include "platform/os/DatabaseLogin.h"

#include "platform/os/Registry.h"

namespace fire {

DatabaseLogin DatabaseLogin::load()
{
    DatabaseLogin login;
    Registry registry(Registry::LocalMachine);
    if (registry.openKey(QString::fromLatin1(registryKey), false)) {
        login.user_ = registry.readString(QStringLiteral("User"));
        login.password_ = registry.readString(QStringLiteral("Password"));
        bool ok = false;
        const int timeout = registry.readString(QStringLiteral("LockTimeout")).toInt(&ok);
        if (ok && timeout >= 0)
            login.lockTimeout_ = timeout;
    }
    if (qEnvironmentVariableIsSet("FIRE_DB_USER"))
        login.user_ = qEnvironmentVariable("FIRE_DB_USER");
    if (qEnvironmentVariableIsSet("FIRE_DB_PASSWORD"))
        login.password_ = qEnvironmentVariable("FIRE_DB_PASSWORD");
    if (login.user_.isEmpty())
        login.user_ = QString::fromLatin1(defaultUser);
    return login;
}

} // namespace fire
