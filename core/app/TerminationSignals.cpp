#include "core/app/TerminationSignals.h"

#include "platform/data/firebird/Firebird.h"
#include "platform/os/LogCategories.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <ibase.h>
#include <poll.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <thread>
#include <unistd.h>

namespace fire {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT};
// Time the engine gets to roll back and detach what is still attached.
constexpr unsigned shutdownTimeoutMs = 1500;
// Time the event loop gets to end the program before the watcher does.
constexpr auto eventLoopAnswer = std::chrono::seconds(1);

int pipeEnds[2] = {-1, -1};
bool installed = false;
std::atomic<bool> ending{false};

extern "C" void onTerminationSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Nothing else is safe here; a full pipe means the program is already ending.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
}

bool heldByUs(int signalNumber)
{
    struct sigaction current {};
    ::sigaction(signalNumber, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == onTerminationSignal;
}

void claim()
{
    for (const int signalNumber : handledSignals) {
        if (heldByUs(signalNumber))
            continue;
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

// Once per process, from whichever thread comes first.
void end(unsigned char number)
{
    if (ending.exchange(true))
        return;
    // The engine's own shutdown rolls back every open transaction and detaches every
    // attachment of the process, the program's connections and any module's alike. (Detaching
    // them one by one here can leave the embedded engine spinning in its monitor cleanup.)
    fb_shutdown(shutdownTimeoutMs, fb_shutrsn_signal);
    std::fflush(nullptr);
    // No unwinding through the open windows: they would ask questions nobody is there to answer.
    ::_exit(128 + number);
}

// The number of the signal that arrived; 0 when the pipe broke and none can arrive.
unsigned char awaitSignal()
{
    for (;;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0 && errno != EINTR)
            return 0;
        unsigned char number = 0;
        if (::read(pipeEnds[0], &number, 1) == 1)
            return number;
    }
}

void watch()
{
    const unsigned char number = awaitSignal();
    if (number == 0) {
        qCWarning(lcSession) << "the termination signals' pipe broke; they are left alone";
        return;
    }
    qCWarning(lcSession) << "signal" << int(number) << "received: the program ends";
    // The main thread may be inside the engine, waiting on a lock: the cancel frees it.
    fb::Attachment::cancelAll();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [number]() { end(number); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(eventLoopAnswer);
    end(number);
    for (;;) // the event loop is ending the program
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

} // namespace

void TerminationSignals::install()
{
    if (!installed) {
        if (!QCoreApplication::instance())
            return;
        if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            qCWarning(lcSession) << "no pipe for the termination signals; they are left alone";
            return;
        }
        std::thread(watch).detach();
        installed = true;
    }
    claim();
}

void TerminationSignals::reclaim()
{
    if (installed)
        claim();
}

} // namespace fire
