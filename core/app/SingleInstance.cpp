/*
 * Lets the first copy of a program hold a lock file and serve a local socket, through which a
 * later copy asks it to show its window. The lock alone decides who is first; the socket only
 * carries the request. Both last as long as this object, so it must be kept for the whole run.
 * Requests are answered from the event loop and wait until that runs.
 */
#include "core/app/SingleInstance.h"

#include "platform/os/SettingsFolder.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalSocket>
#include <QWidget>

namespace fire {

namespace {

constexpr int answerTimeoutMs = 2000;
const QByteArray comeForward = "raise\n";

void bringForward()
{
    // A modal dialog goes first, since it blocks the windows behind it.
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // While another program is in front there is no active window; the last visible or minimized
    // one in the list is taken instead.
    if (!window) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() || w->isMinimized())
                window = w;
    }
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

SingleInstance::SingleInstance(const QString& name) : name_(name)
{
    // Named after the settings folder too, so separate installations don't see each other.
    const QByteArray key =
        QCryptographicHash::hash(SettingsFolder::path().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    serverName_ = name + QLatin1Char('-') + QString::fromLatin1(key);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::UnwritableFolderMessage(const QString& folder)
{
    return QStringLiteral("The settings folder %1 cannot be written.\n"
                          "Check that it exists and that you may write to it, or name another "
                          "folder in FIRE_CONFIG.")
        .arg(folder);
}

bool SingleInstance::CheckSingleInstance()
{
    failed_ = false;
    const bool writable = SettingsFolder::ensure();
    lock_ = std::make_unique<QLockFile>(SettingsFolder::filePath(name_ + QStringLiteral(".lock")));
    // With 0 the lock never goes stale by age, so a copy that runs for days keeps it.
    lock_->setStaleLockTime(0);
    const bool locked = writable && lock_->tryLock(0);
    if (!locked && (!writable || lock_->error() != QLockFile::LockFailedError)) {
        // No lock file can be made: that is no sign of another copy, and nothing would work.
        lock_.reset();
        // The answer is true as for a second copy, so that the start ends; failed_ tells the two
        // cases apart.
        failed_ = true;
        Messages::error(UnwritableFolderMessage(SettingsFolder::path()), name_);
        return true;
    }
    if (locked) {
        // A crashed copy can leave its socket file behind on Unix, which would make listen fail.
        // This must come after the lock is won, or it would remove the socket of a running copy.
        QLocalServer::removeServer(serverName_);
        server_ = std::make_unique<QLocalServer>();
        QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this]() {
            while (QLocalSocket* peer = server_->nextPendingConnection()) {
                QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer]() {
                    if (peer->readAll().startsWith(comeForward.trimmed()))
                        bringForward();
                    peer->disconnectFromServer();
                });
                // The sockets are children of the server and would otherwise pile up until it is
                // destroyed.
                QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            }
        });
        server_->listen(serverName_);
        return false;
    }
    lock_.reset();
    Messages::warning(QStringLiteral("Application is Already Running"), name_);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    // Each wait is limited to two seconds, so a first copy that hangs cannot keep this one from
    // ending.
    if (socket.waitForConnected(answerTimeoutMs)) {
        socket.write(comeForward);
        socket.waitForBytesWritten(answerTimeoutMs);
        socket.disconnectFromServer();
    }
    return true;
}

} // namespace fire
