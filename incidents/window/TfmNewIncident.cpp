/*
 * Runs the window in which one incident is entered, corrected, audited, printed or only viewed.
 * The constructor binds the controls to the datasets of dm_ and connects the rules; ShowIncident
 * sets the mode, opens the datasets, runs the modal loop and closes them. OK and Audit share
 * saveAndAudit, which checks the fields, saves and audits in one transaction, and presentAudit,
 * which shows the outcome. Edits wait in controls and datasets until then, except the actions
 * taken, which are written at once. viewOnly_ locks the controls, and the handlers that write test
 * it again.
 */
#include "incidents/window/TfmNewIncident.h"

#include "core/codes/TCodeHandler.h"
#include "core/codes/TdmFireCodes.h"
#include "core/codes/TSelectMultiCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/lookups/TZipCode.h"
#include "core/lookups/ZipCodeRule.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/audit/IncidentVerified.h"
#include "incidents/audit/TAuditReporter.h"
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/print/TfmPrintIncidentDlg.h"
#include "incidents/window/CodeComboDelegate.h"
#include "incidents/window/panels/TModulePanels.h"
#include "incidents/window/people/TfrmIncidentPeople.h"
#include "incidents/window/remarks/TfrIncidentRemarks.h"
#include "incidents/window/TdmSubFireCodes.h"
#include "incidents/window/TfmEditAid.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/spell/CustomDictionary.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmNewIncident.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace fire {

// Names the window constructed last; its destructor sets it back to null.
TfmNewIncident* fmNewIncident = nullptr;

namespace {

const QString plainCaption = QStringLiteral("NFIRS 5.0 Incident File Maintenance");
const QString viewCaption =
    QStringLiteral("NFIRS 5.0 Incident File Maintenance - View Incident Only");

bool editing(const DataSet& dataSet)
{
    return dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert;
}

// An empty dataset has no row to edit, so it gets a new one. A dataset already in Edit or Insert
// is left as it is, which keeps its pending values, and a closed one is skipped.
void ensureEdit(DataSet& dataSet)
{
    if (dataSet.isOpen() && !editing(dataSet)) {
        if (dataSet.isEmpty())
            dataSet.append();
        else
            dataSet.edit();
    }
}

// The spell checker's word list exists from the first open of the window on, so that the
// spell check can attach it.
void createCustomDictionary()
{
    const QString fileName = CustomDictionary::configuredFileName();
    // An existing file must not reach the open below, because WriteOnly would empty the word list.
    if (fileName.isEmpty() || QFileInfo::exists(fileName))
        return;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

// The code lists the window's descriptions read.
QList<Query*> codeLists()
{
    // FormShow opens these lists and FormClose closes them, so a list added here gets both steps.
    return {&dmFireCodes->tqFCIncidentType, &dmFireCodes->tqFCHazMat,
            &dmFireCodes->tqFCMixedUse,     &dmFireCodes->tqFCPropertyUse,
            &dmFireCodes->tqFCActionTaken,  &dmFireCodes->tqfcJurisdiction};
}

} // namespace

// dm_ refers to the module that dmNewFireAdmin points at, so that module must exist before the
// window and outlive it. The order in the body matters: setupUi makes the controls, bindControls
// makes the links on them, and connectRules uses those links.
TfmNewIncident::TfmNewIncident(QWidget* parent)
    : QDialog(parent), dm_(*dmNewFireAdmin), ui(std::make_unique<Ui::TfmNewIncident>()),
      dsAddress_(&dm_.tqIncidentAddress), dsAlarms_(&dm_.tqAlarms),
      dsCallSummary_(&dm_.tqCallSummary), dsLocZC_(&dm_.tqLocZC), dsAid_(&dm_.tqIncidentAid),
      dsSpecialStudies_(&dm_.tqSpecialStudies), dsReporting_(&dm_.tqReportingPersonnel),
      dsOfficer_(&dm_.tqOfficerInCharge)
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->edZip);
    fmNewIncident = this;
    createCustomDictionary();
    setProperty("helpContext", 0);
    ui->tsLocation->setProperty("helpContext", LocationHelp);
    ui->tsSpecifics->setProperty("helpContext", SpecificsHelp);
    ui->tsLoss->setProperty("helpContext", LossHelp);
    ui->tsPeople->setProperty("helpContext", 0);
    ui->tsForms->setProperty("helpContext", FormsHelp);
    ui->gbReporting->setProperty("helpContext", ReportingHelp);

    people_ = new TfrmIncidentPeople(dm_, ui->tsPeople);
    remarks_ = new TfrIncidentRemarks(ui->tsPeople);
    ui->lPagePeople->addWidget(people_);
    ui->lPagePeople->addWidget(remarks_);
    panels_ = new TModulePanels(ui->tsForms);
    ui->lPageForms->addWidget(panels_);
    panels_->Location = {ui->lblStreet, ui->cbStreet,       ui->lblZip,
                         ui->edZip,     ui->gbIncidentType, ui->edIncidentType};
    panels_->WildlandFlagBox = ui->cbWildlandFlag;
    panels_->setCasualtyEdits(ui->edCivilianDeaths, ui->edCivilianInjuries, ui->edServiceDeaths,
                              ui->edServiceInjuries);

    // Not required: the type group's colour must not reach them.
    for (QLabel* plain : {ui->lblCensus, ui->lblJurisdiction}) {
        // Setting the role to the colour it already has looks idle, but it marks the colour as set
        // in the label's own palette. A colour given to the parent later is then no longer
        // inherited.
        QPalette colours = plain->palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::WindowText));
        plain->setPalette(colours);
    }

    statusLabel_ = new QLabel(ui->StatusBar);
    ui->StatusBar->addWidget(statusLabel_, 1);
    ui->StatusBar->setSizeGripEnabled(false);

    bindControls();
    connectRules();
    setWindowTitle(plainCaption);
}

TfmNewIncident::~TfmNewIncident()
{
    // A window made after this one keeps its place in the pointer.
    if (fmNewIncident == this)
        fmNewIncident = nullptr;
}

