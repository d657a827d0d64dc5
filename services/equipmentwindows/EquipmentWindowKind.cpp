/*
 * Holds the constant records that turn the shared equipment window into the hose, inventory or
 * breathing apparatus window. Each function builds its record on the first call and returns the
 * same object afterwards, so TfmEquipment can keep a reference to it. The values are positional
 * and must follow the field order of the struct.
 */
#include "services/equipmentwindows/EquipmentWindowKind.h"

#include "services/equipment/EquipmentSearchKind.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TUnitInterface.h"

namespace fire {

namespace {

// Copied into the records on first use, so inventory() and breathing() must not be called from
// another file's static initializers.
const QString equipmentNotFound = QStringLiteral("Equipment ID was not found");
const QString deleteItemQuestion =
    QStringLiteral("Are you sure that you wish to delete this item ? ");

} // namespace

const EquipmentWindowKind& EquipmentWindowKind::hoses()
{
    // The false leaves out the close box; the buttons and Escape still close the window.
    static const EquipmentWindowKind kind{
        QStringLiteral("Hoses Maintenance"),
        139,
        139,
        false,
        &TdmEquipment::tqHoses,
        TUnitInterface::Hoses,
        QStringLiteral("Hose ID was not found"),
        QStringLiteral("Are you sure that you wish to delete this hose ? "),
        &EquipmentSearchKind::hoses};
    return kind;
}

const EquipmentWindowKind& EquipmentWindowKind::inventory()
{
    // The window's own help context is 136, while the Help button opens topic 135.
    static const EquipmentWindowKind kind{QStringLiteral("Inventory"),
                                          136,
                                          135,
                                          true,
                                          &TdmEquipment::tqInventory,
                                          TUnitInterface::Inventory,
                                          equipmentNotFound,
                                          deleteItemQuestion,
                                          &EquipmentSearchKind::inventory};
    return kind;
}

const EquipmentWindowKind& EquipmentWindowKind::breathing()
{
    // The 0 hides the Help button; the help context 144 is set all the same.
    static const EquipmentWindowKind kind{QStringLiteral("Breathing Apparatus"),
                                          144,
                                          0,
                                          true,
                                          &TdmEquipment::tqBreathing,
                                          TUnitInterface::Breathing,
                                          equipmentNotFound,
                                          deleteItemQuestion,
                                          &EquipmentSearchKind::breathing};
    return kind;
}

} // namespace fire
