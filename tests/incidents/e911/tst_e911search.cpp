// The E911 search, driven as a user drives it: each selection type's Add, the groups ANDed
// and their entries ORed, every entry a parameter (a quote finds what was typed), the date
// bounds as whole days, a unit criterion switching to one row per matching call detail
// (kept after Clear), each order re-running the search, and the component handing back
// the record chosen with a double-click.
#include "incidents/e911/E911SearchStatement.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TE911SearchForm.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Five calls: CADID, street, alarm, business, primary unit, report number, detail units.
const char* records[][7] = {
    {"C1", "MAIN", "2026-03-01 10:00", "THE ACME CO", "E1", "R1", "E1,E1,T2"},
    {"C2", "MAINSAIL", "2026-04-10 08:00", "O'BRIEN'S PUB", "T2", "R2", "E1"},
    {"C3", "OAK", "2026-03-15 12:00", "", "E1", "R3", "E1"},
    {"C4", "ELM", "2026-03-20 09:00", "acme lower", "L3", "R4", "L3"},
    {"C5", "BOAK", "2026-03-31 23:59", "", "L3", "R5", ""},
};

// One user step: "street:MAIN", "dates:03/01/2026-03/31/2026", "business:ACME",
// "unit:E1", "primary:E1", "report:R3", "clear".
void step(TfmNewE911SearchDlg& dlg, const QString& what)
{
    // The text is cut at the first colon only: section with a start and no end keeps the rest, so
    // a value may hold colons itself. "street:MAIN" gives the kind "street" and the value "MAIN";
    // "clear" has no colon and gives an empty value.
    const QString kind = what.section(QLatin1Char(':'), 0, 0);
    const QString value = what.section(QLatin1Char(':'), 1);
    // The kinds that add a criterion set their selection type before touching a control, so a step
    // doesn't depend on which type an earlier step left selected. "clear" needs none.
    const auto type = [&](int t) { dlg.SetSelectionType(t); };
    if (kind == QLatin1String("street")) {
        type(TfmNewE911SearchDlg::StreetName);
        ModalDriver::type(&dlg, QStringLiteral("edStreetName"), value);
        ModalDriver::click(&dlg, QStringLiteral("bbAddStreet"));
    } else if (kind == QLatin1String("dates")) {
        type(TfmNewE911SearchDlg::AlarmDates);
        const QString format = QStringLiteral("MM/dd/yyyy");
        // The value is cut at its hyphen, so the two dates must be written with slashes:
        // "03/01/2026-03/31/2026" gives 1 March as part 0 and 31 March as part 1. Text that
        // doesn't fit the format would yield an invalid QDate.
        dlg.findChild<QDateEdit*>(QStringLiteral("dtpBeginDate"))
            ->setDate(QDate::fromString(value.section(QLatin1Char('-'), 0, 0), format));
        dlg.findChild<QDateEdit*>(QStringLiteral("dtpEndDate"))
            ->setDate(QDate::fromString(value.section(QLatin1Char('-'), 1, 1), format));
        ModalDriver::click(&dlg, QStringLiteral("bbAddDates"));
    } else if (kind == QLatin1String("business")) {
        type(TfmNewE911SearchDlg::BusinessName);
        ModalDriver::type(&dlg, QStringLiteral("edBusinessName"), value);
        ModalDriver::click(&dlg, QStringLiteral("bbAddBusiness"));
    } else if (kind == QLatin1String("unit")) {
        type(TfmNewE911SearchDlg::UnitsResponding);
        auto* units = dlg.findChild<QComboBox*>(QStringLiteral("cbUnits"));
        // findData looks for the unit in the item's data, not in its visible text, and gives -1
        // for a unit the list lacks, which would leave nothing selected. The tests therefore add
        // their units to the list, with the same text as data, before they call step.
        units->setCurrentIndex(units->findData(value));
        ModalDriver::click(&dlg, QStringLiteral("bbAddUnit"));
    } else if (kind == QLatin1String("primary")) {
        type(TfmNewE911SearchDlg::PrimaryUnit);
        ModalDriver::type(&dlg, QStringLiteral("edPrimaryUnit"), value);
        ModalDriver::click(&dlg, QStringLiteral("bbAddPrimaryUnit"));
    } else if (kind == QLatin1String("report")) {
        type(TfmNewE911SearchDlg::ReportNumber);
        auto* reports = dlg.findChild<QComboBox*>(QStringLiteral("cbReportNo"));
        // Here the visible text is searched, and a report number missing from the list would also
        // give -1 and select nothing. The numbers R1 to R5 come from the records init stores.
        reports->setCurrentIndex(reports->findText(value));
        ModalDriver::click(&dlg, QStringLiteral("bbAddReportNo"));
    } else if (kind == QLatin1String("clear")) {
        ModalDriver::click(&dlg, QStringLiteral("sbClear"));
    } else {
        // A misspelt kind fails the test under its own text instead of passing as a step that did
        // nothing. QFAIL returns from step alone, so the calling test still goes on to its next
        // line.
        QFAIL(qPrintable(what));
    }
}

