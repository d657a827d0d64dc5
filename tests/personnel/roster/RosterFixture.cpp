/*
 * Fills a test database with departments, members, shift patterns and methods by plain SQL, and
 * reads the resulting rosters back as lines of text a test can compare. All statements go through
 * the one TestDatabase the fixture was given, so rows added by one call are there for the next.
 * addThreeStations and placed are a pair: the first spreads members over stations and letters by a
 * formula, the second works out from the same formula which rows a day should hold. A change to
 * one has to be made in the other.
 */
#include "tests/personnel/roster/RosterFixture.h"

#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowTestFixture.h"

namespace fire::test {

void RosterFixture::addDepartment(const QString& fdid, const QStringList& stations)
{
    // arg fills both places marked %1, so department 12345 is named "DEPT 12345".
    tdb_.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', 'DEPT %1')").arg(fdid));
    for (const QString& station : stations)
        tdb_.exec(QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES "
                                 "('%1', '%2', 'STATION %1')")
                      .arg(station, fdid));
}

// The person goes into NAME first under 1000 + id, and the PERSONNEL row points to that number:
// member 31 has NAME_ID 1031 and is called FIRST31 LAST31. setLastName relies on the same offset.
void RosterFixture::addMember(int id, const QString& fdid, const QString& company,
                              const QString& shift, const QString& status, const QDate& termDate)
{
    tdb_.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                             "(%1, 'FIRST%1', 'LAST%1')")
                  .arg(1000 + id));
    // The date brings its own quotes, which is why %7 stands bare in the statement: a valid date
    // becomes '2026-03-01', and the default empty date becomes NULL, meaning no termination. The
    // last arg call fills %4 to %7 in one pass.
    tdb_.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, "
                             "SHIFTCDE, COMPANY_ID, TERMDATE) VALUES (%1, '%2', 'P%1', %3, "
                             "'%4', '%5', '%6', %7)")
                  .arg(id)
                  .arg(fdid)
                  .arg(1000 + id)
                  .arg(status, shift, company,
                       termDate.isValid()
                           ? QStringLiteral("'%1'").arg(termDate.toString(Qt::ISODate))
                           : QStringLiteral("NULL")));
}

void RosterFixture::addPattern(int id, const QString& description, const QString& code)
{
    tdb_.exec(QStringLiteral("INSERT INTO ROSTER_SHIFTS (SHIFT_ID, SHIFT_DESCRIPTION, SHIFT_CODE) "
                             "VALUES (%1, '%2', '%3')")
                  .arg(id)
                  .arg(description, code));
}

void RosterFixture::addMethod(const QString& fdid, int shiftId, const QDateTime& start)
{
    // The two default transfer codes are the ones addReasons writes to FIRECODES. A test that
    // needs them to resolve to a description has to call addReasons as well.
    tdb_.exec(QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_ID, SHIFT_START_DATE, "
                             "DEF_DET_IN_CODE, DEF_DET_OUT_CODE) VALUES ('%1', %2, '%3', 'TI', "
                             "'TO')")
                  .arg(fdid)
                  .arg(shiftId)
                  .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

void RosterFixture::addReasons()
{
    tdb_.exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                             "(89, 'TI', 'Transfer in')"));
    tdb_.exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                             "(89, 'TO', 'Transfer out')"));
}

void RosterFixture::addReason(const QString& code, const QString& description)
{
    tdb_.exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                             "(89, '%1', '%2')")
                  .arg(code, description));
}

void RosterFixture::buildDay(const QString& fdid, const QString& shift, const QDate& day)
{
    // The procedure takes day, shift, department, which is not the order of this method's own
    // parameters.
    tdb_.exec(QStringLiteral("EXECUTE PROCEDURE BUILD_ROSTER ('%1', '%2', '%3')")
                  .arg(day.toString(Qt::ISODate), shift, fdid));
}

void RosterFixture::setLastName(int id, const QString& lastName)
{
    tdb_.exec(QStringLiteral("UPDATE NAME SET LAST_NAME = '%1' WHERE NAME_ID = %2")
                  .arg(lastName)
                  .arg(1000 + id));
}

int RosterFixture::rosterId(const QString& fdid, const QString& company, const QDate& day)
{
    // MAX over no rows is null, and COALESCE turns that into the 0 promised for no roster. Where a
    // company has several rosters on the day, the highest number is returned.
    return tdb_
        .scalar(QStringLiteral("SELECT COALESCE(MAX(ROSTER_ID), 0) FROM ROSTER WHERE FDID = '%1' "
                               "AND COMPANY_ID = '%2' AND CAST(ROSTER_DATE AS DATE) = '%3'")
                    .arg(fdid, company, day.toString(Qt::ISODate)))
        .toInt();
}

QStringList RosterFixture::memberRows(const QString& fdid)
{
    // 0 stands for everybody in the query below, so no test member may have the id 0.
    return memberRows(fdid, 0);
}

