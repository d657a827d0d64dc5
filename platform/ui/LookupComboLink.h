#pragma once

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QStringList>

namespace fire {

class DatasetModel;

// Where a lookup combo box takes its entries from.
struct LookupList {
    DataSet* dataSet = nullptr;
    QString keyField;       // its value is what the bound field stores (the code)
    QString listFields;     // the columns listed, names separated by ';'
    int listFieldIndex = 0; // the list field the closed box shows
};

// A combo box listing the rows of a lookup dataset: it shows the list field (the
// description) of the row whose key equals the bound field, and a choice stores that key.
// With several list fields the drop-down shows them as columns.
class LookupComboLink final : public FieldLink {
    Q_OBJECT

public:
    LookupComboLink(QComboBox* combo, DataSource* source, const QString& fieldName,
                    const LookupList& list);

    QComboBox* comboBox() const { return combo_; }
    const LookupList& list() const { return list_; }
    // The key of an entry of the list.
    QVariant keyAt(int index) const;

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool) override {}

private:
    void arrangeColumns();
    int indexOfKey(const QVariant& key) const;

    QComboBox* combo_;
    LookupList list_;
    QStringList listFields_;
    DatasetModel* model_;
};

} // namespace fire
