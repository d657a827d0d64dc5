#pragma once

#include "platform/ui/FieldLink.h"

#include <QTextEdit>

namespace fire {

class TextBoxLength;

// A text box bound to a text field, holding plain text or rich text (stored as HTML; a
// stored plain text shows as it is). A sized column limits what can be typed, as stored.
class TextEditLink final : public FieldLink {
    Q_OBJECT

public:
    TextEditLink(QTextEdit* edit, DataSource* source, const QString& fieldName,
                 Qt::TextFormat format = Qt::RichText);

    QTextEdit* textEdit() const { return edit_; }
    Qt::TextFormat format() const { return format_; }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QTextEdit* edit_;
    Qt::TextFormat format_;
    TextBoxLength* length_;
    QString shown_; // the text last shown or written, as the field holds it
};

} // namespace fire
