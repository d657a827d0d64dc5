#pragma once

#include "platform/os/FirebirdServiceSettings.h"

#include <QString>
#include <QStringList>

namespace fire {

// What a stop came to, as the window reports it.
struct ServerStopOutcome {
    enum Kind { Stopped, NotRunning, Failed };
    Kind kind = NotRunning;
    // Why it failed: the service manager's own text where it gave one.
    QString reason;

    QString text() const;
};

// Stops the Firebird server of this installation: through the service manager when the server
// runs as its service, otherwise by ending the guard and then the server, each by the
// process id of its exact executable on the installation's configuration folder; the servers
// of other installations (the same executables on folders of their own) are never touched.
// Asks for no privilege itself: the service manager applies the system's policy, and a
// refusal comes back as the outcome.
class FirebirdServerStop {
public:
    static constexpr const char* defaultSystemctl = "/usr/bin/systemctl";

    explicit FirebirdServerStop(FirebirdServiceSettings settings = FirebirdServiceSettings::load(),
                                QString systemctl = QString::fromLatin1(defaultSystemctl));

    // The server runs: its service is active, or (without one) its guard or engine.
    bool ServerWindowExists();
    ServerStopOutcome stop();

    // How long the service manager may take (it may ask the user for a password
    // meanwhile), and how long each ended process may take to go.
    int serviceTimeoutMs = 60000;
    int processTimeoutMs = 5000;

private:
    struct Answer {
        bool finished = false;
        int exitCode = -1;
        QString output;
        QString errors;
    };

    Answer systemctl(const QStringList& arguments, int timeoutMs) const;
    bool serviceActive() const;
    ServerStopOutcome stopService();
    ServerStopOutcome endProcesses();

    FirebirdServiceSettings settings_;
    QString systemctl_;
};

} // namespace fire
