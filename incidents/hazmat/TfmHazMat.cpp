/*
 * Runs the dialog that adds, edits, deletes or shows one chemical of an incident. The first show
 * opens the datasets, binds the controls and then puts the row into the state that Mode asks for,
 * so Mode and SetReadOnly have to be set before that. The controls write into the data module's
 * rows, while record_ handles picking, deleting, saving and cancelling for the chemical and its
 * three lists together. Both accept and reject end in done, which saves unless the dialog is
 * read-only, and closes the datasets only when that succeeded.
 */
#include "incidents/hazmat/TfmHazMat.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/IncidentHeader.h"
#include "incidents/modules/PickedCodesGrid.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/modules/PickerStore.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmHazMat.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace fire {

namespace {

constexpr int FirstPageHelp = 20;

// The two values of RELEASEINSIDEOUTSIDE that the boxes stand for; an empty or different value
// leaves both boxes off.
const QString inside = QStringLiteral("1");
const QString outside = QStringLiteral("2");

} // namespace

// record_ asks for IncidentId through a function, so it gets the value current at that moment and
// not the one at construction. dm is held by reference and has to outlive the window.
TfmHazMat::TfmHazMat(TdmHazMatIncident& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmHazMat>()),
      record_(
          dm.tqHazMatIncident, dm.DetailDataSets(), [&dm]() { return dm.IncidentId; },
          QStringLiteral("This Chemical has been deleted: OK saves the deletion, Cancel brings "
                         "it back."))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmHazMat"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    record_.SetFailureTexts(QStringLiteral("Cannot commit Incident updates."),
                            QStringLiteral("Cannot commit detail updates."));
    // Counts up from the first topic, so the four pages get 20, 21, 22 and 23. The order of this
    // list matters: a page put in the middle shifts the topics of those after it.
    int help = FirstPageHelp;
    for (QWidget* page : {ui->tsHazMatInfo, ui->tsAdditional, ui->tsEquipment, ui->tsMobile})
        page->setProperty("helpContext", help++);
    setProperty("helpContext", FirstPageHelp);
    for (QLineEdit* typed :
         {ui->dbeBrand, ui->dbeModel, ui->dbeSerialNo, ui->dbeEquipYear, ui->dbeMoModel,
          ui->dbeMoYear, ui->dbeMoLicPlate, ui->dbeMoState, ui->dbeMoVin})
        UpperCaseInput::keep(typed);
    connectButtons();
}

// Defined here, where ui_TfmHazMat.h makes the Ui type complete; unique_ptr cannot delete a type
// that is only declared.
TfmHazMat::~TfmHazMat() = default;

void TfmHazMat::SetHeader(const IncidentHeader& header)
{
    ui->gbFireDeptInfo->show(header);
}

// Disables the direct children of the pages and not the pages themselves; Qt disables whatever
// lies inside a disabled child with it. The flag also keeps FormActivate from starting an edit and
// makes done drop changes instead of saving them, so it has to be set before the window is shown.
void TfmHazMat::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QWidget* page : {ui->tsHazMatInfo, ui->tsAdditional, ui->tsEquipment, ui->tsMobile})
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setEnabled(!readOnly);
}

// A window can get more than one show event, and a second run would append another chemical or ask
// about the deletion again. The flag is set before the work starts, so a show event that arrives
// while the confirmation is open does nothing more.
void TfmHazMat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
    FormActivate();
}

// Reference lists come first so that the chemical's lookups find them open, then the chemical,
// then the lists that follow its row.
void TfmHazMat::setDataOpen(bool open)
{
    QList<Query*> queries{&dm_.tqChemicals};
    queries += TdmHazMatIncident::CodeLists();
    queries += &dm_.tqHazMatIncident;
    queries += dm_.DetailDataSets();
    for (Query* query : queries)
        open ? query->open() : query->close();
}

void TfmHazMat::FormShow()
{
    setDataOpen(true);
    bind();
    ui->pcHazMat->setCurrentWidget(ui->tsHazMatInfo);
}

