#pragma once

#include "core/lookups/TLocationBrowser.h"
#include "incidents/arson/TArsonForm.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "prevention/inspections/TInspectionForm.h"
#include "prevention/occupancy/TfmDefaultLocOccupancyEdit.h"
#include "prevention/occupancy/TPrePlanForm.h"
#include "prevention/permits/TPermitForm.h"

#include <functional>
#include <memory>

namespace Ui {
class TfmArsonMainInvestigation;
}

namespace fire {

class IncidentWindowHost;
class TdmInvestigation;
class TfrmArsonInvestigation;

// "Main Investigation Form": a location picked, its incidents, arson forms, pre-plans with
// the inspections and permits of the selected one, and the investigations of the selected
// incident, each opened in its own window; investigations are made, opened and deleted here.
// The investigation module lives while the window is shown.
class TfmArsonMainInvestigation : public TfmDefaultLocOccupancyEdit {
    Q_OBJECT

public:
    explicit TfmArsonMainInvestigation(QWidget* parent = nullptr);
    ~TfmArsonMainInvestigation() override;

    Query tqLocation;
    DataSource dsLocation;
    Query tqIncidents;
    DataSource dsIncidents;
    Query tqArsonForms;
    DataSource dsArsonForms;
    Query tqPrePlans;
    DataSource dsPrePlans;
    Query tqInspections;
    DataSource dsInspections;
    Query tqPermits;
    DataSource dsPermits;
    Query tqInvestigations;
    // The incident's investigations, with every row their delete cascades to, read when
    // Delete is pressed.
    RecordAsRead investigationsListed;
    DataSource dsInvestigations;

    TLocationBrowser LocationBrowser;
    TArsonForm ArsonForm;
    TPrePlanForm PrePlanForm;
    TInspectionForm InspectionForm;
    TPermitForm PermitForm;

    // How the launchers and the editor run; tests replace them.
    std::function<bool(TLocationBrowser&)> runLocationBrowser;
    std::function<bool(TArsonForm&)> runArsonForm;
    std::function<bool(TPrePlanForm&)> runPrePlanForm;
    std::function<int(TfrmArsonInvestigation&)> runEditor;
    std::function<std::unique_ptr<IncidentWindowHost>(QWidget*)> makeIncidentWindow;

    // Picks a location and fills the tabs.
    void Find();
    // The tab's row opened in its window, after the user's right to it.
    void OpenIncident();
    void OpenArsonForm();
    void OpenPrePlan();
    void OpenInspection();
    void OpenInvestigation();
    void InsertInvestigation();
    void DeleteInvestigation();
    // Rereads the investigations of the current incident when their tab is active; closes
    // them otherwise.
    void RefreshInvestigations();

    // The permits of the current pre-plan and the opening of one: the permit window comes
    // with the permit module, until then the tab stays hidden.
    void ReadPermits();
    void OpenPermit();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void defineQueries();
    // Closes and opens the query; hides its tab when it is empty.
    void fill(Query& query, QWidget* page);
    void readOccupancyRows();
    void openEditor();
    void setTabShown(QWidget* page, bool shown);
    void updateButtons();
    void closeQueries();

    std::unique_ptr<Ui::TfmArsonMainInvestigation> ui;
    int locationId_ = 0;
    bool shown_ = false;
};

} // namespace fire
