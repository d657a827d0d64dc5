#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class EquipmentDetailModule;
class Query;
class TdmEquipment;
struct EquipmentDetailKind;

// One of the five detail dialogs (hose test, hose move, apparatus test, apparatus rebuild,
// inventory maintenance): its caption and help, the labels of its date, code and performer,
// which of the other boxes it shows, the columns whose content makes a record worth storing,
// the detail module and record it works on, and the lists of the main module it refreshes.
struct EquipmentDetailDialogKind {
    enum Module : unsigned char { HoseBreathe, Inventory };
    enum Extra : unsigned char { Pressure = 1, PartNumber = 2, Cost = 4, Locations = 8 };

    const EquipmentDetailKind& detail;
    QString caption;
    int helpButton;
    int helpTopic;
    QString codeTitle;
    QString dateLabel;
    QString codeLabel;
    QString performerLabel;
    unsigned char extras;
    QStringList contentColumns;
    Module module;
    // The record of the dialog in the detail module, and its code list there.
    Query& (*record)(EquipmentDetailModule& module);
    Query& (*codeList)(EquipmentDetailModule& module);
    // The main module's list and code list of the kind.
    Query TdmEquipment::*list;
    Query TdmEquipment::*codes;

    bool shows(Extra extra) const { return (extras & extra) != 0; }
    bool isHoseMove() const { return shows(Locations); }

    static const EquipmentDetailDialogKind& hoseTest();
    static const EquipmentDetailDialogKind& hoseMove();
    static const EquipmentDetailDialogKind& breathingTest();
    static const EquipmentDetailDialogKind& breathingRebuild();
    static const EquipmentDetailDialogKind& inventoryMaintenance();
};

} // namespace fire
