#pragma once

#include "incidents/structure/StructureRowDialog.h"

#include <memory>

namespace Ui {
class TAutomaticExtinguisherDlg;
}

namespace fire {

class TCodeHandler;
class TdmNewFireAdmin;

// "AES System Present": type and operation of the automatic extinguishing system, the
// sprinkler heads operating and the failure reason, on the structure row.
class TAutomaticExtinguisherDlg : public StructureRowDialog {
    Q_OBJECT

public:
    TAutomaticExtinguisherDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent = nullptr);
    ~TAutomaticExtinguisherDlg() override;

private:
    // Operation "1" or "2" shows the sprinkler heads, "4" the failure reason; any other
    // operation hides both.
    void operationRule() override;

    std::unique_ptr<Ui::TAutomaticExtinguisherDlg> ui;
};

} // namespace fire