// The CADIDs of the rows the search read, in order.
QStringList found(TfmNewE911SearchDlg& dlg)
{
    // Only rows already fetched are listed, and the search reads twenty at a time. The five calls
    // give at most seven rows, even with one row per detail, so one page holds them all; a test
    // with more records has to count through recordCount instead.
    QStringList cadids;
    DataSet& rows = dlg.Result.cdsSearch;
    if (!rows.isOpen())
        return cadids;
    for (int r = 0; r < rows.recordCount(); ++r)
        cadids << rows.valueAt(r, rows.fieldByName(QStringLiteral("CADID")).index()).toString();
    return cadids;
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and
// "_data". init and cleanup run around every such row, so each row starts from the five calls
// alone and may change the database without touching the next.
class E911SearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void criteriaFindRecords_data();
    void criteriaFindRecords();
    void statementKeepsEveryEntryAParameter();
    void clearKeepsTheDetailView();
    void eachOrderRunsTheSearch_data();
    void eachOrderRunsTheSearch();
    void everyTypeInEveryOrder_data();
    void everyTypeInEveryOrder();
    void businessOrderFollowsTheRecordsBusiness();
    void rowsAreReadTwentyAtATime();
    void closedAfterAFullPageTouchesNothingGone();
    void undatedRangeKeepsTheCriteria();
    void doubleClickHandsBackTheRecord();
    void streetFoundHoweverTyped_data();
    void streetFoundHoweverTyped();
    void searchBoxesHoldWhatTheirColumnHolds_data();
    void searchBoxesHoldWhatTheirColumnHolds();

private:
    test::WindowTestFixture fixture;
};

// Stores the five calls of the records array. Call n gets ID n, location 100 + n and, if it has a
// business, name 500 + n, so a test can address a row by number: C3 is ID 3 at location 103, and
// C2's business is 502.
void E911SearchTest::init()
{
    fixture.start();
    // The detail counter runs on over all the calls instead of starting again with each, which
    // keeps DETAILID unique in the whole table: C1 takes 1 to 3, C2 takes 4, C3 takes 5 and C4
    // takes 6.
    int id = 0, detail = 0;
    for (const auto& r : records) {
        ++id;
        QVariant business;
        // The first character decides: an empty name makes no NAME row and leaves the variant
        // null, which is written below as NULL. C3 and C5 are the calls without a business.
        if (*r[3]) {
            business = 500 + id;
            // The name is pasted into the SQL text, so its quotes are doubled here: O'BRIEN'S PUB
            // is sent as O''BRIEN''S PUB and stored with single ones. The search under test must
            // find it without such doubling, through a parameter.
            fixture.tdb->exec(
                QStringLiteral("INSERT INTO NAME (NAME_ID, DBA, BUSINESS_FLAG) VALUES (%1, "
                               "'%2', 1)")
                    .arg(business.toInt())
                    .arg(QString::fromUtf8(r[3]).replace(QLatin1String("'"), QLatin1String("''"))));
        }
        // Both uses of %2 are filled by the one street argument, so the legal description is the
        // street name followed by a blank, "MAIN " beside "MAIN".
        fixture.tdb->exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, STREET_NAME, "
                                         "LEGAL_DESCRIPTION) VALUES (%1, '%2', '%2 ')")
                              .arg(100 + id)
                              .arg(QString::fromLatin1(r[1])));
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO E911 (ID, CADID, LOCATION_ID, DATEOFALARM, "
                           "BUSINESS_ID, PRIMARY_UNIT, REPORTNO) VALUES (%1, '%2', %3, "
                           "'%4', %5, '%6', '%7')")
                .arg(id)
                .arg(QString::fromLatin1(r[0]))
                .arg(100 + id)
                .arg(QString::fromLatin1(r[2]))
                .arg(business.isNull() ? QStringLiteral("NULL") : business.toString())
                .arg(QString::fromLatin1(r[4]), QString::fromLatin1(r[5])));
        // SkipEmptyParts matters for C5: splitting its empty text would otherwise give one empty
        // unit and so one detail row. C1 lists E1 twice on purpose, which makes a search for E1
        // return that call twice.
        for (const QString& unit :
             QString::fromLatin1(r[6]).split(QLatin1Char(','), Qt::SkipEmptyParts))
            fixture.tdb->exec(
                QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT) VALUES (%1, %2, '%3')")
                    .arg(id)
                    .arg(++detail)
                    .arg(unit));
    }
}

