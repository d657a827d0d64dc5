#pragma once

#include <QObject>

class QDateTimeEdit;

namespace fire {

// Drops a date picker's calendar as a click on its arrow does: the picker offers no call of
// its own for it, and a click keeps every rule the picker applies to its popup.
class CalendarDrop : public QObject {
    Q_OBJECT

public:
    // Nothing happens for a picker without a calendar popup or one that cannot be changed.
    static void drop(QDateTimeEdit* edit);
    // The picker drops its calendar when the user enters it blank, by the keyboard or a
    // click; not when the focus comes back from the calendar (closed by Escape or a click
    // elsewhere: closed for good) or from another window. What is typed while it is up
    // goes to the picker (TypedDateReader).
    static void whenEnteredBlank(QDateTimeEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CalendarDrop(QDateTimeEdit* edit);

    QDateTimeEdit* edit_;
};

} // namespace fire
