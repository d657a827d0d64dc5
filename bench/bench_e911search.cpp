// The first page of the E911 search as the dialog shows it, for the street, alarm date,
// business, primary unit and report number searches in the dialog's first order and in each
// of its five orders, on a database filled by gen_e911; each beside isql-fb reading the same
// page of the same statement on the same file, with the ratio.
// Target: every first page under 20 ms at 1,000,000 records, within 1.5x of isql-fb.
// Run by hand:
//   ninja -C build gen_e911 bench_e911search
//   build/bench/gen_e911 /work/bench-data/e911_1m.fdb 1000000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_e911search /work/bench-data/e911_1m.fdb
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/Timings.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <vector>

using namespace fire;
namespace figures = fire::bench::EngineFigures;

namespace {

constexpr int runs = 5;

// The criteria added to a fresh dialog as a user adds them.
using Criteria = std::function<void(TfmNewE911SearchDlg&)>;

void typed(TfmNewE911SearchDlg& dlg, int type, const char* edit, const QString& text,
           const char* add)
{
    dlg.SetSelectionType(type);
    dlg.findChild<QLineEdit*>(QString::fromLatin1(edit))->setText(text);
    dlg.findChild<QPushButton*>(QString::fromLatin1(add))->click();
}

void oneMonth(TfmNewE911SearchDlg& dlg)
{
    dlg.SetSelectionType(TfmNewE911SearchDlg::AlarmDates);
    dlg.findChild<QDateEdit*>(QStringLiteral("dtpBeginDate"))->setDate(QDate(2020, 3, 1));
    dlg.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))->setDate(QDate(2020, 3, 31));
    dlg.findChild<QPushButton*>(QStringLiteral("bbAddDates"))->click();
}

struct Case {
    QString name;
    QString sql; // with the values as literals, for isql-fb
    double programMs = 0;
    double engineMs = 0;
    int rows = 0;
};

// order -1: the dialog's first order; 0 to 4: the order chosen from the menu.
Case measure(const QString& name, const Criteria& criteria, int order)
{
    Case c{order < 0 ? name + QStringLiteral(", first order")
                     : name + QStringLiteral(", order %1").arg(order),
           {}};
    bench::Timings times;
    for (int i = 0; i < runs; ++i) {
        TfmNewE911SearchDlg dlg;
        criteria(dlg);
        const double ms = bench::Timings::measure([&] {
            if (order < 0)
                dlg.Search();
            else
                dlg.ChooseOrder(order);
        });
        if (i > 0)
            times.add(ms);
        c.rows = dlg.Result.cdsSearch.recordCount();
        QList<QPair<QString, QVariant>> params;
        const QVariantMap values = dlg.Statement().Params();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            params.append({it.key(), it.value()});
        c.sql = figures::withLiterals(dlg.CurrentSql(), params);
    }
    c.programMs = times.median();
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_e911search <database file>\n");
        return 2;
    }
    const std::vector<std::pair<QString, Criteria>> searches{
        {QStringLiteral("street MAPLE1"),
         [](TfmNewE911SearchDlg& d) {
             typed(d, TfmNewE911SearchDlg::StreetName, "edStreetName", QStringLiteral("MAPLE1"),
                   "bbAddStreet");
         }},
        {QStringLiteral("alarms of March 2020"), oneMonth},
        {QStringLiteral("business BUSINESS MAPLE"),
         [](TfmNewE911SearchDlg& d) {
             typed(d, TfmNewE911SearchDlg::BusinessName, "edBusinessName",
                   QStringLiteral("BUSINESS MAPLE"), "bbAddBusiness");
         }},
        {QStringLiteral("primary unit E1"),
         [](TfmNewE911SearchDlg& d) {
             typed(d, TfmNewE911SearchDlg::PrimaryUnit, "edPrimaryUnit", QStringLiteral("E1"),
                   "bbAddPrimaryUnit");
         }},
        {QStringLiteral("report R000500000"),
         [](TfmNewE911SearchDlg& d) {
             d.SetSelectionType(TfmNewE911SearchDlg::ReportNumber);
             d.findChild<QComboBox*>(QStringLiteral("cbReportNo"))
                 ->setEditText(QStringLiteral("R000500000"));
             d.findChild<QPushButton*>(QStringLiteral("bbAddReportNo"))->click();
         }},
    };
    try {
        std::vector<Case> cases;
        {
            auto db = bench::openBenchDatabase(args.at(1));
            for (const auto& [name, criteria] : searches)
                for (int order = -1; order < 5; ++order) {
                    cases.push_back(measure(name, criteria, order));
                    std::printf("  %-40s %7.1f ms  %3d rows\n", qPrintable(cases.back().name),
                                cases.back().programMs, cases.back().rows);
                    std::fflush(stdout);
                }
        }
        QStringList statements;
        for (const Case& c : cases)
            statements << c.sql;
        const std::vector<double> engine = figures::isqlMedians(args.at(1), statements, 20, runs);
        std::printf("E911 search, first page (target under 20 ms, within 1.5x of isql-fb)\n");
        for (size_t i = 0; i < cases.size(); ++i)
            std::printf("  %-40s %s  %3d rows\n", qPrintable(cases[i].name),
                        qPrintable(figures::beside(cases[i].programMs, engine[i])), cases[i].rows);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
