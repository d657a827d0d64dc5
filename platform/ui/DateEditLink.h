#pragma once

#include "platform/ui/FieldLink.h"

#include <QDateTimeEdit>

namespace fire {

class TypedDateReader;

// A date or date-time picker bound to a date or timestamp field, holding its wall-clock
// value. Null shows blank: the picker's minimum stands for it, shown as the special value
// text. What is typed is read by TypedDateReader; a text it cannot read is refused when
// written, and stays in the picker.
class DateEditLink final : public FieldLink {
    Q_OBJECT

public:
    DateEditLink(QDateTimeEdit* edit, DataSource* source, const QString& fieldName);

    QDateTimeEdit* dateEdit() const { return edit_; }
    // The picker shows blank: its minimum, with nothing typed.
    static bool isBlank(const QDateTimeEdit* edit);

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QDateTimeEdit* edit_;
    TypedDateReader* reader_;
};

} // namespace fire
