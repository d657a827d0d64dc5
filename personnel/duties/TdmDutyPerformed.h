#pragma once

#include "personnel/duties/DutyRecordModule.h"
#include "platform/data/RecordAsRead.h"

namespace fire {

// One duty of a duty roster, written at once; whoever performs it is put on the crew.
class TdmDutyPerformed : public DutyRecordModule {
    Q_OBJECT

public:
    explicit TdmDutyPerformed(QObject* parent = nullptr);
    ~TdmDutyPerformed() override;

    Query tqDutyPerformed;
    UpdateSql usqlDutyPerformed;
    // "SELECT DUTY_ID,DUTY_CODE,DESCRIPTION from STATIONDUTY_CODES where DUTY_CODE=:DUTY_CODE"
    Query tqCode;

    // Opens the duty of the two keys in edit state; its person goes to 0 when he is no
    // longer in the register. False when there is no such duty.
    bool LoadDuty(int dutyRosterId, int dutyId);
    // Writes the duty of the key, or a new one (key 0), and puts its person on the crew, in
    // one transaction. A duty LoadDuty opened is written as it was read then: one another
    // workstation changed or deleted since is refused, and nothing is written.
    void SaveDuty(int dutyId, int personId, double timeSpent, bool completed, const QString& code);
    // The key of the duty SaveDuty wrote last.
    int SavedDutyId() const { return savedDutyId_; }
    // EnsureCrewMember: reached through SaveDuty, which adds the crew row in the duty's own
    // transaction. Deletes the duty as the list showed it (the duties of the duty roster as read):
    // refused, deleting nothing, when it was changed or deleted since.
    void RemoveDuty(int dutyRosterId, int dutyId, RecordAsRead& dutiesShown);
    bool PickDutyPerson();
    bool DutyCodeExists(const QString& code);
    // The description of the code DutyCodeExists found.
    QString CodeDescription() const;
    void CancelChanges();

private:
    // Appends the crew row of the person when there is none, leaving it pending.
    bool addCrewRow(int dutyRosterId, int personId);

    int savedDutyId_ = 0;
};

} // namespace fire
