#pragma once

#include <QDate>
#include <QString>

namespace fire {

class Query;

// What a personnel search asks for, as typed into the search form.
struct PersonnelCriteria {
    QString FirstName;
    QString LastName;
    QString FDID;
    QString Shift;
    QString PersonnelNo;
    QString Company;
    bool UseRoster = false;
    bool AllPersonnel = false;
    QDate RosterDate; // null: no date given
};

// How a personnel list is ordered; Last Name is the order before any choice.
enum class PersonnelSort { LastName, FirstName, PersonnelNo, Shift, Company, FDID };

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