// Ties each control to a field of a data source, so that loading and saving need no code per
// control. Other methods find the links again through FieldLink::of or findChildren; a control
// without a link is missed by the final flush in CheckRequiredFields and by the read-only switch
// in SetViewOnly.
void TfmNewIncident::bindControls()
{
    DataSource* master = &dm_.dsFireIncidentMaster;
    DataSource* base = &dm_.dsIncident;
    DataSource* location = &dm_.dsLocation;

    Binder::bind(ui->edFDID, master, QStringLiteral("FDID"));
    Binder::bind(ui->edIncidentNo, master, QStringLiteral("INCIDENTNO"));
    Binder::bind(ui->edExposure, master, QStringLiteral("EXPOSURE"));
    // The department's state, kept with the department (Fire Department Information) and
    // printed from there; the incident's save writes no department, so nothing is typed here.
    Binder::bind(ui->edFDIDState, &dm_.dsFDID, QStringLiteral("STATE"))->setReadOnly(true);
    Binder::bind(ui->cbStation, master, QStringLiteral("COMPANY_ID"),
                 LookupList{&dm_.tqVCompany, QStringLiteral("COMPANYID"), QStringLiteral("NAME")});
    status_ = new RadioGroupLink(ui->rgStatus, base, QStringLiteral("INCIDENTSTATUS"),
                                 {QStringLiteral("0"), QStringLiteral("1")});

    // Location page.
    Binder::bind(ui->edNumber, location, QStringLiteral("PRIMARY_STREET_NUMBER"));
    Binder::bind(ui->edPrefix, location, QStringLiteral("PRE_DIRECTIONAL"));
    Binder::bind(ui->cbStreet, location, QStringLiteral("STREET_NAME"));
    Binder::bind(ui->edStreetType, location, QStringLiteral("STREET_SUFFIX"));
    Binder::bind(ui->edSuffix, location, QStringLiteral("POST_DIRECTIONAL"));
    Binder::bind(ui->edUnit, location, QStringLiteral("UNIT_NUMBER"));
    Binder::bind(ui->edZip, location, QStringLiteral("ZIP_CODE"));
    Binder::bind(ui->edCity, &dsLocZC_, QStringLiteral("CITY"));
    Binder::bind(ui->edZipState, &dsLocZC_, QStringLiteral("STATE"));
    Binder::bind(ui->edAPN, location, QStringLiteral("APN"));
    Binder::bind(ui->edTAZ, location, QStringLiteral("TAZ"));
    Binder::bind(ui->cbWildlandFlag, base, QStringLiteral("WILDLANDFLAG"), 1, QVariant());
    // These strings are what value() is compared with elsewhere: "2" opens the cross street, "6"
    // the directions and "7" the national grid.
    locationType_ = new RadioGroupLink(
        ui->rgLocationType, &dsAddress_, QStringLiteral("LOCATIONTYPE"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    Binder::bind(ui->edCrossStreet, &dsAddress_, QStringLiteral("CROSSSTREET"));
    Binder::bind(ui->edDirections, &dsAddress_, QStringLiteral("DIRECTIONS"));
    Binder::bind(ui->edGrid, &dsAddress_, QStringLiteral("USNATIONALGRID"));
    Binder::bind(ui->edIncidentType, base, QStringLiteral("INCIDENTTYPE"));
    Binder::bind(ui->edIncidentTypeDesc, base, QStringLiteral("INCIDENTTYPEDESC"));
    Binder::bind(ui->edCensus, &dsAddress_, QStringLiteral("CENSUSTRACT"));
    Binder::bind(ui->edJurisdiction, base, QStringLiteral("JURISDICTION"));
    Binder::bind(ui->edJurisdictionDesc, base, QStringLiteral("JURISDICTIONLU"));

    // Incident specifics.
    mutualAid_ =
        new RadioGroupLink(ui->rgMutualAid, base, QStringLiteral("MUTUALAID"),
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("N")});
    showGridCaptions();
    ui->grdAid->setDataSource(&dsAid_, {QStringLiteral("FDIDAID"), QStringLiteral("FDIDSTATE"),
                                        QStringLiteral("DEPARTMENTALINCIDENTNO")});
    Binder::bind(ui->dtAlarm, &dsAlarms_, QStringLiteral("ALARMDATE"));
    Binder::bind(ui->dtDispatch, &dsAlarms_, QStringLiteral("DISPATCHDATE"));
    Binder::bind(ui->dtEnroute, &dsAlarms_, QStringLiteral("ENROUTEDATE"));
    Binder::bind(ui->dtArrival, &dsAlarms_, QStringLiteral("ARRIVALDATE"));
    Binder::bind(ui->dtControlled, &dsAlarms_, QStringLiteral("CONTROLLEDDATE"));
    Binder::bind(ui->dtCleared, &dsAlarms_, QStringLiteral("CLEAREDDATE"));
    Binder::bind(ui->edShift, base, QStringLiteral("SHIFT"));
    Binder::bind(ui->edAlarms, &dsCallSummary_, QStringLiteral("NOOFALARMS"));
    Binder::bind(ui->edDistrict, base, QStringLiteral("DISTRICT"));
    ui->grdSpecialStudy->setDataSource(&dsSpecialStudies_, {QStringLiteral("SPECIALSTUDYCODE"),
                                                            QStringLiteral("SPECIALSTUDYDESC")});

    // Resources and dollar loss.
    Binder::bind(ui->edSuppApparatus, &dsCallSummary_, QStringLiteral("NOOFSUPPRESSIONAPPARATUS"));
    Binder::bind(ui->edSuppPersonnel, &dsCallSummary_, QStringLiteral("NOOFSUPPRESSIONPERSONNEL"));
    Binder::bind(ui->edEMSApparatus, &dsCallSummary_, QStringLiteral("NOOFEMSAPPARATUS"));
    Binder::bind(ui->edEMSPersonnel, &dsCallSummary_, QStringLiteral("NOOFEMSPERSONNEL"));
    Binder::bind(ui->edOtherApparatus, &dsCallSummary_, QStringLiteral("NOOFOTHERAPPARATUS"));
    Binder::bind(ui->edOtherPersonnel, &dsCallSummary_, QStringLiteral("NOOFOTHERPERSONNEL"));
    Binder::bind(ui->edPropertyLoss, base, QStringLiteral("PROPERTYLOSS"));
    Binder::bind(ui->edContentsLoss, base, QStringLiteral("CONTENTSLOSS"));
    Binder::bind(ui->edPropertyValue, base, QStringLiteral("PROPERTYVALUE"));
    Binder::bind(ui->edContentsValue, base, QStringLiteral("CONTENTSVALUE"));
    Binder::bind(ui->edServiceDeaths, base, QStringLiteral("FIRESERVICEFATALITIES"));
    Binder::bind(ui->edServiceInjuries, base, QStringLiteral("FIRESERVICEINJURIES"));
    Binder::bind(ui->edCivilianDeaths, base, QStringLiteral("OTHERFATALITIES"));
    Binder::bind(ui->edCivilianInjuries, base, QStringLiteral("OTHERINJURIES"));
    Binder::bind(ui->edHazMat, base, QStringLiteral("HAZARDOUSMATERIALSRELEASED"));
    Binder::bind(ui->edHazMatDesc, base, QStringLiteral("HAZARDOUSMATERIALSRELEASEDDESC"));
    Binder::bind(ui->edMixedUse, base, QStringLiteral("MIXEDPROPERTYUSE"));
    Binder::bind(ui->edMixedUseDesc, base, QStringLiteral("MIXEDPROPERTYUSEDESC"));
    Binder::bind(ui->edPropertyUse, base, QStringLiteral("PROPERTYUSE"));
    Binder::bind(ui->edPropertyUseDesc, base, QStringLiteral("PROPERTYUSEDESC"));
    detector_ = new RadioGroupLink(ui->rgDetector, base, QStringLiteral("DETECTORALERTEDOCCUPANTS"),
                                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("U")});

    // Reporting information.
    // The department's personnel number, not the register's key; the middle boxes hold one
    // letter, the initial.
    Binder::bind(ui->edReportingNo, &dsReporting_, QStringLiteral("PERSONNELNO"));
    Binder::bind(ui->edReportingFirst, &dsReporting_, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->edReportingMiddle, &dsReporting_, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->edReportingLast, &dsReporting_, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->edOfficerNo, &dsOfficer_, QStringLiteral("PERSONNELNO"));
    Binder::bind(ui->edOfficerFirst, &dsOfficer_, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->edOfficerMiddle, &dsOfficer_, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->edOfficerLast, &dsOfficer_, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->deDateReport, &dm_.dsApproval, QStringLiteral("DATEREPORTED"));
    Binder::bind(ui->deDateApproved, &dm_.dsApproval, QStringLiteral("DATEAPPROVED"));
}

