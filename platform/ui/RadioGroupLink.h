#pragma once

#include "platform/ui/FieldLink.h"

#include <functional>
#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QString>

namespace fire {

// A group of radio buttons bound to a text field: each button stands for one stored value,
// none is checked while the field holds none of them. The user's choice is written at once.
class RadioGroupLink final : public FieldLink {
    Q_OBJECT

public:
    // values[i] is stored by the i-th radio button of the group box, in layout order.
    RadioGroupLink(QGroupBox* group, DataSource* source, const QString& fieldName,
                   const QStringList& values);

    // The value of the checked button; empty when none is checked.
    QString value() const;
    // Checks the button of the value (none for an unknown value), as the user would.
    void choose(const QString& value);
    QRadioButton* button(const QString& value) const;

    // Runs after every change of the shown value, the user's and the dataset's.
    std::function<void()> changed;

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override;

private:
    QList<QRadioButton*> buttons_;
    QStringList values_;
    QButtonGroup group_;
};

} // namespace fire
