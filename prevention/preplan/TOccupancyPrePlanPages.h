#pragma once

#include "prevention/preplan/OccupancyDetailRows.h"
#include "prevention/preplan/TFireDiagram.h"

#include <QObject>

class QLayout;
class QPushButton;

namespace fire {

class TOccupancyHazardsPage;
class TOccupancyHydrantsPage;
class TOccupancyOwnerPage;
class TOccupancyPhotosPage;

// The pre-plan pages of the occupancy window (hazards, hydrants and lists, owner and
// contacts, photos) and its "&Diagram" button, put into the window's page layouts.
class TOccupancyPrePlanPages : public QObject {
    Q_OBJECT

public:
    struct Layouts {
        QLayout* hazards;
        QLayout* hydrants;
        QLayout* owner;
        QLayout* photos;
    };
    TOccupancyPrePlanPages(QWidget* window, const Layouts& layouts, QPushButton* diagram,
                           const OccupancyCodeEditor& editCodes);

    TOccupancyHazardsPage* Hazards() const { return hazards_; }
    TOccupancyHydrantsPage* Hydrants() const { return hydrants_; }
    TOccupancyOwnerPage* Owner() const { return owner_; }
    TOccupancyPhotosPage* Photos() const { return photos_; }
    TFireDiagram FireDiagram;

    // Opens the pre-plan datasets and the contacts and shows the picture folder.
    void Load();
    // The occupancy's drawing in "Kestrova Diagram Tool"; its link is written afterwards.
    void bbDiagramsClick();

private:
    TOccupancyHazardsPage* hazards_;
    TOccupancyHydrantsPage* hydrants_;
    TOccupancyOwnerPage* owner_;
    TOccupancyPhotosPage* photos_;
};

} // namespace fire