// Must run after bindControls: locationType_ and mutualAid_ are used without a null test, and
// FieldLink::of has to find the links of the street and key boxes.
void TfmNewIncident::connectRules()
{
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(ui->sbPrint, &QPushButton::clicked, this, [this] { sbPrintClick(); });
    connect(ui->sbAudit, &QPushButton::clicked, this, [this] { sbAuditClick(); });
    // With both properties off, Enter typed in another control does not press OK and so starts no
    // save.
    ui->btnOK->setDefault(false);
    ui->btnOK->setAutoDefault(false);
    ui->btnCancel->setAutoDefault(false);

    locationType_->changed = [this] { locationTypeChanged(); };
    mutualAid_->changed = [this] { mutualAidChanged(); };
    connect(ui->cbWildlandFlag, &QCheckBox::clicked, this, [this] { wildlandClicked(); });
    // clicked is not sent by setChecked, so the resets of these boxes in FormShow and revertDates
    // write nothing into a dataset.
    connect(ui->cbResources, &QCheckBox::clicked, this, [this](bool on) { resourcesClicked(on); });
    const std::pair<QCheckBox*, const char*> timeBoxes[] = {{ui->cbDispatch, "DISPATCHDATE"},
                                                            {ui->cbEnroute, "ENROUTEDATE"},
                                                            {ui->cbArrival, "ARRIVALDATE"},
                                                            {ui->cbControlled, "CONTROLLEDDATE"},
                                                            {ui->cbCleared, "CLEAREDDATE"}};
    for (const auto& [box, name] : timeBoxes) {
        const QString fieldName = QString::fromLatin1(name);
        connect(box, &QCheckBox::clicked, this,
                [this, fieldName](bool on) { timeBoxClicked(fieldName, on); });
    }
    connect(ui->sbRevertDates, &QPushButton::clicked, this, [this] { revertDates(); });
    connect(ui->sbActions, &QPushButton::clicked, this, [this] { sbActionsClick(); });
    // The handler lives only from FormShow to FormClose. This pick stores nothing: the chosen Code
    // is not read here.
    connect(ui->sbActionsCode, &QPushButton::clicked, this, [this] {
        if (codeHandler_)
            codeHandler_->Pick(QStringLiteral("ACTIONS TAKEN"));
    });
    // FormShow turns to the first page before it opens the datasets, so the signal can come while
    // tqIncident is closed; the panels are then left for the later call in FormShow.
    connect(ui->pcIncident, &QTabWidget::currentChanged, this, [this] {
        if (dm_.tqIncident.isOpen())
            panels_->UpdatePanels();
    });
    connect(ui->edIncidentType, &QLineEdit::editingFinished, this,
            [this] { edIncidentTypeExit(); });
    connect(ui->edZip, &QLineEdit::editingFinished, this, [this] { edZipExit(); });
    connect(ui->sbIncidentType, &QPushButton::clicked, this, [this] { sbIncidentTypeClick(); });
    // QLineEdit has no signal for a double click, so eventFilter watches for it.
    ui->edIncidentTypeDesc->installEventFilter(this);
    tqSpecialStudyCodes.setObjectName(QStringLiteral("tqSpecialStudyCodes"));
    tqSpecialStudyCodes.setDatabaseName(fireDatabase);
    tqSpecialStudyCodes.setSql(QStringLiteral("SELECT * FROM FIRECODESSPECIALSTUDIES"));
    ui->grdSpecialStudy->setItemDelegateForColumn(
        0, new CodeComboDelegate(tqSpecialStudyCodes, ui->grdSpecialStudy));
    ui->grdSpecialStudy->installEventFilter(this);
    // The list is read when the box is entered and closed when it is left, so each new entry finds
    // the streets as they are stored then.
    connect(FieldLink::of(ui->cbStreet), &FieldLink::entered, this, [this] { listStreets(); });
    connect(FieldLink::of(ui->cbStreet), &FieldLink::left, this,
            [] { dmFireCodes->tqStreetName.close(); });
    connect(ui->sbJurisdiction, &QPushButton::clicked, this, [this] { sbJurisdictionClick(); });
    // A new incident's key boxes close once its master row is written: looked at again when
    // the row changes state and before a box takes the focus (a save may have written it).
    connect(&dm_.tqFireIncidentMaster, &DataSet::stateChanged, this, [this] { applyKeyBoxes(); });
    for (QLineEdit* box : {ui->edFDID, ui->edIncidentNo, ui->edExposure})
        connect(FieldLink::of(box), &FieldLink::entered, this, [this] { applyKeyBoxes(); });
    // This follows the field and not the edit box, so a department set by code moves the station
    // list as well as a typed one.
    connect(&dm_.tqFireIncidentMaster, &DataSet::fieldChanged, this, [this](Field* changed) {
        if (changed && changed->fieldName() == QLatin1String("FDID"))
            FDIDChange();
    });
    connect(ui->sbAddAid, &QPushButton::clicked, this, [this] { sbAddAidClick(); });
    connect(ui->sbDeleteAid, &QPushButton::clicked, this, [this] { sbDeleteAidClick(); });
    connect(ui->grdAid, &QAbstractItemView::doubleClicked, this, [this] { grdAidDblClick(); });
    connect(ui->sbAddStudy, &QPushButton::clicked, this, [this] { sbAddStudyClick(); });
    connect(ui->sbDeleteStudy, &QPushButton::clicked, this, [this] { sbDeleteStudyClick(); });
    connect(ui->sbStudyCode, &QPushButton::clicked, this, [this] { sbStudyCodeClick(); });
    // Each row joins a button, the title the code handler knows the list by, and the field of the
    // base row that takes the picked code.
    const std::tuple<QPushButton*, const char*, const char*> lossCodes[] = {
        {ui->sbHazMat, "HAZARDOUS MATERIALS RELEASE", "HAZARDOUSMATERIALSRELEASED"},
        {ui->sbMixedUse, "MIXED USE PROPERTY", "MIXEDPROPERTYUSE"},
        {ui->sbPropertyUse, "PROPERTY USE", "PROPERTYUSE"}};
    for (const auto& [button, title, name] : lossCodes) {
        const QString codeTitle = QString::fromLatin1(title);
        const QString fieldName = QString::fromLatin1(name);
        connect(button, &QPushButton::clicked, this,
                [this, codeTitle, fieldName] { sbLossCodeClick(codeTitle, fieldName); });
    }
    connect(ui->cbSamePerson, &QCheckBox::clicked, this, [this] { cbSamePersonClick(); });
    connect(ui->sbReportingPerson, &QPushButton::clicked, this,
            [this] { sbReportingPersonClick(); });
    connect(ui->sbOfficer, &QPushButton::clicked, this, [this] { sbOfficerClick(); });
}

bool TfmNewIncident::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->edIncidentTypeDesc && event->type() == QEvent::MouseButtonDblClick) {
        sbIncidentTypeClick();
        // The double click ends here, so the edit box does not also select a word.
        return true;
    }
    if (watched == ui->grdSpecialStudy) {
        if (event->type() == QEvent::FocusIn && !tqSpecialStudyCodes.isOpen())
            tqSpecialStudyCodes.open();
        // The grid's own cell editor keeps the list.
        else if (event->type() == QEvent::FocusOut &&
                 !ui->grdSpecialStudy->isAncestorOf(QApplication::focusWidget()))
            tqSpecialStudyCodes.close();
    }
    return QDialog::eventFilter(watched, event);
}

// The mode and the view-only state must stand before FormShow, whose steps read viewOnly_. The
// request's caption comes after SetViewOnly, because that sets a title of its own and would
// overwrite it.
IncidentWindowResult TfmNewIncident::ShowIncident(const IncidentOpenRequest& request)
{
    Mode = request.windowMode;
    // A window shown a second time must not report the cancel of its first showing.
    cancelledNew_ = false;
    SetViewOnly(request.readOnly());
    if (!request.caption.isEmpty())
        setWindowTitle(request.caption);
    {
        // The Close steps run when the modal loop ends, however it ends.
        const std::unique_ptr<TfmNewIncident, void (*)(TfmNewIncident*)> closeSteps(
            this, [](TfmNewIncident* window) { window->FormClose(); });
        // closeSteps already exists here, so FormClose runs also when FormShow throws halfway.
        FormShow();
        exec();
    }
    return cancelledNew_ ? IncidentWindowResult::Cancelled : IncidentWindowResult::Closed;
}

bool TfmNewIncident::ViewOnlyOwner(const QWidget* owner)
{
    // The cast gives null when the top window is of another class, so such an owner counts as not
    // view-only, just like a null owner.
    const auto* window = owner ? qobject_cast<const TfmNewIncident*>(owner->window()) : nullptr;
    return window && window->ViewOnly();
}

