#pragma once

#include <QDate>
#include <QString>

namespace fire {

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

} // namespace fire
