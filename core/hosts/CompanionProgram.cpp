/*
 * Joins a relative path to the program folder, checks that a file is there and launches it
 * detached, telling the user when either step fails.
 */
#include "core/hosts/CompanionProgram.h"

#include "core/app/ProgramInfo.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>
#include <QProcess>

namespace fire {

QString CompanionProgram::PathOf(const QString& relativePath)
{
    // No separator is added, so the folder has to end with one.
    return ProgramFolder() + relativePath;
}

bool CompanionProgram::Start(const QString& relativePath, const QStringList& arguments)
{
    const QString path = PathOf(relativePath);
    const QFileInfo file(path);
    if (!file.isFile()) {
        // Nothing would happen at all: the user is told what the installation lacks.
        Messages::information(QStringLiteral("Could not find program %1.").arg(path));
        return false;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // Detached, the program outlives this QProcess object, which goes away on return; true means
    // started, not finished.
    if (process.startDetached())
        return true;
    qCWarning(lcSession) << "companion program" << path
                         << "did not start:" << process.errorString();
    Messages::information(QStringLiteral("Could not start program %1.").arg(path));
    return false;
}

} // namespace fire