// Mode "I" adds a chemical, "D" deletes the current one after a confirmation, and another value
// edits the row that was found. It needs the open queries and bound controls that FormShow leaves.
void TfmHazMat::FormActivate()
{
    Query& chemical = dm_.tqHazMatIncident;
    if (readOnly_)
        return;
    if (Mode == QLatin1String("I")) {
        chemical.append();
        // The lists belong to the new chemical now.
        for (Query* list : dm_.DetailDataSets()) {
            // FormShow opened these on the list's current chemical. If that was number 41 and the
            // new one gets 42, they would go on showing the codes picked for 41.
            list->close();
            list->open();
        }
    } else if (Mode == QLatin1String("D")) {
        record_.Delete([] {
            return Messages::confirm(QStringLiteral(
                       "Are you sure you wish to delete this Chemical?")) == QMessageBox::Yes;
        });
    } else if (!chemical.isEmpty()) {
        // Skipped when the query found no chemical, since there is no row to edit then.
        chemical.edit();
    }
    showReleasedFrom();
}

void TfmHazMat::bind()
{
    DataSource* row = &dm_.dsHazMatIncident;
    ui->gbFireDeptInfo->setTitle(QStringLiteral("A - Fire Dept Info"));
    TdmFireCodes& c = *dmFireCodes;
    CodedFields::bind({
        {ui->dbeDotClass, ui->dblcDotClass, row, "DOTCLASS", &c.tqFCHMDotClass},
        {ui->dbeContainerType, ui->dblcContainerType, row, "CONTAINERTYPE", &c.tqfchmContainerType},
        {ui->dbeCapacityUnits, ui->dblcCapacityUnits, row, "CAPACITYUNITS", &c.tqfchmUnits},
        {ui->dbeReleasedUnits, ui->dblcReleasedUnits, row, "RELEASEDUNITS", &c.tqfchmUnits},
        {ui->dbeReleasedInto, ui->dblcReleasedInto, row, "RELEASEDINTOAIR", &c.tqfchmReleasedInto},
        {ui->dbePopDensity, ui->dblcPopDensity, row, "POPDENSITY", &c.tqfchmPopulationDensity},
        {ui->dbeAreaAffectedUnit, ui->dblcAreaAffectedUnit, row, "AREAAFFECTEDUNIT",
         &c.tqfchmAreaAffected},
        {ui->dbeAreaEvacuatedUnit, ui->dblcAreaEvacuatedUnit, row, "AREAEVACUATEDUNIT",
         &c.tqfchmAreaEvacuated},
        {ui->dbeReleaseSequence, ui->dblcReleaseSequence, row, "FIREEXPFLAG",
         &c.tqfchmreleasesequence},
        {ui->dbeCauseOfRelease, ui->dblcCauseOfRelease, row, "CAUSEOFRELEASE",
         &c.tqfchmCauseRelease},
        {ui->dbeDisposition, ui->dblcDisposition, row, "MODISPOSITION", &c.tqfchmDisposition},
        {ui->dbeEquipmentInvolved, ui->dblcEquipmentInvolved, row, "EQUIPMENTINVOLVED",
         &c.tqfchmEquipInvolved},
        {ui->dbeMobileProperty, ui->dblcMobileProperty, row, "MOBILEPROPERTYINVOLVED",
         &c.tqfchmMobileProp},
        {ui->dbeMobilePropMake, ui->dblcMobilePropMake, row, "MOMAKE", &c.tqfchmMobilePropMake},
    });
    // Two controls share CHEMICALID, so the chemical can be given by number or by name, and a
    // change in one reaches the other through the row.
    Binder::bind(ui->dbeChemicalID, row, QStringLiteral("CHEMICALID"));
    Binder::bind(ui->dblcChemicalName, row, QStringLiteral("CHEMICALID"),
                 {&dm_.tqChemicals, QStringLiteral("CHEMICALID"), QStringLiteral("CHEMICALNAME")});
    // CASNo and UNNo are lookup fields that follow CHEMICALID, with no stored column of their own,
    // so typing into them would have nowhere to go.
    Binder::bind(ui->dbeCASNo, row, QStringLiteral("CASNo"))->setReadOnly(true);
    Binder::bind(ui->dbeUNNo, row, QStringLiteral("UNNo"))->setReadOnly(true);
    new RadioGroupLink(
        ui->rgStateOfRelease, row, QStringLiteral("PHYSSTATERELEASED"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("U")});
    Binder::bind(ui->cbNoAreaEvacuated, row, QStringLiteral("AREAEVACUATEDNONE"),
                 QStringLiteral("1"), QStringLiteral("0"));
    Binder::bind(ui->cbBldgsNone, row, QStringLiteral("ESTNOBLDGNONE"), QStringLiteral("1"),
                 QStringLiteral("0"));
    const struct {
        QLineEdit* edit;
        const char* column;
    } edits[] = {
        {ui->dbeContainerCapacity, "CONTAINERCAPACITY"},
        {ui->dbeAmountReleased, "ESTAMOUNTRELEASED"},
        {ui->dbeStoryOfRelease, "STORYOFRELEASE"},
        {ui->dbeAreaAffected, "AREAAFFECTED"},
        {ui->dbeAreaEvacuated, "AREAEVACUATED"},
        {ui->dbePeopleEvacuated, "ESTNOPEOPLEEVAC"},
        {ui->dbeBldgsEvacuated, "ESTNOBLDGEVAC"},
        {ui->dbeDeaths, "HAZMATDEATHS"},
        {ui->dbeInjuries, "HAZMATINJURIES"},
        {ui->dbeBrand, "BRAND"},
        {ui->dbeModel, "MODEL"},
        {ui->dbeSerialNo, "SERIALNO"},
        {ui->dbeEquipYear, "EQUIPYEAR"},
        {ui->dbeMoModel, "MOMODEL"},
        {ui->dbeMoYear, "MOYEAR"},
        {ui->dbeMoLicPlate, "MOLICPLATE"},
        {ui->dbeMoState, "MOSTATE"},
        {ui->dbeMoVin, "MOVIN"},
    };
    for (const auto& e : edits)
        Binder::bind(e.edit, row, QString::fromLatin1(e.column));
    // After the links: the box's own link writes its flag first.
    connect(ui->cbBldgsNone, &QCheckBox::clicked, this, [this]() { cbBldgsNoneClick(); });
    // textEdited is sent for typing and not for text set by the program, so the 0 that
    // cbBldgsNoneClick writes does not come back here as a user's entry.
    connect(ui->dbeBldgsEvacuated, &QLineEdit::textEdited, this,
            [this]() { bldgsEvacuatedChange(); });

    const struct {
        DBGrid* grid;
        DataSource* source;
    } lists[] = {{ui->dbgActions, &dm_.dsHazMatAction},
                 {ui->dbgFactors, &dm_.dsHazMatFactors},
                 {ui->dbgMitFactors, &dm_.dsHazMatMITFactors}};
    for (const auto& l : lists)
        PickedCodesGrid::Show(*l.grid, *l.source, QStringLiteral("Description"));
}