// The wait comes before the fixture is stopped, because a modal handler still pending could
// otherwise run against a database and windows that are gone, or be taken up by the next test.
void E911SearchTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    fixture.stop();
}

void E911SearchTest::criteriaFindRecords_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("records");

    // Expected lists with a criterion are in the order of the search's own ORDER BY, alarm date
    // and then street: C1 on 1 March, C3 on the 15th, C4 on the 20th, C5 on the 31st, C2 on 10
    // April. The order in which the steps were added plays no part.
    QTest::newRow("nothing added: every record")
        << QStringList{} << QStringList{"C1", "C2", "C3", "C4", "C5"};
    // MAIN also finds MAINSAIL, since a street matches from its beginning, while "oak" finds OAK
    // but not C5's BOAK, which only ends in it.
    QTest::newRow("streets beginning with either")
        << QStringList{"street:MAIN", "street:oak"} << QStringList{"C1", "C3", "C2"};
    QTest::newRow("a wildcard typed stays one")
        << QStringList{"street:M_IN"} << QStringList{"C1", "C2"};
    QTest::newRow("and a date range keeps those in it")
        << QStringList{"street:MAIN", "street:OAK", "dates:03/01/2026-03/31/2026"}
        << QStringList{"C1", "C3"};
    // C5's alarm is at 23:59 on 31 March. An upper bound of midnight at the start of that day
    // would lose it; the bound of 23:59:59 keeps it.
    QTest::newRow("the end date counts the whole day")
        << QStringList{"dates:03/20/2026-03/31/2026"} << QStringList{"C4", "C5"};
    // The two ranges share no day. ANDed they would find nothing, and ORed they would add C2 of 10
    // April, so C3 alone shows that the later range took the place of the earlier one.
    QTest::newRow("a second date range replaces the first")
        << QStringList{"dates:04/01/2026-04/30/2026", "dates:03/15/2026-03/15/2026"}
        << QStringList{"C3"};
    // Names are kept as typed ("acme lower") and found whatever the case typed.
    QTest::newRow("a business holding the text")
        << QStringList{"business:ACME"} << QStringList{"C1", "C4"};
    QTest::newRow("a business typed in lower case")
        << QStringList{"business:acme"} << QStringList{"C1", "C4"};
    QTest::newRow("a business typed in mixed case")
        << QStringList{"business:o'Brien"} << QStringList{"C2"};
    QTest::newRow("a quote found as typed")
        << QStringList{"business:O'BRIEN'S"} << QStringList{"C2"};
    // The repeated C1 is wanted: the search gives one row for each detail of unit E1, and C1 has
    // two of them. Its T2 detail gives no row.
    QTest::newRow("once per matching detail")
        << QStringList{"unit:E1"} << QStringList{"C1", "C1", "C3", "C2"};
    QTest::newRow("primary unit") << QStringList{"primary:e1"} << QStringList{"C1", "C3"};
    QTest::newRow("report numbers ored")
        << QStringList{"report:R3", "report:R4"} << QStringList{"C3", "C4"};
    QTest::newRow("report numbers and a street")
        << QStringList{"report:R3", "report:R2", "street:MAIN"} << QStringList{"C2"};
    // The letter B occurs in O'BRIEN'S PUB but not in THE ACME CO, so C1 passes the report numbers
    // R1 and R2 and still falls out through the business group. Only C2 passes both.
    QTest::newRow("a business and report numbers")
        << QStringList{"business:B", "report:R1", "report:R2"} << QStringList{"C2"};
    QTest::newRow("every group anded")
        << QStringList{"street:MAIN", "primary:T2"} << QStringList{"C2"};
    QTest::newRow("cleared") << QStringList{"street:OAK", "clear"}
                             << QStringList{"C1", "C2", "C3", "C4", "C5"};
}

