// The first page of the E911 search as the dialog shows it, for every selection type (and for
// no criterion at all) in the dialog's first order and in each of its five orders, on
// databases filled by gen_e911; each beside isql-fb reading the same page of the same
// statement on the same file, with the ratio. Given two files (a small one first), it prints
// both and how much the page grew from one to the other.
// Target: every first page under 20 ms at 1,000,000 records, within 1.5x of isql-fb.
// Run by hand:
//   ninja -C build gen_e911 bench_e911search
//   build/bench/gen_e911 /work/bench-data/e911/e911_100k.fdb 100000
//   build/bench/gen_e911 /work/bench-data/e911/e911_1m.fdb 1000000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_e911search
//       /work/bench-data/e911/e911_100k.fdb /work/bench-data/e911/e911_1m.fdb
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/Timings.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/DatabaseError.h"

#include <algorithm>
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

// The text typed into a selection type's box and added.
Criteria typed(int type, const char* edit, const QString& text, const char* add)
{
    return [=](TfmNewE911SearchDlg& dlg) {
        dlg.SetSelectionType(type);
        dlg.findChild<QLineEdit*>(QString::fromLatin1(edit))->setText(text);
        dlg.findChild<QPushButton*>(QString::fromLatin1(add))->click();
    };
}

Criteria business(const QString& name)
{
    return typed(TfmNewE911SearchDlg::BusinessName, "edBusinessName", name, "bbAddBusiness");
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

// Every case on one file, then isql-fb on the same statements once the file is free.
std::vector<Case> measureFile(const QString& file,
                              const std::vector<std::pair<QString, Criteria>>& searches)
{
    std::vector<Case> cases;
    {
        auto db = bench::openBenchDatabase(file);
        for (const auto& [name, criteria] : searches)
            for (int order = -1; order < 5; ++order)
                cases.push_back(measure(name, criteria, order));
    }
    QStringList statements;
    for (const Case& c : cases)
        statements << c.sql;
    const std::vector<double> engine = figures::isqlMedians(file, statements, 20, runs);
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].engineMs = engine[i];
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: bench_e911search <database file> [larger database file]\n");
        return 2;
    }
    const std::vector<std::pair<QString, Criteria>> searches{
        {QStringLiteral("no criterion"), [](TfmNewE911SearchDlg&) {}},
        {QStringLiteral("street MAPLE1"), typed(TfmNewE911SearchDlg::StreetName, "edStreetName",
                                                QStringLiteral("MAPLE1"), "bbAddStreet")},
        {QStringLiteral("alarms of March 2020"), oneMonth},
        // No business has this name: every record could have been the first match.
        {QStringLiteral("business NO SUCH NAME"), business(QStringLiteral("NO SUCH NAME"))},
        {QStringLiteral("business BUSINESS MAPLE"), business(QStringLiteral("BUSINESS MAPLE"))},
        {QStringLiteral("business BUSINESS OAK 41"), business(QStringLiteral("BUSINESS OAK 41"))},
        {QStringLiteral("unit E1 responding"),
         [](TfmNewE911SearchDlg& d) {
             // The generated file has no apparatus list; the unit stands in for its entry.
             d.SetSelectionType(TfmNewE911SearchDlg::UnitsResponding);
             auto* units = d.findChild<QComboBox*>(QStringLiteral("cbUnits"));
             units->addItem(QStringLiteral("E1"), QStringLiteral("E1"));
             units->setCurrentIndex(units->count() - 1);
             d.findChild<QPushButton*>(QStringLiteral("bbAddUnit"))->click();
         }},
        {QStringLiteral("primary unit E1"), typed(TfmNewE911SearchDlg::PrimaryUnit, "edPrimaryUnit",
                                                  QStringLiteral("E1"), "bbAddPrimaryUnit")},
        {QStringLiteral("report R000050000"),
         [](TfmNewE911SearchDlg& d) {
             d.SetSelectionType(TfmNewE911SearchDlg::ReportNumber);
             d.findChild<QComboBox*>(QStringLiteral("cbReportNo"))
                 ->setEditText(QStringLiteral("R000050000"));
             d.findChild<QPushButton*>(QStringLiteral("bbAddReportNo"))->click();
         }},
    };
    try {
        std::vector<std::vector<Case>> files;
        for (qsizetype f = 1; f < args.size(); ++f)
            files.push_back(measureFile(args.at(f), searches));
        std::printf("E911 search, first page (target under 20 ms, within 1.5x of isql-fb)\n");
        for (size_t f = 0; f < files.size(); ++f)
            std::printf("  file %zu: %s\n", f + 1, qPrintable(args.at(qsizetype(f) + 1)));
        for (size_t i = 0; i < files.front().size(); ++i) {
            std::printf("  %-42s", qPrintable(files.front()[i].name));
            for (const auto& cases : files)
                std::printf("  | %s %5d rows",
                            qPrintable(figures::beside(cases[i].programMs, cases[i].engineMs)),
                            cases[i].rows);
            if (files.size() == 2)
                std::printf("  | grew %.1fx",
                            files[1][i].programMs / std::max(files[0][i].programMs, 0.001));
            std::printf("\n");
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
