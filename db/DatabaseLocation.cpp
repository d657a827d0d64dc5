#include "db/DatabaseLocation.h"

#include <algorithm>
#include <QFileInfo>

namespace fire {

namespace {

// The last separator of a path as the server sees it: a server may be this kind of system
// or another, so either slash ends a folder.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

DatabaseLocation::DatabaseLocation(const QString& text)
{
    // A file of this computer starts with a folder ("/", "./", "../") or holds no colon;
    // anything else names its server before the first colon.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const bool local = colon <= 0 || text.startsWith(QLatin1Char('/')) ||
                       text.startsWith(QLatin1Char('.')) ||
                       text.left(colon).contains(QLatin1Char('\\'));
    if (local) {
        path_ = QFileInfo(text).absoluteFilePath();
        return;
    }
    server_ = text.left(colon);
    path_ = text.mid(colon + 1);
}

QString DatabaseLocation::folder() const
{
    const qsizetype slash = lastSeparator(path_);
    // The root of a system ("/") or of a Windows drive ("C:\") keeps its separator: "C:"
    // alone is the drive's current folder.
    const bool root = slash <= 0 || (slash == 2 && path_.at(1) == QLatin1Char(':'));
    return root ? path_.left(slash + 1) : path_.left(slash);
}

QString DatabaseLocation::fileName() const
{
    return path_.mid(lastSeparator(path_) + 1);
}

QString DatabaseLocation::connectionString() const
{
    return onServer() ? server_ + QLatin1Char(':') + path_ : path_;
}

QString DatabaseLocation::described() const
{
    return onServer() ? QStringLiteral("%1 on the server %2").arg(path_, server_) : path_;
}

} // namespace fire
