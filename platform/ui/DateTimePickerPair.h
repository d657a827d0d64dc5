#pragma once

#include <QDateTime>

class QDateEdit;
class QTimeEdit;

namespace fire {

// One date-time field edited by a date picker and a time picker, both read as typed
// (TypedDateReader). Both pickers blank (their minimum, shown as a blank special value) stand
// for no value. A time beside a blank date is never dropped: where the field's times count
// alone (the hours of an inspection) it is kept as a time of day without its date
// (timeOfDayAlone), shown beside the blank date; elsewhere it cannot be written until the date
// is typed or the time deleted. Values are wall-clock date-times, as the datasets hold them.
class DateTimePickerPair {
public:
    enum class TimeAlone { Refused, Kept };

    DateTimePickerPair(QDateEdit* date, QTimeEdit* time);

    void setTimeAlone(TimeAlone rule) { timeAlone_ = rule; }
    TimeAlone timeAlone() const { return timeAlone_; }

    // Blank for a null value; the date blank for a time of day alone.
    void show(const QDateTime& value);
    // The date joined with the time as the pickers show them now; null when both are blank.
    // Raises the refusal when a picker holds a text that cannot be read. A time beside a blank
    // date is a time of day alone where it is kept; where it is refused, the value is invalid
    // and holdsTimeWithoutDate() tells so.
    QDateTime value() const;
    // The time picker holds a time while the date picker is blank: a time typed, or, where
    // the time is kept alone, the one shown (a date deleted beside a time shown clears both).
    bool holdsTimeWithoutDate() const;
    void setEnabled(bool enabled);
    void setReadOnly(bool readOnly);

    QDateEdit* date() const { return date_; }
    QTimeEdit* time() const { return time_; }

private:
    QDateEdit* date_;
    QTimeEdit* time_;
    TimeAlone timeAlone_ = TimeAlone::Refused;
    QTime shownTime_; // the time of the value shown
};

} // namespace fire
