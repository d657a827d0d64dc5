#pragma once

#include "platform/ui/FieldLink.h"

#include <QComboBox>

namespace fire {

// A combo box bound to a text field: the field holds the item's text. A fixed list shows
// nothing for a value it lacks; an editable one shows any text and takes what is typed.
class ComboBoxLink final : public FieldLink {
    Q_OBJECT

public:
    ComboBoxLink(QComboBox* combo, DataSource* source, const QString& fieldName);

    QComboBox* comboBox() const { return combo_; }

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool readOnly) override;

private:
    QComboBox* combo_;
};

} // namespace fire
