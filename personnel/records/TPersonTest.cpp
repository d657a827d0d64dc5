#include "personnel/records/TPersonTest.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

bool TPersonTest::Exists()
{
    // The query lives on the stack, so it goes also when the open raises.
    Query query(fireDatabase,
                QStringLiteral("SELECT * FROM PERSONNEL WHERE ( PERSONNELNO = :PERSONNELNO ) AND "
                               "\n( FDID = :FDID );"));
    query.paramByName(QStringLiteral("PERSONNELNO")).setAsString(PersonnelNo);
    query.paramByName(QStringLiteral("FDID")).setAsString(FDID);
    PersonnelId = 0;
    query.open();
    const bool found = !query.isEmpty();
    if (found)
        PersonnelId = field(query, "ID").asInteger();
    query.close();
    return found;
}

} // namespace fire
