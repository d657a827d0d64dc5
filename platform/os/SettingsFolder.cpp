#include "platform/os/SettingsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fire {

QString SettingsFolder::path()
{
    const QString configured = qEnvironmentVariable("FIRE_CONFIG");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Fire";
}

bool SettingsFolder::ensure()
{
    const QString folder = path();
    if (QFileInfo(folder).isDir())
        return true;
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // The database login lives here, so nobody but the owner may look inside.
    return QDir(info.absolutePath())
        .mkdir(info.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SettingsFolder::filePath(const QString& fileName)
{
    return path() + '/' + fileName;
}

} // namespace fire
