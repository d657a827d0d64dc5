#include "platform/os/ServiceConsole.h"

#include "platform/ui/Messages.h"

#include <QProcess>

namespace fire {

namespace {

constexpr int timeoutMs = 3000;
const char* serviceName = "firebird3.0";

} // namespace

void ServiceConsole::open()
{
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"),
                    {QStringLiteral("is-active"), QString::fromLatin1(serviceName)});
    if (!systemctl.waitForFinished(timeoutMs)) {
        Messages::information(
            QStringLiteral("The service manager is not available on this computer."),
            QStringLiteral("Services"));
        return;
    }
    const QString state = QString::fromLocal8Bit(systemctl.readAllStandardOutput()).trimmed();
    Messages::information(QStringLiteral("Firebird Server service (%1): %2")
                              .arg(QString::fromLatin1(serviceName),
                                   state.isEmpty() ? QStringLiteral("unknown") : state),
                          QStringLiteral("Services"));
}

} // namespace fire
