/*
 * Asks systemctl for the state of the configured Firebird unit and shows the answer in a message
 * box, waiting for the process before it returns.
 */
#include "platform/os/ServiceConsole.h"

#include "platform/os/FirebirdServiceSettings.h"
#include "platform/ui/Messages.h"

#include <QProcess>

namespace fire {

namespace {

constexpr int timeoutMs = 3000;

} // namespace

void ServiceConsole::open()
{
    const QString unit = FirebirdServiceSettings::load().unit;
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"), {QStringLiteral("is-active"), unit});
    // False both when systemctl cannot be started and when it takes longer than the timeout.
    if (!systemctl.waitForFinished(timeoutMs)) {
        Messages::information(
            QStringLiteral("The service manager is not available on this computer."),
            QStringLiteral("Services"));
        return;
    }
    // The printed word is used, not the exit code, which is also nonzero for a unit that is merely
    // inactive.
    const QString state = QString::fromLocal8Bit(systemctl.readAllStandardOutput()).trimmed();
    Messages::information(QStringLiteral("Firebird Server service (%1): %2")
                              .arg(unit, state.isEmpty() ? QStringLiteral("unknown") : state),
                          QStringLiteral("Services"));
}

} // namespace fire
