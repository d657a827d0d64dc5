#pragma once

#include "services/hydrantupkeep/HydrantRecordDialog.h"

#include <memory>

namespace Ui {
class TfmHydrantMaintenance;
}

namespace fire {

class TdmHydrantMaintenance;

// "Hydrant Maintenance": one maintenance record of a hydrant, made or edited in the module the
// hydrant window hands it.
class TfmHydrantMaintenance : public HydrantRecordDialog {
    Q_OBJECT

public:
    explicit TfmHydrantMaintenance(TdmHydrantMaintenance& dm, QWidget* parent = nullptr);
    ~TfmHydrantMaintenance() override;

private:
    std::unique_ptr<Ui::TfmHydrantMaintenance> ui;
};

} // namespace fire
