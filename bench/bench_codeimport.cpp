// Import of a fire-code exchange file of 20,000 lines (200 headings of 100 codes) in one
// transaction: into a database without them, then again, replacing every description.
// Target: 2,000 lines a second or more.
// Run by hand: ninja -C build bench_codeimport && QT_QPA_PLATFORM=offscreen
// build/bench/bench_codeimport
#include "bench/FreshDatabase.h"
#include "core/codes/FireCodeExchangeFile.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    const QString path = dir.filePath(QStringLiteral("FireCodes.Txt"));
    constexpr int headings = 200;
    constexpr int codes = 100;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int h = 0; h < headings; ++h)
            for (int c = 0; c < codes; ++c)
                file.write(fire::FireCodeExchangeFile::FormatLine(
                    {QStringLiteral("BENCH HEADING %1").arg(h), QString::number(c),
                     QStringLiteral("Description of code %1 under heading %2").arg(c).arg(h)}));
    }
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer timer;
        timer.start();
        const int lines = fire::FireCodeExchangeFile::Import(db->name(), path);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("%s: %d lines in %.2f s, %.0f lines a second (target 2,000 or more)\n",
                    run == 0 ? "new codes" : "replaced descriptions", lines, seconds,
                    lines / seconds);
    }
    return 0;
}
