#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace fire {

// One row of values a window shows in its boxes and the user types over, stored nowhere by
// itself: the window reads what was typed and decides where it goes (a lookup by those
// values, a row found or made with them). Boxes bound to it (Binder::bind(box, row.source(),
// "COLUMN")) take their columns' widths and refusals like any bound box, and what differs
// from what was last shown counts as not yet saved.
class ShownRow : public QObject {
    Q_OBJECT

public:
    explicit ShownRow(QObject* parent = nullptr);

    // Fields, before the first show. A text field takes the length of the column it mirrors.
    void addField(const QString& name, FieldType type, int size = 0);
    void addTextOf(const QString& databaseName, const QString& relation, const QString& column,
                   const QString& name = {});

    // Puts these values on screen as the ones shown: fields not named are empty, and what was
    // typed over the boxes before is dropped.
    void show(const QVariantMap& values);
    // Changes one value as the window's own choice for the user (a picker's answer): counts
    // as not yet saved, as if typed.
    void choose(const QString& name, const QVariant& value);

    // What the boxes hold now, a text still being typed taken first.
    QVariant typed(const QString& name);
    QString typedText(const QString& name);

    DataSource* source() { return &source_; }
    ClientDataSet& dataSet() { return row_; }

private:
    void start();

    ClientDataSet row_;
    DataSource source_;
};

} // namespace fire
