#include "platform/ui/UnsavedChanges.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"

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

QString UnsavedChanges::discardQuestion()
{
    return QStringLiteral("The changes have not been saved.  Do you want to discard them?");
}

bool UnsavedChanges::mayDiscard(QWidget* window, const QString& caption,
                                const std::function<bool()>& heldInstead)
{
    try {
        if (heldInstead) {
            // What is typed into a cell counts as typed, as heldBy has it.
            if (window)
                for (DBGrid* grid : window->findChildren<DBGrid*>())
                    grid->commitEditor();
            if (!heldInstead())
                return true;
        } else if (!heldBy(window)) {
            return true;
        }
    } catch (const std::exception& e) {
        Messages::showException(e);
        return false;
    }
    return Messages::confirm(discardQuestion(), caption, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace fire
