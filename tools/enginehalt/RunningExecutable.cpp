/*
 * Finds processes by comparing what /proc says about them with an executable and a configuration
 * folder, both resolved once in the constructor. processes() walks the numbered entries of /proc
 * and passes each to runs(), which compares the exe link and then lets onTheFolder() compare the
 * environment. Whatever cannot be read counts as no match.
 */
#include "tools/enginehalt/RunningExecutable.h"

#include "platform/os/FirebirdServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace fire {

namespace {

// The file or folder by its resolved path, as /proc names it.
QString resolved(const QString& path)
{
    // canonicalFilePath() is empty for a path that does not exist; the cleaned text then stands
    // in, so "/a/../b" becomes "/b".
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

RunningExecutable::RunningExecutable(const QString& path, const QString& configFolder)
    : path_(resolved(path)), folder_(resolved(configFolder))
{
}

bool RunningExecutable::runs(pid_t pid) const
{
    // A process that has ended (a zombie included) no longer names its file.
    const QByteArray link = QStringLiteral("/proc/%1/exe").arg(pid).toLocal8Bit();
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    // readlink() returns -1 on failure and adds no terminating zero, hence the explicit length. A
    // result that fills the buffer may be cut short and is refused.
    return length > 0 && length < ssize_t(sizeof target) &&
           QString::fromLocal8Bit(target, qsizetype(length)) == path_ && onTheFolder(pid);
}

bool RunningExecutable::onTheFolder(pid_t pid) const
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return false;
    QString folder = QString::fromLatin1(FirebirdServiceSettings::systemFolder);
    const QByteArray name("FIREBIRD=");
    // Entries are separated by zero bytes. "FIREBIRD=/srv/fb" yields "/srv/fb"; an empty value
    // leaves the system folder in place, and of several entries the last counts.
    for (const QByteArray& entry : environ.readAll().split('\0'))
        if (entry.startsWith(name) && entry.size() > name.size())
            folder = QString::fromLocal8Bit(entry.mid(name.size()));
    return resolved(folder) == folder_;
}

QList<pid_t> RunningExecutable::processes() const
{
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        // Names such as "self" fail the number conversion, and a process that ended since the
        // listing fails runs().
        if (number && runs(pid))
            found << pid;
    }
    return found;
}

} // namespace fire
