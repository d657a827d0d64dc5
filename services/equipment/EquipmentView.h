#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

class Query;
class UpdateSql;

// One kind's view over EQUIPMENT or EQUIPMENT_DETAIL: the columns the kind writes under its
// view names and the base column each lands in. The update statements of a kind's datasets
// are written from this table, so a view name and its base column are named once.
class EquipmentView {
public:
    struct Column {
        QString view;
        QString base;
    };

    // columns: "NAME" where the view keeps the base name, "VIEW=BASE" where it renames. A new
    // row draws its key from keyProcedure.
    EquipmentView(QString view, QString table, QString key, const char* keyProcedure,
                  const QStringList& columns);

    const QString& view() const { return view_; }
    const QString& table() const { return table_; }
    const QString& key() const { return key_; }
    const QList<Column>& columns() const { return columns_; }

    // Insert of every written column; modify and delete of the row whose key equals the key
    // as read and whose other written columns still hold what was read (another user's change
    // is not overwritten).
    void writeThrough(UpdateSql& updates) const;
    // A cached query "SELECT * FROM <view><clause>" that writes its rows through updates; a
    // new row takes its key.
    void defineQuery(Query& query, UpdateSql& updates, const char* name,
                     const QString& clause = {}) const;

    // The item kinds (EQUIPMENT) ...
    static const EquipmentView& inventory();
    static const EquipmentView& hoses();
    static const EquipmentView& breathing();
    // ... their detail kinds (EQUIPMENT_DETAIL) ...
    static const EquipmentView& hoseTests();
    static const EquipmentView& hoseMoves();
    static const EquipmentView& breathingTests();
    static const EquipmentView& breathingRebuilds();
    static const EquipmentView& inventoryMaintenance();
    // ... and the locations (EQUIPMENT_LOCATION).
    static const EquipmentView& locations();

private:
    QString view_;
    QString table_;
    QString key_;
    const char* keyProcedure_;
    QList<Column> columns_;
};

} // namespace fire
