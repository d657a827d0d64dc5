#pragma once

#include <QObject>

class QSocketNotifier;

namespace fire {

// Ends the program on SIGTERM and SIGINT. The embedded database engine puts handlers of its
// own in place when it first attaches; they shut the engine down and leave the program running
// on a dead connection. These take the signals back: the handler only writes the signal number
// into a pipe, and the event loop then has the engine roll back and detach every attachment
// and ends the process with 128 + the signal number.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Sets the handlers up (once per process) and takes both signals from whoever holds them.
    static void install();
    // After an attach: takes the signals back when install() ran before; otherwise nothing.
    static void reclaim();

private:
    explicit TerminationSignals(int readEnd);
    void terminate();

    QSocketNotifier* notifier_;
};

} // namespace fire
