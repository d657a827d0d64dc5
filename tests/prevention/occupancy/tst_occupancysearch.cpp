// The occupancy search: the statement's lines and parameters for each set of criteria and
// order, and the rows it lists over a small set of locations (a street number never matching
// longer numbers, a typed "%" matching itself), the column titles that re-sort the list, and
// the road from the main window's occupancy action with and without the occupancy right.
#include "core/app/CommandTable.h"
#include "platform/data/Database.h"
#include "platform/ui/Messages.h"
#include "prevention/occupancy/OccupancySearchStatement.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "shell/MainCommands.h"
#include "tests/prevention/occupancy/OccupancyFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <memory>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Each listed row as "OCCUP_ID/business", bare locations as "0/-street".
QStringList listed(OccupancySearchResult& rows)
{
    // The result loads its rows in pages and rowCount counts the loaded ones, so every page is
    // fetched before the loop below reads a row.
    while (rows.canFetchMore({}))
        rows.fetchMore({});
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString dba = rows.value(row, QStringLiteral("DBA_DBA")).toString();
        texts << rows.value(row, QStringLiteral("OCCUP_ID")).toString() + QLatin1Char('/') +
                     (dba.isEmpty() ? QLatin1Char('-') +
                                          rows.value(row, QStringLiteral("STREET_NAME")).toString()
                                    : dba);
    }
    return texts;
}

// Joins the bound parameters in the statement's own order, as "STREETNO=12A;STREETNAME=MAIN", so a
// comparison checks their order as well as their values. A statement without parameters gives an
// empty string.
QString paramsText(const OccupancySearchStatement& statement)
{
    QStringList texts;
    for (const auto& [name, value] : statement.params)
        texts << name + QLatin1Char('=') + value.toString();
    return texts.join(QLatin1Char(';'));
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test function and
// each data row of search. Every row therefore starts from the same locations and can add its own
// without disturbing the next.
class OccupancySearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void search_data();
    void search();
    void orderIndexOfTypedText();
    void titlesResort();
    void mainWindowRoad();
    void mainWindowRoadDenied();

private:
    std::unique_ptr<test::OccupancyFixture> fixture;
};

void OccupancySearchTest::init()
{
    // The fixture has to exist before rows are added. Location 6 gets no occupancy and so is the
    // bare one, listed as "0/-PINE". Numbers 12 and 123 on MAIN show whether a street number is
    // matched whole, and "50% OFF STORE" beside "500 CLUB" shows whether a typed "%" acts as a
    // wildcard.
    fixture = std::make_unique<test::OccupancyFixture>();
    fixture->addLocation(1, 12, QStringLiteral("MAIN"));
    fixture->addLocation(2, 123, QStringLiteral("MAIN"));
    fixture->addLocation(3, 12, QStringLiteral("OAK"), QStringLiteral("27502"));
    fixture->addLocation(4, 50, QStringLiteral("ELM"));
    fixture->addLocation(5, 7, QStringLiteral("ELM"));
    fixture->addLocation(6, 99, QStringLiteral("PINE"));
    fixture->addOccupancy(1, 1, QStringLiteral("ACME HARDWARE"));
    fixture->addOccupancy(2, 2, QStringLiteral("ACME FOODS"));
    fixture->addOccupancy(3, 3, QStringLiteral("BAKER INC"));
    fixture->addOccupancy(4, 4, QStringLiteral("50% OFF STORE"));
    fixture->addOccupancy(5, 5, QStringLiteral("500 CLUB"));
}

void OccupancySearchTest::cleanup()
{
    fixture.reset();
}

