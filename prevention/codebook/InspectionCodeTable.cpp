/*
 * Describes INSPECTIONCODES once, its key columns apart from its other columns, for the queries
 * that write code book rows.
 */
#include "prevention/codebook/InspectionCodeTable.h"

namespace fire {

const EditedTable& InspectionCodeTable::Edited()
{
    static const EditedTable table{
        QStringLiteral("INSPECTIONCODES"), EditedTable::Names("CATEGORY CODE CODESOURCEID"),
        EditedTable::Names("CLASS ARTICLE DIVISION INSPPAGE FEE IS_CLASS COMMENTS DESCRIPT")};
    return table;
}

} // namespace fire
