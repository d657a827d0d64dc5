#include "core/app/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace fire {

namespace {

QString& helpFile()
{
    static QString path;
    return path;
}

} // namespace

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString GetFileVersionText()
{
    return QStringLiteral(FIRE_VERSION_TEXT);
}

QString ApplicationHelpFile()
{
    return helpFile();
}

void SetApplicationHelpFile(const QString& path)
{
    helpFile() = path;
}

} // namespace fire
