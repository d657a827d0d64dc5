/*
 * Shows the module panels an incident calls for, ticks those whose rows exist, and opens a module
 * when its button is clicked. Visibility comes from the incident's base row through the panel
 * rules, the ticks from one read of the module tables. A click passes the location check, the save
 * and the command runner in that order, and then refreshes the panels. Typing in a casualty edit
 * re-evaluates only the two casualty panels.
 */
#include "incidents/window/panels/TModulePanels.h"

#include "core/app/TdmMain.h"
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/panels/ModuleRows.h"
#include "incidents/window/panels/PanelRules.h"
#include "platform/data/Query.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UserAction.h"
#include "ui_TModulePanels.h"

#include <QStyle>

namespace fire {

namespace {

// Civilian deaths and injuries, fire service deaths and injuries, as the base row holds them.
const char* const casualtyFields[4] = {"OTHERFATALITIES", "OTHERINJURIES", "FIRESERVICEFATALITIES",
                                       "FIRESERVICEINJURIES"};

// A closed or empty data set and an unknown field all read as empty text, which the callers treat
// like a blank entry.
QString baseText(const char* name)
{
    const DataSet& base = dmNewFireAdmin->tqIncident;
    if (!base.isOpen() || base.isEmpty())
        return {};
    const Field* field = base.findField(QString::fromLatin1(name));
    return field ? field->asString() : QString();
}

} // namespace

// The row query is made once with the widget and reused by every refresh, which spares preparing
// its long statement again.
TModulePanels::TModulePanels(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TModulePanels>()),
      moduleRows_(ModuleRows::makeQuery())
{
    ui->setupUi(this);
    // Every panel needs its entry before the loop below, which uses the image and button of each
    // one without a null check.
    at(Panel::Fire) = {ui->pnlFire, ui->bbFire, ui->imgFire};
    at(Panel::StructureFire) = {ui->pnlStructureFire, ui->bbStructureFire, ui->imgStructureFire};
    at(Panel::CivilianCasualty) = {ui->pnlCivilianCasualty, ui->bbCivilianCasualty,
                                   ui->imgCivilianCasualty};
    at(Panel::ServiceCasualty) = {ui->pnlServiceCasualty, ui->bbServiceCasualty,
                                  ui->imgServiceCasualty};
    at(Panel::Apparatus) = {ui->pnlApparatus, ui->bbApparatus, ui->imgApparatus};
    at(Panel::EMS) = {ui->pnlEMS, ui->bbEMS, ui->imgEMS};
    at(Panel::HazMat) = {ui->pnlHazMat, ui->bbHazMat, ui->imgHazMat};
    at(Panel::Wildland) = {ui->pnlWildland, ui->bbWildland, ui->imgWildland};
    at(Panel::Rescue) = {ui->pnlRescue, ui->bbRescue, ui->imgRescue};
    at(Panel::Arson) = {ui->pnlArson, ui->bbArson, ui->imgArson};
    at(Panel::StructureFireOptional) = {ui->pnlStructureFireOptional, ui->bbStructureFireOptional,
                                        ui->imgStructureFireOptional};
    at(Panel::FireOptional) = {ui->pnlFireOptional, ui->bbFireOptional, ui->imgFireOptional};

    const QPixmap check = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int p = 0; p < PanelCount; ++p) {
        const auto which = static_cast<Panel>(p);
        panels_[p].image->setPixmap(check);
        setCheckVisible(which, false);
        // Apparatus and Rescue apply to every incident type: they start visible, and UpdatePanels
        // changes only their ticks.
        setPanelVisible(which, which == Panel::Apparatus || which == Panel::Rescue);
        connect(panels_[p].button, &QPushButton::clicked, this,
                [this, which]() { ModuleButtonClick(which); });
    }
}

TModulePanels::~TModulePanels() = default;

QWidget* TModulePanels::panel(Panel panel) const
{
    return at(panel).panel;
}

QPushButton* TModulePanels::button(Panel panel) const
{
    return at(panel).button;
}

QLabel* TModulePanels::checkImage(Panel panel) const
{
    return at(panel).image;
}

void TModulePanels::setPanelVisible(Panel panel, bool visible)
{
    at(panel).panel->setVisible(visible);
}

void TModulePanels::setCheckVisible(Panel panel, bool visible)
{
    at(panel).image->setVisible(visible);
}

void TModulePanels::setCasualtyEdits(QLineEdit* civilianDeaths, QLineEdit* civilianInjuries,
                                     QLineEdit* serviceDeaths, QLineEdit* serviceInjuries)
{
    QLineEdit* edits[4] = {civilianDeaths, civilianInjuries, serviceDeaths, serviceInjuries};
    for (int i = 0; i < 4; ++i) {
        // The former edit is let go first; otherwise it would go on triggering updates, and an
        // edit passed again would trigger them twice.
        if (casualtyEdits_[i])
            disconnect(casualtyEdits_[i], nullptr, this, nullptr);
        casualtyEdits_[i] = edits[i];
        if (edits[i])
            connect(edits[i], &QLineEdit::textChanged, this, [this]() { UpdateCasualtyPanels(); });
    }
}

int TModulePanels::casualtyCount(int index) const
{
    const QLineEdit* edit = casualtyEdits_[index];
    // An edit wins over the base row, so the panels follow the typing before anything is written.
    // Without an edit the stored count is used.
    return PanelRules::count(edit ? edit->text() : baseText(casualtyFields[index]));
}

