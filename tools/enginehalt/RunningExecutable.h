#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

namespace fire {

// The processes running one executable file, told by the file their /proc/<pid>/exe
// names exactly, never by a process name.
class RunningExecutable {
public:
    explicit RunningExecutable(const QString& path);

    // The processes running the file now whose executable this user may read.
    QList<pid_t> processes() const;
    bool runs(pid_t pid) const;

private:
    QString path_;
};

} // namespace fire
