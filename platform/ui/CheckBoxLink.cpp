/*
 * Maps a check box to two stored values through the FieldLink hooks: showValue compares the field
 * with the checked value, writeValue stores one of the pair or clears the field.
 */
#include "platform/ui/CheckBoxLink.h"

#include "platform/data/Field.h"

namespace fire {

namespace {

// One text side is enough for a text comparison: a field holding "True" matches a checked value of
// true, whose text is "true". Null matches nothing, not even null.
bool sameValue(const QVariant& value, const QVariant& wanted)
{
    if (value.isNull() || wanted.isNull())
        return false;
    if (value.metaType() == QMetaType::fromType<QString>() ||
        wanted.metaType() == QMetaType::fromType<QString>())
        return value.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0;
    return value == wanted;
}

} // namespace

CheckBoxLink::CheckBoxLink(QCheckBox* box, DataSource* source, const QString& fieldName,
                           const QVariant& checkedValue, const QVariant& uncheckedValue)
    : FieldLink(box, source, fieldName), box_(box), checked_(checkedValue),
      unchecked_(uncheckedValue)
{
    // Read-only rests on this call, since applyReadOnly does nothing here.
    blockInputWhenReadOnly();
    // clicked: the user's toggle only, not the window setting the box.
    connect(box, &QCheckBox::clicked, this, [this] { userChose(); });
    start();
}

void CheckBoxLink::showValue(const Field* field)
{
    if (box_->isTristate() && (!field || field->isNull())) {
        box_->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box_->setChecked(field && sameValue(field->value(), checked_));
}

void CheckBoxLink::writeValue(Field& field)
{
    if (box_->checkState() == Qt::PartiallyChecked) {
        field.clear();
        return;
    }
    field.setValue(box_->isChecked() ? checked_ : unchecked_);
}

} // namespace fire
