/*
 * Ties the radio buttons lying directly in a group box to one text field by position: a button's
 * id is its index in the value list. A click goes out through userChose(), while a value from the
 * field comes in through showValue(); both then run the changed callback.
 */
#include "platform/ui/RadioGroupLink.h"

#include "platform/data/Field.h"

namespace fire {

RadioGroupLink::RadioGroupLink(QGroupBox* group, DataSource* source, const QString& fieldName,
                               const QStringList& values)
    : FieldLink(group, source, fieldName), values_(values)
{
    buttons_ = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons_.size(); ++i) {
        group_.addButton(buttons_[i], i);
        watchFocusOf(buttons_[i]);
    }
    blockInputWhenReadOnly();
    connect(&group_, &QButtonGroup::buttonClicked, this, [this] {
        userChose();
        if (changed)
            changed();
    });
    start();
}

QString RadioGroupLink::value() const
{
    // checkedId() is -1 with nothing checked, and a button beyond the value list has an id past
    // its end; both give an empty string.
    const int id = group_.checkedId();
    return id >= 0 && id < values_.size() ? values_[id] : QString();
}

QRadioButton* RadioGroupLink::button(const QString& value) const
{
    const auto index = values_.indexOf(value);
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void RadioGroupLink::choose(const QString& value)
{
    // click() emits buttonClicked, so the choice is written like the user's; setChecked() would
    // only show it.
    if (QRadioButton* b = button(value))
        b->click();
}

void RadioGroupLink::showValue(const Field* field)
{
    const QString shown = field ? field->asString().trimmed() : QString();
    // Exclusive groups cannot uncheck their last button; none checked needs this.
    group_.setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    if (QRadioButton* b = button(shown))
        b->setChecked(true);
    group_.setExclusive(true);
    if (changed)
        changed();
}

void RadioGroupLink::writeValue(Field& field)
{
    const QString chosen = value();
    // With no button checked the field is cleared, not given an empty text.
    if (chosen.isEmpty())
        field.clear();
    else
        field.setAsString(chosen);
}

void RadioGroupLink::applyReadOnly(bool) {}

} // namespace fire
