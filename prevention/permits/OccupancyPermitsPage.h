#pragma once

#include "prevention/permits/TPermitForm.h"

#include <functional>
#include <QObject>

class QWidget;

namespace fire {

class TPermitPanel;

// The occupancy window's permit page: the panel of the occupancy's permits and what its
// insert, delete and view buttons do to them.
class OccupancyPermitsPage : public QObject {
    Q_OBJECT

public:
    // checkRequired: the occupancy window's check of its required fields.
    OccupancyPermitsPage(QWidget* page, std::function<bool()> checkRequired);

    TPermitPanel* Panel() const { return panel_; }
    TPermitForm PermitForm;

    void Insert();
    void Delete();
    void View();

private:
    void EditPermit();

    TPermitPanel* panel_;
    std::function<bool()> checkRequired_;
};

} // namespace fire
