// The first page of the E911 search as the dialog shows it: a street search and a search of
// one month's alarms, each run from the dialog's own statement, on a database filled by
// gen_e911. Target: under 100 ms for each first page.
// Run by hand:
//   ninja -C build gen_e911 bench_e911search
//   build/bench/gen_e911 /work/benchdb/e911.fdb 1000000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_e911search /work/benchdb/e911.fdb
#include "bench/BenchDatabase.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/DatabaseError.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

using namespace fire;

namespace {

// A fresh dialog with the criteria added as a user adds them.
using Criteria = void (*)(TfmNewE911SearchDlg&);

void street(TfmNewE911SearchDlg& dlg)
{
    dlg.SetSelectionType(TfmNewE911SearchDlg::StreetName);
    dlg.findChild<QLineEdit*>(QStringLiteral("edStreetName"))->setText(QStringLiteral("MAPLE1"));
    dlg.findChild<QPushButton*>(QStringLiteral("bbAddStreet"))->click();
}

void oneMonth(TfmNewE911SearchDlg& dlg)
{
    dlg.SetSelectionType(TfmNewE911SearchDlg::AlarmDates);
    dlg.findChild<QDateEdit*>(QStringLiteral("dtpBeginDate"))->setDate(QDate(2020, 3, 1));
    dlg.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))->setDate(QDate(2020, 3, 31));
    dlg.findChild<QPushButton*>(QStringLiteral("bbAddDates"))->click();
}

void measure(const char* name, Criteria criteria, int runs)
{
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        TfmNewE911SearchDlg dlg;
        criteria(dlg);
        QElapsedTimer timer;
        timer.start();
        dlg.Search();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = dlg.Result.cdsSearch.recordCount();
        if (i == 0)
            std::printf("%s: %s\n", name, qPrintable(dlg.CurrentSql()));
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("%s: first page of %d rows, median %.1f ms, worst %.1f ms, first run %.1f ms "
                "(%d runs)\n",
                name, rows, ms[ms.size() / 2], ms.back(), first, runs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_e911search <database file> [runs]\n");
        return 2;
    }
    const int runs = args.size() > 2 ? args.at(2).toInt() : 11;
    try {
        auto db = bench::openBenchDatabase(args.at(1));
        measure("street MAPLE1", street, runs);
        measure("alarms of March 2020", oneMonth, runs);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
