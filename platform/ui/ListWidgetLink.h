#pragma once

#include "platform/ui/FieldLink.h"

#include <QListWidget>
#include <QStringList>

namespace fire {

// A list box bound to a text field holding its entries, one a line. The user changes the
// entries through the window's own picker, which assigns the field; the list only shows it.
class ListWidgetLink final : public FieldLink {
    Q_OBJECT

public:
    ListWidgetLink(QListWidget* list, DataSource* source, const QString& fieldName);

    // The field's text for these entries, and back.
    static QString joined(const QStringList& entries);
    static QStringList entries(const QString& text);

protected:
    void showValue(const Field* field) override;
    void writeValue(Field& field) override;
    void applyReadOnly(bool) override {}

private:
    QListWidget* list_;
};

} // namespace fire
