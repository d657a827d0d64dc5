/*
 * Fills the settings in layers, each over the one before: the defaults of the struct, a folder
 * derived from the registered database, then the non-blank values of the service's own registry
 * key.
 */
#include "platform/os/FirebirdServiceSettings.h"

#include "platform/os/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace fire {

namespace {

// The server folder of scripts/fire-server that holds the registered database, if any.
QString registeredServerFolder()
{
    Registry registry(Registry::LocalMachine);
    if (!registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false))
        return {};
    const QString server = registry.readString(QStringLiteral("Server")).trimmed();
    const QString data = registry.readString(QStringLiteral("DataDir")).trimmed();
    if (server.isEmpty() || server.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0 ||
        data.isEmpty())
        return {};
    // For a data folder /srv/fire/data this looks at /srv/fire, and accepts it only when
    // firebird.conf is a file there.
    QDir folder(QDir::fromNativeSeparators(data));
    if (!folder.cdUp() || !QFileInfo(folder.filePath(QStringLiteral("firebird.conf"))).isFile())
        return {};
    return folder.absolutePath();
}

} // namespace

FirebirdServiceSettings FirebirdServiceSettings::load()
{
    FirebirdServiceSettings settings;
    // Comes before the key is opened, so the derived folder holds even without that key, and a
    // stored Folder can still replace it below.
    if (const QString folder = registeredServerFolder(); !folder.isEmpty())
        settings.folder = folder;
    Registry registry(Registry::LocalMachine);
    if (!registry.openKey(QString::fromLatin1(registryKey), false))
        return settings;
    // A missing or blank value leaves the setting as the earlier layers made it.
    const auto read = [&](const char* name, QString& value) {
        const QString stored = registry.readString(QString::fromLatin1(name)).trimmed();
        if (!stored.isEmpty())
            value = stored;
    };
    read("Unit", settings.unit);
    read("Guard", settings.guard);
    read("Engine", settings.engine);
    read("Folder", settings.folder);
    return settings;
}

} // namespace fire
