#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace fire {
class ScriptedAnswerer;
}

namespace fire::test {

class TestDatabase;

// A department with stations, members, shift patterns and a rostering method, written
// straight into the test database.
class RosterFixture {
public:
    explicit RosterFixture(TestDatabase& tdb) : tdb_(tdb) {}

    void addDepartment(const QString& fdid, const QStringList& stations);
    // status 2 is retired, 3 temporary.
    void addMember(int id, const QString& fdid, const QString& company, const QString& shift,
                   const QString& status = QStringLiteral("1"), const QDate& termDate = {});
    void addPattern(int id, const QString& description, const QString& code);
    void addMethod(const QString& fdid, int shiftId, const QDateTime& start);
    // Transfer reasons "TI" (Transfer in) and "TO" (Transfer out).
    void addReasons();
    // Another transfer reason.
    void addReason(const QString& code, const QString& description);
    // The department's rosters of a day, as the build makes them.
    void buildDay(const QString& fdid, const QString& shift, const QDate& day);
    void setLastName(int id, const QString& lastName);
    // The ROSTER_ID of a company's roster of a day; 0 when none.
    int rosterId(const QString& fdid, const QString& company, const QDate& day);
    // Every member row of the department's rosters, as "DAY|COMPANY|EMPLOYEE|ABSENT|REASON|
    // TO_FDID|TO_COMPANY|FROM_FDID|FROM_COMPANY|NOTES", in that order.
    QStringList memberRows(const QString& fdid);
    // The rows of one person, the same way.
    QStringList memberRows(const QString& fdid, int employeeId);
    // A roster of the day with one member marked absent with a reason.
    void addMarkedRoster(const QString& fdid, const QString& company, const QDate& day,
                         int employeeId);

    // Stations E1 to E3 and members 1 to 30 spread over them on shifts A, B and C (pattern
    // "ABC", number 1, counted from start), with four more on shift A: 31 retired, 32
    // temporary, 33 terminated the day before start, 34 terminated a month after it.
    void addThreeStations(const QString& fdid, const QDateTime& start);
    // The rows a day of that letter places, as rostered lists them.
    static QStringList placed(const QString& letter);

    // The department's rosters of a day, each member as "COMPANY|SHIFT|EMPLOYEE|REASON|ABSENT",
    // a roster without members as "COMPANY|SHIFT|null|null|null".
    QStringList rostered(const QString& fdid, const QDate& day);
    // Every ROSTER row of the department.
    int rosterCount(const QString& fdid);
    // The texts of the boxes shown, in order.
    static QStringList texts(const ScriptedAnswerer& answerer);

private:
    TestDatabase& tdb_;
    int nextRoster_ = 9000;
};

} // namespace fire::test
