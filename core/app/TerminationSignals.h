#pragma once

namespace fire {

// Ends the program on SIGTERM and SIGINT. The embedded database engine puts handlers of its
// own in place when it first attaches; they shut the engine down and leave the program running
// on a dead connection. These take the signals back: the handler only writes the signal number
// into a pipe. A watcher thread reads it, cancels what every attachment is running (a wait on
// a locked row would otherwise hold the program until the lock timeout) and has the event
// loop roll back and detach every attachment and end the process with 128 + the signal
// number; when the event loop does not answer within a second, the watcher does it itself.
class TerminationSignals {
public:
    // Sets the handlers up (once per process) and takes both signals from whoever holds them.
    static void install();
    // After an attach: takes the signals back when install() ran before; otherwise nothing.
    static void reclaim();
};

} // namespace fire
