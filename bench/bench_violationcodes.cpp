// The violation code editor on a code book of 5,000 violation codes: set IFC with 40
// chapters of 100 codes, set NFPA1 with 10 chapters of 100. Times "View/Edit Violation
// Codes" shown, a code-set switch, a chapter chosen (its 100 codes listed) and a code chosen.
// Target: a code-set switch under 100 ms.
// Run by hand: ninja -C build bench_violationcodes &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_violationcodes
#include "bench/CodeBookRows.h"
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "core/lookups/TfmLookupDialog.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/codebook/TfmSelectViolationCodesForm_Editor.h"

#include <cstdio>
#include <QApplication>
#include <QTemporaryDir>

namespace {

// The code lookup in main asks for the code ending in .50 of a chapter, so a much smaller count
// could leave it nothing to find.
constexpr int codesEach = 100;
struct BenchSet {
    const char* code;
    int chapters;
};
// 40 and 10 chapters of 100 codes make the 5,000. The loop in main alternates between exactly
// these two entries and looks for chapters 1 to 10, so neither set should have fewer than ten.
constexpr BenchSet benchSets[] = {{"IFC", 40}, {"NFPA1", 10}};

// Each set's own row goes in before its chapters and codes, and everything is committed together.
void fill(fire::Database& db)
{
    fire::Transaction transaction(db);
    fire::bench::RowInsert set(db, "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES "
                                   "(:P0, :P1)");
    for (const BenchSet& each : benchSets) {
        const QString source = QString::fromLatin1(each.code);
        set.row({source, QStringLiteral("CODE BOOK ") + source});
        fire::bench::addCodeBook(db, source, each.chapters, codesEach);
    }
    transaction.commit();
}

} // namespace

using fire::bench::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the connection, so the database is closed before the directory and its
    // contents are removed.
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    fire::bench::Timings shown;
    for (int run = 0; run < 5; ++run) {
        // The editor lives inside the measured part, so each time includes making and destroying
        // it. Without processEvents the window would only be queued for painting.
        shown.add(fire::bench::Timings::measure([&]() {
            fire::TfmSelectViolationCodesForm_Editor editor;
            editor.show();
            QApplication::processEvents();
        }));
    }
    report("\"View/Edit Violation Codes\" shown", shown);

    fire::TfmSelectViolationCodesForm_Editor editor;
    editor.show();
    QApplication::processEvents();
    fire::TdmInspectionViolationCodes_Editor& book = *fire::dmInspectionViolationCodes_Editor;
    fire::bench::Timings switched;
    fire::bench::Timings chapter;
    fire::bench::Timings code;
    for (int run = 0; run < 10; ++run) {
        // Even runs take IFC and odd runs NFPA1, so from the second run on each call really
        // changes the set.
        const QString set = QString::fromLatin1(benchSets[run % 2].code);
        switched.add(fire::bench::Timings::measure([&]() {
            editor.dbebInspCodeSetChange(set);
            QApplication::processEvents();
        }));
        // Chapters 1 to 10 in turn; the last run asks NFPA1 for 10, its highest.
        const QString chosen = QString::number(run % 10 + 1);
        // Takes the place of the user's choice in the lookup dialog: it moves the data set to the
        // chapter and returns whether it was found. It holds chosen by reference, so it must be
        // set again on each pass.
        editor.runLookup = [&](fire::TfmLookupDialog&) {
            return book.tqCodeHdg.locate(QStringLiteral("CODE"), chosen);
        };
        chapter.add(fire::bench::Timings::measure([&]() { editor.ChooseChapter(); }));
        // Replaced before ChooseCode, which needs a code and not a chapter: chapter 3 gives 3.50.
        editor.runLookup = [&](fire::TfmLookupDialog&) {
            return book.tqViolationCodes.locate(QStringLiteral("CODE"), chosen + ".50");
        };
        code.add(fire::bench::Timings::measure([&]() {
            editor.ChooseCode();
            QApplication::processEvents();
        }));
    }
    report("code-set switch", switched);
    report("chapter chosen (100 codes)", chapter);
    report("code chosen", code);
    return 0;
}
