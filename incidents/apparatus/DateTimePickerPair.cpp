#include "incidents/apparatus/DateTimePickerPair.h"

#include "platform/ui/DateEditLink.h"
#include "platform/ui/TypedDateReader.h"

#include <QDateEdit>
#include <QPalette>
#include <QTimeEdit>

namespace fire {

namespace {

const QString blank = QStringLiteral(" ");

} // namespace

DateTimePickerPair::DateTimePickerPair(QDateEdit* date, QTimeEdit* time) : date_(date), time_(time)
{
    date_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date_->setMinimumDate(QDate(1752, 9, 14));
    date_->setSpecialValueText(blank);
    // Two-digit years typed in are read as 1950 to 2049.
    TypedDateReader::on(date_);
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The date picker alone tells whether the pair holds a time; the time picker shows
    // blank beside it at its minimum.
    time_->setMinimumTime(QTime(0, 0));
    time_->setSpecialValueText(blank);
}

void DateTimePickerPair::show(const QDateTime& value)
{
    if (!value.isValid()) {
        date_->setDateTime(date_->minimumDateTime());
        time_->setTime(QTime(0, 0));
        return;
    }
    date_->setDate(value.date());
    time_->setTime(value.time());
}

QDateTime DateTimePickerPair::value() const
{
    TypedDateReader::on(date_)->apply();
    if (DateEditLink::isBlank(date_))
        return {};
    return QDateTime(date_->date(), time_->time());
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
