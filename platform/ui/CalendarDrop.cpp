#include "platform/ui/CalendarDrop.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QMouseEvent>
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
    QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

} // namespace fire
