#pragma once

#include "platform/ui/FieldLink.h"

#include <QCheckBox>
#include <QVariant>

namespace fire {

// A check box bound to a field holding one value for checked and another for unchecked
// ("Y"/"N", "True"/"False", 1/0, true/false). Any other value, null too, shows unchecked.
// Text values compare without regard to case. A tristate box shows null as its third state and
// stores its third state as null.
class CheckBoxLink final : public FieldLink {
    Q_OBJECT

public:
    CheckBoxLink(QCheckBox* box, DataSource* source, const QString& fieldName,
                 const QVariant& checkedValue = true, const QVariant& uncheckedValue = false);

    QCheckBox* checkBox() const { return box_; }
    const QVariant& checkedValue() const { return checked_; }
    const QVariant& uncheckedValue() const { return unchecked_; }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool) override {}

private:
    QCheckBox* box_;
    QVariant checked_;
    QVariant unchecked_;
};

} // namespace fire
