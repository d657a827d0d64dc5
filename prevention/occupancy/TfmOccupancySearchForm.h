#pragma once

#include "prevention/occupancy/OccupancySearchStatement.h"
#include "prevention/occupancy/TfmDefaultLocOccupancyEdit.h"

#include <memory>

namespace Ui {
class TfmOccupancySearchForm;
}

namespace fire {

// "   Occupancy Search Form": what to look for among occupancies and locations, and the
// order of the list.
class TfmOccupancySearchForm : public TfmDefaultLocOccupancyEdit {
    Q_OBJECT

public:
    explicit TfmOccupancySearchForm(QWidget* parent = nullptr);
    ~TfmOccupancySearchForm() override;

    // "I" inspections and "P" permits have captions and help of their own.
    void SetBrowseType(const QString& browseType);

    OccupancySearchCriteria Criteria() const;
    void SetCriteria(const OccupancySearchCriteria& criteria);
    // The position of the "Order By" text in its list; -1 for a text typed that it lacks.
    int OrderIndex() const;

private:
    std::unique_ptr<Ui::TfmOccupancySearchForm> ui;
};

} // namespace fire
