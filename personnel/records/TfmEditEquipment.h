#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditEquipment;
}

namespace fire {

// An item of equipment issued to the member; its code buttons store the chosen code at once.
class TfmEditEquipment : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditEquipment(QWidget* parent = nullptr);
    ~TfmEditEquipment() override;

private:
    std::unique_ptr<Ui::TfmEditEquipment> ui;
};

} // namespace fire
