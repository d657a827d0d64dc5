#pragma once

#include "platform/ui/DateTimePickerPair.h"
#include "platform/ui/FieldLink.h"

class QDateEdit;
class QTimeEdit;

namespace fire {

// A date picker and a time picker side by side bound to one date-time field: the pair shows
// the field, typing into either puts the dataset into edit, and the date joined with the time
// is written when the pair is left or the row posts; both blank write null. A time typed
// beside a blank date is kept as a time alone where the window says the times count alone,
// and refused by the date picker's name elsewhere: never dropped. The date picker is the
// link's control; the time picker is a part of it, so the focus moving between the two is no
// leaving of the box, and leaving either for another control is.
class DateTimePairLink final : public FieldLink {
    Q_OBJECT

public:
    DateTimePairLink(QDateEdit* date, QTimeEdit* time, DataSource* source,
                     const QString& fieldName);

    const DateTimePickerPair& pickers() const { return pair_; }
    // The field's times count alone: a time typed without its date is kept.
    void keepTimeWithoutDate() { pair_.setTimeAlone(DateTimePickerPair::TimeAlone::Kept); }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { pair_.setReadOnly(readOnly); }

private:
    DateTimePickerPair pair_;
};

} // namespace fire
