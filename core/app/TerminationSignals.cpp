#include "core/app/TerminationSignals.h"

#include "platform/os/LogCategories.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <ibase.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <unistd.h>

namespace fire {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT};
// Time the engine gets to roll back and detach what is still attached.
constexpr unsigned shutdownTimeoutMs = 1500;

int pipeEnds[2] = {-1, -1};
TerminationSignals* installed = nullptr;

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

} // namespace

TerminationSignals::TerminationSignals(int readEnd)
    : QObject(QCoreApplication::instance()),
      notifier_(new QSocketNotifier(readEnd, QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::terminate);
}

void TerminationSignals::install()
{
    if (!installed) {
        if (!QCoreApplication::instance())
            return;
        if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            qCWarning(lcSession) << "no pipe for the termination signals; they are left alone";
            return;
        }
        installed = new TerminationSignals(pipeEnds[0]);
    }
    claim();
}

void TerminationSignals::reclaim()
{
    if (installed)
        claim();
}

void TerminationSignals::terminate()
{
    unsigned char number = 0;
    if (::read(pipeEnds[0], &number, 1) != 1)
        return;
    qCWarning(lcSession) << "signal" << number << "received: the program ends";
    // The engine's own shutdown rolls back every open transaction and detaches every
    // attachment of the process, the program's connections and any module's alike. (Detaching
    // them one by one here can leave the embedded engine spinning in its monitor cleanup.)
    fb_shutdown(shutdownTimeoutMs, fb_shutrsn_signal);
    std::fflush(nullptr);
    // No unwinding through the open windows: they would ask questions nobody is there to answer.
    ::_exit(128 + number);
}

} // namespace fire