void TfmNewIncident::SetViewOnly(bool viewOnly)
{
    // Set first, since applyKeyBoxes and applyViewOnly below read it.
    viewOnly_ = viewOnly;
    for (int i = 0; i < ui->pcIncident->count(); ++i)
        ui->pcIncident->widget(i)->setEnabled(!viewOnly);
    ui->cbStation->setEnabled(!viewOnly);
    ui->edFDIDState->setEnabled(!viewOnly);
    ui->btnOK->setEnabled(!viewOnly);
    ui->sbAudit->setEnabled(!viewOnly);
    remarks_->SetEditable(!viewOnly);
    setWindowTitle(viewOnly ? viewCaption : plainCaption);
    // Every bound control of the window follows: nothing typed can reach a dataset.
    // The department's state is shown, never typed.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->setReadOnly(viewOnly || link->control() == ui->edFDIDState);
    // Must follow the loop: in edit mode the loop has just opened the key boxes with the other
    // controls, and this locks them again unless the master row is still unwritten.
    applyKeyBoxes();
    if (dm_.tqIncident.isOpen())
        applyViewOnly();
}

// FDID, incident number and exposure can be typed only while the master row is not yet in the
// database: during Insert, or after a post that has reached only the cache, where the update
// status is Inserted. A stored row in Edit keeps them locked, and so does a closed or empty
// dataset.
void TfmNewIncident::applyKeyBoxes()
{
    const DataSet& master = dm_.tqFireIncidentMaster;
    const bool unwritten =
        master.isOpen() && !master.isEmpty() &&
        (master.state() == DataSetState::Insert || master.updateStatus() == UpdateStatus::Inserted);
    for (QLineEdit* box : {ui->edFDID, ui->edIncidentNo, ui->edExposure})
        if (FieldLink* link = FieldLink::of(box))
            link->setReadOnly(viewOnly_ || !unwritten);
}

// Only an edit in which no value was modified is cancelled, so nothing entered is lost by it.
void TfmNewIncident::applyViewOnly()
{
    if (!viewOnly_)
        return;
    // The base row puts itself into edit when it becomes current; a viewed incident leaves
    // every dataset browsing.
    for (Query* dataSet : dm_.IncidentDataSets())
        if (dataSet->state() == DataSetState::Edit && !dataSet->modified())
            dataSet->cancel();
}

// Brings the window to its starting state. The datasets must be open before the view-only and key
// box rules look at their states, and before the panels, the status line, the actions and the
// remarks read their rows.
void TfmNewIncident::FormShow()
{
    ui->pcIncident->setCurrentWidget(ui->tsLocation);
    codeHandler_ = std::make_unique<TCodeHandler>();
    // These boxes are bound to no field, so opening the datasets does not set them and the ticks
    // of an earlier showing would stay.
    for (QCheckBox* box : {ui->cbArrival, ui->cbControlled, ui->cbCleared, ui->cbSamePerson,
                           ui->cbDispatch, ui->cbEnroute, ui->cbResources})
        box->setChecked(false);

    // The code lists first: the controls of the base row show their descriptions as they
    // are bound.
    for (Query* codes : codeLists())
        codes->open();
    dm_.OpenIncidentDataSets();
    applyViewOnly();
    applyKeyBoxes();
    // Datasets the handler opened before the code lists show their values anew.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->reset();
    panels_->UpdatePanels();
    showStatus();
    // Called directly because the station list must fit the department already in the row, not
    // only one that is changed later.
    FDIDChange();
    reloadActions();
    remarks_->Load();
    resetLabels();
    locationTypeChanged();
    // The stored answer decides what is visible from the start, before the user clicks anything.
    mutualAidChanged();
    if (dm_.tqFireIncidentMaster.state() == DataSetState::Insert ||
        dm_.tqIncident.state() == DataSetState::Insert)
        ui->edNumber->setFocus();
}

// Runs also after a FormShow that broke off, so it may close lists and datasets that were not
// opened yet.
void TfmNewIncident::FormClose()
{
    // With the handler gone, the code buttons that test it do nothing.
    codeHandler_.reset();
    delete auditWindow_;
    tqSpecialStudyCodes.close();
    for (Query* codes : codeLists())
        codes->close();
    dm_.CloseIncidentDataSets();
}

// Does nothing while the list is open, so entering the box again before it was closed does not
// fill it twice.
void TfmNewIncident::listStreets()
{
    Query& streets = dmFireCodes->tqStreetName;
    if (streets.isOpen())
        return;
    streets.open();
    // The typed text stays; only the choices change.
    const QString typed = ui->cbStreet->currentText();
    // Clearing and filling the box would send change signals that look like typing; the blocker
    // holds them back.
    const QSignalBlocker quiet(ui->cbStreet);
    ui->cbStreet->clear();
    const int name = streets.fieldByName(QStringLiteral("STREET_NAME")).index();
    for (int row = 0; row < streets.recordCount(); ++row)
        ui->cbStreet->addItem(streets.valueAt(row, name).toString());
    // clear() has emptied the edit line too, so the typed text is put back last.
    ui->cbStreet->setEditText(typed);
}

void TfmNewIncident::showGridCaptions()
{
    const std::tuple<Query*, const char*, const char*> captions[] = {
        {&dm_.tqIncidentAid, "FDIDAID", "FDID"},
        {&dm_.tqIncidentAid, "FDIDSTATE", "St"},
        {&dm_.tqIncidentAid, "DEPARTMENTALINCIDENTNO", "Incident #"},
        {&dm_.tqSpecialStudies, "SPECIALSTUDYCODE", "Code"},
        {&dm_.tqSpecialStudies, "SPECIALSTUDYDESC", "Description"}};
    for (const auto& [dataSet, name, caption] : captions)
        dataSet->setDisplayLabel(QString::fromLatin1(name), QString::fromLatin1(caption));
}

TfmAuditIncident* TfmNewIncident::AuditWindow() const
{
    return auditWindow_;
}

QString TfmNewIncident::StatusText() const
{
    return statusLabel_->text();
}

// Level "1" reads User and "2" Administrator; another value is shown as stored, so "3" ends the
// line with " - 3". Without a master row both parts stay blank.
void TfmNewIncident::showStatus()
{
    DataSet& master = dm_.tqFireIncidentMaster;
    QString user;
    QString rights;
    if (master.isOpen() && !master.isEmpty()) {
        user = field(master, "USERNAME").asString();
        const QString level = field(master, "ADMINLEVEL").asString();
        rights = level == QLatin1String("1")   ? QStringLiteral("User")
                 : level == QLatin1String("2") ? QStringLiteral("Administrator")
                                               : level;
    }
    statusLabel_->setText(QStringLiteral("Created By:  ") + user + QStringLiteral(" - ") + rights);
}

// Gives the labels the blue of a required field and so removes the red of an earlier check. The
// exceptions come after the loop, since the loop would paint over them: a wildland fire takes the
// blue off the address, and locationTypeChanged takes it off the rows not shown.
void TfmNewIncident::resetLabels()
{
    for (QWidget* label : std::initializer_list<QWidget*>{
             ui->lblFDID, ui->lblIncidentNo, ui->lblExposure, ui->lblStreet, ui->lblZip,
             ui->lblAlarm, static_cast<QWidget*>(ui->rgLocationType), ui->lblCrossStreet,
             ui->lblDirections, ui->lblGrid, static_cast<QWidget*>(ui->gbIncidentType),
             static_cast<QWidget*>(ui->gbMutualAid), ui->lblPropertyLoss, ui->lblContentsLoss,
             ui->lblNumber})
        RequiredFields::paintLabel(label, Qt::blue);
    if (ui->cbWildlandFlag->isChecked())
        wildlandClicked();
    locationTypeChanged();
}

