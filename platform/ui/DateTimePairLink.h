#pragma once

#include "platform/ui/DateTimePickerPair.h"
#include "platform/ui/FieldLink.h"

class QDateEdit;
class QTimeEdit;

namespace fire {

// A date picker and a time picker side by side bound to one date-time field: the pair shows
// the field, typing into either puts the dataset into edit, and the date joined with the time
// is written when either picker is left or the row posts. A blank date writes null. The date
// picker is the link's control; the time picker is a part of it.
class DateTimePairLink final : public FieldLink {
    Q_OBJECT

public:
    DateTimePairLink(QDateEdit* date, QTimeEdit* time, DataSource* source,
                     const QString& fieldName);

    const DateTimePickerPair& pickers() const { return pair_; }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { pair_.setReadOnly(readOnly); }

private:
    DateTimePickerPair pair_;
};

} // namespace fire
