#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <optional>
#include <QHash>
#include <QObject>
#include <QString>

namespace fire {

// One flow test of a hydrant: the test row, its data rows (one per flowing outlet) and its
// flow curve, all held as cached changes until Save writes them in one transaction.
class TdmHydrantTest : public QObject {
    Q_OBJECT

public:
    explicit TdmHydrantTest(QObject* parent = nullptr);
    ~TdmHydrantTest() override;

    // The test (HydrantId, TestId), with PERSONNELNO and FULL_NAME of TESTED_BY.
    Query tqHydrantTests;
    UpdateSql usqlHydrantTests;
    DataSource dsHydrantTests;
    // The test's data rows, listed in the window and edited by the outlet dialog.
    Query tqHydrantTestData;
    UpdateSql usqlHydrantTestData;
    DataSource dsHydrantTestData;
    // The test's flow curve: the flow (PSI_CALCULATED) at each residual pressure (FLOW_UNIT).
    Query tqPSIFlow;
    UpdateSql usqlPSIFlow;
    DataSource dsPSIFlow;
    Query tqUnits;
    Query tqPersonnel;

    int HydrantId = 0;
    int TestId = 0;
    // The total flow of the test, which the flow curve is computed from.
    double TotalFlow = 0;

    void OpenAll();
    // Closes every dataset, dropping whatever was not saved.
    void CloseAll();
    // Opens the test HydrantId and TestId name, then its data rows and curve.
    void OpenTest();
    // A new test of HydrantId.
    void AppendTest();
    void ReopenDetails();
    // Posts the rows being edited that hold something; a new row that holds nothing is
    // dropped.
    void PostPending();
    // Posts, then writes the test, its data rows and its curve in one transaction. A failure
    // rolls back, keeps every change pending and shows the database's message.
    bool Save();
    // The rows of a hydrant's tests (parameter HYDRANT_ID), each table keyed by the test
    // first, for a list of the tests read whole.
    static void DescribeTests(RecordAsRead& tests);
    // The shown test with its rows as the list of tests read them, in one transaction (the
    // caller's when it runs in one): refused, deleting nothing, when another workstation
    // changed, deleted or added to them since. Raises on failure.
    void DeleteCurrentTest(RecordAsRead& testsShown);
    // Every test of HydrantId with its rows, the same way.
    void DeleteTestsOfHydrant();

    // The sum of FLOW over the data rows as held now; an empty flow counts 0.
    double TotalTestFlow() const;
    // The flow at a residual pressure, from TotalFlow and the test's two pressures.
    double FlowAtPressure(double pressure) const;
    // Why the test's two pressures give no flow curve (every flow 0); empty while they do, or
    // while one of them is still to be typed.
    QString CurveRefusal() const;
    // Keeps a curve row for 0, 10 and 20 psi and the observed residual, and computes every
    // curve row's flow from its own pressure.
    void RebuildFlowCurve();
    // The residual pressure as the curve holds it, in whole psi.
    int ObservedResidual() const;
    // The computed flow of the data row being edited; none unless diameter, coefficient and
    // pitot are all above 0 and the diameter is in inches.
    std::optional<double> OutletFlow() const;
    // The data row's diameter unit is inches, or none is given.
    bool DiameterInInches() const;
    // A flow as the windows show it: shortest decimal form, no point for a whole number.
    static QString FlowText(double flow);

private:
    void calcTest(DataSet& test);
    bool testFilled() const;
    bool dataFilled() const;

    // Personnel number and formatted name by PERSONNEL.ID, read once per person.
    QHash<int, QPair<QString, QString>> people_;
};

} // namespace fire