// Returns false in every case, so that a check can end with "return fail(...)". A null page leaves
// the current page in front.
bool TfmNewIncident::fail(QWidget* page, QWidget* label, QWidget* focus, const QString& text,
                          bool confirmStyle)
{
    valid_ = false;
    if (page)
        ui->pcIncident->setCurrentWidget(page);
    RequiredFields::paintLabel(label, Qt::red);
    if (confirmStyle)
        Messages::show(MessageKind::Confirmation, {}, text, QMessageBox::Ok);
    else
        Messages::information(text);
    // The focus is set last: its page has to be in front, and the message box takes the focus
    // while it is open.
    focus->setFocus();
    return false;
}

// An amount other than zero passes without a question. Null, empty text, "0.00" and text that is
// no number all read as 0.0 and ask the user; "1500" does not. No turns to the loss page and stops
// the save, while Yes accepts the zero.
bool TfmNewIncident::lossConfirmed(const QString& fieldName, QWidget* label, QWidget* edit,
                                   const QString& text)
{
    // An empty amount reads as zero, as the amount the report would carry.
    const Field& loss = dm_.tqIncident.fieldByName(fieldName);
    if (!loss.isNull() && loss.asString().trimmed().toDouble() != 0.0)
        return true;
    if (Messages::confirm(text) == QMessageBox::No) {
        valid_ = false;
        ui->pcIncident->setCurrentWidget(ui->tsLoss);
        RequiredFields::paintLabel(label, Qt::red);
        edit->setFocus();
        return false;
    }
    RequiredFields::paintLabel(label, Qt::blue);
    return true;
}

// Hands text that is so far only in the control to its field, for code that reads the field next.
// A control without a link or without a change is left alone.
void TfmNewIncident::flush(QWidget* control)
{
    if (FieldLink* link = FieldLink::of(control); link && link->isModified())
        link->updateRecord();
}

// Runs the checks in order and ends at the first failure, so the user sees one message at a time.
// It also writes: typed text goes into the datasets, and a missing property use or detector answer
// gets a default in the base row. It therefore has to run before the save, not after it.
bool TfmNewIncident::CheckRequiredFields()
{
    valid_ = true;
    resetLabels();
    // The checks read fields, not controls, so text still waiting in a control would count as
    // missing without this step.
    for (FieldLink* link : findChildren<FieldLink*>())
        if (link->isModified())
            link->updateRecord();
    // A closed dataset, one without a row and a field of blanks alone all count as empty, so the
    // checks need no tests of their own for them.
    const auto empty = [](DataSet& dataSet, const char* name) {
        return !dataSet.isOpen() || dataSet.isEmpty() ||
               field(dataSet, name).asString().trimmed().isEmpty();
    };
    DataSet& master = dm_.tqFireIncidentMaster;
    DataSet& base = dm_.tqIncident;
    DataSet& address = dm_.tqIncidentAddress;
    QWidget* location = ui->tsLocation;
    QWidget* specifics = ui->tsSpecifics;
    const bool wildland = ui->cbWildlandFlag->isChecked();

    if (empty(master, "FDID"))
        return fail(nullptr, ui->lblFDID, ui->edFDID,
                    QStringLiteral("'FDID' is a required field."));
    if (empty(master, "INCIDENTNO"))
        return fail(location, ui->lblIncidentNo, ui->edIncidentNo,
                    QStringLiteral("'Incident Number' is a required field."));
    if (empty(master, "EXPOSURE"))
        return fail(location, ui->lblExposure, ui->edExposure,
                    QStringLiteral("'Exposure Number' is a required field."));
    // With the wildland box ticked, neither street nor ZIP is asked for; the checks from the alarm
    // date on run as usual.
    if (!wildland && empty(dm_.tqLocation, "STREET_NAME"))
        return fail(location, ui->lblStreet, ui->cbStreet,
                    QStringLiteral("'Street or Highway Name' is a required field."));
    if (!wildland && empty(dm_.tqLocation, "ZIP_CODE"))
        return fail(location, ui->lblZip, ui->edZip,
                    QStringLiteral("'Zip Code' is a required field."));
    if (empty(dm_.tqAlarms, "ALARMDATE"))
        return fail(specifics, ui->lblAlarm, ui->dtAlarm,
                    QStringLiteral("'Alarm Date' is a required field."));
    const QString locationType = locationType_->value();
    if (locationType.isEmpty())
        return fail(location, ui->rgLocationType, ui->rgLocationType0,
                    QStringLiteral("'Location type' is a required field."));
    if (locationType == QLatin1String("2") && ui->edCrossStreet->isVisibleTo(this) &&
        empty(address, "CROSSSTREET"))
        return fail(location, ui->lblCrossStreet, ui->edCrossStreet,
                    QStringLiteral("'Intersection' location type requires 'Cross Street' "
                                   "information."));
    if (locationType == QLatin1String("6") && ui->edDirections->isVisibleTo(this) &&
        empty(address, "DIRECTIONS"))
        return fail(location, ui->lblDirections, ui->edDirections,
                    QStringLiteral("'Directions' location type requires 'Direction' "
                                   "information."));
    if (locationType == QLatin1String("7") && ui->edGrid->isVisibleTo(this) &&
        empty(address, "USNATIONALGRID"))
        return fail(location, ui->lblGrid, ui->edGrid,
                    QStringLiteral("'US National Grid' location type requires 'US National "
                                   "Grid' information."));
    // The test is on the description and not on the code, so a typed code that has no description
    // is refused like an empty one.
    if (empty(base, "INCIDENTTYPEDESC"))
        return fail(location, ui->gbIncidentType, ui->edIncidentType,
                    QStringLiteral("'Incident Type' is a required field."));
    // No property use: the NFIRS "none" code. The checks after it still run, so that a
    // save that set it is asked the same questions as any other.
    if (empty(base, "PROPERTYUSEDESC"))
        setBaseField(QStringLiteral("PROPERTYUSE"), QStringLiteral("NNN"));
    // The last argument picks the confirmation style for the message; OK is still its only button.
    if (mutualAid_->value().isEmpty())
        return fail(specifics, ui->gbMutualAid, ui->rgMutualAid0,
                    QStringLiteral("Was Mutual Aid given or received?"), true);
    // A missing answer here does not stop the save but is stored as "U".
    if (detector_->value().isEmpty())
        setBaseField(QStringLiteral("DETECTORALERTEDOCCUPANTS"), QStringLiteral("U"));
    // Types from 100 to 172, both included, are asked about zero losses: 111 is, 321 is not. Text
    // that is no number converts to 0 and falls outside the range.
    const int type = field(base, "INCIDENTTYPE").asString().trimmed().toInt();
    if (type >= 100 && type <= 172) {
        if (!lossConfirmed(QStringLiteral("PROPERTYLOSS"), ui->lblPropertyLoss, ui->edPropertyLoss,
                           QStringLiteral("The entered amount of 'Property Loss' is zero.\n\r"
                                          "    Is this the correct amount?")))
            return false;
        if (!lossConfirmed(QStringLiteral("CONTENTSLOSS"), ui->lblContentsLoss, ui->edContentsLoss,
                           QStringLiteral("The entered amount of 'Contents Loss' is zero.\n\r"
                                          "    Is this the correct amount?")))
            return false;
    } else {
        // For other types the amounts are not asked about, so the blue that resetLabels gave these
        // labels is taken off again.
        for (QWidget* label :
             std::initializer_list<QWidget*>{ui->lblPropertyLoss, ui->lblContentsLoss})
            RequiredFields::paintLabel(label, palette().color(QPalette::WindowText));
    }
    return valid_;
}

