#pragma once

#include <memory>
#include <QLocalServer>
#include <QLockFile>
#include <QString>

namespace fire {

// One running copy of a program per user and settings folder. The first copy holds a lock
// file and listens on a local socket; a later copy finds the lock, says so, asks the first
// one through the socket to come forward, and ends.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();

    // True when another copy runs (it has been asked to come forward).
    bool CheckSingleInstance();

private:
    QString name_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace fire