QStringList RosterFixture::memberRows(const QString& fdid, int employeeId)
{
    return rowsAsText(
        tdb_.db(),
        QStringLiteral("SELECT CAST(R.ROSTER_DATE AS DATE), R.COMPANY_ID, E.EMPLOYEE_ID, "
                       "E.ABSENT, E.REASON, E.TRANSFER_TO_FDID, E.TRANSFER_TO_COMPANY, "
                       "E.TRANSFER_FROM_FDID, E.TRANSFER_FROM_COMPANY, E.NOTES FROM "
                       "ROSTER_EMPLOYEE E JOIN ROSTER R ON R.ROSTER_ID = E.ROSTER_ID WHERE "
                       "R.FDID = :FDID AND (:EMPLOYEE = 0 OR E.EMPLOYEE_ID = :EMPLOYEE) "
                       "ORDER BY 1, 2, 3"),
        {{QStringLiteral("FDID"), fdid}, {QStringLiteral("EMPLOYEE"), employeeId}});
}

void RosterFixture::addMarkedRoster(const QString& fdid, const QString& company, const QDate& day,
                                    int employeeId)
{
    // Counts up before use, so the first marked roster is 9001. The number serves as both
    // ROSTER_ID and ROSTER_EMPLOYEE_ID, which works because each call writes exactly one row to
    // each table.
    const int roster = ++nextRoster_;
    // Shift 'Z' is not a letter of the pattern "ABC", so a marked roster that was kept can never
    // be mistaken for one the build made.
    tdb_.exec(QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, APROVAL, "
                             "ROSTER_DATE) VALUES (%1, '%2', '%3', 'Z', 0, '%4')")
                  .arg(roster)
                  .arg(fdid, company, day.toString(Qt::ISODate)));
    tdb_.exec(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                             "EMPLOYEE_ID, REASON, ABSENT) VALUES (%1, %1, %2, 'TO', 'Y')")
                  .arg(roster)
                  .arg(employeeId));
}

void RosterFixture::addThreeStations(const QString& fdid, const QDateTime& start)
{
    addDepartment(fdid, {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")});
    // The station changes with every member and the letter with every third: 1, 2, 3 are on A at
    // E1, E2, E3, then 4, 5, 6 on B, 7, 8, 9 on C, and 10 is on A at E1 again. A gets twelve of
    // the thirty, B and C nine each.
    for (int i = 0; i < 30; ++i)
        addMember(i + 1, fdid, QStringLiteral("E%1").arg(i % 3 + 1),
                  QStringLiteral("ABC").mid(i / 3 % 3, 1));
    addMember(31, fdid, QStringLiteral("E1"), QStringLiteral("A"), QStringLiteral("2"));
    addMember(32, fdid, QStringLiteral("E2"), QStringLiteral("A"), QStringLiteral("3"));
    // Both terminated members hold status 1, so the date alone decides about them: 33 is gone
    // before the first roster, 34 still serves for the month after start.
    addMember(33, fdid, QStringLiteral("E1"), QStringLiteral("A"), QStringLiteral("1"),
              start.date().addDays(-1));
    addMember(34, fdid, QStringLiteral("E3"), QStringLiteral("A"), QStringLiteral("1"),
              start.date().addDays(30));
    addPattern(1, QStringLiteral("Three platoon"), QStringLiteral("ABC"));
    addMethod(fdid, 1, start);
}

// Holds only for days before member 34's termination, 30 days after the start given to
// addThreeStations, and only while no test has added further members to that letter.
QStringList RosterFixture::placed(const QString& letter)
{
    QStringList rows;
    // Station outside, member inside gives the order rostered sorts by. For "A" the E1 rows are
    // members 1, 10, 19 and 28.
    for (int station = 1; station <= 3; ++station) {
        for (int i = 0; i < 30; ++i)
            if (i % 3 + 1 == station && QStringLiteral("ABC").mid(i / 3 % 3, 1) == letter)
                rows << QStringLiteral("E%1|%2|%3|null|null").arg(station).arg(letter).arg(i + 1);
        // 34 is the one extra member expected to be placed. His id is above all others at E3, so
        // his row closes the list.
        if (station == 3 && letter == QLatin1String("A"))
            rows << QStringLiteral("E3|A|34|null|null");
    }
    return rows;
}

QStringList RosterFixture::rostered(const QString& fdid, const QDate& day)
{
    // The left join keeps a roster that has no members, with nulls in the member columns. TRIM
    // drops any padding of the codes, so the rows compare equal to the unpadded text placed
    // builds.
    return rowsAsText(
        tdb_.db(),
        QStringLiteral("SELECT TRIM(R.COMPANY_ID), TRIM(R.SHIFTCDE), E.EMPLOYEE_ID, E.REASON, "
                       "E.ABSENT FROM ROSTER R LEFT JOIN ROSTER_EMPLOYEE E ON E.ROSTER_ID = "
                       "R.ROSTER_ID WHERE R.FDID = :FDID AND CAST(R.ROSTER_DATE AS DATE) = :DAY "
                       "ORDER BY 1, 3"),
        {{QStringLiteral("FDID"), fdid}, {QStringLiteral("DAY"), day}});
}

int RosterFixture::rosterCount(const QString& fdid)
{
    return tdb_.scalar(QStringLiteral("SELECT COUNT(*) FROM ROSTER WHERE FDID = '%1'").arg(fdid))
        .toInt();
}

QStringList RosterFixture::texts(const ScriptedAnswerer& answerer)
{
    return WindowTestFixture::texts(answerer);
}

} // namespace fire::test
