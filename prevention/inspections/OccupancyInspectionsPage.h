#pragma once

#include "prevention/inspections/TInspectionForm.h"

#include <functional>
#include <QObject>

class QWidget;

namespace fire {

class TInspectionPanel;

// The occupancy window's inspection page: the panel of the occupancy's inspections and what
// its insert, delete and view buttons do to them.
class OccupancyInspectionsPage : public QObject {
    Q_OBJECT

public:
    // checkRequired: the occupancy window's check of its required fields.
    OccupancyInspectionsPage(QWidget* page, std::function<bool()> checkRequired);

    TInspectionPanel* Panel() const { return panel_; }
    TInspectionForm InspectionForm;

    void Insert();
    void Delete();
    void View();

private:
    void EditInspection();

    TInspectionPanel* panel_;
    std::function<bool()> checkRequired_;
};

} // namespace fire
