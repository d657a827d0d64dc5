// The boxes of a window that a sweep types into, found as a user sees them.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LineEditLink.h"

#include <functional>
#include <QLineEdit>
#include <QList>
#include <QSet>
#include <QWidget>

namespace fire::test {

// The boxes bound to a column the user may change: shown, enabled, without an input mask;
// those `skip` names are left out.
inline QList<LineEditLink*> editableBoxes(QWidget* window,
                                          const std::function<bool(const QLineEdit*)>& skip = {})
{
    QList<LineEditLink*> found;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        auto* link = qobject_cast<LineEditLink*>(FieldLink::of(edit));
        if (link && !link->isReadOnly() && edit->isVisible() && edit->isEnabled() &&
            edit->inputMask().isEmpty() && !edit->isReadOnly() && !(skip && skip(edit)))
            found << link;
    }
    return found;
}

// Puts the dataset's record into edit, or makes one where it has none, as the window's Insert
// or Edit would.
inline void beginRecord(DataSet& dataSet)
{
    if (dataSet.isEditing())
        return;
    if (!dataSet.isOpen())
        dataSet.open();
    if (dataSet.isEmpty())
        dataSet.append();
    else
        dataSet.edit();
}

// Makes a record of every dataset the window's bound controls show that has none, as the
// window's Insert or New begins one: a window on no record takes typing only then.
inline void beginRecords(QWidget* window)
{
    QSet<DataSet*> begun;
    QList<DataSet*> dataSets;
    for (FieldLink* link : window->findChildren<FieldLink*>())
        dataSets << link->dataSet();
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        if (!grid->isReadOnly() && grid->dataSource())
            dataSets << grid->dataSource()->dataSet();
    for (DataSet* dataSet : dataSets) {
        if (!dataSet || begun.contains(dataSet) || dataSet->isEditing())
            continue;
        begun.insert(dataSet);
        try {
            beginRecord(*dataSet);
        } catch (const std::exception&) {
            // A record the window cannot begin: its controls stay read-only.
        }
    }
}

} // namespace fire::test
