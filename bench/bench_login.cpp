// A refused login takes as long for an unknown login name as for a wrong password, so the
// answer time does not tell which names exist.
// Run by hand: ninja -C build bench_login && QT_QPA_PLATFORM=offscreen build/bench/bench_login
#include "core/app/DecoyPasswordHash.h"
#include "core/app/TdmMain.h"
#include "db/DatabaseBuilder.h"
#include "db/FirstAdministrator.h"
#include "platform/ui/FireApplication.h"

#include <algorithm>
#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <vector>

namespace {

constexpr int rounds = 20;

// The median time of one validation, in milliseconds.
double medianMs(fire::TdmMain& dm, const QString& user, const QString& password)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool valid =
            dm.LoginDlg1.OnValidate(dm.LoginDlg1, QStringLiteral("11001"), user, password);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (valid)
            std::printf("unexpected: %s was let in\n", qPrintable(user));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("FIRE_CONFIG", dir.filePath(QStringLiteral("config")).toUtf8());
    fire::FireApplication app(argc, argv);
    fire::fb::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("Fire.GDB"));
    params.user = QStringLiteral("ORVANE");
    fire::DatabaseBuilder::create(params);

    fire::TdmMain dm;
    dm.dbFire.setParams(params);
    fire::FirstAdministrator{QStringLiteral("11001"), QStringLiteral("Harbor Fire"),
                             QStringLiteral("CHIEF"), QStringLiteral("Engine 7")}
        .write(dm.dbFire);
    fire::DecoyPasswordHash::text(); // made once, before the clock runs, as the login does

    const double wrongPassword = medianMs(dm, QStringLiteral("CHIEF"), QStringLiteral("wrong"));
    const double unknownUser = medianMs(dm, QStringLiteral("NOBODY"), QStringLiteral("wrong"));
    const double difference = 100.0 * (unknownUser - wrongPassword) / wrongPassword;
    std::printf("wrong password: %.1f ms (median of %d)\n", wrongPassword, rounds);
    std::printf("unknown login name: %.1f ms (median of %d)\n", unknownUser, rounds);
    std::printf("difference: %+.1f %% (target within 20 %%)\n", difference);
    return 0;
}
