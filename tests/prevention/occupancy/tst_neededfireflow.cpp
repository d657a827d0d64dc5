// The needed fire flow of a building: whole feet rounded halves to even, stories that are no
// number counting as one, and flows above 65535 kept (a 300 x 300 ft building on three
// stories used to read as needing no water).
#include "prevention/occupancy/NeededFireFlow.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Checks the fire flow arithmetic with a table. flows_data() lists building sizes with the footage
// and flows expected of them, and Qt Test runs flows() once for each row, which hands the sizes to
// NeededFireFlow::Compute with a fixed height of 10 ft. Neither a database nor a window takes
// part, and no row depends on another. The two methods are joined by column names held as text, so
// a column renamed in one of them fails when the test runs, not when it is built.
class NeededFireFlowTest : public QObject {
    Q_OBJECT

private slots:
    void flows_data();
    void flows();
};

void NeededFireFlowTest::flows_data()
{
    // The sizes are QVariant columns so that a row can pass an empty value or a text. The results
    // are qint64, and their literals need the cast because a value's type has to match its
    // column's.
    QTest::addColumn<QVariant>("length");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("stories");
    QTest::addColumn<qint64>("squareFeet");
    QTest::addColumn<qint64>("flow100");
    QTest::addColumn<qint64>("flow50");
    QTest::addColumn<qint64>("flow25");

    const QVariant none;
    QTest::newRow("100x60, 3 stories")
        << QVariant(100.0) << QVariant(60.0) << QVariant(3) << qint64(6000) << qint64(4757)
        << qint64(2378) << qint64(1189);
    QTest::newRow("100x60, 2 stories")
        << QVariant(100.0) << QVariant(60.0) << QVariant(2) << qint64(6000) << qint64(2000)
        << qint64(1000) << qint64(500);
    QTest::newRow("1 story") << QVariant(100.0) << QVariant(60.0) << QVariant(1) << qint64(6000)
                             << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("stories empty") << QVariant(100.0) << QVariant(60.0) << none << qint64(6000)
                                   << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("stories not a number")
        << QVariant(100.0) << QVariant(60.0) << QVariant(QStringLiteral("x")) << qint64(6000)
        << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("0 stories") << QVariant(100.0) << QVariant(60.0) << QVariant(0) << qint64(6000)
                               << qint64(0) << qint64(0) << qint64(0);
    // The expected flows fit area / 3 x (stories - 1)^1.25: 9600 / 3 x 3.948 = 12634.3. Half and
    // quarter follow from the unrounded flow: 12634.3 / 4 = 3158.6 gives 3159, while 12634 / 4 =
    // 3158.5 would go to the even 3158.
    QTest::newRow("120x80, 4 stories")
        << QVariant(120.0) << QVariant(80.0) << QVariant(4) << qint64(9600) << qint64(12634)
        << qint64(6317) << qint64(3159);
    QTest::newRow("300x300, 3 stories above 65535")
        << QVariant(300.0) << QVariant(300.0) << QVariant(3) << qint64(90000) << qint64(71352)
        << qint64(35676) << qint64(17838);
    QTest::newRow("10.5 counts as 10") << QVariant(10.5) << QVariant(1.0) << QVariant(1)
                                       << qint64(10) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("11.5 counts as 12") << QVariant(11.5) << QVariant(1.0) << QVariant(1)
                                       << qint64(12) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("empty length") << none << QVariant(60.0) << QVariant(3) << qint64(0) << qint64(0)
                                  << qint64(0) << qint64(0);
    // 100000 x 100000 x 100 ft: beyond 32 bits, kept whole in 64.
    QTest::newRow("products beyond 32 bits")
        << QVariant(100000.0) << QVariant(100000.0) << QVariant(2) << qint64(10000000000)
        << qint64(3333333333) << qint64(1666666667) << qint64(833333333);
}

void NeededFireFlowTest::flows()
{
    QFETCH(QVariant, length);
    QFETCH(QVariant, width);
    QFETCH(QVariant, stories);
    const NeededFireFlow flow = NeededFireFlow::Compute(length, width, QVariant(10.0), stories);
    QTEST(flow.SquareFeet, "squareFeet");
    // The volume follows the rounded footage: 10.5 x 1 x 10 ft has to give 100, not 105.
    QCOMPARE(flow.CubicFeet, flow.SquareFeet * 10);
    QTEST(flow.Flow100, "flow100");
    QTEST(flow.Flow50, "flow50");
    QTEST(flow.Flow25, "flow25");
}

FIRE_TEST_APPLESS_MAIN(NeededFireFlowTest)
#include "tst_neededfireflow.moc"
