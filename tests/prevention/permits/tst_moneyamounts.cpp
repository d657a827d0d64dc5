// Amounts of money as the user sees and types them: a permit's fee and collection (four
// decimals stored, 35.5000 used to show), a permit line's fee, a library item's price
// (89.9500) and a violation code's fee (a DOUBLE PRECISION, "75"), each in a bound box and in
// a grid with two decimals; "12.5" typed over an amount and saved stores 12.5.
#include "core/util/DataHelpers.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Binder.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "tests/prevention/permits/PermitFixture.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QLineEdit>
#include <QTest>

using namespace fire;

namespace moneyamounts {

// Keys shared by the inserts in init and the lookups in amount. The statement that reads a
// permit's amount back spells out the 5, so change both together.
constexpr int permitId = 5;
constexpr int publicationId = 40;

// One amount: the dataset that reads it, opened on the fixture's row; its field; the text it
// shows; and the statement reading the stored amount back.
struct Amount {
    // Called by the test itself, so building an Amount opens nothing. The reference is to a query
    // owned by a data module, which must still exist while the test uses it.
    std::function<Query&()> open;
    QString field;
    QString shown;
    // Must give one value, since the test reads it as a scalar and turns it into a double.
    QString storedSql;
};

} // namespace moneyamounts

using namespace moneyamounts;

// Runs the same check for each named amount on a fresh database. init stores the rows, amount
// turns the row's name into a dataset, field, expected text and read-back statement, and the test
// binds a box and a grid to that one dataset. It then types a new amount, saves it and compares
// the box and the table.
class MoneyAmountsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void amountsShowTwoDecimals_data();
    void amountsShowTwoDecimals();

private:
    Amount amount(const QString& name);

    // Declared first and so destroyed last, after the two modules below that work on its database.
    std::unique_ptr<test::PermitFixture> fixture;
    std::unique_ptr<TdmLibrary> library;
    std::unique_ptr<TdmInspectionViolationCodes_Editor> codeBook;
};

void MoneyAmountsTest::init()
{
    fixture = std::make_unique<test::PermitFixture>();
    fixture->addPermit(permitId, QStringLiteral("5"), QStringLiteral("TENT"));
    fixture->addLine(permitId, 50, QStringLiteral("TENT"), QStringLiteral("35.5"),
                     QStringLiteral("2024-06-20"));
    test::TestDatabase& tdb = fixture->occupancy.tdb;
    // addPermit stores no amounts. 35.5 needs one zero added to show as 35.50, and 75 needs both
    // decimals.
    tdb.exec(QStringLiteral("UPDATE PERMITS SET PERMITFEE = 35.5, COLLECTIONAMT = 75 WHERE "
                            "PERMITID = %1")
                 .arg(permitId));
    tdb.exec(
        QStringLiteral("INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO, TITLE, "
                       "PURCHASE_PRICE, BOOK_DONATED, CHECKED_OUT_TO, ON_HOLD_FOR) VALUES "
                       "(%1, 'R1', 'HOSE HANDLING', 89.95, 'N', 0, 0)")
            .arg(publicationId));
    // The category is needed because the fixture has a permit item with the code 1A.1 too.
    tdb.exec(QStringLiteral("UPDATE INSPECTIONCODES SET FEE = 75 WHERE CODE = '1A.1' AND "
                            "CATEGORY = 'VIOLATION'"));
    // Made after the fixture, whose database they read, and dropped before it in cleanup.
    library = std::make_unique<TdmLibrary>();
    codeBook = std::make_unique<TdmInspectionViolationCodes_Editor>();
}

void MoneyAmountsTest::cleanup()
{
    codeBook.reset();
    library.reset();
    fixture.reset();
}

