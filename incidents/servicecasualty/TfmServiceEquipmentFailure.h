#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmServiceEquipmentFailure;
}

namespace fire {

class TdmNewFireAdmin;

// "Service Equipment Failure Dialog": the protective equipment that failed the casualty
// shown, one row per item, kept in the incident data module's cache; the casualty window
// saves them. OK keeps the changes, Cancel (and Escape or the close box) drops them.
class TfmServiceEquipmentFailure : public QDialog {
    Q_OBJECT

public:
    explicit TfmServiceEquipmentFailure(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmServiceEquipmentFailure() override;

    DataSource dsServiceEquip;

    void accept() override;
    void reject() override;

private:
    void sbInsertClick();
    void sbDeleteClick();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmServiceEquipmentFailure> ui;
};

} // namespace fire
