/*
 * Opens a picker's calendar by sending it a made-up mouse press on its arrow. An event filter,
 * owned by the picker, does this when the user moves the focus into a blank one, deferring the
 * drop until the focus event has been handled.
 */
#include "platform/ui/CalendarDrop.h"

#include "platform/ui/DateEditLink.h"
#include "platform/ui/TypedDateReader.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace fire {

void CalendarDrop::drop(QDateTimeEdit* edit)
{
    if (!edit || !edit->calendarPopup() || edit->isReadOnly() || !edit->isVisible())
        return;
    // The arrow of a popup picker is drawn as a combo box's.
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit);
    const QPointF at = arrow.center();
    // The press carries both local and global positions; sendEvent delivers it before returning,
    // so an event on the stack is enough.
    QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

void CalendarDrop::whenEnteredBlank(QDateTimeEdit* edit)
{
    TypedDateReader::on(edit);
    new CalendarDrop(edit);
}

CalendarDrop::CalendarDrop(QDateTimeEdit* edit) : QObject(edit), edit_(edit)
{
    edit->installEventFilter(this);
}

bool CalendarDrop::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on in every branch, so the picker still handles its own focus.
    if (watched != edit_ || event->type() != QEvent::FocusIn)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QFocusEvent*>(event)->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    if (DateEditLink::isBlank(edit_) && edit_->window()->isVisible()) {
        // Once the picker has taken the focus in.
        QPointer<QDateTimeEdit> edit = edit_;
        // The filter runs before the picker sees FocusIn, so the call is queued. By then the focus
        // may have moved on or a date been filled in, so both are checked again.
        QMetaObject::invokeMethod(
            this,
            [edit] {
                if (edit && edit->hasFocus() && DateEditLink::isBlank(edit))
                    drop(edit);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
