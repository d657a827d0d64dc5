#pragma once

#include <QString>

namespace fire {

class Query;
class TdmEquipment;
struct EquipmentSearchKind;

// What tells the three equipment windows apart in their common life: caption and help, the
// item dataset of the module, the unit mirror's source, the texts of a missing item and of
// the delete question, and the search of the kind.
struct EquipmentWindowKind {
    QString caption;
    int helpTopic = 0;
    // 0: the Help button is hidden.
    int helpButton = 0;
    bool closeBox = true;
    Query TdmEquipment::*items = nullptr;
    unsigned char unitSource = 0;
    QString notFound;
    QString deleteQuestion;
    const EquipmentSearchKind& (*search)() = nullptr;

    static const EquipmentWindowKind& hoses();
    static const EquipmentWindowKind& inventory();
    static const EquipmentWindowKind& breathing();
};

} // namespace fire
