#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TOccupancyOwnerPage;
}

namespace fire {

// "O&wner and Occupancy Persons": the occupancy's contact persons, each edited in "Edit
// Contact Person", and the occupancy's notes.
class TOccupancyOwnerPage : public QWidget {
    Q_OBJECT

public:
    explicit TOccupancyOwnerPage(QWidget* parent = nullptr);
    ~TOccupancyOwnerPage() override;

    void sbInsertIncidentPersonClick();
    void sbDeleteIncidentPersonClick();
    void sbViewIncidentPeopleClick();

private:
    std::unique_ptr<Ui::TOccupancyOwnerPage> ui;
};

} // namespace fire
