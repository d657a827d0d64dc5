#include "platform/ui/DateEditLink.h"

#include "platform/data/Field.h"
#include "platform/data/WallClock.h"
#include "platform/ui/TypedDateReader.h"

namespace fire {

DateEditLink::DateEditLink(QDateTimeEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit),
      reader_(TypedDateReader::on(edit))
{
    // The reader sees the focus leave first: a text it refuses is told once, by the reader.
    edit->installEventFilter(reader_);
    if (edit->specialValueText().isEmpty())
        edit->setSpecialValueText(QStringLiteral(" "));
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
    // Typing shows in the text before it makes a date.
    connect(reader_, &TypedDateReader::edited, this, [this] { userChanged(); });
    connect(edit, &QAbstractSpinBox::editingFinished, this, [this] { finishEditing(); });
    start();
}

bool DateEditLink::isBlank(const QDateTimeEdit* edit)
{
    // A text typed into a blank box and not yet read is no blank.
    return !edit->specialValueText().isEmpty() && edit->dateTime() == edit->minimumDateTime() &&
           edit->text().trimmed().isEmpty();
}

void DateEditLink::showValue(const Field* field)
{
    QDateTime value;
    if (field && !field->isNull()) {
        value = field->dataType == FieldType::Date ? wallClock(field->asDate(), QTime(0, 0))
                                                   : field->asDateTime();
    }
    // Null (or nothing to show) is blank.
    reader_->show(value);
}

void DateEditLink::writeValue(Field& field)
{
    reader_->take();
    if (isBlank(edit_))
        field.clear();
    else if (field.dataType == FieldType::Date)
        field.setValue(edit_->date());
    else
        field.setValue(wallClock(edit_->dateTime()));
}

} // namespace fire
