/*
 * Stops one Firebird installation by one of two routes. stop() asks the service manager whether
 * the unit is active: if so the manager is told to stop it, otherwise the guard and engine
 * processes found through /proc get SIGTERM. Both routes wait with events still being processed,
 * so a caller must keep a second stop from starting meanwhile. Failures come back as a
 * ServerStopOutcome whose reason completes the sentence built by text().
 */
#include "tools/enginehalt/FirebirdServerStop.h"

#include "tools/enginehalt/RunningExecutable.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace fire {

QString ServerStopOutcome::text() const
{
    switch (kind) {
    case Stopped:
        return QStringLiteral("Firebird server stopped.");
    case NotRunning:
        return QStringLiteral("No Firebird server of this installation is running on this "
                              "computer.");
    // Leaves the switch for the sentence below, the one text that uses reason.
    case Failed:
        break;
    }
    return QStringLiteral("Firebird server could not be stopped: ") + reason;
}

FirebirdServerStop::FirebirdServerStop(FirebirdServiceSettings settings, QString systemctl)
    : settings_(std::move(settings)), systemctl_(std::move(systemctl))
{
}

// Runs systemctl once and collects its output. When it cannot be started or overruns the limit,
// the default Answer comes back: finished false, exitCode -1, both texts empty.
FirebirdServerStop::Answer FirebirdServerStop::systemctl(const QStringList& arguments,
                                                         int timeoutMs) const
{
    Answer answer;
    QProcess process;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Started directly with its arguments: no shell reads them.
    process.start(systemctl_, arguments);
    // This wait has a limit of its own; the timer for the run itself starts only afterwards, so a
    // call can last longer than timeoutMs.
    if (!process.waitForStarted(timeoutMs))
        return answer;
    limit.start(timeoutMs);
    // The window keeps answering while a password prompt of the system may be up.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return answer;
    }
    answer.finished = process.exitStatus() == QProcess::NormalExit;
    answer.exitCode = process.exitCode();
    answer.output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    answer.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return answer;
}

// Judges by the printed state, not the exit code. "inactive", "failed" or no output at all, as
// when systemctl cannot be started, counts as not active and sends stop() to the processes.
bool FirebirdServerStop::serviceActive() const
{
    const Answer state = systemctl({QStringLiteral("is-active"), settings_.unit}, 10000);
    const QString first = state.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    return first == QLatin1String("active") || first == QLatin1String("activating") ||
           first == QLatin1String("reloading");
}

bool FirebirdServerStop::ServerWindowExists()
{
    return serviceActive() ||
           !RunningExecutable(settings_.guard, settings_.folder).processes().isEmpty() ||
           !RunningExecutable(settings_.engine, settings_.folder).processes().isEmpty();
}

ServerStopOutcome FirebirdServerStop::stop()
{
    if (serviceActive())
        return stopService();
    return endProcesses();
}

ServerStopOutcome FirebirdServerStop::stopService()
{
    const Answer answer = systemctl({QStringLiteral("stop"), settings_.unit}, serviceTimeoutMs);
    if (!answer.finished)
        return {ServerStopOutcome::Failed,
                QStringLiteral("the service manager gave no answer within %1 seconds.")
                    .arg(serviceTimeoutMs / 1000)};
    // The reason is taken from the error output, then the standard output, then the bare status
    // number.
    if (answer.exitCode != 0) {
        QString reason = answer.errors.isEmpty() ? answer.output : answer.errors;
        if (reason.isEmpty())
            reason = QStringLiteral("systemctl ended with status %1.").arg(answer.exitCode);
        return {ServerStopOutcome::Failed, reason};
    }
    // Exit status 0 alone is not taken as success; the state is asked for again.
    if (serviceActive())
        return {ServerStopOutcome::Failed,
                QStringLiteral("the service %1 is still active.").arg(settings_.unit)};
    return {ServerStopOutcome::Stopped, {}};
}

// Returns at the first failure, so a guard that cannot be signalled or does not end leaves the
// engine untouched. NotRunning means that neither executable had a process.
ServerStopOutcome FirebirdServerStop::endProcesses()
{
    bool ended = false;
    // The guard first: it would start the server again.
    for (const QString& path : {settings_.guard, settings_.engine}) {
        const RunningExecutable executable(path, settings_.folder);
        // The list is read anew for each path, so the engine's processes are looked up only after
        // the guard's have gone.
        for (const pid_t pid : executable.processes()) {
            if (::kill(pid, SIGTERM) != 0)
                return {ServerStopOutcome::Failed,
                        QStringLiteral("%1 (process %2): %3")
                            .arg(path)
                            .arg(pid)
                            .arg(QString::fromLocal8Bit(std::strerror(errno)))};
            // Each process gets the full time: with 5000 ms, two slow ones may take nearly 10
            // seconds together.
            const QDeadlineTimer deadline(processTimeoutMs);
            // runs() compares the file and folder as well as the number, so a process id reused by
            // another program counts as ended. The short sleep keeps the loop from spinning when
            // no events wait.
            while (executable.runs(pid) && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(20);
            }
            if (executable.runs(pid))
                return {ServerStopOutcome::Failed,
                        QStringLiteral("%1 (process %2) did not end within %3 seconds.")
                            .arg(path)
                            .arg(pid)
                            .arg(processTimeoutMs / 1000)};
            ended = true;
        }
    }
    return {ended ? ServerStopOutcome::Stopped : ServerStopOutcome::NotRunning, {}};
}

} // namespace fire