void TModulePanels::UpdateCasualtyPanels()
{
    setPanelVisible(Panel::CivilianCasualty, casualtyCount(0) > 0 || casualtyCount(1) > 0);
    setPanelVisible(Panel::ServiceCasualty, casualtyCount(2) > 0 || casualtyCount(3) > 0);
}

void TModulePanels::UpdatePanels()
{
    UpdateCasualtyPanels();

    const QString typeText = baseText("INCIDENTTYPE");
    const int type = PanelRules::typeCode(typeText);
    // An empty type leaves the fire panels as they were.
    if (!typeText.trimmed().isEmpty()) {
        // Aid given hides all four fire panels but none of the others: type 130 with mutual aid
        // "3" still shows EMS and HazMat.
        const bool aidGiven = PanelRules::aidGiven(baseText("MUTUALAID"));
        setPanelVisible(Panel::Fire, !aidGiven && PanelRules::fire(type));
        setPanelVisible(Panel::FireOptional, !aidGiven && PanelRules::fireOptional(type));
        setPanelVisible(Panel::StructureFire, !aidGiven && PanelRules::structureFire(type));
        setPanelVisible(Panel::StructureFireOptional,
                        !aidGiven && PanelRules::structureFireOptional(type));
    }

    const int id = PanelRules::count(baseText("ID"));
    // Without a positive ID there are no stored rows to look for, so the query is skipped and the
    // default rows clear the row ticks and hide the arson panel.
    const ModuleRows rows = id > 0 ? ModuleRows::read(*moduleRows_, id) : ModuleRows{};
    setPanelVisible(Panel::Arson, PanelRules::arson(rows.causeOfIgnition));
    // Unlike the fire panels, these follow an empty type too: it reads as 0, which hides EMS and
    // HazMat.
    setPanelVisible(Panel::EMS, PanelRules::ems(type));
    setPanelVisible(Panel::HazMat, PanelRules::hazMat(type));
    const bool wildland = PanelRules::wildland(type);
    setPanelVisible(Panel::Wildland, wildland);
    updateWildlandFlag(wildland);

    setCheckVisible(Panel::Fire, rows.fire);
    // The required and the optional panel open the same module, so they share one tick.
    setCheckVisible(Panel::FireOptional, rows.fire);
    setCheckVisible(Panel::StructureFire, rows.structure);
    setCheckVisible(Panel::StructureFireOptional, rows.structure);
    setCheckVisible(Panel::ServiceCasualty, rows.serviceCasualty);
    setCheckVisible(Panel::Arson, rows.arson);
    setCheckVisible(Panel::EMS, rows.ems);
    setCheckVisible(Panel::Apparatus, rows.apparatus);
    setCheckVisible(Panel::HazMat, rows.hazMat);
    setCheckVisible(Panel::Wildland, rows.wildland);
    // Ticked only when there is one row for each casualty: 1 death and 2 injuries need exactly 3
    // rows. With no casualties 0 equals 0 and the tick is set as well, but UpdateCasualtyPanels
    // has then hidden the panel.
    setCheckVisible(Panel::CivilianCasualty,
                    rows.civilianCasualties == casualtyCount(0) + casualtyCount(1));
    setCheckVisible(Panel::Rescue, rows.rescue);
}

void TModulePanels::updateWildlandFlag(bool allowed)
{
    QCheckBox* box = WildlandFlagBox;
    if (!box)
        return;
    // Only a ticked box is clicked, since a click on a clear one would set the flag. It is enabled
    // beforehand because Qt ignores click() on a disabled button; the last line then sets the
    // final state.
    if (!allowed && box->isChecked()) {
        // As the user would: a bound box writes its field on a click only.
        box->setEnabled(true);
        box->click();
    }
    box->setEnabled(allowed);
}

void TModulePanels::ShowHiddenForms()
{
    RequiredFields::showPagesHolding(this);
    // Shown whatever the incident type says, until the next UpdatePanels applies the rules again.
    for (Panel p : {Panel::Fire, Panel::StructureFire, Panel::EMS, Panel::HazMat, Panel::Wildland,
                    Panel::CivilianCasualty})
        setPanelVisible(p, true);
}

void TModulePanels::ConnectAuditWindow(TfmAuditIncident& window)
{
    // The audit window may outlive these panels, so the callback holds a guarded pointer and does
    // nothing once they are gone.
    window.onViewHiddenForms = [self = QPointer<TModulePanels>(this)]() {
        if (self)
            self->ShowHiddenForms();
    };
}

void TModulePanels::ModuleButtonClick(Panel panel)
{
    RunUserAction([&] {
        // A ticked wildland flag means the location is on the wildland form, which drops the
        // street and ZIP requirement.
        LocationRequirement requirement(Location, WildlandFlagBox && WildlandFlagBox->isChecked());
        if (!requirement.check())
            return;
        // Modules write their rows on the stored incident: every button saves first, and a
        // failed save opens nothing.
        if (dmNewFireAdmin->SaveIncident()) {
            // Looked up at the click, so a launcher set after the panels were built is the one
            // used.
            const ModuleButton& module = ModuleButtons::of(panel);
            Command command;
            command.name = button(panel)->objectName();
            command.access = module.access;
            command.launcher = module.launcher;
            CommandTable::run(command, CurrentUserID(), this);
        }
        // The launcher returns when its window has closed, so this read sees the rows the module
        // left. It also runs after a save that returned false, but not after a failed location
        // check.
        UpdatePanels();
    });
}

} // namespace fire
