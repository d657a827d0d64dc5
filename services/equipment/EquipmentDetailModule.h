#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <list>
#include <QObject>
#include <QString>

namespace fire {

struct EquipmentDetailKind;

// What the two detail modules share: the context the main window sets before each operation,
// the performer list, and the one-row detail queries that write EQUIPMENT_DETAIL.
class EquipmentDetailModule : public QObject {
    Q_OBJECT

public:
    explicit EquipmentDetailModule(QObject* parent = nullptr);
    ~EquipmentDetailModule() override;

    int EquipmentId = 0;
    // The detail row to open or delete; 0 when the item has none.
    int DetailId = 0;
    QString TypeCode;

    // PERSONNELNAME: the performers.
    Query tqPersonnel;

    // The detail row EquipmentId / DetailId, read again, deleted and committed at once.
    void DeleteDetail(Query& details);
    // Posts the detail row and writes it in one transaction.
    void SaveDetail(Query& details);

protected:
    // A detail query of the kind holding the row EquipmentId / DetailId; a new row takes its
    // keys, the item's TYPE_CODE and the kind's DETAIL_TYPE_CODE.
    void defineDetail(Query& details, const char* name, const EquipmentDetailKind& kind,
                      Query& codes, DataSet* locations = nullptr);
    // Every derived destructor calls it while its detail queries still exist.
    void closeAll();

private:
    std::list<UpdateSql> updates_;
    QList<Query*> queries_;
};

} // namespace fire
