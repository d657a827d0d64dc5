#pragma once

#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace fire::test {

// Station duty rows written straight into a test database: departments 11001 and 11002
// with stations E1 and E2 of 11001, members, duty codes, daily defaults, personnel rosters
// and duty rosters.
class DutyFixture {
public:
    explicit DutyFixture(TestDatabase& tdb);

    void addPerson(int id, const QString& fdid, const QString& personnelNo, const QString& last);
    // start: a date, or null for none; frequency null for none.
    void addCode(int id, const QString& code, const QString& description, QDate start,
                 const QVariant& frequency);
    void addDefault(int id, const QString& weekday, const QString& code,
                    const QString& company = QStringLiteral("E1"),
                    const QString& fdid = QStringLiteral("11001"));
    // A personnel roster of the day (at 07:00) with its members; absent ones marked 'Y'.
    void addRoster(int id, const QString& company, QDate day, const QList<int>& members,
                   const QList<int>& absent = {});
    void addDutyRoster(int id, QDate day, const QString& company = QStringLiteral("E1"),
                       int officer = 0);
    void addCrew(int id, int dutyRoster, int person);
    void addDuty(int id, int dutyRoster, const QString& code, int person, int completed = 0);
    // Writes into the table raise from now on (a failure forced mid-save).
    void failOn(const QString& table, const QString& event);

    QStringList rows(const QString& sql) const;
    int count(const QString& sql) const;

    static QDate monday() { return {2026, 3, 2}; }

private:
    TestDatabase& tdb_;
};

} // namespace fire::test
