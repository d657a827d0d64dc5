#pragma once

#include "core/util/TfmDefaultEditGrid.h"
#include "incidents/modules/IncidentHeader.h"

namespace fire {

class TdmHazMatIncident;
class TdmNewFireAdmin;

// "Hazardous Material Chemical Incident": the chemicals of one incident. Insert, Delete and
// a double click open the chemical window ("I", "D", or the chemical double-clicked; "I"
// on an empty list), each with its audit row; menu entries and buttons act alike.
class TfmHazMatGrid : public TfmDefaultEditGrid {
    Q_OBJECT

public:
    explicit TfmHazMatGrid(TdmHazMatIncident& dm, QWidget* parent = nullptr);
    ~TfmHazMatGrid() override;

    // Handed over by the launcher and on to every chemical window.
    IncidentHeader Header;
    // Where the audit rows go.
    TdmNewFireAdmin* IncidentData = nullptr;

    // An incident the user may not edit: chemicals are shown, never added or deleted.
    void SetReadOnly(bool readOnly);

    void done(int result) override;

protected:
    void InsertBtnClick() override;
    void DeleteBtnClick() override;
    void showEvent(QShowEvent* event) override;

private:
    void DBGrid1DblClick();
    // Shows a chemical window in mode; reads the list again when it closed with OK or
    // saved a deletion.
    void editChemical(const QString& mode);
    void record(const QString& text);
    void showList();
    void reopenList();

    TdmHazMatIncident& dm_;
    bool readOnly_ = false;
};

} // namespace fire