void E911SearchTest::criteriaFindRecords()
{
    QFETCH(QStringList, steps);
    TfmNewE911SearchDlg dlg;
    auto* units = dlg.findChild<QComboBox*>(QStringLiteral("cbUnits"));
    for (const QString& s : steps) {
        // The unit list reads the department's apparatus; these calls' units stand in.
        if (s.startsWith(QLatin1String("unit:")) && units->findData(s.mid(5)) < 0) {
            // The unit goes in as text and as data, because step looks it up by its data. step
            // sets the same selection type once more before that lookup, so the added entry has to
            // outlast this second call.
            dlg.SetSelectionType(TfmNewE911SearchDlg::UnitsResponding);
            units->addItem(s.mid(5), s.mid(5));
        }
        step(dlg, s);
    }
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    // A search without a unit step must run without any message; rows with a unit step are let
    // through whatever was shown. The message text is taken only from a list that isn't empty, as
    // last() needs an element.
    QVERIFY2(fixture.answers->shown().isEmpty() ||
                 steps.join(QString()).contains(QLatin1String("unit")),
             qPrintable(fixture.answers->shown().isEmpty() ? QString()
                                                           : fixture.answers->shown().last().text));
    QStringList got = found(dlg);
    // Without an order the database's own order stands.
    if (steps.isEmpty() || steps.last() == QLatin1String("clear"))
        got.sort();
    // The comparison covers order and repeats, so a call listed twice must really be found twice.
    // Only the rows without a criterion were sorted first.
    QTEST(got, "records");
}

void E911SearchTest::statementKeepsEveryEntryAParameter()
{
    TfmNewE911SearchDlg dlg;
    const auto* sql = dlg.findChild<QPlainTextEdit*>(QStringLiteral("meSQL"));
    // Before any criterion the statement reads the plain view with no WHERE and no ORDER BY. That
    // is why the rows of an empty search come in no promised order.
    QCOMPARE(sql->toPlainText(), QStringLiteral("SELECT * from VIEWE911 "));
    QVERIFY(sql->isReadOnly());
    step(dlg, QStringLiteral("business:O'BRIEN"));
    step(dlg, QStringLiteral("street:MAIN"));
    step(dlg, QStringLiteral("dates:03/01/2026-03/31/2026"));
    // The criteria were added as business, street, date, yet the business leads, as a subquery on
    // NAME joined to the view. The LEFT JOIN gives a row even for a matching name that no call
    // uses, and V.ID IS NOT NULL drops those. No typed text appears in the statement, only
    // parameter names.
    QCOMPARE(sql->toPlainText(),
             QStringLiteral("SELECT V.* from (SELECT NAME_ID FROM NAME WHERE DBA >= '' AND "
                            "(UPPER(DBA) LIKE UPPER(CAST(:DBA0 AS VARCHAR(100))))) K LEFT JOIN "
                            "VIEWE911 V ON "
                            "V.BUSINESS_ID = K.NAME_ID WHERE V.ID IS NOT NULL AND "
                            "((CALL_STREET_NAME LIKE CAST(:STREET0 AS VARCHAR(100)) AND "
                            "CALL_STREET_NAME STARTING WITH CAST(:STREET0_PREFIX AS "
                            "VARCHAR(100)))) AND (DATEOFALARM >= :DATEFROM AND DATEOFALARM <= "
                            ":DATETO) ORDER BY DATEOFALARM, CALL_STREET_NAME"));
    // The wildcards are put into the values, not into the statement: a business may stand
    // anywhere, %O'BRIEN%, and a street must begin the name, MAIN%. The quote stays single, since
    // a parameter needs no escaping. STARTING WITH knows no wildcards, so for a street such as
    // M_IN the prefix can hold no more than the M before the underscore.
    const QVariantMap params = dlg.Statement().Params();
    QCOMPARE(params.value(QStringLiteral("DBA0")).toString(), QStringLiteral("%O'BRIEN%"));
    QCOMPARE(params.value(QStringLiteral("STREET0")).toString(), QStringLiteral("MAIN%"));
    QCOMPARE(params.value(QStringLiteral("STREET0_PREFIX")).toString(), QStringLiteral("MAIN"));
    QCOMPARE(params.value(QStringLiteral("DATEFROM")).toDateTime(),
             QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)));
    QCOMPARE(params.value(QStringLiteral("DATETO")).toDateTime(),
             QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    // Each Add empties its box; the date pickers are cleared.
    QVERIFY(dlg.findChild<QLineEdit*>(QStringLiteral("edStreetName"))->text().isEmpty());
}

