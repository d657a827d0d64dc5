#pragma once

#include "platform/ui/FieldLink.h"

#include <QPlainTextEdit>

namespace fire {

class TextBoxLength;

// A plain text box bound to a text field (a memo); a sized column limits what can be typed.
class PlainTextEditLink final : public FieldLink {
    Q_OBJECT

public:
    PlainTextEditLink(QPlainTextEdit* edit, DataSource* source, const QString& fieldName);

    QPlainTextEdit* textEdit() const { return edit_; }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QPlainTextEdit* edit_;
    TextBoxLength* length_;
};

} // namespace fire
