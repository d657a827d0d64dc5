#pragma once

#include <QDateTime>

class QDateEdit;
class QTimeEdit;

namespace fire {

// One date-time field edited by a date picker and a time picker. A blank date picker (its
// minimum, shown as a blank special value) stands for no time.
class DateTimePickerPair {
public:
    DateTimePickerPair(QDateEdit* date, QTimeEdit* time);

    // Blank for a null value.
    void show(const QDateTime& value);
    // The date joined with the time as the pickers show them now; null when the date is blank.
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