void E911SearchTest::clearKeepsTheDetailView()
{
    TfmNewE911SearchDlg dlg;
    dlg.SetSelectionType(TfmNewE911SearchDlg::UnitsResponding);
    dlg.findChild<QComboBox*>(QStringLiteral("cbUnits"))->addItem(QStringLiteral("T2"), "T2");
    step(dlg, QStringLiteral("unit:T2"));
    step(dlg, QStringLiteral("clear"));
    QCOMPARE(dlg.CurrentSql(), QStringLiteral("SELECT * from VIEWE911WDETAILS "));
    // With the unit criterion gone, the detail view still gives a row per detail: three for C1,
    // one each for C2, C3 and C4, and one for C5, seven in all. Going back to the plain view would
    // give five.
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    // One row per call detail, and one for the call without any.
    QCOMPARE(found(dlg).size(), 7);
}

void E911SearchTest::eachOrderRunsTheSearch_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("column");
    QTest::newRow("street") << 0 << "CALL_STREET_NAME";
    QTest::newRow("date") << 1 << "DATEOFALARM";
    QTest::newRow("business") << 2 << "CALL_DBA";
    QTest::newRow("primary unit") << 3 << "PRIMARY_UNIT";
    QTest::newRow("report number") << 4 << "REPORTNO";
}

void E911SearchTest::eachOrderRunsTheSearch()
{
    QFETCH(int, order);
    QFETCH(QString, column);
    TfmNewE911SearchDlg dlg;
    // The menu entry is triggered with no click on Select, so the rows below can only come from
    // the order running the search itself.
    dlg.OrderPopup()->actions().at(order)->trigger();
    // Run at once, every record, in the order chosen.
    DataSet& rows = dlg.Result.cdsSearch;
    QCOMPARE(rows.recordCount(), 5);
    QStringList values;
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Empty values are left out, as C3 and C5 have no business, and the count of five above
        // has already shown that no row is missing. Dates become ISO text, whose alphabetical
        // order is also their order in time, so one string comparison serves all five columns.
        const QVariant v = rows.valueAt(r, rows.fieldByName(column).index());
        if (!v.isNull())
            values << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                          : v.toString());
    }
    QStringList sorted = values;
    sorted.sort();
    QCOMPARE(values, sorted);
    QVERIFY(dlg.OrderPopup()->actions().at(order)->isChecked());
    // The chosen column stands alone at the end, so the order replaces the default pair of date
    // and street instead of being put before it.
    QVERIFY(dlg.CurrentSql().endsWith(QStringLiteral(" ORDER BY ") + column));
}

