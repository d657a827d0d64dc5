#pragma once

#include "platform/ui/FieldLink.h"

#include <QLineEdit>

namespace fire {

// A line edit bound to a field. A field with an edit mask gives the control that input
// mask; a masked edit with nothing typed writes null. A text column's length is the most
// the control takes.
class LineEditLink final : public FieldLink {
    Q_OBJECT

public:
    LineEditLink(QLineEdit* edit, DataSource* source, const QString& fieldName);

    QLineEdit* lineEdit() const { return edit_; }
    // Nothing typed: empty text, or only the literals of the input mask.
    static bool isBlank(const QLineEdit* edit);
    // Makes an unmasked edit take no more than the field's text column holds, and a number
    // box any length (its number is checked whole).
    static void limitToColumn(QLineEdit* edit, const Field* field);
    // A fractional number with a display format is typed over in that format, ungrouped.
    static bool showsFormatted(const Field& field);

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QLineEdit* edit_;
};

} // namespace fire
