#pragma once

#include "platform/data/PagedQueryResult.h"

namespace fire {

// The rows of one occupancy search under the " Search Results" columns, a page at a time.
// "Pre-Plan" (ITEMEXISTS 1) and "Old" (BUSINESSSTATUS "Yes") show as check boxes.
class OccupancySearchResult : public PagedQueryResult {
    Q_OBJECT

public:
    explicit OccupancySearchResult(QObject* parent = nullptr);

    // The column of the grid that shows a field; -1 for a field it does not show.
    static int ColumnOf(const QString& field);
    // The grid's width of each column, in characters.
    static int WidthOf(int column);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace fire