void OccupancySearchTest::search_data()
{
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("streetNo");
    QTest::addColumn<QString>("streetName");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("params");
    // In the order listed where the search orders; sorted otherwise.
    QTest::addColumn<QStringList>("rows");

    // The criteria choose the view: a typed business name reads the named view, a street number or
    // street name without a business reads the located view, and a city alone or nothing at all
    // reads this one.
    const QString select = QStringLiteral("SELECT * FROM VIEWLOCOCCUPANCY ");
    const QString byStreet = QStringLiteral("SELECT * FROM VIEWLOCATEDOCCUPANCY ");
    // The lines are compared exactly, spaces included. Without an order the statement ends in one
    // space and a semicolon; with one, two spaces stand before the semicolon.
    const QString noOrder = QStringLiteral(" ;");
    const QString byName = QStringLiteral("SELECT * FROM VIEWNAMEDOCCUPANCY ");
    const QString streetBegins = QStringLiteral(
        "(UPPER(STREET_NAME) STARTING WITH UPPER(CAST(:STREETNAME AS VARCHAR(30))))");
    // This line carries its own WHERE, while the street and city conditions follow a separate
    // "WHERE " or "AND " line.
    const QString nameBegins =
        QStringLiteral("WHERE ( UPPER(DBA_DBA) STARTING WITH UPPER(CAST(:DBA AS VARCHAR(50))) )");
    QTest::newRow("business name prefix")
        << "ACME"
        << ""
        << ""
        << "" << 0 << QStringList{byName, nameBegins, noOrder} << "DBA=ACME"
        << QStringList{"1/ACME HARDWARE", "2/ACME FOODS"};
    // Kept as typed ("Gray Hardware" on "Maple Ave"), found by capitals and lower case.
    QTest::newRow("business name in capitals")
        << "GRAY"
        << ""
        << ""
        << "" << 0 << QStringList{byName, nameBegins, noOrder} << "DBA=GRAY"
        << QStringList{"7/Gray Hardware"};
    QTest::newRow("business name in lower case")
        << "gray h"
        << ""
        << ""
        << "" << 0 << QStringList{byName, nameBegins, noOrder} << "DBA=gray h"
        << QStringList{"7/Gray Hardware"};
    QTest::newRow("street name in capitals")
        << ""
        << ""
        << "MAPLE"
        << "" << 0 << QStringList{byStreet, "WHERE ", streetBegins, noOrder} << "STREETNAME=MAPLE"
        << QStringList{"7/Gray Hardware"};
    QTest::newRow("street name in lower case")
        << ""
        << ""
        << "maple a"
        << "" << 0 << QStringList{byStreet, "WHERE ", streetBegins, noOrder} << "STREETNAME=maple a"
        << QStringList{"7/Gray Hardware"};
    // A number made of digits is compared with the numeric column itself, so 12 finds 12 MAIN and
    // 12 OAK but not 123 MAIN.
    QTest::newRow("street number whole")
        << ""
        << "12"
        << ""
        << "" << 0
        << QStringList{byStreet, "WHERE ", "(PRIMARY_STREET_NUMBER = :STREETNO)", noOrder}
        << "STREETNO=12" << QStringList{"1/ACME HARDWARE", "3/BAKER INC"};
    // With a letter in it the typed text can't be compared as a number, so the column is cast to
    // text instead. "12" differs from "12A", and the search returns no rows rather than failing on
    // a conversion.
    QTest::newRow("street number with a letter finds no number")
        << ""
        << "12A"
        << ""
        << "" << 0
        << QStringList{byStreet, "WHERE ",
                       "(CAST(PRIMARY_STREET_NUMBER AS VARCHAR(11)) = :STREETNO)", noOrder}
        << "STREETNO=12A" << QStringList{};
    QTest::newRow("street number with a letter on its street")
        << ""
        << "12A"
        << "MAIN"
        << "" << 0 << QStringList{byStreet,
                                  "WHERE ",
                                  "(CAST(PRIMARY_STREET_NUMBER AS VARCHAR(11)) = :STREETNO)",
                                  "AND ",
                                  streetBegins,
                                  noOrder}
        << "STREETNO=12A;STREETNAME=MAIN" << QStringList{};
    // The street number sorts as a number within its street: 7 ELM comes before 50 ELM, where text
    // order would put "50" first.
    QTest::newRow("street name lists occupancies in street order")
        << ""
        << ""
        << "E"
        << "" << 2
        << QStringList{byStreet, "WHERE ", streetBegins,
                       QStringLiteral(" ORDER BY STREET_NAME, PRIMARY_STREET_NUMBER  ;")}
        << "STREETNAME=E" << QStringList{"5/500 CLUB", "4/50% OFF STORE"};
    QTest::newRow("street name lists bare locations too")
        << ""
        << ""
        << "PI"
        << "" << 0 << QStringList{byStreet, "WHERE ", streetBegins, noOrder} << "STREETNAME=PI"
        << QStringList{"0/-PINE"};
    QTest::newRow("most recent first")
        << ""
        << ""
        << ""
        << "" << 3 << QStringList{select, QStringLiteral(" ORDER BY OCCUP_ID DESC  ;")} << ""
        << QStringList{"5/500 CLUB",   "4/50% OFF STORE", "3/BAKER INC",
                       "2/ACME FOODS", "1/ACME HARDWARE", "0/-PINE"};
    QTest::newRow("creation date: no order")
        << ""
        << ""
        << ""
        << "" << 0 << QStringList{select, noOrder} << ""
        << QStringList{"0/-PINE",     "1/ACME HARDWARE", "2/ACME FOODS",
                       "3/BAKER INC", "4/50% OFF STORE", "5/500 CLUB"};
    // STARTING WITH knows no wildcards. A LIKE on the same text would also bring "500 CLUB".
    QTest::newRow("typed % matches itself") << "50%"
                                            << ""
                                            << ""
                                            << "" << 0 << QStringList{byName, nameBegins, noOrder}
                                            << "DBA=50%" << QStringList{"4/50% OFF STORE"};
    // Both ACME businesses are on MAIN; order 1 sorts by name, which puts occupancy 2 before
    // occupancy 1.
    QTest::newRow("business and street, by name")
        << "ACME"
        << ""
        << "MAIN"
        << "" << 1
        << QStringList{byName, nameBegins, "AND ", streetBegins,
                       QStringLiteral(" ORDER BY DBA_DBA  ;")}
        << "DBA=ACME;STREETNAME=MAIN" << QStringList{"2/ACME FOODS", "1/ACME HARDWARE"};
    // Location 3, added with 27502, falls outside this city, so BAKER INC is missing. The rest run
    // ELM 7, ELM 50, MAIN 12, MAIN 123, PINE 99.
    QTest::newRow("city lists bare locations too")
        << ""
        << ""
        << ""
        << "RAL" << 2
        << QStringList{select, "WHERE ",
                       QStringLiteral(
                           "(UPPER(CITY) STARTING WITH UPPER(CAST(:CITY AS VARCHAR(40))))"),
                       QStringLiteral(" ORDER BY STREET_NAME, PRIMARY_STREET_NUMBER  ;")}
        << "CITY=RAL"
        << QStringList{"5/500 CLUB", "4/50% OFF STORE", "1/ACME HARDWARE", "2/ACME FOODS",
                       "0/-PINE"};
}

