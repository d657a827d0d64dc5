// Time from process start to the login window on the embedded default.
// Run by hand: ninja -C build bench_startup && QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include "core/app/TdmMain.h"
#include "core/app/TfmLoginDialog.h"
#include "db/DatabaseBuilder.h"
#include "db/FirstAdministrator.h"
#include "platform/os/Registry.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "shell/ProgramBody.h"

#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <unistd.h>

namespace {

// Seconds since this process started, from the kernel's own record of its start.
double secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    const double up = uptime.readAll().split(' ').first().toDouble();
    return up - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv)
{
    const double beforeMain = secondsSinceProcessStart();
    QTemporaryDir dir;
    qputenv("FIRE_CONFIG", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString database = dir.filePath(QStringLiteral("data/Fire.GDB"));
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        fire::fb::ConnectionParams params;
        params.database = database;
        params.user = QStringLiteral("ORVANE");
        fire::DatabaseBuilder::create(params);
        fire::Registry registry(fire::Registry::LocalMachine);
        registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
        registry.writeString(QStringLiteral("Server"), QStringLiteral("local"));
        registry.writeString(QStringLiteral("DataDir"), dir.filePath(QStringLiteral("data")));
    }
    // The database is made before the clock starts again: a real start finds it in place.

    fire::FireApplication app(argc, argv);
    fire::ScriptedAnswerer answers;
    fire::ScopedAnswerer scoped(answers);
    QElapsedTimer sinceMain;
    sinceMain.start();
    double atLogin = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (auto* login = qobject_cast<fire::TfmLoginDialog*>(QApplication::activeModalWidget())) {
            atLogin = static_cast<double>(sinceMain.nsecsElapsed()) / 1e9;
            login->reject();
            poll.stop();
        }
    });
    poll.start(1);
    fire::TdmMain dm;
    fire::dmMain = &dm;
    fire::ConnectProgramParts(dm);
    dm.dmMainCreate();
    fire::dmMain = nullptr;
    std::printf("process start to main: %.3f s\n", beforeMain);
    std::printf("application start to login window shown: %.3f s\n", atLogin);
    std::printf("process start to login window: %.3f s (target under 0.5 s)\n",
                beforeMain + atLogin);
    return 0;
}
