/*
 * Splits one date-time over two pickers and joins it again, with a picker's minimum standing for
 * blank. show() fills both and remembers the time shown; value() first has the readers take the
 * typed texts, then decides by which picker is blank. The remembered time tells a typed time from
 * one left over after its date was deleted.
 */
#include "platform/ui/DateTimePickerPair.h"

#include "platform/data/WallClock.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/TypedDateReader.h"

#include <QDateEdit>
#include <QPalette>
#include <QTimeEdit>

namespace fire {

namespace {

// One space, not an empty text: Qt takes an empty special value text as having none and would show
// the minimum itself.
const QString blank = QStringLiteral(" ");

} // namespace

DateTimePickerPair::DateTimePickerPair(QDateEdit* date, QTimeEdit* time) : date_(date), time_(time)
{
    date_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date_->setMinimumDate(QDate(1752, 9, 14));
    date_->setSpecialValueText(blank);
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The date picker alone tells whether the pair holds a time; the time picker shows
    // blank beside it at its minimum.
    time_->setMinimumTime(QTime(0, 0));
    time_->setSpecialValueText(blank);
    // Both read what is typed, as wall-clock values.
    TypedDateReader::on(date_);
    TypedDateReader::on(time_);
}

void DateTimePickerPair::show(const QDateTime& value)
{
    shownTime_ = value.isValid() ? value.time() : QTime();
    const bool dated = value.isValid() && !isTimeOfDayAlone(value);
    TypedDateReader::on(date_)->show(dated ? wallClock(value.date(), QTime(0, 0)) : QDateTime());
    // The time picker keeps its own date, so only its time part changes.
    TypedDateReader::on(time_)->show(value.isValid() ? wallClock(time_->date(), value.time())
                                                     : QDateTime());
}

QDateTime DateTimePickerPair::value() const
{
    TypedDateReader::on(date_)->take();
    TypedDateReader::on(time_)->take();
    // A date beside a blank time is a full value at midnight, as the blank time picker stands at
    // 00:00:00.
    if (!DateEditLink::isBlank(date_))
        return wallClock(date_->date(), time_->time());
    if (holdsTimeWithoutDate() && timeAlone_ == TimeAlone::Kept)
        return timeOfDayAlone(time_->time());
    return {};
}

bool DateTimePickerPair::holdsTimeWithoutDate() const
{
    if (!DateEditLink::isBlank(date_) || DateEditLink::isBlank(time_))
        return false;
    // Where times are refused alone, with 08:30 shown and the date deleted, an unchanged 08:30
    // counts as nothing and the field is cleared, while 09:00 is refused.
    return timeAlone_ == TimeAlone::Kept || time_->time() != shownTime_;
}

void DateTimePickerPair::setEnabled(bool enabled)
{
    for (QWidget* picker : {static_cast<QWidget*>(date_), static_cast<QWidget*>(time_)}) {
        picker->setEnabled(enabled);
        // Painted like a button face while it cannot be used.
        QPalette palette = picker->palette();
        palette.setColor(QPalette::Base, enabled ? picker->palette().color(QPalette::Base)
                                                 : picker->palette().color(QPalette::Button));
        picker->setPalette(palette);
    }
}

void DateTimePickerPair::setReadOnly(bool readOnly)
{
    date_->setReadOnly(readOnly);
    time_->setReadOnly(readOnly);
}

} // namespace fire
