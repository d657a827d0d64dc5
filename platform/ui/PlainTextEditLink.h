#pragma once

#include "platform/ui/FieldLink.h"

#include <QPlainTextEdit>

namespace fire {

// A plain text box bound to a text field (a memo).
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
};

} // namespace fire
