/*
 * Binds a grid to the CODEDESC column alone; the heading is set on the dataset as the column's
 * label, and without one the present label stays.
 */
#include "incidents/modules/PickedCodesGrid.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

namespace fire {

void PickedCodesGrid::Show(DBGrid& grid, DataSource& source, const QString& heading)
{
    if (!heading.isEmpty())
        source.dataSet()->setDisplayLabel(QStringLiteral("CODEDESC"), heading);
    grid.setDataSource(&source, {QStringLiteral("CODEDESC")});
    grid.setReadOnly(true);
    grid.horizontalHeader()->setStretchLastSection(true);
}

} // namespace fire
