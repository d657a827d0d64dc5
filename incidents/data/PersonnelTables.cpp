/*
 * Holds the descriptions of the personnel tables as constants and turns them into update
 * statements and member values. columnList feeds writeStatements, which hands a description to an
 * UpdateSql, while memberValue converts a member's ID to the type the table's member column
 * stores. The other functions fill a new member row, define the supervisor query and translate a
 * course flag.
 */
#include "incidents/data/PersonnelTables.h"

#include "core/util/TextHelpers.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QVariant>

namespace fire {

namespace PersonnelTables {
// The extern declarations in the header give these const objects external linkage; without them
// each would be private to this file. An empty member column marks a table whose rows are not kept
// under a member.
const PersonnelTable personnel{
    "PERSONNEL",
    "ID",
    "GET_PERSONNELNO",
    "",
    false,
    "FDID PERSONNELNO CALLNO NAME_ID COMPANY_ID RANKCDE DOB TERMDATE BLOODTYPE HEIGHT WEIGHT "
    "DISPDATE RIDINGDATE SPOUSE SPOUSEPHONE BENEFICIARY FLOWERFUND FIREFUND STATUSCDE SHIFTCDE "
    "SEX RACECDE POSITIONCDE SUPERVISOR_ID DRIVERS_LICENSE_TYPE GRADUATION_DATE COUNTY_CODE"};
const PersonnelTable name{"NAME",
                          "NAME_ID",
                          "GET_NAMEID",
                          "",
                          false,
                          "PREFIX_ID SUFFIX_ID BUSINESS_FLAG LAST_NAME FIRST_NAME E_MAIL_ADDRESS "
                          "SOCIAL_SECURITY_NUMBER DRIVERS_LICENSE_NUMBER FEDERAL_ID_NUMBER "
                          "MIDDLE_NAME DBA INCIDENTNO EXPOSURE"};
const PersonnelTable innoculations{
    "INNOCULATION_INFORMATION",       "INNOCULATIONID", "GET_INNOCULATIONID", "PERSONNELNO", false,
    "INOCULATIONS DATEOFINNOCULATION"};
const PersonnelTable physicals{"YEARLY_PHYSICAL_INFORMATION",
                               "YRLYPHYSICALID",
                               "GET_YRLYPHYSICALID",
                               "PERSONNELNO",
                               false,
                               "PHYSICALTYPE PHYSICALDATE LASTPHYSICAL"};
const PersonnelTable emergency{
    "EMERGENCY_INFORMATION", "EMERGENCYID", "GET_EMERGINFOID",
    "PERSONNELNO",           false,         "EMERGCONTACT1 EMERGPHONE1 EMERGPHONE2 EMERGNOTES"};
const PersonnelTable education{"EDUCATION",
                               "EDUCATIONID",
                               "GET_EDUCATIONID",
                               "PERSONNELNO",
                               false,
                               "YEARSOFSCHOOL SCHOOLNAME DEGREESEARNED COURSEOFSTUDY COURSEDATE "
                               "COURSESCORE COURSEHOURS DEGREESCOURSEFLAG GRADE"};
const PersonnelTable certifications{"CERTIFICATIONS",
                                    "CERTIFICATIONSID",
                                    "GET_CERTIFICATIONSID",
                                    "PERSONNELNO",
                                    false,
                                    "CERTICATEDATE RECERTIFYDATE CERTIFICATECODE STATUS"};
const PersonnelTable skills{"SKILLS", "SKILLSID", "GET_SKILLSID", "PERSONNELNO", false, "CODE"};
const PersonnelTable assignments{
    "ASSIGNMENTS", "ASSIGNMENTID", "GET_ASSIGNMENTID",
    "PERSONNELNO", false,          "ASSIGNDATE RANKCDE STEP RATEOFPAY"};
const PersonnelTable equipment{"EQUIPMENT_ISSUED",
                               "EQUIPMENTISSID",
                               "GET_EQUIPMENTISSID",
                               "PERSONNELNO",
                               false,
                               "DATEISSUED DATERETURNED EQUIPMENTCDE CONDITIONISSUED "
                               "CONDITIONRETURNED SERIALNO MAKE MODEL"};
const PersonnelTable discipline{
    "DISCIPLINARY_ACTION_TAKEN", "DISCACTIONID", "GET_DISCACTIONID", "PERSONNELNO", false,
    "DATEOFACTION REASON NOTES"};
// The member is an integer here: member 42 is bound as the number 42, where skills would get the
// text "42".
const PersonnelTable allergies{"ALLERGIES",   "ALLERGYID", "GET_ALLERGIES_ID",
                               "PERSONNELID", true,        "ALLERGYCODE"};
// The member column has the same name as in the text tables but takes an integer, so the type has
// to be read from the flag and not from the name.
const PersonnelTable accidents{"ACCIDENTS",
                               "ACCIDENT_ID",
                               "GET_ACCIDENT_ID",
                               "PERSONNELNO",
                               true,
                               "ACCIDENT_DATE VEHICLENO ACCIDENT_TYPE LOCATION DAMAGE ACTIVITY "
                               "INJURY_PART DOCTOR INJURY_TYPE PREVENTABLE LOST_TIME "
                               "DISCPLINARY_ACTION ACTION_DATE ACTION_TAKEN CAUSE REMARKS"};
} // namespace PersonnelTables

QStringList PersonnelTable::columnList() const
{
    QStringList list = QString::fromLatin1(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The member column goes first, so skills yields PERSONNELNO, CODE. The key is not in the
    // list; writeStatements passes it separately.
    if (*memberColumn)
        list.prepend(QString::fromLatin1(memberColumn));
    return list;
}

void PersonnelTable::writeStatements(UpdateSql& updates) const
{
    updates.describe({QString::fromLatin1(table),
                      {QString::fromLatin1(key)},
                      columnList(),
                      QString::fromLatin1(procedure),
                      EditedTable::Names(readOnly)});
}

QVariant PersonnelTable::memberValue(const QVariant& personnelId) const
{
    // Has to come before the conversions: a null ID would convert to 0 and pass for a member
    // numbered 0.
    if (personnelId.isNull())
        return {};
    if (memberAsInteger)
        return personnelId.toLongLong();
    // Going through the integer normalises the text, so an ID held as "007" is compared as "7";
    // text that is not a number ends as "0".
    return QString::number(personnelId.toLongLong());
}

void StartMember(DataSet& person)
{
    field(person, "ID").setValue(nextKey(fireDatabase, PersonnelTables::personnel.procedure));
    field(person, "STATUSCDE").setValue(QStringLiteral("1"));
}

void DefineSupervisorList(Query& query)
{
    define(query, fireDatabase, "tqSupervisors", QStringLiteral("SELECT * FROM PERSONNELNAME"));
    query.addCalculatedField(QStringLiteral("FULL NAME"), FieldType::VarChar, 30);
    query.onCalcFields = [](DataSet& ds) {
        // The name is cut to the 30 characters the calculated field was declared with above.
        field(ds, "FULL NAME")
            .setValue(FormatPersonName(text(ds, "FIRST_NAME"), text(ds, "MIDDLE_NAME"),
                                       text(ds, "LAST_NAME"))
                          .left(30));
    };
}

QString CourseType(const QVariant& degreesCourseFlag)
{
    // A null or blank flag has to be settled first, because blank text fails the number conversion
    // below and would end as an empty type.
    if (degreesCourseFlag.isNull() || degreesCourseFlag.toString().trimmed().isEmpty())
        return QStringLiteral("DEGREE");
    bool ok = false;
    const int flag = degreesCourseFlag.toString().trimmed().toInt(&ok);
    // A failed conversion also yields 0, so without the ok test a flag of "x" would count as a
    // degree. As it is, "x" and "2" both reach the empty result, while " 1 " is trimmed and gives
    // COURSE.
    if (ok && flag == 0)
        return QStringLiteral("DEGREE");
    if (ok && flag == 1)
        return QStringLiteral("COURSE");
    return {};
}

} // namespace fire
