/*
 * Holds the fixed descriptions of the equipment search dialogs for hoses, inventory and breathing
 * apparatus. Each one names a title, a database view and a set of options, and an option joins a
 * caption and a search column with the columns of its result list. The option helper builds these
 * from plain literals, and each static function returns one shared object that is built on its
 * first call. Column names are plain text that the compiler can't check against the view, so a
 * misspelt one shows up only at run time.
 */
#include "services/equipment/EquipmentSearchKind.h"

namespace fire {

namespace {

// Used as the last value of hoses(), as the next constant is in inventory().
constexpr int hoseSearchHelp = 142;
constexpr int inventorySearchHelp = 134;

// Builds one option from its caption, its search column and the pairs for its result list. The
// order of the pairs is kept, so it is also the order of the list's columns.
EquipmentSearchKind::Option option(const char* caption, const char* column,
                                   std::initializer_list<std::pair<const char*, const char*>> list)
{
    EquipmentSearchKind::Option o{QString::fromLatin1(caption), QString::fromLatin1(column), {}};
    // The pairs are written title first but stored field first: {"Hose Type",
    // "HOSE_TYPE_DESCRIPTION"} becomes {HOSE_TYPE_DESCRIPTION, Hose Type}. Both halves are
    // strings, so swapping them by mistake would still compile.
    for (const auto& [title, field] : list)
        o.list.append({QString::fromLatin1(field), QString::fromLatin1(title)});
    return o;
}

} // namespace

// Four options over HOSES_VIEW. Each list begins with the option's own search column, so the value
// searched for stands first, and each also contains PART_ID and HOSE_TYPE_DESCRIPTION. The titles
// belong to the option and not to the column: PART_ID is headed "Hose Number" in the first and
// last lists and "Part Number" in the two between.
const EquipmentSearchKind& EquipmentSearchKind::hoses()
{
    static const EquipmentSearchKind kind{QStringLiteral("Hoses Search Dialog"),
                                          QStringLiteral("HOSES_VIEW"),
                                          {option("Hose Number", "PART_ID",
                                                  {{"Hose Number", "PART_ID"},
                                                   {"Original Location", "LOCATION_DESCRIPTION"},
                                                   {"Hose Type", "HOSE_TYPE_DESCRIPTION"}}),
                                           option("Hose Type", "HOSE_TYPE_DESCRIPTION",
                                                  {{"Hose Type", "HOSE_TYPE_DESCRIPTION"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Location", "LOCATION_DESCRIPTION"}}),
                                           option("Location", "LOCATION_DESCRIPTION",
                                                  {{"Location", "LOCATION_DESCRIPTION"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Hose Type", "HOSE_TYPE_DESCRIPTION"}}),
                                           option("Manufacturer Name", "MANUFACTURER_NAME",
                                                  {{"Manufacturer Name", "MANUFACTURER_NAME"},
                                                   {"Hose Number", "PART_ID"},
                                                   {"Hose Type", "HOSE_TYPE_DESCRIPTION"}})},
                                          1,
                                          hoseSearchHelp};
    return kind;
}

// Five options over INVENTORY_VIEW, again with the search column first in each list. PART_ID and
// DESCRIPTION are in every list, so an item can be recognised whichever way it was searched. Asset
// Number is the one option with a fourth column, RETIREMENT_DATE; the lists need not be of equal
// length, because option takes as many pairs as it is given.
const EquipmentSearchKind& EquipmentSearchKind::inventory()
{
    static const EquipmentSearchKind kind{QStringLiteral("Inventory Search Dialog"),
                                          QStringLiteral("INVENTORY_VIEW"),
                                          {option("Part Number", "PART_ID",
                                                  {{"Part ID", "PART_ID"},
                                                   {"Description", "DESCRIPTION"},
                                                   {"Location", "LOCATION_DESCRIPTION"}}),
                                           option("Description", "DESCRIPTION",
                                                  {{"Description", "DESCRIPTION"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Location", "LOCATION_DESCRIPTION"}}),
                                           option("Location", "LOCATION_DESCRIPTION",
                                                  {{"Location", "LOCATION_DESCRIPTION"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Description", "DESCRIPTION"}}),
                                           option("Manufacturer Name", "MANUFACTURER_NAME",
                                                  {{"Manufacturer Name", "MANUFACTURER_NAME"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Description", "DESCRIPTION"}}),
                                           option("Asset Number", "ASSET_NUMBER",
                                                  {{"Asset Number", "ASSET_NUMBER"},
                                                   {"Part Number", "PART_ID"},
                                                   {"Description", "DESCRIPTION"},
                                                   {"Retirement Date", "RETIREMENT_DATE"}})},
                                          0,
                                          inventorySearchHelp};
    return kind;
}

// Nine options over BREATHING_APPARATUS_VIEW. Each list starts with its search column and includes
// both PART_ID and DESCRIPTION, filled up with REGULATOR_NUMBER where those two are the search
// column or its neighbour. PART_ID appears as "Apparatus Number", "Apparatus ID" or "Part ID"
// depending on the option, so look for the column name and not the title when changing it. The
// last value is 0, where the other two kinds pass a help constant.
const EquipmentSearchKind& EquipmentSearchKind::breathing()
{
    static const EquipmentSearchKind kind{
        QStringLiteral("Breathing Search Dialog"),
        QStringLiteral("BREATHING_APPARATUS_VIEW"),
        {option("Apparatus Number", "PART_ID",
                {{"Apparatus Number", "PART_ID"},
                 {"Description", "DESCRIPTION"},
                 {"Regulator Number", "REGULATOR_NUMBER"}}),
         option("Regulator Number", "REGULATOR_NUMBER",
                {{"Regulator Number", "REGULATOR_NUMBER"},
                 {"Apparatus Number", "PART_ID"},
                 {"Description", "DESCRIPTION"}}),
         option("Description", "DESCRIPTION",
                {{"Description", "DESCRIPTION"},
                 {"Apparatus Number", "PART_ID"},
                 {"Regulator Number", "REGULATOR_NUMBER"}}),
         option("Location", "LOCATION_DESCRIPTION",
                {{"Location", "LOCATION_DESCRIPTION"},
                 {"Description", "DESCRIPTION"},
                 {"Apparatus Number", "PART_ID"}}),
         option("Type", "APPARATUS_TYPE",
                {{"Type", "APPARATUS_TYPE"},
                 {"Apparatus Number", "PART_ID"},
                 {"Description", "DESCRIPTION"}}),
         option("Brand", "BRAND",
                {{"Brand", "BRAND"}, {"Description", "DESCRIPTION"}, {"Apparatus ID", "PART_ID"}}),
         option("Manufacturer Name", "MANUFACTURER_NAME",
                {{"Manufacturer", "MANUFACTURER_NAME"},
                 {"Apparatus ID", "PART_ID"},
                 {"Description", "DESCRIPTION"}}),
         option("Model Number", "MODEL_NUMBER",
                {{"Model Number", "MODEL_NUMBER"},
                 {"Apparatus Number", "PART_ID"},
                 {"Description", "DESCRIPTION"}}),
         option("Serial Number", "SERIAL_NUMBER",
                {{"Serial Number", "SERIAL_NUMBER"},
                 {"Part ID", "PART_ID"},
                 {"Description", "DESCRIPTION"}})},
        2,
        0};
    return kind;
}

} // namespace fire
