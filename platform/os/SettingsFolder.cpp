#include "platform/os/SettingsFolder.h"

#include "platform/os/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <unistd.h>

namespace fire {

namespace {

constexpr QFile::Permissions ownerOnlyFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// The permission bits of the mode, as Qt reports them (owner, group, others).
constexpr QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

bool ownedByUs(const QFileInfo& info)
{
    return info.ownerId() == ::geteuid();
}

void makePrivate(const QString& path, QFile::Permissions permissions)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!ownedByUs(info)) {
        static QSet<QString> named; // said once per run, not at every settings access
        if (!named.contains(path)) {
            named.insert(path);
            qCWarning(lcSettings).noquote()
                << "The settings in" << path
                << "belong to another user, who can read them and change them.";
        }
        return;
    }
    if ((info.permissions() & modeBits) == permissions)
        return;
    if (!QFile::setPermissions(path, permissions))
        qCWarning(lcSettings) << "cannot make" << path << "private to its owner";
}

} // namespace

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
    const QFileInfo info(folder);
    if (!info.isDir()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // The database login lives here, so nobody but the owner may look inside.
        if (!QDir(info.absolutePath()).mkdir(info.fileName(), ownerOnlyFolder) &&
            !QFileInfo(folder).isDir())
            return false;
    }
    // A folder made earlier, by hand or by an older version, is closed to others too.
    makePrivate(folder, ownerOnlyFolder);
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

void SettingsFolder::makeFilePrivate(const QString& filePath)
{
    makePrivate(filePath, ownerOnlyFile);
}

QString SettingsFolder::filePath(const QString& fileName)
{
    return path() + '/' + fileName;
}

} // namespace fire
