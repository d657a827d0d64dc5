/*
 * Answers the program's folder, version and help file from two process-wide texts and a version
 * fixed at build time.
 */
#include "core/app/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace fire {

namespace {

// A local static is built on first use, so it is ready even for a caller that runs during static
// initialisation.
QString& helpFile()
{
    static QString path;
    return path;
}

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder()
{
    QString folder = programFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : programFolderOverride();
    // Callers can append a name directly: /opt/fire and /opt/fire/ both give /opt/fire/.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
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
