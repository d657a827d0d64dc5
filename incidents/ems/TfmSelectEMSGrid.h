#pragma once

#include "core/util/TfmDefaultEditGrid.h"
#include "incidents/modules/IncidentHeader.h"

namespace fire {

class TdmEMSIncident;
class TdmNewFireAdmin;

// "Select EMS Incident": the incident's EMS patients by age, race and provider assessment.
// Insert and a double click open the patient window (a new patient, or the current one;
// a new one on an empty list), Delete removes a patient with its lists at once; each writes
// its audit row. Menu and buttons act alike. Read-only, the list only opens patients to
// look at.
class TfmSelectEMSGrid : public TfmDefaultEditGrid {
    Q_OBJECT

public:
    TfmSelectEMSGrid(TdmEMSIncident& dm, TdmNewFireAdmin& incident, QWidget* parent = nullptr);
    ~TfmSelectEMSGrid() override;

    // The head of the incident handed on to each patient window.
    IncidentHeader Header;
    void SetReadOnly(bool readOnly);

    void done(int result) override;

protected:
    void InsertBtnClick() override;
    void DeleteBtnClick() override;
    void showEvent(QShowEvent* event) override;

private:
    void DBGrid1DblClick();
    // Shows a patient window in mode; the audit row of a new patient is written when it is
    // saved, of a stored one when it opens. The list is read again afterwards.
    void editPatient(const QString& mode);

    TdmEMSIncident& dm_;
    TdmNewFireAdmin& incident_;
    bool readOnly_ = false;
};

} // namespace fire
