#pragma once

#include "personnel/duties/DutyRowDialog.h"

#include <memory>

namespace Ui {
class TfmEditDutyPerformed;
}

namespace fire {

class TdmDutyPerformed;

// "StationDuties-Edit Duty Performed": adds a duty to a duty roster or edits one (code,
// person, completed, time taken), written at once on OK; the person goes on the crew.
// Callers: PresetPerson (optional), SetMode, SetDutyRoster, in edit mode LoadDuty, then
// exec, then position their list on DutyId.
class TfmEditDutyPerformed : public DutyRowDialog {
    Q_OBJECT

public:
    explicit TfmEditDutyPerformed(QWidget* parent = nullptr);
    ~TfmEditDutyPerformed() override;

    // Every duty added is this person's; the person line cannot be changed.
    void PresetPerson(int personId);
    void SetMode(bool add);
    void LoadDuty(int dutyId);
    int DutyId() const { return dutyId_; }
    TdmDutyPerformed& Module() const { return *dm_; }

protected:
    bool pickPerson() override;
    void save() override;
    void cancelChanges() override;

private:
    void showCode(const QString& code);
    void clearCode();
    void edCodeExit();
    void sbCodeClick();
    void edTimeExit();

    std::unique_ptr<Ui::TfmEditDutyPerformed> ui;
    std::unique_ptr<TdmDutyPerformed> dm_;
    bool add_ = true;
    int dutyId_ = 0;
    int fixedPersonId_ = 0;
    QString code_;
};

} // namespace fire
