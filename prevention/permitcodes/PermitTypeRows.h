#pragma once

#include <QString>

namespace fire {

// The permit types of the code book: its "PERMIT" headings. CLASS is text, so a heading
// code such as "1A" elsewhere in the book never breaks the comparison.
inline QString PermitTypesSql()
{
    return QStringLiteral("SELECT * FROM INSPECTIONCODES\n"
                          "WHERE CATEGORY = 'PERMIT' AND CLASS = '0' Order by Code;");
}

// The items of one permit type: the permit rows whose CLASS is the type's CODE.
inline QString PermitItemsSql()
{
    return QStringLiteral("SELECT * FROM INSPECTIONCODES\n"
                          "WHERE CATEGORY = 'PERMIT' AND\n"
                          "              CLASS        =      :CODE\n"
                          "ORDER BY CODE;");
}

} // namespace fire