// Finds the amount by the name of the data row. A name that matches no branch falls through to the
// last return, the violation code's fee, so a new row needs its own branch above that.
Amount MoneyAmountsTest::amount(const QString& name)
{
    const QString permit = QStringLiteral(" FROM PERMITS WHERE PERMITID = 5");
    if (name == QLatin1String("permit fee") || name == QLatin1String("collection amount")) {
        const QString column = name == QLatin1String("permit fee")
                                   ? QStringLiteral("PERMITFEE")
                                   : QStringLiteral("COLLECTIONAMT");
        // Captures nothing, as the data module is global and the key is a constant.
        return {[]() -> Query& {
                    Query& permits = dmOccupancy->tqPermits;
                    permits.open();
                    // The dataset can list several permits, so the one with the amounts is made
                    // current.
                    permits.locate(QStringLiteral("PERMITID"), permitId);
                    return permits;
                },
                column,
                name == QLatin1String("permit fee") ? QStringLiteral("35.50")
                                                    : QStringLiteral("75.00"),
                QStringLiteral("SELECT CAST(") + column + QStringLiteral(" AS DOUBLE PRECISION)") +
                    permit};
    }
    if (name == QLatin1String("permit line fee"))
        return {[]() -> Query& {
                    Query& lines = dmOccupancy->tqPermitList;
                    // The parameter is set before the open, which reads the lines for it.
                    lines.paramByName(QStringLiteral("PermitID")).setValue(permitId);
                    lines.open();
                    return lines;
                },
                QStringLiteral("PERMITFEE"), QStringLiteral("35.50"),
                QStringLiteral("SELECT CAST(PERMITFEE AS DOUBLE PRECISION) FROM PERMITS_LIST WHERE "
                               "PERMIT_LIST_ID = 50")};
    // Captures this because the library module belongs to the test; the code book's branch below
    // does the same.
    if (name == QLatin1String("library price"))
        return {[this]() -> Query& {
                    Query& items = library->tqLibraryPublications;
                    items.paramByName(QStringLiteral("id")).setValue(publicationId);
                    items.open();
                    return items;
                },
                QStringLiteral("PURCHASE_PRICE"), QStringLiteral("89.95"),
                QStringLiteral(
                    "SELECT CAST(PURCHASE_PRICE AS DOUBLE PRECISION) FROM LIBRARY_PUBLICATIONS")};
    return {[this]() -> Query& {
                Query& codes = codeBook->tqViolationCodes;
                // The parameters name chapter 1A of the set IFC, while the expected 75.00 is the
                // fee of the item 1A.1 under it.
                codes.paramByName(QStringLiteral("CODE")).setValue(QStringLiteral("1A"));
                codes.paramByName(QStringLiteral("CODESOURCEID")).setValue(QStringLiteral("IFC"));
                codes.open();
                return codes;
            },
            QStringLiteral("FEE"), QStringLiteral("75.00"),
            QStringLiteral("SELECT FEE FROM INSPECTIONCODES WHERE CODE = '1A.1' AND CATEGORY = "
                           "'VIOLATION'")};
}

// These names are also the keys that amount compares with, so rename them in both places.
void MoneyAmountsTest::amountsShowTwoDecimals_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"permit fee", "collection amount", "permit line fee", "library price",
                             "violation code fee"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MoneyAmountsTest::amountsShowTwoDecimals()
{
    QFETCH(QString, name);
    const Amount shown = amount(name);
    Query& rows = shown.open();
    // Without a row the box would be empty, and the comparison of texts would fail without showing
    // why.
    QVERIFY(rows.recordCount() > 0);
    DataSource source(&rows);
    QLineEdit box;
    Binder::bind(&box, &source, shown.field);
    QCOMPARE(box.text(), shown.shown);
    // A grid of one column, hence column 0. The current record's number serves as the model row,
    // so the cell and the box show the same record.
    DatasetModel grid(&rows, {shown.field});
    QCOMPARE(grid.data(grid.index(rows.recNo(), 0)).toString(), shown.shown);

    box.setFocus();
    // Typing then replaces the old amount; otherwise the digits would be added to the "35.50"
    // already there.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("12.5"));
    // Return makes a QLineEdit emit editingFinished, so the entry is ended before the record is
    // posted.
    QTest::keyClick(&box, Qt::Key_Return);
    PostAndApply(&source);
    QCOMPARE(box.text(), QStringLiteral("12.50"));
    // Read from the table, not from the dataset. 12.5 has an exact binary form, so comparing
    // doubles is sound here.
    QCOMPARE(fixture->occupancy.tdb.scalar(shown.storedSql).toDouble(), 12.5);
}

FIRE_TEST_MAIN(MoneyAmountsTest)
#include "tst_moneyamounts.moc"
