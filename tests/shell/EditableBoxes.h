// The boxes of a window that a sweep types into, found as a user sees them.
#pragma once

#include "platform/data/DataSet.h"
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

// A window on no record: its boxes take typing once a record is begun, as its Insert or New
// begins one. Each dataset its boxes show gets one.
inline void beginRecords(QWidget* window)
{
    QSet<DataSet*> begun;
    for (FieldLink* link : window->findChildren<FieldLink*>()) {
        DataSet* dataSet = link->dataSet();
        if (!dataSet || begun.contains(dataSet) || dataSet->isEditing())
            continue;
        begun.insert(dataSet);
        try {
            if (!dataSet->isOpen())
                dataSet->open();
            if (dataSet->isEmpty())
                dataSet->append();
            else
                dataSet->edit();
        } catch (const std::exception&) {
            // A record the window cannot begin: its boxes stay read-only.
        }
    }
}

} // namespace fire::test