void E911SearchTest::everyTypeInEveryOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("records");
    // order -1: Select in the first order (by date, then street); 0 to 4: the menu's orders.
    // Records that tie on the order are joined by "=" and may come in either order; a
    // business sorts by its name as typed, an empty one first.
    const struct {
        // Column 0 of inOrder belongs to order -1 and columns 1 to 5 to the menu entries 0 to 4,
        // which is why the loop below reads at order + 1. A new menu order needs another column
        // here and another name in orders.
        const char* name;
        QStringList steps;
        const char* inOrder[6];
    } types[] = {
        {"no criterion",
         {},
         {"C1=C2=C3=C4=C5", "C5 C4 C1 C2 C3", "C1 C3 C4 C5 C2", "C3=C5 C2 C1 C4", "C1=C3 C4=C5 C2",
          "C1 C2 C3 C4 C5"}},
        {"streets",
         {"street:MAIN", "street:OAK"},
         {"C1 C3 C2", "C1 C2 C3", "C1 C3 C2", "C3 C2 C1", "C1=C3 C2", "C1 C2 C3"}},
        {"dates",
         {"dates:03/01/2026-03/31/2026"},
         {"C1 C3 C4 C5", "C5 C4 C1 C3", "C1 C3 C4 C5", "C3=C5 C1 C4", "C1=C3 C4=C5",
          "C1 C3 C4 C5"}},
        {"businesses",
         {"business:ACME", "business:PUB", "business:lower"},
         {"C1 C4 C2", "C4 C1 C2", "C1 C4 C2", "C2 C1 C4", "C1 C4 C2", "C1 C2 C4"}},
        {"units",
         {"unit:E1"},
         {"C1=C1 C3 C2", "C1=C1 C2 C3", "C1=C1 C3 C2", "C3 C2 C1=C1", "C1=C1=C3 C2",
          "C1=C1 C2 C3"}},
        {"primary units",
         {"primary:T2", "primary:L3"},
         {"C4 C5 C2", "C5 C4 C2", "C4 C5 C2", "C5 C2 C4", "C4=C5 C2", "C2 C4 C5"}},
        {"report numbers",
         {"report:R2", "report:R5", "report:R1"},
         {"C1 C5 C2", "C5 C1 C2", "C1 C5 C2", "C5 C2 C1", "C1 C5 C2", "C1 C2 C5"}},
    };
    const char* orders[] = {"first", "street", "date", "business", "primary unit", "report"};
    // Seven criteria in six orders make 42 rows. Row "units, business order" expects "C3 C2
    // C1=C1": C3 has no business and comes first, then O'BRIEN'S PUB, then both rows of THE ACME
    // CO.
    for (const auto& t : types)
        for (int order = -1; order < 5; ++order)
            QTest::addRow("%s, %s order", t.name, orders[order + 1])
                << t.steps << order << QString::fromLatin1(t.inOrder[order + 1]);
}

void E911SearchTest::everyTypeInEveryOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(int, order);
    QFETCH(QString, records);
    TfmNewE911SearchDlg dlg;
    auto* units = dlg.findChild<QComboBox*>(QStringLiteral("cbUnits"));
    for (const QString& s : steps) {
        if (s.startsWith(QLatin1String("unit:"))) {
            dlg.SetSelectionType(TfmNewE911SearchDlg::UnitsResponding);
            units->addItem(s.mid(5), s.mid(5));
        }
        step(dlg, s);
    }
    // Order -1 goes through the Select button; the other values trigger the menu entry alone, with
    // the criteria already added, so both ways of starting a search are covered.
    if (order < 0)
        ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    else
        dlg.OrderPopup()->actions().at(order)->trigger();
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    // Each run of ties compared as a set, the runs in order.
    QStringList got = found(dlg);
    // Counts the rows compared so far. For "C1=C3 C4=C5 C2" the runs take rows 0 and 1, rows 2 and
    // 3, and row 4; within a run both sides are sorted before comparing.
    qsizetype at = 0;
    for (const QString& run : records.split(QLatin1Char(' '))) {
        QStringList want = run.split(QLatin1Char('='));
        QStringList have = got.mid(at, want.size());
        at += want.size();
        want.sort();
        have.sort();
        QCOMPARE(have, want);
    }
    // Without this check surplus rows after the last run would go unseen. Missing rows already
    // fail above, since mid then returns a shorter list.
    QCOMPARE(got.size(), at);
}

void E911SearchTest::businessOrderFollowsTheRecordsBusiness()
{
    // C3 gets C2's business, C1 loses its own.
    fixture.tdb->exec(QStringLiteral("UPDATE E911 SET BUSINESS_ID = 502 WHERE ID = 3"));
    fixture.tdb->exec(QStringLiteral("UPDATE E911 SET BUSINESS_ID = NULL WHERE ID = 1"));
    TfmNewE911SearchDlg dlg;
    // Entry 2 orders by business. C1 and C5 now have none and come first, C2 and C3 share
    // O'BRIEN'S PUB, and C4 with "acme lower" is last, because lower case sorts after capitals.
    dlg.OrderPopup()->actions().at(2)->trigger();
    QStringList got = found(dlg);
    QCOMPARE(got.size(), 5);
    // Calls with the same business may come in either order, so each pair is sorted by itself. The
    // check for five rows must come first, as these ranges reach up to the fourth element.
    std::sort(got.begin(), got.begin() + 2);
    std::sort(got.begin() + 2, got.begin() + 4);
    QCOMPARE(got, QStringList({"C1", "C5", "C2", "C3", "C4"}));
    step(dlg, QStringLiteral("business:O'BRIEN"));
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    got = found(dlg);
    got.sort();
    QCOMPARE(got, QStringList({"C2", "C3"}));
}

