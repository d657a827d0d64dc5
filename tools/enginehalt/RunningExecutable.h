#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

namespace fire {

// The processes running one executable file on one configuration folder, told by the file
// their /proc/<pid>/exe names exactly and by the FIREBIRD their environment names (the
// system's folder when it names none), never by a process name: another installation's
// server, running the same file on a folder of its own, is no process of this one.
class RunningExecutable {
public:
    RunningExecutable(const QString& path, const QString& configFolder);

    // The processes running the file now whose executable and environment this user may read.
    QList<pid_t> processes() const;
    bool runs(pid_t pid) const;

private:
    bool onTheFolder(pid_t pid) const;

    QString path_;
    QString folder_;
};

} // namespace fire
