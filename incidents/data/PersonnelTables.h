#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace fire {

class DataSet;
class Query;
class UpdateSql;

// The tables of a personnel member's record as every personnel data module reads and
// writes them: key, key procedure, the column holding the member and the other columns.
struct PersonnelTable {
    const char* table;
    const char* key;
    // The GET_...ID procedure of the key.
    const char* procedure;
    // The member's PERSONNEL.ID: decimal text, or an integer where memberAsInteger; empty
    // for the member and name rows themselves.
    const char* memberColumn;
    bool memberAsInteger;
    // Every other column, separated by blanks.
    const char* columns;
    // The table's columns the personnel modules leave alone, separated by blanks.
    const char* readOnly = "";

    // The member column (when there is one) and the other columns.
    QStringList columnList() const;
    // Insert, modify and delete by the key.
    void writeStatements(UpdateSql& updates) const;
    // The member's key as the member column holds it; null without a member.
    QVariant memberValue(const QVariant& personnelId) const;
};

namespace PersonnelTables {
extern const PersonnelTable personnel;
extern const PersonnelTable name;
extern const PersonnelTable innoculations;
extern const PersonnelTable physicals;
extern const PersonnelTable emergency;
extern const PersonnelTable education;
extern const PersonnelTable certifications;
extern const PersonnelTable skills;
extern const PersonnelTable assignments;
extern const PersonnelTable equipment;
extern const PersonnelTable discipline;
extern const PersonnelTable allergies;
extern const PersonnelTable accidents;
} // namespace PersonnelTables

// A new member row: its key from the key procedure, and the career status ("1"), so that
// the member is listed by the personnel pickers from the start.
void StartMember(DataSet& person);

// Every member (PERSONNELNAME) with the calculated "FULL NAME", the supervisor's name.
void DefineSupervisorList(Query& query);

// "DEGREE" for an education row whose flag is 0 or empty, "COURSE" for 1, empty otherwise.
QString CourseType(const QVariant& degreesCourseFlag);

} // namespace fire