void E911SearchTest::rowsAreReadTwentyAtATime()
{
    // With the five calls of init these 45 make 50 records: pages of 20, 20 and 10. They have no
    // location and no alarm, so an unrestricted search also has to list records with those columns
    // empty.
    for (int id = 100; id < 145; ++id)
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO E911 (ID, CADID) VALUES (%1, 'X%1')").arg(id));
    TfmNewE911SearchDlg dlg;
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    QCOMPARE(dlg.Result.cdsSearch.recordCount(), 20);
    dlg.Result.FetchMore();
    QCOMPARE(dlg.Result.cdsSearch.recordCount(), 40);
    dlg.Result.FetchMore();
    QCOMPARE(dlg.Result.cdsSearch.recordCount(), 50);
    QVERIFY(!dlg.Result.CanFetchMore());
}

// The rows are let go after the window's controls: their reset must not scroll the grid
// into handlers of a window half destroyed (the sanitizer run reads freed memory otherwise).
void E911SearchTest::closedAfterAFullPageTouchesNothingGone()
{
    for (int id = 100; id < 145; ++id)
        fixture.tdb->exec(
            QStringLiteral("INSERT INTO E911 (ID, CADID) VALUES (%1, 'X%1')").arg(id));
    // Held by pointer so that the test decides when the window is destroyed: after it was closed,
    // and with rows still loaded.
    auto dlg = std::make_unique<TfmNewE911SearchDlg>();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    ModalDriver::click(dlg.get(), QStringLiteral("bbSelect"));
    QCOMPARE(dlg->Result.cdsSearch.recordCount(), 20);
    auto* grid = dlg->findChild<QTableView*>(QStringLiteral("grdSearch"));
    QVERIFY(grid);
    // Scrolling to the end makes the grid ask for the next page, which may arrive only once events
    // are processed, so the next line waits instead of checking once.
    grid->scrollToBottom();
    QTRY_VERIFY(dlg->Result.cdsSearch.recordCount() > 20);
    ModalDriver::click(dlg.get(), QStringLiteral("bbClose"));
    dlg.reset();
}

void E911SearchTest::undatedRangeKeepsTheCriteria()
{
    TfmNewE911SearchDlg dlg;
    dlg.SetSelectionType(TfmNewE911SearchDlg::AlarmDates);
    // No dates picked: the bounds are no dates, and no record lies between them.
    ModalDriver::click(&dlg, QStringLiteral("bbAddDates"));
    // Kept to compare after the search, which has to leave the unusable range in the statement and
    // not drop it quietly; dropping it would list every call.
    const QString sql = dlg.CurrentSql();
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    QVERIFY(found(dlg).isEmpty());
    // With no date picked the date part of each bound is empty, and only the times of a whole day
    // are left, each behind its separating blank.
    QCOMPARE(dlg.Statement().DateRange,
             QStringList({QStringLiteral(" 00:00:00"), QStringLiteral(" 23:59:59")}));
    QCOMPARE(dlg.CurrentSql(), sql);
}

void E911SearchTest::doubleClickHandsBackTheRecord()
{
    TE911SearchForm search;
    // The handler must be set before Execute, which returns only after the dialog has closed. OAK
    // matches C3 alone, so row 0 of the grid is that call and the component must hand back ID 3.
    ModalDriver::onNextModal([](QWidget* w) {
        auto* dlg = qobject_cast<TfmNewE911SearchDlg*>(w);
        QVERIFY(dlg);
        QCOMPARE(w->windowTitle(), QStringLiteral("E911 Search Dialog"));
        step(*dlg, QStringLiteral("street:OAK"));
        ModalDriver::click(w, QStringLiteral("bbSelect"));
        auto* grid = w->findChild<DBGrid*>(QStringLiteral("grdSearch"));
        emit grid->doubleClicked(grid->model()->index(0, 0));
    });
    QVERIFY(search.Execute());
    QCOMPARE(search.IncidentId, 3);
    QCOMPARE(search.Process, QStringLiteral("V"));
    QVERIFY(search.LastSearch.contains(QLatin1String("STREET_NAME LIKE")));
    // The data module it made for the run is gone again.
    QVERIFY(!dmE911);

    // The same component is run a second time and closed without a choice. Its results must be
    // reset, or the 3 and the "V" of the first run would pass for a new choice.
    ModalDriver::onNextModal([](QWidget* w) { ModalDriver::click(w, QStringLiteral("bbClose")); });
    QVERIFY(!search.Execute());
    QCOMPARE(search.IncidentId, 0);
    QVERIFY(search.Process.isEmpty());
}

