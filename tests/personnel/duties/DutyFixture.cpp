/*
 * Turns plain C++ values into SQL literals and runs each statement at once against the test
 * database, so a test can lay down the rows it needs without going through the program's own code.
 * The constructor puts in the departments, stations and generator values that the add methods
 * count on. Callers choose the ids and link rows by passing the same id again, for example a duty
 * roster's id to its crew and duties. What the program wrote is read back as text rows or as a
 * single number.
 */
#include "DutyFixture.h"

namespace fire::test {

namespace {

// Doubles the single quotes inside the text, so O'NEIL becomes 'O''NEIL'. The copy is needed
// because replace() changes the string it is called on.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// A null date becomes the bare word NULL; in quotes it would be a text, not a missing value.
QString dateText(QDate day)
{
    return day.isValid() ? quoted(day.toString(Qt::ISODate)) : QStringLiteral("NULL");
}

} // namespace

DutyFixture::DutyFixture(TestDatabase& tdb) : tdb_(tdb)
{
    // With the generators at 100, ids drawn from them start above the small ids that tests pass
    // in, such as 1 or 62, so the two do not collide.
    for (const char* sql : {
             "INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'TOWN')",
             "INSERT INTO FDID (FDID, NAME) VALUES ('11002', 'VILLAGE')",
             "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E1', '11001', 'CENTRAL')",
             "INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E2', '11001', 'HILL')",
             "SET GENERATOR DUTYROSTER_GEN TO 100",
             "SET GENERATOR DUTY_CREW_GEN TO 100",
             "SET GENERATOR DUTYPERFORMED_GEN TO 100",
             "SET GENERATOR STATIONDUTYCODES_GEN TO 100",
             "SET GENERATOR DAILYDEFAULTDUTIES_GEN TO 100",
         })
        tdb_.exec(QString::fromLatin1(sql));
}

void DutyFixture::addPerson(int id, const QString& fdid, const QString& personnelNo,
                            const QString& last)
{
    tdb_.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (%1, %2, "
                             "'PAT')")
                  .arg(id)
                  .arg(quoted(last)));
    // %1 stands twice: the person's id is also the key of the NAME row written just before. The
    // company is E1 whatever department is given.
    tdb_.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, COMPANY_ID, "
                             "STATUSCDE) VALUES (%1, %2, %3, %1, 'E1', '1')")
                  .arg(id)
                  .arg(quoted(fdid), quoted(personnelNo)));
}

void DutyFixture::addCode(int id, const QString& code, const QString& description, QDate start,
                          const QVariant& frequency)
{
    // The texts go into one arg() call, which fills its places in a single pass, so a percent sign
    // and digit inside a description is not taken for a place.
    tdb_.exec(
        QStringLiteral("INSERT INTO STATIONDUTY_CODES (DUTY_ID, DUTY_CODE, DESCRIPTION, "
                       "DUE_DATE, FREQUENCY) VALUES (%1, %2, %3, %4, %5)")
            .arg(id)
            .arg(quoted(code), quoted(description), dateText(start),
                 frequency.isNull() ? QStringLiteral("NULL") : QString::number(frequency.toInt())));
}

void DutyFixture::addDefault(int id, const QString& weekday, const QString& code,
                             const QString& company, const QString& fdid)
{
    tdb_.exec(QStringLiteral("INSERT INTO DAILYDEFAULTDUTIES (DEFAULT_ID, DAILYDEFAULTDUTYDAY, "
                             "DUTY_CODE, COMPANY_ID, FDID) VALUES (%1, %2, %3, %4, %5)")
                  .arg(id)
                  .arg(quoted(weekday), quoted(code), quoted(company), quoted(fdid)));
}

void DutyFixture::addRoster(int id, const QString& company, QDate day, const QList<int>& members,
                            const QList<int>& absent)
{
    tdb_.exec(
        QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                       "ROSTER_DATE) VALUES (%1, '11001', %2, 'A', %3)")
            .arg(id)
            .arg(quoted(company), quoted(day.toString(Qt::ISODate) + QStringLiteral(" 07:00"))));
    // Each roster gets its own block of row ids: roster 1 counts from 101, roster 2 from 201. Up
    // to 100 people fit before two blocks meet.
    int row = id * 100;
    // A member in both lists would get two rows, both marked 'Y', because the mark depends on the
    // absent list alone.
    for (int member : members + absent)
        tdb_.exec(
            QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                           "EMPLOYEE_ID, ABSENT) VALUES (%1, %2, %3, %4)")
                .arg(++row)
                .arg(id)
                .arg(member)
                .arg(absent.contains(member) ? QStringLiteral("'Y'") : QStringLiteral("'N'")));
}

void DutyFixture::addDutyRoster(int id, QDate day, const QString& company, int officer)
{
    // The shift is stored as an empty text, not NULL, and an officer left out is stored as 0.
    tdb_.exec(QStringLiteral("INSERT INTO DUTYROSTER (DUTY_ROSTER_ID, DUTY_ROSTER_DATE, FDID, "
                             "COMPANY_ID, OFFICER_IN_CHARGE, SHIFTCDE) VALUES (%1, %2, '11001', "
                             "%3, %4, '')")
                  .arg(id)
                  .arg(dateText(day), quoted(company))
                  .arg(officer));
}

void DutyFixture::addCrew(int id, int dutyRoster, int person)
{
    tdb_.exec(QStringLiteral("INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID, EMPLOYEE_ID) "
                             "VALUES (%1, %2, %3)")
                  .arg(id)
                  .arg(dutyRoster)
                  .arg(person));
}

void DutyFixture::addDuty(int id, int dutyRoster, const QString& code, int person, int completed)
{
    tdb_.exec(QStringLiteral("INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID, "
                             "DUTY_CODE, TIME_SPENT, COMPLETED, EMPLOYEE_ID) VALUES (%1, %2, %3, "
                             "1.5, %4, %5)")
                  .arg(id)
                  .arg(dutyRoster)
                  .arg(quoted(code))
                  .arg(completed)
                  .arg(person));
}

void DutyFixture::failOn(const QString& table, const QString& event)
{
    // The exception has to exist before the trigger that names it. Both names are built from the
    // table, so a table can be made to fail for one event per database; a second call for it would
    // clash.
    tdb_.exec(QStringLiteral("CREATE EXCEPTION E_FORCED_%1 'forced failure'").arg(table));
    tdb_.exec(QStringLiteral("CREATE TRIGGER T_FORCED_%1 FOR %1 BEFORE %2 AS BEGIN EXCEPTION "
                             "E_FORCED_%1; END")
                  .arg(table, event));
}

QStringList DutyFixture::rows(const QString& sql) const
{
    return rowsAsText(tdb_.db(), sql);
}

int DutyFixture::count(const QString& sql) const
{
    // A NULL result counts as 0.
    return tdb_.scalar(sql).toInt();
}

} // namespace fire::test
