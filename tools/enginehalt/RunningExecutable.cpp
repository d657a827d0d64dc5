#include "tools/enginehalt/RunningExecutable.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace fire {

RunningExecutable::RunningExecutable(const QString& path)
{
    // /proc names the file by its resolved path.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    path_ = resolved.isEmpty() ? path : resolved;
}

bool RunningExecutable::runs(pid_t pid) const
{
    // A process that has ended (a zombie included) no longer names its file.
    const QByteArray link = QStringLiteral("/proc/%1/exe").arg(pid).toLocal8Bit();
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 && length < ssize_t(sizeof target) &&
           QString::fromLocal8Bit(target, qsizetype(length)) == path_;
}

QList<pid_t> RunningExecutable::processes() const
{
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (number && runs(pid))
            found << pid;
    }
    return found;
}

} // namespace fire
