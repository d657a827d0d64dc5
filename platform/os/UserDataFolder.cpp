#include "platform/os/UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fire {

QString UserDataFolder::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Fire");
}

QString UserDataFolder::ensureSubfolder(const QString& name)
{
    const QFileInfo data(path());
    // Above the data folder the folders are the system's (the user's data home); made with
    // the usual mode when missing.
    if (!QDir().mkpath(data.absolutePath()))
        return {};
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir folder(data.absolutePath());
    const QStringList steps = QStringList{data.fileName()} +
                              QDir::cleanPath(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        if (step == QLatin1String(".."))
            return {};
        if (!folder.exists(step) && !folder.mkdir(step, ownerOnly) && !folder.exists(step))
            return {};
        if (!folder.cd(step))
            return {};
    }
    return folder.path();
}

} // namespace fire
