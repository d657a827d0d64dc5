#pragma once

#include <QString>

namespace fire {

class DataSet;
class EquipmentView;
class Query;

// One kind of detail row (hose test, hose move, apparatus test, apparatus rebuild, inventory
// maintenance): its view, its DETAIL_TYPE_CODE, the columns of its code and performer, and the
// order of its lists. The list of the main module and the one-row query of a detail module
// are both defined from it.
struct EquipmentDetailKind {
    const EquipmentView& view;
    QString code;
    QString dateColumn;
    bool newestFirst;
    const char* codeColumn;
    const char* performerColumn;

    // What follows the view in the lists' statement: " WHERE ID = :ID<condition>" and the
    // order, newest first where the kind has one.
    QString clause(const QString& condition = {}) const;
    // The performer's PERSONNELNO, FIRST_NAME and LAST_NAME and the code's CODE_DESCRIPTION
    // (on moves also the MOVED_FROM and MOVED_TO location texts) as lookup columns.
    void addLookups(Query& details, DataSet& personnel, DataSet& codes, DataSet* locations) const;

    static const EquipmentDetailKind& hoseTest();
    static const EquipmentDetailKind& hoseMove();
    static const EquipmentDetailKind& breathingTest();
    static const EquipmentDetailKind& breathingRebuild();
    static const EquipmentDetailKind& inventoryMaintenance();
};

} // namespace fire
