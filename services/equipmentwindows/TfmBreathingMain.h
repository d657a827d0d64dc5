#pragma once

#include "services/equipmentwindows/TfmEquipment.h"

namespace Ui {
class TfmBreathingMain;
}

namespace fire {

// "Breathing Apparatus": an apparatus, its rebuilds and its tests. Leaving the dates group
// for another box of the window stores the apparatus.
class TfmBreathingMain : public TfmEquipment {
    Q_OBJECT

public:
    explicit TfmBreathingMain(TdmEquipment& dm, QWidget* parent = nullptr);
    ~TfmBreathingMain() override;

protected:
    void FocusMoved(QWidget* old, QWidget* now) override;

private:
    std::unique_ptr<Ui::TfmBreathingMain> ui;
};

} // namespace fire
