// Inspections: an occupancy with 200 inspections of 10 violations each, and a code set of
// 5,000 codes in 50 chapters. Times "Inspection Record" shown on the newest inspection, "Edit
// Violation" shown on one of its violations, a typed-code check, each picker lookup listed,
// and the report's pages laid out.
// Targets: record under 150 ms, violation under 100 ms, check under 20 ms, lookups under
// 100 ms, report under 1 s.
// Run by hand: ninja -C build bench_inspection &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_inspection
#include "bench/CodeBookRows.h"
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "prevention/inspections/InspectionCodeBookModule.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/inspections/TfmEditInspection.h"
#include "prevention/inspections/TfmEditViolation.h"
#include "prevention/inspections/TfmFireInspectionReport.h"
#include "prevention/inspections/TfmSelectViolationCodesform.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"

#include <cstdio>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Inspection numbers run from 1 to this count. The timed loops count back from it over five runs,
// 200 down to 196, so it must stay at 5 or more.
constexpr int inspections = 200;
constexpr int violationsEach = 10;
// The timed steps below name chapters 7 to 14, so a smaller book has to keep at least 14 chapters.
constexpr int chapters = 50;
constexpr int codesEach = 100;

// Inserts each row after the rows it names: ZIP code, location, name, occupancy, then code set,
// inspections and violations. Keep that order when adding tables, since a foreign key is checked
// as the row goes in.
void fill(fire::Database& db)
{
    const QString database = db.name();
    // For statements that run once. The inserts repeated in the loops use their own queries with
    // parameters instead.
    const auto run = [&](const QString& sql) {
        fire::Query statement(database, sql);
        statement.execSql();
    };
    fire::Transaction transaction(db);
    run(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', "
                       "'RALEIGH', 'NC')"));
    run(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, "
                       "STREET_NAME, LEGAL_DESCRIPTION) VALUES (1, '27601', 100, 'MAIN', "
                       "'MAIN 100')"));
    run(QStringLiteral("INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) VALUES (1, 1, 'ACME')"));
    run(QStringLiteral("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID, "
                       "BUSINESSSTATUS) VALUES (1, 1, 1, 'No')"));
    run(QStringLiteral("INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('IFC', "
                       "'FIRE CODE')"));
    fire::bench::addCodeBook(db, QStringLiteral("IFC"), chapters, codesEach);
    // NO is named twice and set once per row, so INSPECTIONNO and USERINSPECTIONNUMBER hold the
    // same number.
    fire::Query inspection(database,
                           QStringLiteral("INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID, "
                                          "DATEOFINSPECTION, REINSPECTFLAG, HOURSOFINSPECTION, "
                                          "USERINSPECTIONNUMBER) VALUES (:NO, 1, :DATE, '12', "
                                          "1.5, :NO)"));
    fire::Query violation(database,
                          QStringLiteral("INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID, "
                                         "VIOLATIONNO, CODESOURCEID, VIOLATIONTYPE) VALUES (:NO, "
                                         ":ID, :CODE, 'IFC', 'M')"));
    // Counts on across inspections rather than restarting, so violation IDs are unique: inspection
    // 1 gets 1 to 10, inspection 200 gets 1991 to 2000.
    int id = 0;
    for (int n = 1; n <= inspections; ++n) {
        inspection.paramByName(QStringLiteral("NO")).setValue(n);
        // Dates rise with the number, 30 days apart: inspection 1 is on 2000-01-31 and inspection
        // 200 on 2016-06-05, so the highest number is also the newest.
        inspection.paramByName(QStringLiteral("DATE"))
            .setValue(QDateTime(QDate(2000, 1, 1).addDays(n * 30), QTime(9, 0)));
        inspection.execSql();
        for (int v = 0; v < violationsEach; ++v) {
            violation.paramByName(QStringLiteral("NO")).setValue(n);
            violation.paramByName(QStringLiteral("ID")).setValue(++id);
            // Both remainders get 1 added because chapters and codes count from 1. Inspection 57
            // gets 1.58 to 10.58; inspection 200 wraps round to 1.1 to 10.1.
            violation.paramByName(QStringLiteral("CODE"))
                .setValue(QStringLiteral("%1.%2").arg(v % chapters + 1).arg(n % codesEach + 1));
            violation.execSql();
        }
    }
    transaction.commit();
    // Both generators start above the numbers inserted by hand, 200 inspections and 2,000
    // violations, so a number drawn from them later can't collide with a filled row.
    run(QStringLiteral("SET GENERATOR INSPECTION_GEN TO 1000"));
    run(QStringLiteral("SET GENERATOR VIOLATION_GEN TO 100000"));
}

} // namespace

