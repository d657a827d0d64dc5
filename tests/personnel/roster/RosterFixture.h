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
