#include "platform/ui/TypedValues.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/TypedDateReader.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace fire {

namespace {

void selectText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace

void TypedValues::focusOn(QWidget* control)
{
    RequiredFields::showPagesHolding(control);
    if (auto* picker = qobject_cast<QDateTimeEdit*>(control))
        if (auto* reader =
                picker->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly)) {
            reader->focusKeepingText();
            return;
        }
    control->setFocus(Qt::OtherFocusReason);
    selectText(control);
}

bool TypedValues::take(QWidget* window)
{
    const QList<DBGrid*> grids = window->findChildren<DBGrid*>();
    for (DBGrid* grid : grids)
        if (!grid->commitEditor())
            return false;
    // The boxes first: a new row whose text still waits in a box is typed, not empty.
    for (FieldLink* link : window->findChildren<FieldLink*>()) {
        if (!link->isModified())
            continue;
        try {
            link->updateRecord();
        } catch (const std::exception& e) {
            Messages::showException(e);
            focusOn(link->control());
            return false;
        }
    }
    // A picker of no field (a search's dates, a day to choose) is read by the window's own
    // action, which would take the date shown before the text typed over it.
    for (QDateTimeEdit* picker : window->findChildren<QDateTimeEdit*>()) {
        auto* reader = picker->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly);
        if (!reader || FieldLink::of(picker) || !picker->isVisible())
            continue;
        try {
            reader->take();
        } catch (const std::exception& e) {
            Messages::showException(e);
            focusOn(picker);
            return false;
        }
    }
    // A box held to a rule of its own (a number of no field, say).
    if (!LeaveRefusal::takesAll(window))
        return false;
    for (DBGrid* grid : grids)
        if (!grid->isReadOnly())
            grid->dropUntypedNewRow();
    return true;
}

} // namespace fire
