#pragma once

#include "core/codes/TSelectMultiCodes.h"
#include "prevention/preplan/OccupancyDetailRows.h"

#include <memory>
#include <QWidget>

namespace Ui {
class TOccupancyHydrantsPage;
}

namespace fire {

// "Hydrants, etc": the coded lists of hydrant locations, entry points, fire walls and
// ventilation points, each picked from its code list, the extinguishing systems, the number
// of exits and the equipment of the occupancy.
class TOccupancyHydrantsPage : public QWidget {
    Q_OBJECT

public:
    explicit TOccupancyHydrantsPage(QWidget* parent = nullptr);
    ~TOccupancyHydrantsPage() override;

    OccupancyCodeEditor EditCodes;
    TSelectMultiCodes SelectMultiCodes;

    void sbtEPClick();
    void sbtHLClick();
    void sbtVLClick();
    void sbtFWClick();
    void sbInsertEquipmentClick();
    void sbDeleteEquipmentClick();
    void sbViewEquipmentClick();

private:
    struct PickList;
    void EditMultiCodes(const PickList& list);
    void editEquipment(OccupancyDetailRows::Start start);

    std::unique_ptr<Ui::TOccupancyHydrantsPage> ui;
};

} // namespace fire
