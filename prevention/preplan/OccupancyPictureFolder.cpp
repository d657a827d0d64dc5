/*
 * Checks a stored folder path and hands it to the desktop to open. Open refuses, with a message,
 * anything but an absolute path of an existing folder, and only then calls the opener. That opener
 * is one replaceable function shared by the whole process.
 */
#include "prevention/preplan/OccupancyPictureFolder.h"

#include "platform/ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace fire {

namespace {

// Kept inside a function so that it is built on first use, whatever the order in which static
// objects start.
OccupancyPictureFolder::Opener& folderOpener()
{
    static OccupancyPictureFolder::Opener opener = [](const QUrl& folder) {
        return QDesktopServices::openUrl(folder);
    };
    return opener;
}

// Written for another system or as an address: a drive letter, a backslash, a scheme.
bool foreignPath(const QString& path)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return path.contains(QLatin1Char('\\')) || scheme.match(path).hasMatch();
}

} // namespace

OccupancyPictureFolder::Opener OccupancyPictureFolder::setOpener(Opener opener)
{
    // The previous opener is returned so that the caller can put it back with a second call. Open
    // calls the stored one unchecked, so it must not be empty.
    Opener previous = std::move(folderOpener());
    folderOpener() = std::move(opener);
    return previous;
}

QString OccupancyPictureFolder::Cleaned(const QString& path)
{
    QString cleaned = path.trimmed();
    // A lone "/" is the root folder and is kept. Just one separator goes: "/photos//" becomes
    // "/photos/".
    if (cleaned.size() > 1 &&
        (cleaned.endsWith(QLatin1Char('/')) || cleaned.endsWith(QLatin1Char('\\'))))
        cleaned.chop(1);
    return cleaned;
}

bool OccupancyPictureFolder::Open(const QString& path)
{
    const QString folder = path.trimmed();
    const QFileInfo info(folder);
    if (folder.isEmpty()) {
        Messages::information(QStringLiteral("No picture folder has been chosen for this "
                                             "occupancy. Use \"Choose default folder "
                                             "location\" first."));
        return false;
    }
    // A relative path would depend on the program's current folder, so it is refused too. isDir is
    // false for a missing path as well as for a plain file.
    if (foreignPath(folder) || !info.isAbsolute() || !info.isDir()) {
        Messages::warning(QStringLiteral("The picture folder \"%1\" is not a folder on this "
                                         "computer, so it cannot be opened. Choose the folder "
                                         "again with \"Choose default folder location\".")
                              .arg(folder));
        return false;
    }
    // cleanPath resolves dots and doubled separators, so "/a/b/../c" is opened as "/a/c".
    const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(info.absoluteFilePath()));
    if (!folderOpener()(url)) {
        Messages::warning(
            QStringLiteral("The picture folder \"%1\" could not be opened.").arg(folder));
        return false;
    }
    return true;
}

} // namespace fire
