#pragma once

#include "incidents/structure/StructureRowDialog.h"

#include <memory>

namespace Ui {
class TSmokeDetectorDlg;
}

namespace fire {

class TCodeHandler;
class TdmNewFireAdmin;

// "Detectors Present": type, power supply, operation, effectiveness and failure reason of
// the detectors, on the structure row.
class TSmokeDetectorDlg : public StructureRowDialog {
    Q_OBJECT

public:
    TSmokeDetectorDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent = nullptr);
    ~TSmokeDetectorDlg() override;

private:
    // Operation "2" shows the effectiveness and hides the failure reason, "3" the other way
    // round; any other operation leaves both as they are.
    void operationRule() override;

    std::unique_ptr<Ui::TSmokeDetectorDlg> ui;
};

} // namespace fire
