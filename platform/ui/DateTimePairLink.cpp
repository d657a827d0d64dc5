/*
 * Supplies the two steps that FieldLink calls for a bound box: showing the field and writing it
 * back. A change in either picker goes to userChanged(), which puts the dataset into edit and
 * leaves the change pending until updateRecord() calls writeValue().
 */
#include "platform/ui/DateTimePairLink.h"

#include "platform/data/Field.h"
#include "platform/data/WallClock.h"
#include "platform/ui/TypedDateReader.h"

#include <QDateEdit>
#include <QTimeEdit>
#include <stdexcept>

namespace fire {

DateTimePairLink::DateTimePairLink(QDateEdit* date, QTimeEdit* time, DataSource* source,
                                   const QString& fieldName)
    : FieldLink(date, source, fieldName, date->isReadOnly()), pair_(date, time)
{
    watchFocusOf(time);
    for (QDateTimeEdit* picker :
         {static_cast<QDateTimeEdit*>(date), static_cast<QDateTimeEdit*>(time)}) {
        TypedDateReader* reader = TypedDateReader::on(picker);
        reader->setPartOf(this);
        // The reader sees the focus leave first: a text it refuses is told once, by the reader.
        picker->installEventFilter(reader);
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
        connect(reader, &TypedDateReader::edited, this, [this] { userChanged(); });
        // A picker also finishes editing when the focus goes to its neighbour; writing then would
        // refuse a time whose date is about to be typed.
        connect(picker, &QAbstractSpinBox::editingFinished, this, [this] {
            if (!movingWithin())
                finishEditing();
        });
    }
    start();
}

void DateTimePairLink::showValue(const Field* field)
{
    pair_.show(field && !field->isNull() ? field->asDateTime() : QDateTime());
}

void DateTimePairLink::writeValue(Field& field)
{
    const QDateTime value = pair_.value();
    // Asked only after value(), which first takes the typed texts into the pickers. Throwing keeps
    // the old field value and leaves the change pending.
    if (!value.isValid() && pair_.holdsTimeWithoutDate())
        throw std::runtime_error(
            QStringLiteral("A time is typed, but field '%1' has no date: type the date, or "
                           "delete the time.")
                .arg(caption())
                .toStdString());
    if (value.isValid())
        field.setValue(wallClock(value));
    else
        field.clear();
}

} // namespace fire
