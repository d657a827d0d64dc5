#pragma once

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// What the crew and duty record modules share: the duty roster they work on, the crew rows
// of it they write, the person looked up last and the personnel picker.
class DutyRecordModule : public QObject {
    Q_OBJECT

public:
    // crewSql: DUTY_CREW_VIEW restricted as the module reads its crew rows.
    DutyRecordModule(const char* name, const QString& crewSql, QObject* parent);
    ~DutyRecordModule() override;

    // "SELECT * from DUTYROSTER where DUTY_ROSTER_ID =:DUTY_ROSTER_ID".
    Query tqDutyRoster;
    Query tqDutyCrew;
    UpdateSql usqlDutyCrew;
    // The crew row of a person on the duty roster.
    Query tqLocCrew;
    // The person looked up last: ID, PERSONNELNO, COMPANY_ID, LAST_NAME, FIRST_NAME.
    Query tqPerson;
    TPersonnelBrowser PersonnelBrowser;

    // Opens the duty roster of the key; true when it exists.
    bool OpenDutyRoster(int dutyRosterId);
    // The key of the duty roster open, 0 when none is.
    int DutyRosterId() const;
    QString DutyRosterFDID() const;

    bool FindPersonById(int personId);
    // The person of that number within a department.
    bool FindPersonByNumber(const QString& personnelNo, const QString& fdid);
    // The person found last: key 0 and empty texts when none was.
    int PersonId() const;
    QString PersonnelNo() const;
    QString FirstName() const;
    QString LastName() const;

protected:
    // Opens the query again with those parameter values.
    static void openWith(Query& query, const QVariantMap& params);
    // The picker on the duty roster's day and department; the first person chosen, 0 when
    // it is cancelled.
    int PickPerson();
    // Writes the module's pending crew rows at once, in the caller's transaction if any.
    void applyCrew();

private:
    bool findPerson(const QString& where, const QVariantMap& params);
};

} // namespace fire
