#pragma once

#include "core/personnelpicker/TPersonnelBrowser.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmHydrantTest;
}

class QLineEdit;

namespace fire {

class Field;
class TdmHydrantTest;

// "Edit Hydrant Test": the test's header, its data rows with the total flow, and the flow
// curve strip. The total and the curve follow every change of a data row or of either
// pressure. OK stores the test with its rows in one transaction; Cancel, Escape and the
// close box drop them without a question.
class TfmHydrantTest : public QDialog {
    Q_OBJECT

public:
    explicit TfmHydrantTest(TdmHydrantTest& dm, QWidget* parent = nullptr);
    ~TfmHydrantTest() override;

    // Shows the total (a negative one as 0) and hands it to the curve.
    void SetTotalFlow(double value);
    // The total from the data rows, then the curve from the total.
    void RefreshFlows();

private:
    void ShowTest();
    void ShowCurve();
    void ChooseTester();
    void AddData();
    void EditData();
    void DeleteData();
    void RunOutletDialog();
    void PressureTyped(int psiId, const QString& typed, QLineEdit* flow);
    void PressureChanged(const Field* changed);
    void bbOKClick();

    TdmHydrantTest& dm_;
    std::unique_ptr<Ui::TfmHydrantTest> ui;
    TPersonnelBrowser picker_;
    double total_ = 0;
    bool refreshing_ = false;
};

} // namespace fire