// Called from the constructor, before the datasets are open, so the handlers look at the row when
// they run and not here.
void TfmHazMat::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this]() { HelpViewer::showTopic(FirstPageHelp, this); });
    // Keeps the dialog's own help topic equal to that of the page in front, for example 22 on the
    // equipment page.
    connect(ui->pcHazMat, &QTabWidget::currentChanged, this, [this](int) {
        setProperty("helpContext", ui->pcHazMat->currentWidget()->property("helpContext"));
    });
    connect(ui->cbInside, &QCheckBox::clicked, this, [this]() { releasedFromClick(true); });
    connect(ui->cbOutside, &QCheckBox::clicked, this, [this]() { releasedFromClick(false); });

    TdmFireCodes& c = *dmFireCodes;
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbActions,
         {QStringLiteral("Select Actions Taken on HazMat Incident"), QStringLiteral("Actions:"),
          QStringLiteral("Selected Actions: (3 Max)"), 3, &c.tqfchmActions, &dm_.tqHazMatAction,
          QStringLiteral("CODE")}},
        {ui->sbFactors,
         {QStringLiteral("Select Factors involved"), QStringLiteral("Factors:"),
          QStringLiteral("Selected Factors: (3 Max)"), 3, &c.tqfchmFactors, &dm_.tqHazMatFactors,
          QStringLiteral("CODE")}},
        {ui->sbMitFactors,
         {QStringLiteral("Select Factors Affecting Mitigation involved"),
          QStringLiteral("Factors Affecting Mitigation:"),
          QStringLiteral("Selected Factors: (3 Max)"), 3, &c.tqfchmMITFactors,
          &dm_.tqHazMatMITFactors, QStringLiteral("CODE")}},
    };
    // The entry is copied into the handler because the pickers array is gone once this method
    // returns; the queries it points to belong to the data modules.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this, [this, entry = p.entry]() {
            if (!readOnly_)
                record_.Pick(entry);
        });
}