void OccupancySearchTest::search()
{
    QFETCH(QString, business);
    QFETCH(QString, streetNo);
    QFETCH(QString, streetName);
    QFETCH(QString, city);
    QFETCH(int, order);
    // A local copy, since it may be sorted below. The "lines" and "params" columns are not fetched
    // here because QTEST looks them up by name.
    QFETCH(QStringList, rows);
    // The rows of a name kept as typed bring it along; the others list the common ones only.
    if (business.startsWith(QLatin1String("gray"), Qt::CaseInsensitive) ||
        streetName.startsWith(QLatin1String("maple"), Qt::CaseInsensitive)) {
        fixture->addLocation(7, 40, QStringLiteral("Maple Ave"), QStringLiteral("27502"));
        fixture->addOccupancy(7, 7, QStringLiteral("Gray Hardware"));
    }
    OccupancySearchCriteria criteria;
    criteria.BusinessName = business;
    criteria.StreetNo = streetNo;
    criteria.StreetName = streetName;
    criteria.City = city;
    const OccupancySearchStatement statement = OccupancySearchStatement::Build(criteria, order);
    // QTEST leaves the function on a mismatch, so a statement with unexpected text is never run
    // against the database.
    QTEST(statement.lines, "lines");
    QTEST(paramsText(statement), "params");

    // This is the same result the selection window fills, as titlesResort and mainWindowRoad read
    // it after the window has searched.
    OccupancySearchResult& results = dmOccupancy->tqLocOccup;
    results.open(fixture->tdb.db(), statement.sql(), statement.params);
    QStringList found = listed(results);
    // Order 0 has no ORDER BY, so the database may return the rows in any sequence and both sides
    // are sorted as text first. Every other order is compared in the sequence it came.
    if (order == 0) {
        std::sort(found.begin(), found.end());
        std::sort(rows.begin(), rows.end());
    }
    QCOMPARE(found, rows);
}

// The index returned is the order number that Build takes: 3 sorts by OCCUP_ID descending and 0
// adds no ORDER BY. Text that names no order gives -1.
void OccupancySearchTest::orderIndexOfTypedText()
{
    QCOMPARE(OccupancySearchStatement::OrderIndex(QStringLiteral("Most Recent")), 3);
    QCOMPARE(OccupancySearchStatement::OrderIndex(QStringLiteral("Creation Date")), 0);
    QCOMPARE(OccupancySearchStatement::OrderIndex(QStringLiteral("Zip")), -1);
}