using fire::bench::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the database and so destroyed after it: the connection is gone before the
    // folder is removed.
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    // Built before dmOccupancy is first used, and destroyed after the picker and the windows,
    // which are declared later.
    fire::OccupancyModules modules(nullptr);
    fire::InspectionCodeBookModule codeBook;
    // The only occupancy fill() inserts. The ID is set before the query opens.
    fire::dmOccupancy->OccupancyId = 1;
    fire::dmOccupancy->tqViewOccupancy.open();

    fire::bench::Timings record;
    fire::bench::Timings violation;
    fire::bench::Timings check;
    for (int run = 0; run < 5; ++run) {
        // Held outside the timed lambda, so destroying the window isn't part of the measured time.
        std::unique_ptr<fire::TfmEditInspection> window;
        record.add(fire::bench::Timings::measure([&]() {
            fire::dmOccupancy->InspectionNoToLocate = inspections - run;
            // Closing first makes the open run the query again; otherwise later runs would reuse
            // the rows already fetched and time only the window.
            fire::dmOccupancy->tqInspections.close();
            fire::dmOccupancy->tqInspections.open();
            window = std::make_unique<fire::TfmEditInspection>();
            window->show();
            // show() leaves painting to the event loop, so the events are processed inside the
            // measurement to count it.
            QApplication::processEvents();
        }));
        std::unique_ptr<fire::TfmEditViolation> edit;
        violation.add(fire::bench::Timings::measure([&]() {
            edit = std::make_unique<fire::TfmEditViolation>();
            edit->CodeSet = QStringLiteral("IFC");
            edit->Existing = true;
            edit->show();
            QApplication::processEvents();
        }));
        // Looked up before the clock starts. Setting the text from code doesn't move the focus, so
        // the exit handler that checks the code is called directly.
        auto* code = edit->findChild<QLineEdit*>(QStringLiteral("dbebCode"));
        check.add(fire::bench::Timings::measure([&]() {
            // A different code each run, from 7.40 in the first to 11.44 in the last.
            code->setText(QStringLiteral("%1.%2").arg(run + 7).arg(run + 40));
            edit->dbebCodeExit();
        }));
        // Drops the pending changes to the violations, so the next run doesn't start with what
        // this one typed.
        fire::dmOccupancy->tqViolations.cancelUpdates();
    }
    report("\"Inspection Record\" shown", record);
    report("\"Edit Violation\" shown", violation);
    report("typed-code check", check);

    fire::bench::Timings chaptersListed;
    fire::bench::Timings codesListed;
    fire::TfmSelectViolationCodesform picker(QStringLiteral("IFC"));
    fire::TdmInspectionViolationCodes& book = *fire::dmInspectionViolationCodes;
    for (int run = 0; run < 5; ++run) {
        // Takes the place of the user: shows the lookup, lets it paint, moves to a chapter (10 in
        // the first run, 14 in the last) and returns whether it was found.
        picker.runLookup = [&](fire::TfmLookupDialog& lookup) {
            lookup.show();
            QApplication::processEvents();
            return book.tqCodeHdg.locate(QStringLiteral("CODE"), QString::number(run + 10));
        };
        chaptersListed.add(fire::bench::Timings::measure([&]() { picker.ChooseChapter(); }));
        // Replaced after the chapter is chosen, because the code must lie in that chapter: the
        // first run picks chapter 10, then code 10.5.
        picker.runLookup = [&](fire::TfmLookupDialog& lookup) {
            lookup.show();
            QApplication::processEvents();
            return book.tqViolationCodes.locate(QStringLiteral("CODE"),
                                                QStringLiteral("%1.5").arg(run + 10));
        };
        codesListed.add(fire::bench::Timings::measure([&]() { picker.ChooseCode(); }));
    }
    report("\"Chapter Lookup\" listed", chaptersListed);
    report("\"Violation Code Lookup\" listed", codesListed);

    fire::bench::Timings pages;
    for (int run = 0; run < 5; ++run) {
        // A new report each run, so no layout carries over from the run before. The result is
        // discarded because only the time matters.
        fire::TfmFireInspectionReport inspectionReport;
        pages.add(fire::bench::Timings::measure(
            [&]() { (void)inspectionReport.LayOut(inspections - run); }));
    }
    report("report laid out", pages);
    return 0;
}
