#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmEquipmentLocation;
}

namespace fire {

// "Equipment Location Editor": keeps the equipment locations and is their picker. OK saves
// every change in one transaction and picks the current location; a failed save keeps the
// window open.
class TfmEquipmentLocation : public QDialog {
    Q_OBJECT

public:
    explicit TfmEquipmentLocation(QWidget* parent = nullptr);
    ~TfmEquipmentLocation() override;

    Query tqEquipmentLocation;
    UpdateSql usqlEquipmentLocation;
    DataSource dsEquipmentLocation;
    // EQUIPMENT_LOCATION_TYPE: the type codes.
    Query tqLocationType;

    // The location picked with OK.
    int PickedId = 0;
    QString PickedDescription;

    void AddLocation();
    void DeleteLocation();
    void EditLocationTypes();
    // Saves and picks; false (the window stays open) when the save failed.
    bool SaveAndPick();
    void reject() override;

private:
    std::unique_ptr<Ui::TfmEquipmentLocation> ui;
};

} // namespace fire
