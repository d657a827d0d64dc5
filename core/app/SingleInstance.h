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

    // True when another copy runs (it has been asked to come forward), or when the settings
    // folder cannot be written (Failed(); the user has been told which folder).
    bool CheckSingleInstance();
    bool Failed() const { return failed_; }

    static QString UnwritableFolderMessage(const QString& folder);

private:
    QString name_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool failed_ = false;
};

} // namespace fire