// Unlike ensureEdit this adds no row to an empty dataset. An edit or insert already under way is
// kept with its values.
void TfmNewIncident::putBaseInEdit()
{
    if (dm_.tqIncident.isOpen() && !editing(dm_.tqIncident))
        dm_.tqIncident.edit();
}

// The value is set but not posted here; it stays pending in the row with the user's own edits
// until the save or a cancel.
void TfmNewIncident::setBaseField(const QString& fieldName, const QString& value)
{
    putBaseInEdit();
    dm_.tqIncident.fieldByName(fieldName).setAsString(value);
}

// False means that nothing was saved, and outcome is then left as the caller set it. True means
// that the rows are committed, whatever the audit found.
bool TfmNewIncident::saveAndAudit(AuditOutcome& outcome)
{
    if (viewOnly_ || !CheckRequiredFields())
        return false;
    // One user action, one commit: the rows, the narrative and the audit's verdict.
    Transaction okWrites(dm_.tqIncident.database());
    // A refused save has shown its warning and rolls back; every change stays pending for a
    // correction, and no audit runs on rows that are not stored.
    if (!dm_.SaveIncident() || !remarks_->SaveStored())
        return false;
    // The audit runs after the rows are written but before the commit, so its verdict is stored
    // together with them. When it fails with a standard exception, audit turns that into NotRun,
    // and the save is still committed.
    outcome = audit();
    okWrites.commit();
    panels_->UpdatePanels();
    return true;
}

// Hands the identity of the current incident to the reporter of dm_ and runs it. The reporter
// keeps its Errors, which presentAudit reads afterwards, so no other audit may run between the
// two.
TfmNewIncident::AuditOutcome TfmNewIncident::audit()
{
    DataSet& base = dm_.tqIncident;
    const int id = field(base, "ID").asInteger();
    TAuditReporter& reporter = dm_.AuditReporter();
    reporter.IncidentType = field(base, "INCIDENTTYPE").asString();
    reporter.IncidentId = id;
    reporter.IncidentNo = field(base, "INCIDENTNO").asString();
    reporter.FDID = field(base, "FDID").asString();
    reporter.Exposure = field(base, "EXPOSURE").asString();
    reporter.LocationType = locationType_->value();
    try {
        const bool errorFree = reporter.Audit();
        // Not error free and yet without an error means there was no incident to judge. The throw
        // leads to NotRun and skips the record of a verdict.
        if (!errorFree && reporter.Errors.isEmpty())
            throw std::runtime_error("the audit found no incident");
        // Each statement of the audit is undone alone when it fails, so the save's writes
        // before it stand.
        IncidentVerified::Record(id, errorFree);
        return errorFree ? AuditOutcome::ErrorFree : AuditOutcome::Errors;
    } catch (const std::exception& error) {
        // The cause goes only to the log; the caller chooses the text the user sees.
        qWarning("incident audit: %s", error.what());
        return AuditOutcome::NotRun;
    }
}

