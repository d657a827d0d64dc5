#pragma once

#include "core/personnelpicker/PersonnelCriteria.h"

#include <QString>

namespace fire {

class Query;

// Puts the statement of a roster list or a register list into a query, with every typed
// value as a parameter. The conditions keep a fixed order so that the statement text depends
// only on which boxes were filled.
class PersonnelListSql {
public:
    static void prepareRoster(Query& query, const PersonnelCriteria& criteria, PersonnelSort sort);
    static void prepareRegister(Query& query, const PersonnelCriteria& criteria, PersonnelSort sort,
                                bool volunteersOnly);

    static QString orderBy(PersonnelSort sort);
};

} // namespace fire
