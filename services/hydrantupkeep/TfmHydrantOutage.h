#pragma once

#include "services/hydrantupkeep/HydrantRecordDialog.h"

#include <memory>

namespace Ui {
class TfmHydrantOutage;
}

namespace fire {

class TdmHydrantOutages;

// "Hydrant Outages": one outage record of a hydrant, made or edited in the module the hydrant
// window hands it.
class TfmHydrantOutage : public HydrantRecordDialog {
    Q_OBJECT

public:
    explicit TfmHydrantOutage(TdmHydrantOutages& dm, QWidget* parent = nullptr);
    ~TfmHydrantOutage() override;

private:
    std::unique_ptr<Ui::TfmHydrantOutage> ui;
};

} // namespace fire
