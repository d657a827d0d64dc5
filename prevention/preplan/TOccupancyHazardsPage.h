#pragma once

#include "prevention/preplan/OccupancyDetailRows.h"

#include <memory>
#include <QWidget>

namespace Ui {
class TOccupancyHazardsPage;
}

namespace fire {

// "Ha&zards": the occupancy's hazards, chemical categories and stored chemicals, each list
// edited row by row in its dialog, and the hazard rating of the occupancy itself.
class TOccupancyHazardsPage : public QWidget {
    Q_OBJECT

public:
    explicit TOccupancyHazardsPage(QWidget* parent = nullptr);
    ~TOccupancyHazardsPage() override;

    OccupancyCodeEditor EditCodes;

    void sbInsHazardClick();
    void sbDelHazardClick();
    void sbViewHazardClick();
    void sbInsertChemCatClick();
    void sbDeleteChemCatClick();
    void sbViewChemCatClick();
    void sbtInsertChemicalClick();
    void sbtDeleteChemicalClick();
    void EditHazMat();

private:
    void editHazard(OccupancyDetailRows::Start start);
    void editChemCat(OccupancyDetailRows::Start start);

    std::unique_ptr<Ui::TOccupancyHazardsPage> ui;
};

} // namespace fire
