#pragma once

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "core/util/TfmDefaultEditGrid.h"
#include "incidents/modules/ListedRecords.h"

#include <functional>

namespace fire {

class TdmNewFireAdmin;

// "Service Casualty Selection Form": the current exposure's fire service casualties by
// name. Insert and a double click open the casualty window (a new casualty, or the one
// double-clicked), Delete removes a casualty with its failures and remarks at once, as the
// list showed them; each writes its audit row. Menu and buttons act alike.
class TfmServiceCasualtyGrid : public TfmDefaultEditGrid {
    Q_OBJECT

public:
    explicit TfmServiceCasualtyGrid(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmServiceCasualtyGrid() override;

    // Opens the list modally over owner for the exposure current in the data module.
    static void Show(TdmNewFireAdmin& dm, QWidget* owner);

    // Handed to every casualty window this list opens.
    std::function<bool(TPersonnelBrowser&)> RunPicker;

    void done(int result) override;

protected:
    void InsertBtnClick() override;
    void DeleteBtnClick() override;
    void showEvent(QShowEvent* event) override;

private:
    void DBGrid1DblClick();
    // Shows a casualty window in mode; after OK reads the list again and writes the audit row.
    void editCasualty(const QString& mode, const QString& auditText);
    // Reads the exposure's casualties as read, then the list.
    void openList();
    void reopenList();
    int exposureId() const;

    TdmNewFireAdmin& dm_;
    // The casualties the list shows, with their failures and remarks, read each time it opens.
    ListedRecords casualtiesShown_;
};

// The list while it is shown; null otherwise.
extern TfmServiceCasualtyGrid* fmServiceCasualtyGrid;

} // namespace fire
