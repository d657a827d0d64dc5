#include "platform/ui/DateEditLink.h"

#include "platform/data/Field.h"
#include "platform/ui/TypedDateReader.h"

#include <QLineEdit>

namespace fire {

DateEditLink::DateEditLink(QDateTimeEdit* edit, DataSource* source, const QString& fieldName)
    : FieldLink(edit, source, fieldName, edit->isReadOnly()), edit_(edit),
      reader_(TypedDateReader::on(edit))
{
    if (edit->specialValueText().isEmpty())
        edit->setSpecialValueText(QStringLiteral(" "));
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
    // Typing shows in the text before it makes a valid date.
    if (auto* line = edit->findChild<QLineEdit*>())
        connect(line, &QLineEdit::textEdited, this, [this] { userChanged(); });
    connect(edit, &QAbstractSpinBox::editingFinished, this, [this] { finishEditing(); });
    start();
}

bool DateEditLink::isBlank(const QDateTimeEdit* edit)
{
    return !edit->specialValueText().isEmpty() && edit->dateTime() == edit->minimumDateTime();
}

void DateEditLink::showValue(const Field* field)
{
    QDateTime value;
    if (field && !field->isNull()) {
        value = field->dataType == FieldType::Date ? QDateTime(field->asDate(), QTime(0, 0))
                                                   : field->asDateTime();
    }
    // Stored timestamps are wall-clock values: the edit shows that date and time as they are.
    if (value.isValid())
        value = QDateTime(value.date(), value.time(), edit_->timeSpec());
    if (!value.isValid())
        value = edit_->minimumDateTime();
    // Also when equal: the text may still hold what was typed.
    edit_->setDateTime(value);
}

void DateEditLink::writeValue(Field& field)
{
    reader_->apply();
    if (isBlank(edit_))
        field.clear();
    else if (field.dataType == FieldType::Date)
        field.setValue(edit_->date());
    else
        field.setValue(edit_->dateTime());
}

} // namespace fire
