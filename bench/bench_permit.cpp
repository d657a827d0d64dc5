// Permits: an occupancy with 100 permits of 20 lines each, 2,000 permit types and 5,000
// violation codes in 50 chapters. Times "Permit Record" shown on a permit and the line
// dialog's OK on one of its lines (the line written, the totals rolled up, the permit saved).
// Targets: record under 150 ms, line OK under 100 ms.
// Run by hand: ninja -C build bench_permit &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_permit
#include "bench/FreshDatabase.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "core/app/TdmMain.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/permits/TfmEditPermit.h"
#include "prevention/permits/TPermitListDlg.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int permits = 100;
constexpr int linesEach = 20;
// The permits hold 100 * 20 = 2,000 lines, as many as there are permit types, so fill() puts each
// type on exactly one line. Changing one of the three numbers alone leaves types unused or shared.
constexpr int permitTypes = 2000;
constexpr int chapters = 50;
constexpr int codesEach = 100;

void fill(fire::Database& db)
{
    const QString database = db.name();
    const auto run = [&](const char* sql) {
        fire::Query statement(database, QString::fromLatin1(sql));
        statement.execSql();
    };
    // The rows up to commit() are written in one transaction. The generators are set after it.
    fire::Transaction transaction(db);
    run("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', 'RALEIGH', 'NC')");
    run("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, STREET_NAME, "
        "LEGAL_DESCRIPTION) VALUES (1, '27601', 100, 'MAIN', 'MAIN 100')");
    run("INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) VALUES (1, 1, 'ACME')");
    run("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID, BUSINESSSTATUS) VALUES (1, "
        "1, 1, 'No')");
    // Every write of the permit window asks the permit right.
    run("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) VALUES (1, 4, 10, 1)");
    run("INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('IFC', 'FIRE CODE')");
    fire::bench::RowInsert code(db, "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, "
                                    "CODESOURCEID, DESCRIPT, FEE) VALUES (:P0, :P1, :P2, :P3, "
                                    ":P4, :P5)");
    for (int t = 1; t <= permitTypes; ++t)
        code.row({QStringLiteral("PERMIT"), QStringLiteral("0"), QStringLiteral("T%1").arg(t),
                  QString(), QStringLiteral("PERMIT TYPE %1").arg(t), 25.0});
    for (int c = 1; c <= chapters; ++c) {
        // A chapter is a heading with CLASS "0", and its codes carry the chapter number as their
        // CLASS: chapter 3 is the row ("0", "3") and its first code ("3", "3.1"). The empty
        // QVariant leaves the fee null.
        code.row({QStringLiteral("VIOLATION"), QStringLiteral("0"), QString::number(c),
                  QStringLiteral("IFC"), QStringLiteral("CHAPTER %1").arg(c), QVariant()});
        for (int i = 1; i <= codesEach; ++i)
            code.row({QStringLiteral("VIOLATION"), QString::number(c),
                      QStringLiteral("%1.%2").arg(c).arg(i), QStringLiteral("IFC"),
                      QStringLiteral("The text of code %1.%2, with a requirement and its "
                                     "exceptions.")
                          .arg(c)
                          .arg(i),
                      QVariant()});
    }
    fire::bench::RowInsert permit(db, "INSERT INTO PERMITS (OCCUP_ID, PERMITID, PERMITNO, "
                                      "PERMITTYPE, PERMITFEE, PERMITDATE, NAME_ID) VALUES (1, "
                                      ":P0, :P1, :P2, :P3, :P4, 1)");
    fire::bench::RowInsert line(db, "INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID, "
                                    "BLANKETPERMITNO, PERMITTYPE, PERMITFEE, PERMITDATE, "
                                    "PERMITDESCRIPT) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6)");
    int id = 0;
    for (int p = 1; p <= permits; ++p) {
        // Permits are 30 days apart: permit 1 is dated 2000-01-31, permit 100 2008-03-19.
        const QDateTime issued(QDate(2000, 1, 1).addDays(p * 30), QTime(0, 0));
        // The permit row must agree with its lines: PERMITTYPE takes the number of lines as text,
        // "20", and PERMITFEE their sum, 20 * 25 = 500.
        permit.row({p, QString::number(p), QString::number(linesEach), 25.0 * linesEach, issued});
        for (int l = 0; l < linesEach; ++l)
            line.row({p, ++id, QString::number(p), QStringLiteral("T%1").arg(id % permitTypes + 1),
                      25.0, issued, QStringLiteral("PERMIT TYPE %1").arg(id % permitTypes + 1)});
    }
    transaction.commit();
    run("SET GENERATOR PERMIT_GEN TO 1000");
    // Both generators start above the keys written by hand, which end at 100 for permits and 2,000
    // for lines, so a key drawn from them cannot collide.
    run("SET GENERATOR PERMITTYPE_GEN TO 100000");
}

} // namespace

using fire::bench::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Made before the database, which then is the "FIRE" the program uses.
    fire::TdmMain main;
    // The user must be the one fill() gives the permit right in OVITEMS.
    main.UserID = 1;
    // The global points at a local object, so it is cleared before main() returns.
    fire::dmMain = &main;
    // Declared before db, the directory outlives it and is removed only after db is gone.
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    fire::OccupancyModules modules(nullptr);
    fire::dmOccupancy->OccupancyId = 1;
    fire::dmOccupancy->tqViewOccupancy.open();

    fire::bench::Timings record;
    fire::bench::Timings lineOk;
    for (int run = 0; run < 5; ++run) {
        std::unique_ptr<fire::TfmEditPermit> window;
        // The runs take permits 100, 90, 80, 70 and 60, so none meets a permit whose line an
        // earlier run has changed.
        const int permitId = permits - run * 10;
        record.add(fire::bench::Timings::measure([&]() {
            fire::dmOccupancy->PermitIdToLocate = permitId;
            fire::dmOccupancy->tqPermits.close();
            fire::dmOccupancy->tqPermits.open();
            fire::dmOccupancy->tqPermits.edit();
            fire::dmOccupancy->OpenPermitLines(permitId);
            // The window is built inside the clock but kept outside the lambda, because the line
            // dialog is opened from it next.
            window = std::make_unique<fire::TfmEditPermit>();
            window->show();
            QApplication::processEvents();
        }));
        QElapsedTimer okClicked;
        // The callback stands in for the user: it shows the dialog, changes the fee and presses
        // OK. It must return the dialog's result, which tells the window how the dialog ended.
        window->runLineDialog = [&](fire::TPermitListDlg& dialog) {
            dialog.show();
            QApplication::processEvents();
            fire::setChanged(fire::dmOccupancy->tqPermitList, "PERMITFEE",
                             QVariant::fromValue(fire::Decimal(100 + run, 0)));
            // The clock starts here, after the dialog is shown and the fee changed, so only the OK
            // and what follows it are counted.
            okClicked.start();
            dialog.bbOKClick();
            return dialog.result();
        };
        auto* grid = window->findChild<QTableView*>(QStringLiteral("dbgPermitList"));
        grid->setFocus();
        // setFocus() brings a focus event only when the window is active, which is not certain on
        // an offscreen platform. The event is therefore sent directly, and sendEvent() has it
        // handled before the click below.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(grid, &focusIn);
        window->sbViewPermitClick();
        // Read once sbViewPermitClick() has returned, the clock also covers the window's own work
        // after the dialog closes. The callback must have run by then, as it alone starts the
        // clock.
        lineOk.add(fire::bench::Timings::elapsedMs(okClicked));
    }
    report("\"Permit Record\" shown", record);
    report("line dialog's OK", lineOk);
    fire::dmMain = nullptr;
    return 0;
}
