/*
 * Holds the queries behind the violation code book and checks single codes against it. Chapters
 * and codes share one table: a chapter heading is a row with CLASS '0', and a code carries its
 * chapter's CODE in CLASS. The constructor only defines the queries, so they have to be opened,
 * with their parameters set, before use.
 */
#include "prevention/inspections/TdmInspectionViolationCodes.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"

namespace fire {

TdmInspectionViolationCodes* dmInspectionViolationCodes = nullptr;

TdmInspectionViolationCodes::TdmInspectionViolationCodes(QObject* parent) : QObject(parent)
{
    // The join leaves out code sets that have no codes, and Distinct is needed because it yields a
    // set once for each of its codes.
    define(tqInspCodeSet, fireDatabase, "tqInspCodeSet",
           QStringLiteral("Select Distinct\n  A.Code,\n  A.Description\nFrom InspectionCodeSet A "
                          "join InspectionCodes B On (A.Code = B.CodeSourceID)"));
    // CLASS is text: a chapter such as "1A" must not be read as a number.
    define(tqCodeHdg, fireDatabase, "tqCodeHdg",
           QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE (CATEGORY = 'VIOLATION')  AND \n"
                          "(CLASS = '0' ) AND (CODESOURCEID = :CODESOURCEID)\nORDER BY CODE;"));
    // :CODE is the chapter, not the violation code: heading '1A' with CLASS '0' has its codes in
    // the rows with CLASS '1A'.
    define(tqViolationCodes, fireDatabase, "tqViolationCodes",
           QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE (CATEGORY = 'VIOLATION') AND \n"
                          "( CLASS = :CODE ) AND (CODESOURCEID = :CODESOURCEID)\nORDER BY CODE;"));
    define(tqDetail, fireDatabase, "tqDetail",
           QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE ( CATEGORY = :CATEGORY ) AND\n"
                          "               ( CLASS = :CLASS )  AND\n"
                          "               ( CODE = :CODE) AND\n"
                          "               ( CODESOURCEID = :CODESOURCEID );"));
    // Only violation codes pass the check: a chapter heading is no violation.
    define(tqValidCode, fireDatabase, "tqValidCode",
           QStringLiteral("select * from InspectionCodes\nwhere CodeSourceID = :CodeSourceID\n"
                          "and Code = :Code\nand Category = 'VIOLATION' and Class <> '0'"));
    tqCodeHdg.setDisplayLabels({{"CODE", "Chapter"}, {"DESCRIPT", "Title"}});
    tqViolationCodes.setDisplayLabels({{"CODE", "Code"}, {"DESCRIPT", "Details of Code"}});
}

TdmInspectionViolationCodes::~TdmInspectionViolationCodes()
{
    // The global is cleared only if it points at this object, so destroying another instance
    // leaves the current book in place. InspectionCodeBookModule depends on this to leave no
    // dangling pointer.
    if (dmInspectionViolationCodes == this)
        dmInspectionViolationCodes = nullptr;
}

bool TdmInspectionViolationCodes::IsViolationCode(const QString& codeSet, const QString& code)
{
    // Closed first, so that the open below runs the query anew with these parameters instead of
    // keeping the rows of the last check.
    tqValidCode.close();
    tqValidCode.paramByName(QStringLiteral("CodeSourceID")).setAsString(codeSet);
    tqValidCode.paramByName(QStringLiteral("Code")).setAsString(code);
    tqValidCode.open();
    // An unknown code, a chapter heading or a code of another set gives no rows, so nothing is
    // found and the answer is false.
    return tqValidCode.locate(QStringLiteral("CODE"), code);
}

} // namespace fire