// True only when there are errors and the user wants to correct them now. The other outcomes give
// false, which btnOKClick takes as leave to close the window.
bool TfmNewIncident::presentAudit(AuditOutcome outcome, const QString& notRun)
{
    if (outcome == AuditOutcome::NotRun) {
        Messages::warning(notRun);
        return false;
    }
    DataSet& base = dm_.tqIncident;
    if (outcome == AuditOutcome::ErrorFree) {
        // A window left from an earlier audit lists errors that no longer hold, so it goes before
        // the message.
        delete auditWindow_;
        Messages::information(QStringLiteral("Incident No: ") +
                              field(base, "INCIDENTNO").asString() + QStringLiteral("  Exp: ") +
                              field(base, "EXPOSURE").asString() +
                              QStringLiteral(" is Error Free"));
        return false;
    }
    TAuditReporter& reporter = dm_.AuditReporter();
    TfmAuditIncident::Present(auditWindow_, this, reporter.Errors);
    panels_->ConnectAuditWindow(*auditWindow_);
    const bool correctNow =
        Messages::show(MessageKind::Information, {},
                       QStringLiteral("Would you like to Correct these Errors now?"),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    // The message box runs its own event loop, so the audit window is tested again before it is
    // used.
    if (correctNow && auditWindow_)
        auditWindow_->BringToFront();
    return correctNow;
}

// A refused check or save keeps the window open with nothing stored. After a save it closes when
// the incident is error free, when the audit did not run, or when the user puts the corrections
// off; it stays open only when the user wants to correct the errors now.
void TfmNewIncident::btnOKClick()
{
    AuditOutcome outcome = AuditOutcome::NotRun;
    if (!saveAndAudit(outcome))
        return;
    if (presentAudit(outcome, QStringLiteral("Audit Not Run..... Call Software Provider")))
        return;
    accept();
}

void TfmNewIncident::btnCancelClick()
{
    // A viewed incident has nothing to lose: no question, nothing written.
    if (viewOnly_) {
        // The base class's reject is named in full because this class's own reject leads back to
        // this method, and the two would call each other without end.
        QDialog::reject();
        return;
    }
    // A new incident goes with the cancel, so its question is always asked; a stored one is
    // asked only when there is a change to lose.
    const bool isNew = Mode == QLatin1String("I");
    if (!isNew && !changesPending()) {
        QDialog::reject();
        return;
    }
    if (Messages::confirm(QStringLiteral("If you cancel the report, all changes will be lost. "
                                         "Do you want to cancel?")) != QMessageBox::Yes)
        return;
    // The result tells whether the action went through; if it did not, the window stays open with
    // the incident.
    const bool dropped = RunUserAction([&] {
        if (isNew) {
            // The audit trail keeps its rows; the handler adds the cancel to them.
            dm_.DeleteIncident();
            // Set after the delete, so a delete that throws is not reported to the caller as a
            // cancelled incident.
            cancelledNew_ = true;
        } else {
            dm_.CloseCoreDataSets();
        }
    });
    if (dropped)
        QDialog::reject();
}

// A change can wait in three places: typed in a bound control, typed in a memo of the remarks, or
// already in a dataset. All three are looked at, because a control's text reaches its dataset only
// when its link is updated.
bool TfmNewIncident::changesPending() const
{
    for (const FieldLink* link : findChildren<FieldLink*>())
        if (link->isModified())
            return true;
    // The remarks and field notes are written by OK; a typed text not yet saved is a change.
    for (const QPlainTextEdit* memo : remarks_->findChildren<QPlainTextEdit*>())
        if (memo->document()->isModified())
            return true;
    return IncidentSave::ChangesPending(dm_);
}

// QDialog calls reject for Esc and for the close box, so both ask the same question as the Cancel
// button.
void TfmNewIncident::reject()
{
    btnCancelClick();
}

void TfmNewIncident::btnHelpClick()
{
    HelpViewer::showTopic(0, this);
}

// Unlike OK, printing runs neither CheckRequiredFields nor the audit. The remarks are saved only
// after the incident's save has succeeded, and a failure of either one ends the print before the
// dialog opens.
void TfmNewIncident::sbPrintClick()
{
    // A viewed incident prints without saving; an edited one is saved first, as the print
    // reads the stored rows.
    if (!viewOnly_ && (!dm_.SaveIncident() || !remarks_->Save()))
        return;
    DataSet& base = dm_.tqIncident;
    TfmPrintIncidentDlg dialog(this);
    dialog.SetIncident({field(base, "FDID").asString(), field(base, "INCIDENTNO").asString(),
                        field(base, "EXPOSURE").asString(), field(base, "ID").asInteger()});
    dialog.exec();
}

void TfmNewIncident::sbAuditClick()
{
    // The window stays open whatever the audit finds.
    AuditOutcome outcome = AuditOutcome::NotRun;
    if (saveAndAudit(outcome))
        presentAudit(outcome, QStringLiteral("Audit did not run.\n\rCall Software Provider"));
}

// Shows at most one of the three extra rows. Type "6" shows the panel with the directions alone
// and paints their label blue; type "1", or none, hides the whole panel. The labels of hidden rows
// go back to the normal text colour.
void TfmNewIncident::locationTypeChanged()
{
    const QString type = locationType_ ? locationType_->value() : QString();
    const bool cross = type == QLatin1String("2");
    const bool directions = type == QLatin1String("6");
    const bool grid = type == QLatin1String("7");
    ui->pnlLocationType->setVisible(cross || directions || grid);
    const std::tuple<QWidget*, QWidget*, bool> rows[] = {
        {ui->lblCrossStreet, ui->edCrossStreet, cross},
        {ui->lblDirections, ui->edDirections, directions},
        {ui->lblGrid, ui->edGrid, grid}};
    for (const auto& [label, edit, shown] : rows) {
        label->setVisible(shown);
        edit->setVisible(shown);
        RequiredFields::paintLabel(label, shown ? QColor(Qt::blue)
                                                : palette().color(QPalette::WindowText));
    }
}

// Takes the blue off the four address labels while the box is ticked and gives it back when it is
// not. It reads the box and not an argument, so that resetLabels can call it too.
void TfmNewIncident::wildlandClicked()
{
    const QColor colour =
        ui->cbWildlandFlag->isChecked() ? palette().color(QPalette::WindowText) : QColor(Qt::blue);
    for (QWidget* label : std::initializer_list<QWidget*>{
             static_cast<QWidget*>(ui->lblNumber), static_cast<QWidget*>(ui->lblStreet),
             static_cast<QWidget*>(ui->lblZip), static_cast<QWidget*>(ui->rgLocationType)})
        RequiredFields::paintLabel(label, colour);
}

// Checks the ZIP when its box is left, stores it in the location row and then shows the city and
// state that belong to it.
void TfmNewIncident::edZipExit()
{
    if (viewOnly_ || inLeaveRule_ || !dm_.tqLocation.isOpen())
        return;
    // The message and the setFocus below move the focus, which can make the box send
    // editingFinished again. The flag ends such a nested call at once, and the rollback clears it
    // on every way out.
    const QScopedValueRollback<bool> inRule(inLeaveRule_, true);
    const QString zip = ui->edZip->text().trimmed();
    // A wildland location needs no ZIP; leaving it empty then is no error.
    if (zip.isEmpty() && ui->cbWildlandFlag->isChecked())
        return;
    // An empty box ends here as well when the wildland box is not ticked, since its length is 0.
    if (zip.size() != 5) {
        RequiredFields::paintLabel(ui->lblZip, Qt::red);
        Messages::warning(QStringLiteral("A 5-digit Zip Code is required"));
        ui->edZip->setFocus();
        return;
    }
    RequiredFields::paintLabel(ui->lblZip, Qt::blue);
    // The ZIP has to be in the location row before the lookup and before tqLocZC is read again for
    // the city and state.
    flush(ui->edZip);
    TZipCode lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.Zip = zip;
    // A code the database refuses is shown; the box keeps it for correcting.
    const bool known = RunUserAction([&] { return lookup.Execute() || !lookup.City.isEmpty(); });
    if (!known) {
        ui->edZip->setFocus();
        return;
    }
    // City and state show from the ZIP row, also when it was added just now.
    reopen(dm_.tqLocZC);
}

// Refuses a code that has no description: "999", if it is not in the list, brings the message and
// is cleared. An empty code passes here and is caught by CheckRequiredFields at the save.
void TfmNewIncident::edIncidentTypeExit()
{
    if (viewOnly_ || inLeaveRule_ || !dm_.tqIncident.isOpen())
        return;
    const QScopedValueRollback<bool> inRule(inLeaveRule_, true);
    // The typed code must be in the row first, since the test below reads the code and its
    // description from the fields.
    flush(ui->edIncidentType);
    const QString code = field(dm_.tqIncident, "INCIDENTTYPE").asString().trimmed();
    if (!code.isEmpty() && field(dm_.tqIncident, "INCIDENTTYPEDESC").asString().isEmpty()) {
        Messages::information(QStringLiteral("A valid Incident Type Code is required.\n\r"
                                             "Please enter a valid type code."));
        putBaseInEdit();
        field(dm_.tqIncident, "INCIDENTTYPE").clear();
        ui->edIncidentType->setFocus();
    }
    // Runs for an accepted code and for a cleared one, so the panels follow the type in the row in
    // both cases.
    panels_->UpdatePanels();
}

void TfmNewIncident::sbIncidentTypeClick()
{
    if (viewOnly_ || !dm_.tqIncident.isOpen())
        return;
    QString code;
    {
        // The block ends the picker, and with it a module made just for it, before the row is
        // changed.
        TSubFireCodesInstance picker;
        code = dmSubFireCodes->PickIncidentType(this);
    }
    if (code.isEmpty())
        return;
    setBaseField(QStringLiteral("INCIDENTTYPE"), code);
    // A code set from here does not make the edit box send editingFinished, so edIncidentTypeExit
    // does not run and the panels are updated directly.
    panels_->UpdatePanels();
}

void TfmNewIncident::sbJurisdictionClick()
{
    if (viewOnly_ || !codeHandler_)
        return;
    codeHandler_->Browse(QStringLiteral("INCIDENT JURISDICTION"));
    // When nothing was chosen Code is empty, and the stored jurisdiction stays.
    if (!codeHandler_->Code.isEmpty())
        setBaseField(QStringLiteral("JURISDICTION"), codeHandler_->Code);
    // The browse may have changed the list itself.
    reopen(dmFireCodes->tqfcJurisdiction);
}

// Moves the department dataset to the FDID of the master row and then reads the company lists
// again. An FDID that is not found, such as one half typed, leaves the lists as they were.
void TfmNewIncident::FDIDChange()
{
    DataSet& master = dm_.tqFireIncidentMaster;
    if (!master.isOpen() || !dm_.tqFDID.isOpen())
        return;
    if (!dm_.tqFDID.locate(QStringLiteral("FDID"), field(master, "FDID").value()))
        return;
    reopen(dm_.tqCompany);
    reopen(dm_.tqVCompany);
    // The station is reset last, so that it shows its name from the list just read again.
    if (FieldLink* station = FieldLink::of(ui->cbStation))
        station->reset();
}

// Only "N" hides the aid panel, so it is also visible while nothing is chosen. The resources box
// belongs to "1" and "2": with "3" the panel shows without the box.
void TfmNewIncident::mutualAidChanged()
{
    const QString aid = mutualAid_ ? mutualAid_->value() : QString();
    ui->pnlAid->setVisible(aid != QLatin1String("N"));
    ui->cbResources->setVisible(aid == QLatin1String("1") || aid == QLatin1String("2"));
}

void TfmNewIncident::resourcesClicked(bool ticked)
{
    if (viewOnly_ || !dm_.tqIncident.isOpen())
        return;
    putBaseInEdit();
    // The flag is 1 or null; unticking stores no 0.
    if (ticked)
        field(dm_.tqIncident, "RESOURCEFORMUSED").setValue(1);
    else
        field(dm_.tqIncident, "RESOURCEFORMUSED").clear();
}

void TfmNewIncident::sbAddAidClick()
{
    if (viewOnly_ || !dm_.tqIncidentAid.isOpen())
        return;
    Query& aid = dm_.tqIncidentAid;
    // The new row comes before the dialog, because the dialog's controls edit whatever row is
    // current. Cancel therefore has to take the row away again.
    aid.append();
    TfmEditAid dialog(&dsAid_, this);
    if (dialog.exec() == QDialog::Accepted)
        aid.post();
    else if (aid.isEditing())
        aid.cancel();
}

void TfmNewIncident::sbDeleteAidClick()
{
    if (viewOnly_ || !dm_.tqIncidentAid.isOpen() || dm_.tqIncidentAid.isEmpty())
        return;
    dm_.tqIncidentAid.remove();
}

void TfmNewIncident::grdAidDblClick()
{
    Query& aid = dm_.tqIncidentAid;
    if (viewOnly_ || !aid.isOpen() || aid.isEmpty())
        return;
    TfmEditAid dialog(&dsAid_, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // A dialog in which nothing was changed leaves the row browsing, and there is then nothing to
    // post or cancel.
    if (!aid.isEditing())
        return;
    if (accepted)
        aid.post();
    else
        aid.cancel();
}

// Ticking copies the alarm's date and time into the field as a starting value: with an alarm at
// 14:05 the arrival becomes 14:05, to be corrected from there. Unticking leaves the field's value
// as it is.
void TfmNewIncident::timeBoxClicked(const QString& fieldName, bool ticked)
{
    if (viewOnly_ || !dm_.tqAlarms.isOpen())
        return;
    ensureEdit(dm_.tqAlarms);
    if (ticked)
        dm_.tqAlarms.fieldByName(fieldName).setValue(field(dm_.tqAlarms, "ALARMDATE").value());
}

// Goes back to the stored times in three steps: the open edit is cancelled, the posted but
// unwritten changes are dropped, and the row is read again.
void TfmNewIncident::revertDates()
{
    if (viewOnly_ || !dm_.tqAlarms.isOpen())
        return;
    if (dm_.tqAlarms.isEditing())
        dm_.tqAlarms.cancel();
    dm_.tqAlarms.cancelUpdates();
    reopen(dm_.tqAlarms);
    for (QCheckBox* box : {ui->cbArrival, ui->cbControlled, ui->cbCleared})
        box->setChecked(false);
}

void TfmNewIncident::sbAddStudyClick()
{
    if (viewOnly_ || !dm_.tqSpecialStudies.isOpen())
        return;
    if (!dm_.tqViewSpecialStudies.isOpen())
        dm_.tqViewSpecialStudies.open();
    dm_.tqSpecialStudies.append();
    // The focus in the grid makes eventFilter open the list from which the new row's code is
    // chosen.
    ui->grdSpecialStudy->setFocus();
}

void TfmNewIncident::sbDeleteStudyClick()
{
    if (viewOnly_ || !dm_.tqSpecialStudies.isOpen() || dm_.tqSpecialStudies.isEmpty())
        return;
    dm_.tqSpecialStudies.remove();
}

void TfmNewIncident::sbStudyCodeClick()
{
    if (viewOnly_ || !codeHandler_)
        return;
    codeHandler_->Browse(QStringLiteral("SPECIAL STUDIES"));
    // Nothing is written; the list and the descriptions show what the browse changed.
    reopen(dm_.tqViewSpecialStudies);
}

// The list box holds copies and is not bound to the dataset, so this must be called after each
// change of the actions. A closed dataset leaves the box empty.
void TfmNewIncident::reloadActions()
{
    ui->lbActions->clear();
    DataSet& actions = dm_.tqActionsTaken;
    if (!actions.isOpen())
        return;
    const int descIndex = field(actions, "ACTIONTAKENDESC").index();
    for (int row = 0; row < actions.recordCount(); ++row)
        ui->lbActions->addItem(actions.valueAt(row, descIndex).toString());
}

void TfmNewIncident::sbActionsClick()
{
    // The picks are written at once and not with OK, so the incident they belong to has to be
    // stored before the picker opens.
    if (viewOnly_ || !dm_.EnsureIncidentStored())
        return;
    Query& source = dmFireCodes->tqFCActionTaken;
    if (!source.isOpen())
        source.open();
    TSelectMultiCodes picker =
        PickerEntry::ActionsTaken(QStringLiteral("Select Actions Taken Dialog"), dm_.tqActionsTaken,
                                  3, QStringLiteral("ACTIONTAKEN"))
            .picker();
    if (!picker.Execute())
        return;
    Query& actions = dm_.tqActionsTaken;
    // The picks replace the stored actions at once, apart from the incident's other edits.
    // The picker hands back the codes themselves, so no description is looked up again.
    const auto replace = [&] {
        // An edit still open is dropped first, as every row is about to be removed.
        if (actions.isEditing())
            actions.cancel();
        // The first row is removed again and again until none is left; a count taken beforehand
        // would not follow the shrinking dataset.
        while (!actions.isEmpty()) {
            actions.first();
            actions.remove();
        }
        for (const QString& code : picker.Selected) {
            actions.append();
            field(actions, "ACTIONTAKEN").setAsString(code);
            actions.post();
        }
        // With no stored actions and no picks there may be nothing to write, and no transaction is
        // then started.
        if (actions.updatesPending()) {
            Transaction transaction(actions.database());
            actions.applyUpdates();
            transaction.commit();
            // The cache is settled only after the database commit. If that fails, the changes are
            // still pending and cancelUpdates can drop them.
            actions.commitUpdates();
        }
    };
    RunUserAction(replace, [&] { actions.cancelUpdates(); });
    // The rows are read again whether or not the writing worked, so the list box shows what is
    // stored, with its descriptions.
    reopen(actions);
    reloadActions();
}

// Serves the three buttons of the table in connectRules, which supplies the list title and the
// field. An empty Code means that nothing was picked, and the field keeps its value.
void TfmNewIncident::sbLossCodeClick(const QString& title, const QString& fieldName)
{
    if (viewOnly_ || !codeHandler_)
        return;
    codeHandler_->Pick(title);
    if (!codeHandler_->Code.isEmpty())
        setBaseField(fieldName, codeHandler_->Code);
}

// Copies the reporting person's key to the officer in charge once, at the click. A later change of
// the reporting person does not follow, and unticking the box takes nothing back.
void TfmNewIncident::cbSamePersonClick()
{
    Query& approval = dm_.tqApproval;
    if (viewOnly_ || !ui->cbSamePerson->isChecked() || !approval.isOpen())
        return;
    ensureEdit(approval);
    field(approval, "OFFICERINCHARGE").setValue(field(approval, "PERSONNEL_ID").value());
    // The officer's number and name boxes are bound to this query and not to the approval row, so
    // it is read again for the new key.
    reopen(dm_.tqOfficerInCharge);
}

// column is the field of the approval row that takes the person's key, and view is the query the
// person's name is shown from. The two belong together: the callers below pass PERSONNEL_ID with
// the reporting person and OFFICERINCHARGE with the officer.
void TfmNewIncident::pickPerson(const QString& column, Query& view)
{
    Query& approval = dm_.tqApproval;
    if (viewOnly_ || !approval.isOpen())
        return;
    TPersonnelBrowser picker;
    picker.DataBaseName = QStringLiteral("Fire");
    picker.FDID = field(dm_.tqFireIncidentMaster, "FDID").asString();
    picker.Shift = field(dm_.tqIncident, "SHIFT").asString();
    // Without an alarm row the picker gets no date.
    if (dm_.tqAlarms.isOpen() && !dm_.tqAlarms.isEmpty())
        picker.SelectedDate = field(dm_.tqAlarms, "ALARMDATE").value().toDateTime().date();
    if (!picker.Execute())
        return;
    bool number = false;
    const int key = picker.Selected.first().toInt(&number);
    ensureEdit(approval);
    // The key is stored as a number: the pick "1024" gives 1024, and a text that is no whole
    // number gives 0.
    approval.fieldByName(column).setValue(number ? key : 0);
    // Read again after the key is set, so that the boxes show the person just picked.
    reopen(view);
}

void TfmNewIncident::sbReportingPersonClick()
{
    pickPerson(QStringLiteral("PERSONNEL_ID"), dm_.tqReportingPersonnel);
}

void TfmNewIncident::sbOfficerClick()
{
    pickPerson(QStringLiteral("OFFICERINCHARGE"), dm_.tqOfficerInCharge);
}

} // namespace fire
