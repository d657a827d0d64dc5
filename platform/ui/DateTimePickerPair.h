#pragma once

#include <QDateTime>

class QDateEdit;
class QTimeEdit;

namespace fire {

// One date-time field edited by a date picker and a time picker, both read as typed
// (TypedDateReader). A blank date picker (its minimum, shown as a blank special value)
// stands for no time. Values are wall-clock date-times, as the datasets hold them.
class DateTimePickerPair {
public:
    DateTimePickerPair(QDateEdit* date, QTimeEdit* time);

    // Blank for a null value.
    void show(const QDateTime& value);
    // The date joined with the time as the pickers show them now; null when the date is blank.
    // Raises the refusal when a picker holds a text that cannot be read.
    QDateTime value() const;
    void setEnabled(bool enabled);
    void setReadOnly(bool readOnly);

    QDateEdit* date() const { return date_; }
    QTimeEdit* time() const { return time_; }

private:
    QDateEdit* date_;
    QTimeEdit* time_;
};

} // namespace fire
