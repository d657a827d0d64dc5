#pragma once

#include "personnel/duties/DutyRecordModule.h"
#include "platform/data/RecordAsRead.h"

namespace fire {

// One crew row of a duty roster, written at once: the build adds roster members through it,
// the crew dialog adds, changes and removes people.
class TdmDutyCrew : public DutyRecordModule {
    Q_OBJECT

public:
    explicit TdmDutyCrew(QObject* parent = nullptr);
    ~TdmDutyCrew() override;

    // Opens the crew row of the two keys, read as read; true when the row exists, whether
    // or not its person is still in the register (the person query then stands on him when
    // he is).
    bool LoadCrewMember(int dutyRosterId, int crewId);
    // Writes the person into the crew row of the key as LoadCrewMember read it (never read
    // again), or into a new row (crew key 0); raises "DBDUTYCREW-Not a valid PersonnelNumber"
    // for an unknown person and "Failed to update DutyCrew" when the write fails, with "The
    // record was changed or deleted by another user." when the row was not loaded or another
    // workstation changed or deleted it since.
    bool SaveCrewMember(int crewId, int personId);
    // The key of the row SaveCrewMember wrote last.
    int SavedCrewId() const { return savedCrewId_; }
    // The crew row goes and its person's duties on this duty roster are unassigned, in one
    // transaction; the officer in charge stays. dutiesShown: the duty roster's duties as its
    // lists read them; a duty another workstation changed, deleted or added since refuses
    // the removal, and nothing is changed.
    void RemoveCrewMember(int dutyRosterId, int crewId, RecordAsRead& dutiesShown);
    // True, after "Employee is already rostered ", when the person is on this duty roster's
    // crew in another row than the one loaded.
    bool IsOnCrew(int personId);
    bool PickCrewMember();
    // The person of that number within the duty roster's department.
    bool FindPersonByNumber(const QString& personnelNo);
    void CancelChanges();

private:
    int loadedCrewId() const;

    int savedCrewId_ = 0;
    // The crew row LoadCrewMember read.
    RecordAsRead loadedAsRead_;
};

} // namespace fire
