#pragma once

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmEditHydrantTest;
}

namespace fire {

class TdmHydrantTest;

// "Edit Hydrant Test Information": one data row of a flow test, the outlet that flowed. The
// Flow box shows the row's own computed flow when its diameter (in inches), coefficient and
// pitot allow one, else the row's stored flow; a flow typed over it is what is stored.
class TfmEditHydrantTest : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditHydrantTest(TdmHydrantTest& dm, QWidget* parent = nullptr);
    ~TfmEditHydrantTest() override;

    void reject() override;

private:
    // A box of the flow inputs was left: an empty unit becomes inches, the flow follows.
    void InputLeft();
    void ShowFlow();
    void bbOKClick();

    TdmHydrantTest& dm_;
    std::unique_ptr<Ui::TfmEditHydrantTest> ui;
    // The Flow box's text when the dialog opened: the row's stored flow.
    QString storedFlow_;
    // The Flow box holds a flow computed here, not one typed or stored.
    bool showsComputed_ = false;
    bool typedFlow_ = false;
};

} // namespace fire
