#include "platform/ui/UnsavedChanges.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"

#include <QSet>
#include <QWidget>

namespace fire {

bool UnsavedChanges::heldBy(QWidget* window)
{
    if (!window)
        return false;
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        grid->commitEditor();
    QSet<const DataSet*> dataSets;
    for (const FieldLink* link : window->findChildren<FieldLink*>()) {
        if (link->isModified() && !link->isReadOnly())
            return true;
        if (const DataSet* dataSet = link->dataSet())
            dataSets.insert(dataSet);
    }
    for (const DBGrid* grid : window->findChildren<DBGrid*>())
        if (!grid->isReadOnly() && grid->dataSource() && grid->dataSource()->dataSet())
            dataSets.insert(grid->dataSource()->dataSet());
    for (const DataSet* dataSet : dataSets)
        if (dataSet->isOpen() && dataSet->isEditing() && dataSet->modified())
            return true;
    return false;
}

} // namespace fire
