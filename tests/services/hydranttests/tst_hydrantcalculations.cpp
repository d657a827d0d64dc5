// The flow-test formulas, each figure worked by hand, and the rounding they share.
#include "services/hydranttests/HydrantCalculations.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class HydrantCalculationsTest : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void formulas_data();
    void formulas();
};

// A half such as 2.5 or 671.5 is exact in binary, so these rows are true ties and test the rule
// itself: the even neighbour wins, whatever the sign.
void HydrantCalculationsTest::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5 down to even") << 2.5 << 2.0;
    QTest::newRow("3.5 up to even") << 3.5 << 4.0;
    QTest::newRow("671.5 up to even") << 671.5 << 672.0;
    QTest::newRow("-2.5 towards zero to even") << -2.5 << -2.0;
    QTest::newRow("not a half") << 671.175 << 671.0;
}

void HydrantCalculationsTest::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(static_cast<double>(RoundHalfEven(value)), rounded);
}

// The formulas run while the table is built and formulas() just compares, so each row carries its
// inputs in its own expression. Pressure enters the pitot flow as a square root, hence the 4 from
// 16 psi and the 3 from 9.
void HydrantCalculationsTest::formulas_data()
{
    QTest::addColumn<double>("computed");
    QTest::addColumn<double>("expected");
    // 29.83 x 0.9 x 6.25 x 4 = 671.175
    QTest::newRow("pitot 2.5 in, 16 psi") << double(PitotFlow(2.5L, 0.9L, 16.0L)) << 671.0;
    // 29.83 x 0.9 x 20.25 x 3 = 1630.955
    QTest::newRow("pitot 4.5 in, 9 psi") << double(PitotFlow(4.5L, 0.9L, 9.0L)) << 1631.0;
    QTest::newRow("pitot without pressure") << double(PitotFlow(2.5L, 0.9L, 0.0L)) << 0.0;
    // 1000 x 3^0.54 = 1809.86
    QTest::newRow("curve at 20 psi")
        << double(FlowAtResidualPressure(1000.0L, 80.0L, 60.0L, 20.0L)) << 1810.0;
    // The curve scales by (static - wanted) / (static - residual), each of which has to be above
    // zero. Here 80 - 80 leaves nothing to flow.
    QTest::newRow("static not above wanted")
        << double(FlowAtResidualPressure(1000.0L, 80.0L, 60.0L, 80.0L)) << 0.0;
    QTest::newRow("no pressure drop")
        << double(FlowAtResidualPressure(1000.0L, 60.0L, 60.0L, 20.0L)) << 0.0;
    QTest::newRow("no flow") << double(FlowAtResidualPressure(0.0L, 80.0L, 60.0L, 20.0L)) << 0.0;
    // Wanted equals residual, so the ratio is 20 / 20 = 1 and the observed flow comes back
    // unchanged.
    QTest::newRow("wanted is observed")
        << double(FlowAtResidualPressure(1250.0L, 80.0L, 60.0L, 60.0L)) << 1250.0;
    // 1000 x (60/59.5)^0.54 = 1004.53
    QTest::newRow("residual 20.5")
        << double(FlowAtResidualPressure(1000.0L, 80.0L, 20.5L, 20.0L)) << 1005.0;
    QTest::newRow("residual above static")
        << double(FlowAtResidualPressure(1000.0L, 50.0L, 60.0L, 20.0L)) << 0.0;
}

void HydrantCalculationsTest::formulas()
{
    QFETCH(double, computed);
    QFETCH(double, expected);
    QCOMPARE(computed, expected);
}

FIRE_TEST_APPLESS_MAIN(HydrantCalculationsTest)
#include "tst_hydrantcalculations.moc"
