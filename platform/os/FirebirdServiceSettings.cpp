#include "platform/os/FirebirdServiceSettings.h"

#include "platform/os/Registry.h"

namespace fire {

FirebirdServiceSettings FirebirdServiceSettings::load()
{
    FirebirdServiceSettings settings;
    Registry registry(Registry::LocalMachine);
    if (!registry.openKey(QString::fromLatin1(registryKey), false))
        return settings;
    const auto read = [&](const char* name, QString& value) {
        const QString stored = registry.readString(QString::fromLatin1(name)).trimmed();
        if (!stored.isEmpty())
            value = stored;
    };
    read("Unit", settings.unit);
    read("Guard", settings.guard);
    read("Engine", settings.engine);
    return settings;
}

} // namespace fire
