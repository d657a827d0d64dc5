#pragma once

#include "incidents/window/panels/LocationRequirement.h"
#include "incidents/window/panels/ModuleButtons.h"

#include <memory>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui {
class TModulePanels;
}

namespace fire {

class Query;
class TfmAuditIncident;

// The "Required Forms" and "Optional Forms" groups of the incident window: one panel per
// NFIRS module with the button that opens it and a check image shown while the module holds
// data. Which panels show follows the incident in dmNewFireAdmin (type, mutual aid, the fire
// module's cause of ignition, the casualty counts); the frame keeps no state of its own.
//
// The incident window places the frame on its page, hands over its controls (location,
// casualty counts, the wildland box) and runs UpdatePanels when it is shown, after every
// save, on every page change and when the type code is left.
class TModulePanels : public QWidget {
    Q_OBJECT

public:
    using Panel = ModulePanel;
    static constexpr int PanelCount = ModulePanelCount;

    explicit TModulePanels(QWidget* parent = nullptr);
    ~TModulePanels() override;

    // The location page's required controls, checked by every module button.
    LocationControls Location;
    // "Location on Wildland form": enabled for the wildland types, otherwise disabled and
    // cleared.
    QPointer<QCheckBox> WildlandFlagBox;
    // The loss page's casualty counts; their changes rerun the casualty panels. Without
    // them the counts are the base row's.
    void setCasualtyEdits(QLineEdit* civilianDeaths, QLineEdit* civilianInjuries,
                          QLineEdit* serviceDeaths, QLineEdit* serviceInjuries);

    // Runs every panel rule.
    void UpdatePanels();
    // The casualty rule alone.
    void UpdateCasualtyPanels();
    // The audit's "Show Hidden Forms": brings the panels' page forward and shows the fire,
    // structure fire, EMS, HazMat, wildland and civilian casualty panels whatever the
    // type; the next UpdatePanels hides those that do not apply.
    void ShowHiddenForms();
    // Makes the error window's "Show Hidden Forms" call ShowHiddenForms.
    void ConnectAuditWindow(TfmAuditIncident& window);

    // A panel's button: the location check, the save, the module's access check, its window,
    // then the panel rules.
    void ModuleButtonClick(Panel panel);

    QWidget* panel(Panel panel) const;
    QPushButton* button(Panel panel) const;
    QLabel* checkImage(Panel panel) const;

private:
    struct PanelControls {
        QWidget* panel;
        QPushButton* button;
        QLabel* image;
    };

    void setPanelVisible(Panel panel, bool visible);
    void setCheckVisible(Panel panel, bool visible);
    int casualtyCount(int index) const;
    void updateWildlandFlag(bool allowed);

    std::unique_ptr<Ui::TModulePanels> ui;
    PanelControls panels_[PanelCount];
    PanelControls& at(Panel panel) { return panels_[static_cast<int>(panel)]; }
    const PanelControls& at(Panel panel) const { return panels_[static_cast<int>(panel)]; }
    QPointer<QLineEdit> casualtyEdits_[4];
    // Kept with the window: every update of the panels reads the module rows.
    std::unique_ptr<Query> moduleRows_;
};

} // namespace fire
