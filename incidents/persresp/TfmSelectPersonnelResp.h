#pragma once

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/persresp/TfmSelectDefaultPersList.h"

#include <functional>
#include <optional>
#include <QDateTime>

namespace fire {

class TdmPersonnelResponse;

// The crew of one apparatus, by name. Insert adds the members picked in the personnel
// picker, stored at once, refusing any member already on an apparatus of the incident;
// Delete removes the current member with his actions; a double click opens the member.
class TfmSelectPersonnelResp : public TfmSelectDefaultPersList {
    Q_OBJECT

public:
    static constexpr int HelpContext = 28;

    explicit TfmSelectPersonnelResp(TdmPersonnelResponse& dm, QWidget* parent = nullptr);
    ~TfmSelectPersonnelResp() override;

    // The picker's presets: the department, the shift and the roster day of the response,
    // and the apparatus id, which becomes the picker's company when "use company" is on.
    QString FDID;
    QString Shift;
    QDateTime ShiftDate;
    QString ApparatusId;
    // Written into the data module too.
    void SetIncidentId(int incidentId);
    void SetApparatusNo(int apparatusNo);

    TPersonnelBrowser PersonnelBrowser;
    // Runs the picker; true on OK. The picker's own Execute unless replaced (tests answer
    // the picker here).
    std::function<bool(TPersonnelBrowser&)> RunPicker;

    void bkAddClick() override;
    void bkDeleteClick() override;
    void dbgDataDblClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The PERSONNELNO of the member's crew row on any apparatus of the incident; nothing
    // when he rides none.
    std::optional<QString> assignedNumber(int personnelId);
    bool addMember(int personnelId);
    void attachGrid();

    TdmPersonnelResponse& dm_;
    bool useCompany_ = false;
};

} // namespace fire