void OccupancySearchTest::titlesResort()
{
    TfmSelectOccupancyDlg window;
    OccupancySearchCriteria criteria;
    criteria.BusinessName = QStringLiteral("ACME");
    // The search runs within this call, as the rows are read straight after it.
    window.SetCriteria(criteria, 3);
    QCOMPARE(listed(dmOccupancy->tqLocOccup), (QStringList{"2/ACME FOODS", "1/ACME HARDWARE"}));
    // "City" is no order of its own.
    emit window.DBGrid1()->horizontalHeader()->sectionClicked(2);
    QCOMPARE(window.Order(), 3);
    emit window.DBGrid1()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(window.Order(), 1);
    // By name FOODS precedes HARDWARE, the same sequence that descending OCCUP_ID gave, so it is
    // the check of Order() that tells the two sorts apart.
    QCOMPARE(listed(dmOccupancy->tqLocOccup), (QStringList{"2/ACME FOODS", "1/ACME HARDWARE"}));
    emit window.DBGrid1()->horizontalHeader()->sectionClicked(6);
    QCOMPARE(window.Order(), 0);
}

void OccupancySearchTest::mainWindowRoad()
{
    // The launcher makes its own modules.
    fixture->modules.reset();
    // Without this grant the same command is refused, as mainWindowRoadDenied shows.
    test::TestAccess::grant(test::OccupancyFixture::userId, 4, 1, 1);
    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiOccupancy"));
    QVERIFY(command);
    QString searchCaption;
    QStringList rows;
    QStringList preplan;
    // Handlers are registered before the dialog they serve opens, because run blocks while a
    // dialog is up. The inner one is registered before bbOK is clicked, since that click leads to
    // the selection window.
    ModalDriver::onNextModal([&](QWidget* search) {
        searchCaption = search->windowTitle();
        ModalDriver::onNextModal([&](QWidget* selection) {
            auto* window = qobject_cast<TfmSelectOccupancyDlg*>(selection);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("Select Occupancy Location"));
            // The rows must be read while the window is open: the module holding them is gone once
            // run returns. Reading them also loads every page before the grid's rows are counted.
            rows = listed(dmOccupancy->tqLocOccup);
            const QAbstractItemModel* model = window->DBGrid1()->model();
            // The check state is written as its number, 0 for unticked and 2 for ticked, followed
            // by the text of column 6.
            for (int row = 0; row < model->rowCount(); ++row)
                preplan << model->index(row, 4).data(Qt::CheckStateRole).toString() +
                               QLatin1Char('/') + model->index(row, 6).data().toString();
            ModalDriver::click(selection, QStringLiteral("ExitBtn"));
        });
        // Nothing is typed into the search form, so all five occupancies and the bare location are
        // listed.
        ModalDriver::click(search, QStringLiteral("bbOK"));
    });
    CommandTable::run(*command, test::OccupancyFixture::userId, nullptr);
    // No handler left waiting means that both dialogs did open.
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(searchCaption, QStringLiteral("   Occupancy Search Form"));
    QCOMPARE(rows.size(), 6);
    QVERIFY(rows.contains(QStringLiteral("0/-PINE")));
    // The bare location: "Pre-Plan" unticked, ReportID 0; the occupancies ticked.
    QCOMPARE(preplan.count(QStringLiteral("0/0")), 1);
    QCOMPARE(preplan.count(QStringLiteral("2/1")), 1);
    QVERIFY(!dmOccupancy);
}

void OccupancySearchTest::mainWindowRoadDenied()
{
    fixture->modules.reset();
    // The answerer receives the message in place of a user and stays in force until the end of
    // this scope.
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    const CommandTable commands = MainCommands();
    CommandTable::run(*commands.find(QStringLiteral("aiOccupancy")), test::OccupancyFixture::userId,
                      nullptr);
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(
        answers.shown().first().text.startsWith(QStringLiteral("Access to this Item is Denied.")));
    // The refusal leaves no occupancy module behind.
    QVERIFY(!dmOccupancy);
}

FIRE_TEST_MAIN(OccupancySearchTest)
#include "tst_occupancysearch.moc"
