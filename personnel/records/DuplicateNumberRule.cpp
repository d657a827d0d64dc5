/*
 * Looks the number up within its department and warns when it belongs to someone other than the
 * member being edited.
 */
#include "personnel/records/DuplicateNumberRule.h"

#include "personnel/records/TPersonTest.h"
#include "platform/ui/Messages.h"

#include <QWidget>

namespace fire {

bool DuplicateNumberRule::Check(const QString& fdid, const QString& personnelNo, int currentId,
                                QWidget* numberBox)
{
    TPersonTest test;
    test.FDID = fdid;
    test.PersonnelNo = personnelNo;
    // A member found under his own ID is no duplicate: with currentId 12, a found ID of 12 passes
    // and 15 warns.
    if (!test.Exists() || test.PersonnelId == currentId)
        return false;
    Messages::information(QStringLiteral("Duplicate Personnel Id.  Please Choose Another"));
    if (numberBox)
        numberBox->setFocus();
    return true;
}

} // namespace fire
