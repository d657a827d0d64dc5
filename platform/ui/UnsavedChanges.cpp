#include "platform/ui/UnsavedChanges.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace fire {

namespace {

// The datasets a window shows: those of its bound controls and of its grids that edit.
QList<DataSet*> shownDataSets(const QWidget* window)
{
    QList<DataSet*> found;
    const auto add = [&found](DataSet* dataSet) {
        if (dataSet && !found.contains(dataSet))
            found << dataSet;
    };
    for (const FieldLink* link : window->findChildren<FieldLink*>())
        add(link->dataSet());
    for (const DBGrid* grid : window->findChildren<DBGrid*>())
        if (!grid->isReadOnly() && grid->dataSource())
            add(grid->dataSource()->dataSet());
    return found;
}

// The row being inserted and not yet posted: it stands among the cached rows already.
bool isRowBegun(const DataSet& dataSet, int row)
{
    return dataSet.state() == DataSetState::Insert && row == dataSet.recNo();
}

// Rows posted to the cache and not yet applied.
int postedRows(const DataSet& dataSet)
{
    return dataSet.pendingCount() - (dataSet.state() == DataSetState::Insert ? 1 : 0);
}

// A record being edited whose values were all assigned back to what the row held (a box
// left as it was shown, a choice taken back) has no change of its own.
bool editedRecordDiffers(const DataSet& dataSet)
{
    if (dataSet.state() != DataSetState::Edit)
        return true;
    for (const auto& field : dataSet.fields())
        if (field->kind() == FieldKind::Data && field->value() != field->oldValue())
            return true;
    return false;
}

// Something of the dataset is not in the database: a record being edited with changes, or
// rows posted to the cache and not yet applied. A new row nobody typed into is none.
bool holdsChanges(const DataSet& dataSet)
{
    return dataSet.isOpen() &&
           ((dataSet.isEditing() && dataSet.modified() && editedRecordDiffers(dataSet)) ||
            postedRows(dataSet) > 0);
}

// What the dataset holds that is not in the database, as values: the record being edited
// and every pending row with its kind. Two equal pictures hold the same changes.
QVariantList changesOf(const DataSet& dataSet)
{
    QVariantList picture;
    if (!holdsChanges(dataSet))
        return picture;
    const auto dataFields = [&dataSet](const std::function<QVariant(const Field&)>& value) {
        QVariantList values;
        for (const auto& field : dataSet.fields())
            if (field->kind() == FieldKind::Data)
                values << value(*field);
        return values;
    };
    if (dataSet.isEditing() && dataSet.modified() && editedRecordDiffers(dataSet))
        picture << QVariant(dataFields([](const Field& field) { return field.value(); }));
    picture << postedRows(dataSet);
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        if (dataSet.updateStatusAt(row) == UpdateStatus::Unmodified || isRowBegun(dataSet, row))
            continue;
        picture << int(dataSet.updateStatusAt(row)) << QVariant(dataFields([&](const Field& field) {
            return dataSet.valueAt(row, field.index());
        }));
    }
    return picture;
}

// What a window's datasets held when it was shown; a child of the window.
class ShownChanges : public QObject {
public:
    explicit ShownChanges(QWidget* window) : QObject(window)
    {
        setObjectName(QStringLiteral("shownChanges"));
    }

    void take(const QList<DataSet*>& dataSets)
    {
        pictures_.clear();
        for (DataSet* dataSet : dataSets)
            if (holdsChanges(*dataSet))
                pictures_.insert(dataSet, changesOf(*dataSet));
    }
    // The dataset holds changes other than those it was shown with.
    bool changedSince(const DataSet& dataSet) const
    {
        if (!holdsChanges(dataSet))
            return false;
        const auto shown = pictures_.constFind(&dataSet);
        return shown == pictures_.constEnd() || *shown != changesOf(dataSet);
    }

    static ShownChanges* of(const QWidget* window)
    {
        return window->findChild<ShownChanges*>(QStringLiteral("shownChanges"),
                                                Qt::FindDirectChildrenOnly);
    }
    static ShownChanges* made(QWidget* window)
    {
        ShownChanges* shown = of(window);
        return shown ? shown : new ShownChanges(window);
    }

    std::function<bool()> alsoHeld;

private:
    QHash<const DataSet*, QVariantList> pictures_;
};

} // namespace

bool UnsavedChanges::heldBy(QWidget* window)
{
    if (!window)
        return false;
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        grid->commitEditor();
    for (const FieldLink* link : window->findChildren<FieldLink*>())
        if (link->isModified() && !link->isReadOnly())
            return true;
    const ShownChanges* shown = ShownChanges::of(window);
    if (shown && shown->alsoHeld && shown->alsoHeld())
        return true;
    for (const DataSet* dataSet : shownDataSets(window))
        if (shown ? shown->changedSince(*dataSet) : holdsChanges(*dataSet))
            return true;
    return false;
}

void UnsavedChanges::noteShown(QWidget* window)
{
    if (!window)
        return;
    ShownChanges::made(window)->take(shownDataSets(window));
}

void UnsavedChanges::alsoHeld(QWidget* window, std::function<bool()> held)
{
    if (window)
        ShownChanges::made(window)->alsoHeld = std::move(held);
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
