#pragma once

#include "personnel/duties/DutyRowDialog.h"

#include <memory>

namespace Ui {
class TfmEditCrew;
}

namespace fire {

class TdmDutyCrew;

// "StationDuties-Edit Duty Crew": adds a person to a duty roster's crew or changes the
// person of a crew row, written at once on OK. Callers: SetMode, SetDutyRoster, in edit
// mode LoadCrewMember, then exec, then position their list on CrewId.
class TfmEditCrew : public DutyRowDialog {
    Q_OBJECT

public:
    explicit TfmEditCrew(QWidget* parent = nullptr);
    ~TfmEditCrew() override;

    void SetMode(bool add);
    void LoadCrewMember(int crewId);
    // The crew row loaded or written last, 0 when none.
    int CrewId() const { return crewId_; }
    TdmDutyCrew& Module() const { return *dm_; }

protected:
    bool acceptPerson(int personId) override;
    bool pickPerson() override;
    void save() override;
    void cancelChanges() override;

private:
    std::unique_ptr<Ui::TfmEditCrew> ui;
    std::unique_ptr<TdmDutyCrew> dm_;
    bool add_ = true;
    int crewId_ = 0;
};

} // namespace fire
