// Permit types: a code book of 2,000 permit types (each with two items) beside a violation
// code set of 5,000 codes. Times "Edit Permit Codes" shown, the heading chooser listed, and
// a fee edit written with Apply.
// Targets: editor shown under 150 ms, chooser under 150 ms, Apply under 100 ms.
// Run by hand: ninja -C build bench_permitcodes &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_permitcodes
#include "bench/FreshDatabase.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "prevention/permitcodes/TfmEditPermitCodes.h"
#include "prevention/permitcodes/TfmSelectPermitCodes.h"

#include <cstdio>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The code table gets 2,000 types with 4,000 items, and beside them 50 chapters with 5,000 codes,
// which share the table and differ by CATEGORY.
constexpr int permitTypes = 2000;
constexpr int itemsEach = 2;
constexpr int chapters = 50;
constexpr int codesEach = 100;

void fill(fire::Database& db)
{
    fire::Transaction transaction(db);
    // This Query is a temporary that runs at once, while the transaction above is open, so the
    // code set is committed together with its codes.
    fire::Query(db.name(), QStringLiteral("INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) "
                                          "VALUES ('IFC', 'FIRE CODE')"))
        .execSql();
    fire::bench::RowInsert code(db, "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, "
                                    "CODESOURCEID, DESCRIPT, FEE) VALUES (:P0, :P1, :P2, :P3, "
                                    ":P4, :P5)");
    const QString permit = QStringLiteral("PERMIT");
    for (int t = 1; t <= permitTypes; ++t) {
        // Padding to four digits makes text order equal number order: P0002 comes before P0010,
        // where P2 would come after P10. A count above 9,999 would break this.
        const QString type = QStringLiteral("P%1").arg(t, 4, 10, QLatin1Char('0'));
        // Fees run from 25 to 64: type 1 costs 26, type 39 costs 64 and type 40 is back at 25.
        code.row({permit, QStringLiteral("0"), type, QString(),
                  QStringLiteral("Permit type %1: storage, use or handling as the fire code "
                                 "requires it")
                      .arg(t),
                  25.0 + t % 40});
        // An item names its type in CLASS and repeats it in its code, so P0001 has the items
        // P0001-1 and P0001-2. Items carry no fee.
        for (int i = 1; i <= itemsEach; ++i)
            code.row({permit, type, QStringLiteral("%1-%2").arg(type).arg(i), QString(),
                      QStringLiteral("Item %1 of %2").arg(i).arg(type), QVariant()});
    }
    const QString violation = QStringLiteral("VIOLATION");
    const QString set = QStringLiteral("IFC");
    for (int c = 1; c <= chapters; ++c) {
        code.row({violation, QStringLiteral("0"), QString::number(c), set,
                  QStringLiteral("CHAPTER %1").arg(c), QVariant()});
        for (int i = 1; i <= codesEach; ++i)
            code.row({violation, QString::number(c), QStringLiteral("%1.%2").arg(c).arg(i), set,
                      QStringLiteral("The text of code %1.%2, with a requirement and its "
                                     "exceptions.")
                          .arg(c)
                          .arg(i),
                      QVariant()});
    }
    transaction.commit();
}

} // namespace

using fire::bench::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    fire::bench::Timings shown;
    fire::bench::Timings listed;
    fire::bench::Timings applied;
    for (int run = 0; run < 5; ++run) {
        // Held outside the timed lambda, the editor stays open for the chooser and the fee edit,
        // and its destruction at the end of the run is not counted.
        std::unique_ptr<fire::TfmEditPermitCodes> editor;
        shown.add(fire::bench::Timings::measure([&]() {
            editor = std::make_unique<fire::TfmEditPermitCodes>(fire::fireDatabase);
            editor->show();
            QApplication::processEvents();
        }));
        listed.add(fire::bench::Timings::measure([&]() {
            // The chooser is local to the lambda, so its destruction is part of the measured time,
            // and it is gone before the editor is used again.
            fire::TfmSelectPermitCodes chooser(fire::fireDatabase, editor.get());
            chooser.show();
            QApplication::processEvents();
        }));
        auto* fee = editor->findChild<QLineEdit*>(QStringLiteral("dbeFee"));
        // setText() emits neither textEdited nor editingFinished, so both are emitted by hand in
        // the order typing and leaving the field would give. The fee goes from 30 to 34 over the
        // runs, so no run repeats the value of the one before.
        fee->setText(QString::number(30 + run));
        emit fee->textEdited(fee->text());
        emit fee->editingFinished();
        // click() calls directly connected slots before it returns, so the write they do falls
        // inside the clock.
        applied.add(fire::bench::Timings::measure(
            [&]() { editor->findChild<QPushButton*>(QStringLiteral("bbApply"))->click(); }));
        editor->reject();
    }
    report("\"Edit Permit Codes\" shown", shown);
    report("\"Select Code Heading Dialog\" listed", listed);
    report("fee written with Apply", applied);
    return 0;
}
