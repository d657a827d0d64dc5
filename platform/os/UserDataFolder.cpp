#include "platform/os/UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace fire {

QString UserDataFolder::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Fire");
}

QString UserDataFolder::ensureSubfolder(const QString& name)
{
    const QString folder = path() + QLatin1Char('/') + name;
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace fire
