#pragma once

#include "platform/ui/FieldLink.h"

#include <QLineEdit>

namespace fire {

// A line edit bound to a phone or fax field kept as digits only: the user types through the
// field's edit mask ("(999)000-0000"), the field receives what was typed without the mask's
// literals, and stored digits show inside the mask. Nothing typed writes null.
class PhoneDigitsLink final : public FieldLink {
    Q_OBJECT

public:
    PhoneDigitsLink(QLineEdit* edit, DataSource* source, const QString& fieldName);

    // What was typed into a masked edit, without the mask's literals.
    static QString typedCharacters(const QLineEdit* edit);

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QLineEdit* edit_;
};

} // namespace fire