// --- field rules

void TfmHazMat::showReleasedFrom()
{
    // The boxes are set from the stored value, so at most one is ticked afterwards. Their signals
    // are held back, so this display step is not passed on as a change.
    const QString where = trimmedText(dm_.tqHazMatIncident, "RELEASEINSIDEOUTSIDE");
    const QSignalBlocker quietInside(ui->cbInside);
    const QSignalBlocker quietOutside(ui->cbOutside);
    ui->cbInside->setChecked(where == inside);
    ui->cbOutside->setChecked(where == outside);
}

// Makes two check boxes act as one choice that may also be empty. With "1" stored, ticking Outside
// writes "2" and showReleasedFrom then unticks Inside; unticking Outside again writes an empty
// value and both are off.
void TfmHazMat::releasedFromClick(bool insideBox)
{
    Query& chemical = dm_.tqHazMatIncident;
    // Qt has already changed the box by the time this runs; with no row to write to, it is set
    // back to what the data says.
    if (!chemical.isOpen() || chemical.isEmpty()) {
        showReleasedFrom();
        return;
    }
    QCheckBox* box = insideBox ? ui->cbInside : ui->cbOutside;
    if (!chemical.isEditing())
        chemical.edit();
    Field& where = field(chemical, "RELEASEINSIDEOUTSIDE");
    if (box->isChecked())
        where.setAsString(insideBox ? inside : outside);
    else
        where.setAsString(QString());
    showReleasedFrom();
}

void TfmHazMat::cbBldgsNoneClick()
{
    // A new chemical keeps the number typed.
    Query& chemical = dm_.tqHazMatIncident;
    // On a chemical in Edit state with 5 buildings entered, ticking the box sets the count to 0.
    // Unticking it leaves the count as it is.
    if (ui->cbBldgsNone->isChecked() && chemical.isOpen() && chemical.state() == DataSetState::Edit)
        field(chemical, "ESTNOBLDGEVAC").setValue(0);
}

void TfmHazMat::bldgsEvacuatedChange()
{
    const QString typed = ui->dbeBldgsEvacuated->text().trimmed();
    // Uses click and not setChecked because only click sends the clicked signal that the handlers
    // wait for. Typing 3 with the box ticked unticks it and clears the flag; cbBldgsNoneClick then
    // finds the box off and leaves the 3 alone. An empty entry or 0 keeps the tick.
    if (!typed.isEmpty() && typed != QLatin1String("0") && ui->cbBldgsNone->isChecked())
        ui->cbBldgsNone->click();
}

// --- OK, Cancel and closing

bool TfmHazMat::Save()
{
    // False means that the save did not succeed; done then keeps the window open.
    return RunUserAction([this] { return record_.Save(); });
}

void TfmHazMat::bbOKClick()
{
    // A new chemical nobody typed into is told and given up; closing saves nothing then.
    if (!readOnly_ && record_.RefusesUntyped()) {
        reject();
        return;
    }
    // The codes have to be in before accept, because accept goes through done, where the lists are
    // saved with the chemical.
    if (!readOnly_ && record_.Exists())
        record_.FillNoneCodes(
            {{&dm_.tqHazMatAction, QStringLiteral("CODE"), QStringLiteral("34")},
             {&dm_.tqHazMatFactors, QStringLiteral("CODE"), QStringLiteral("UU")},
             {&dm_.tqHazMatMITFactors, QStringLiteral("CODE"), QStringLiteral("NN")}});
    accept();
}

// The changes are given up first because reject goes through done, which saves what is still
// pending. Escape and the title bar's close button reach done without this step, so they save
// pending changes.
void TfmHazMat::bbCancelClick()
{
    record_.Cancel();
    reject();
}

void TfmHazMat::done(int result)
{
    if (readOnly_) {
        record_.Cancel();
    } else {
        // Every way out saves what is pending; a failed save keeps the window open.
        const bool deleting = record_.Deleted();
        if (!Save())
            return;
        // The deletion was noted before Save ran, while it was still pending, and counts only now
        // that Save has succeeded. Once true, the flag stays true.
        deletionSaved_ = deletionSaved_ || deleting;
    }
    // Not reached after a failed save, so the rows and the user's entries are still there for
    // another try.
    setDataOpen(false);
    QDialog::done(result);
}

} // namespace fire
