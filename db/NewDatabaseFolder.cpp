/*
 * Works out which folders a new database file lacks, reports why the file could not be made there,
 * and creates the folders. The constructor only looks at the disk; problem then gives a message or
 * an empty text, make creates what is missing, and undo removes what make created. One object has
 * to serve all these steps, as undo relies on the list make filled.
 */
#include "db/NewDatabaseFolder.h"

#include "platform/data/DatabaseError.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace fire {

namespace {

// The engine writes the file as this user: the folder must let it make and enter files.
bool writableFolder(const QString& folder)
{
    // Adding an entry to a folder takes both write and search permission on it.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace

NewDatabaseFolder::NewDatabaseFolder(const QString& filePath, bool replace)
    : file_(QFileInfo(filePath).absoluteFilePath()), replace_(replace)
{
    QString folder = QFileInfo(file_).absolutePath();
    // Climbs to the nearest existing folder, listing missing ones outermost first. For
    // "/srv/a/b/x.gdb" with only "/srv" there, missing_ is "/srv/a", "/srv/a/b". A dangling link
    // stops the climb, as mkdir could not create a folder under that name; problem then reports it
    // as not a folder.
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        missing_.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent, so this ends the loop.
        if (parent == folder)
            break;
        folder = parent;
    }
    existing_ = folder;
}

QString NewDatabaseFolder::problem() const
{
    const QFileInfo file(file_);
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a database file").arg(file_);
    if (file.exists() && !replace_)
        return QStringLiteral("The database %1 exists already").arg(file_);
    const QFileInfo nearest(existing_);
    if (!nearest.isDir())
        return QStringLiteral("Cannot make the database %1: %2 is not a folder")
            .arg(file_, existing_);
    if (!writableFolder(existing_))
        return missing_.isEmpty()
                   ? QStringLiteral("Cannot make the database %1: the folder %2 cannot be written")
                         .arg(file_, existing_)
                   : QStringLiteral("Cannot make the folder %1 for the database %2: the folder "
                                    "%3 cannot be written")
                         .arg(missing_.first(), file_, existing_);
    return QString();
}

void NewDatabaseFolder::make()
{
    for (const QString& folder : missing_) {
        // Made meanwhile (the settings folder may lie on the way): not ours to take away.
        if (QFileInfo(folder).isDir())
            continue;
        // Mode 0700 keeps other users out from the moment the folder exists.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            throw DatabaseError(
                QStringLiteral("Cannot make the folder %1 for the database %2: %3")
                    .arg(folder, file_, QString::fromLocal8Bit(std::strerror(errno))));
        // Recorded at once, so undo still knows about this folder if a later one fails.
        made_ << folder;
        // The data folder holds every password hash and every record.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void NewDatabaseFolder::undo()
{
    // Goes innermost first, because rmdir removes only empty folders; one that has gained other
    // content stays.
    for (qsizetype i = made_.size() - 1; i >= 0; --i)
        QDir().rmdir(made_.at(i));
    made_.clear();
}

} // namespace fire
