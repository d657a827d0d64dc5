#pragma once

#include "services/equipmentwindows/TfmEquipment.h"

namespace Ui {
class TfmHosesMain;
}

namespace fire {

class EquipmentDetailList;

// "Hoses Maintenance": a hose, its tests and its moves. The original location is chosen
// after Insert (and chosen again until another hose is shown); from then on the location
// box records a move of the hose.
class TfmHosesMain : public TfmEquipment {
    Q_OBJECT

public:
    explicit TfmHosesMain(TdmEquipment& dm, QWidget* parent = nullptr);
    ~TfmHosesMain() override;

protected:
    void LocationButtonClick() override;

private:
    std::unique_ptr<Ui::TfmHosesMain> ui;
    EquipmentDetailList* tests_ = nullptr;
    EquipmentDetailList* moves_ = nullptr;
};

} // namespace fire