void E911SearchTest::streetFoundHoweverTyped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keystrokes");
    QTest::addColumn<QStringList>("records");
    // C6 is stored with its street as typed.
    QTest::newRow("lower case found by capitals")
        << "main"
        << "MAIN" << true << QStringList{"C1", "C6", "C2"};
    // C6 has its alarm on 5 March, so by date it stands between C1 of 1 March and C2 of 10 April
    // in each row that finds all three.
    QTest::newRow("lower case found as typed") << "main"
                                               << "main" << true << QStringList{"C1", "C6", "C2"};
    // The underscore stands for one character, so m_ins fits Mainsail and MAINSAIL. It doesn't fit
    // C1's MAIN, which ends before the s.
    QTest::newRow("mixed case by a pattern") << "Mainsail"
                                             << "m_ins" << true << QStringList{"C6", "C2"};
    QTest::newRow("a criterion set in lower case")
        << "main"
        << "main" << false << QStringList{"C1", "C6", "C2"};
}

void E911SearchTest::streetFoundHoweverTyped()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, keystrokes);
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, STREET_NAME, LEGAL_DESCRIPTION) "
                       "VALUES (106, '%1', '%1')")
            .arg(stored));
    fixture.tdb->exec(QStringLiteral("INSERT INTO E911 (ID, CADID, LOCATION_ID, DATEOFALARM) "
                                     "VALUES (6, 'C6', 106, '2026-03-05 10:00')"));
    TfmNewE911SearchDlg dlg;
    if (keystrokes) {
        step(dlg, QStringLiteral("street:") + typed);
    } else {
        dlg.SetSelectionType(TfmNewE911SearchDlg::StreetName);
        // setText puts the text in at once and without key events, so whatever the box does to
        // typed keys can't be what makes the lower-case text match.
        dlg.findChild<QLineEdit*>(QStringLiteral("edStreetName"))->setText(typed);
        ModalDriver::click(&dlg, QStringLiteral("bbAddStreet"));
    }
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    QTEST(found(dlg), "records");
    // The record still shows its street as it was typed.
    DataSet& rows = dlg.Result.cdsSearch;
    // asString reads the field of the current record, so this loop moves the cursor through the
    // rows, unlike found, which reads by row number.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(QStringLiteral("CADID")).asString() == QLatin1String("C6"))
            QCOMPARE(rows.fieldByName(QStringLiteral("STREET_NAME")).asString(), stored);
}

void E911SearchTest::searchBoxesHoldWhatTheirColumnHolds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("holds");
    QTest::newRow("street") << "street"
                            << "edStreetName" << 30;
    QTest::newRow("business") << "business"
                              << "edBusinessName" << 50;
    QTest::newRow("primary unit") << "primary"
                                  << "edPrimaryUnit" << 20;
}

void E911SearchTest::searchBoxesHoldWhatTheirColumnHolds()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(int, holds);
    TfmNewE911SearchDlg dlg;
    // 200 letters exceed all three limits of 30, 50 and 20, so the box has to cut the text in
    // every row.
    const QString typed = QStringLiteral("M").repeated(200);
    // The box keeps what its column holds; the search runs without a database error.
    step(dlg, QStringLiteral("clear"));
    step(dlg, kind + QLatin1Char(':') + typed);
    const QVariantMap params = dlg.Statement().Params();
    // Only the letter M is counted, so the wildcards around a value don't disturb the number. A
    // street has two parameters, the pattern and the prefix, and both must hold 30.
    for (auto param = params.cbegin(); param != params.cend(); ++param)
        QVERIFY2(param.value().toString().count(QLatin1Char('M')) == holds,
                 qPrintable(param.key() + QLatin1Char('=') + param.value().toString()));
    ModalDriver::click(&dlg, QStringLiteral("bbSelect"));
    QVERIFY2(fixture.answers->shown().isEmpty(),
             qPrintable(fixture.answers->shown().value(0).text));
    QVERIFY(dlg.Result.cdsSearch.isOpen());
    QCOMPARE(dlg.findChild<QLineEdit*>(box)->maxLength(), holds);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// .moc has to be included here, after the class, for its meta-object code to be compiled.
FIRE_TEST_MAIN(E911SearchTest)
#include "tst_e911search.moc"
