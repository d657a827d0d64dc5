#pragma once

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace fire {

// Builds and deletes a department's rosters of one day in the database.
class TdmRosterBuild : public QObject {
    Q_OBJECT

public:
    explicit TdmRosterBuild(QObject* parent = nullptr);
    ~TdmRosterBuild() override;

    StoredProc spBuildRoster;
    StoredProc spDeleteRoster;
    // The companies (STATION).
    Query tqCompany;
    // The department's rosters of one day.
    Query tqRosterDay;

    // The department has a roster on the day.
    bool RosterExists(const QString& fdid, const QDate& date);
    // Builds the department's rosters of the day for the shift letter; any failure raises
    // "Failed to Build Roster for<date> shift<letter>".
    void BuildRoster(const QString& fdid, const QString& shift, const QDate& date);
    // Removes the department's rosters of the day with their members.
    void DeleteRoster(const QString& fdid, const QDate& date);
    // False, after saying so, when the department has no company.
    bool HasStations(const QString& fdid);

    // The day as the build window lists it: "MM/dd/yyyy".
    static QString DateText(const QDate& date);
};

// The program's one instance while the roster build runs; null otherwise.
extern TdmRosterBuild* dmRosterBuild;

} // namespace fire
