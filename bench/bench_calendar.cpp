// Reloading a month of the events calendar with 100,000 events in the table: the month's
// 42 days are read, coloured and written into their cells. Target: under 50 ms.
// Run by hand: ninja -C build bench_calendar && QT_QPA_PLATFORM=offscreen
// build/bench/bench_calendar
#include "bench/FreshDatabase.h"
#include "core/calendar/TfmCalendar.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/TWallCalendar.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int eventCount = 100000;

// Events spread over thirty years from 2000, about nine a day, in several categories.
void fillCalendar()
{
    // The numbers 0 to 99,999 from five digits.
    fire::Query fill(
        fire::fireDatabase,
        QStringLiteral(
            "INSERT INTO CALENDAR (CALENDARID, CALENDARDATE, CATEGORY, CALTIME, DESCRIPTION) "
            "WITH RECURSIVE D AS (SELECT 0 AS N FROM RDB$DATABASE UNION ALL "
            "SELECT N + 1 FROM D WHERE N < 9), "
            "NUMBERS AS (SELECT A.N + 10 * B.N + 100 * C.N + 1000 * E.N + 10000 * F.N AS K "
            "FROM D A, D B, D C, D E, D F) "
            "SELECT GEN_ID(CALENDAR_GEN, 1), "
            "DATEADD(MOD(K * 7919, 10957) DAY TO DATE '2000-01-01'), "
            "'CATEGORY ' || MOD(K, 12), '08:00', 'Event ' || K FROM NUMBERS"));
    fill.execSql();
}

// Milliseconds for one reload of the month.
double reload(fire::TfmCalendar& window)
{
    QElapsedTimer timer;
    timer.start();
    window.Reload();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    QElapsedTimer filling;
    filling.start();
    fillCalendar();
    std::printf("%d events written in %.1f s\n", eventCount,
                static_cast<double>(filling.elapsed()) / 1000.0);

    fire::TfmCalendar window;
    window.Calendar()->SetCalendarYear(2015);
    window.Calendar()->SetCalendarMonth(fire::TCalendarMonth::June);
    const double first = reload(window);
    std::printf("first reload (prepares the statement): %.1f ms, %d events shown\n", first,
                window.tqCalendar.recordCount());
    double best = first;
    double worst = 0;
    // Month after month, so that no run reads only what the one before read.
    for (int month = 0; month < 12; ++month) {
        window.Calendar()->SetCalendarMonth(static_cast<fire::TCalendarMonth>(month));
        const double ms = reload(window);
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    std::printf("reload of each month of 2015: best %.1f ms, worst %.1f ms (target under 50 ms)\n",
                best, worst);
    return 0;
}
