/*
 * Runs a window that looks up one location and lists what is recorded there: incidents, arson
 * forms, pre-plans with their inspections and permits, and the investigations of the incident
 * selected. Find stores the location picked, feeds it to the three location queries and shows a
 * tab only where rows came back, except the investigation tab, which it shows for each location
 * found. From there data flows by selection: the pre-plan row drives inspections and permits, and
 * the incident row drives the investigations. Double clicks open the matching editor. Work on
 * investigations goes through the shared module dmInvestigation, whose keys must be set before its
 * datasets are opened.
 */
#include "prevention/investigations/TfmArsonMainInvestigation.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/lookups/ZipCodeRule.h"
#include "core/util/MoneyColumns.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "ui_TfmArsonMainInvestigation.h"

#include <QShowEvent>

namespace fire {

namespace {

constexpr int mainInvestigationHelp = 630;

// The rights of what the tabs open.
constexpr int prePlanRight[] = {4, 1};
constexpr int inspectionRight[] = {5, 1};
constexpr int permitRight[] = {5, 2};
constexpr int arsonRight[] = {4, 4};
// Not passed to allowed(): a user without this right still gets the arson form, only read only.
constexpr int editOthersIncidentRight[] = {0, 13};

const char* const deleteInvestigationQuestion = "Permanently delete this investigation record?";

// Tells the user when the right is missing, so callers simply return. They test for a selected row
// first, which keeps a double click on an empty grid from raising the denial message. The array
// reference accepts only a pair, passed to CheckAccess in its order.
bool allowed(const int (&right)[2])
{
    if (CheckAccess(CurrentUserID(), right[0], right[1]))
        return true;
    ShowAccessDenied();
    return false;
}

// Captions of a grid's columns, given at once, and their formats, set whenever the query
// opens.
struct GridColumn {
    const char* field;
    const char* caption;
    const char* format = "";
};

// The order of the list is the order of the grid's columns. The dataset's afterOpen handler is
// taken here, so a second assignment to it elsewhere would drop the formats and the money marks.
void showColumns(DBGrid* grid, DataSource& source, std::initializer_list<GridColumn> columns)
{
    QStringList names;
    for (const GridColumn& column : columns) {
        names << QString::fromLatin1(column.field);
        source.dataSet()->setDisplayLabel(names.back(), QString::fromLatin1(column.caption));
    }
    grid->setDataSource(&source, names);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A copy is needed because the array behind the initializer list ends with the call, while the
    // handler runs at each later open. The pointers inside stay good as they point to string
    // literals.
    std::vector<GridColumn> kept(columns);
    source.dataSet()->afterOpen = [kept](DataSet& rows) {
        for (const GridColumn& column : kept)
            field(rows, column.field).displayFormat = QString::fromLatin1(column.format);
        MoneyColumns::mark(rows);
    };
}

// Expects the aliases B for the incident, and S and T from the joins below. The blank at the end
// is needed, since the queries put FROM directly after it.
const char* const investigationIncidentColumns =
    "B.ID, B.INCIDENTNO, B.EXPOSURE, B.FDID, S.ALARMDATE, "
    "CAST(T.DESCRIPTION AS VARCHAR(100)) AS INCIDENTTYPEDESC ";
// Left joins keep an incident in the list when it has no alarm statistics or its type code is
// unknown; those columns are then null. The trailing blank separates the text from WHERE.
const char* const investigationIncidentJoins =
    "LEFT JOIN ALARM_STATISTICS S ON S.ID = B.ID "
    "LEFT JOIN FIRECODESINCIDENTTYPE T ON T.CODE = B.INCIDENTTYPE ";

} // namespace

// Everything is wired up here but no query is opened; that waits for Find, which supplies the
// location. The data sources are tied to their queries in the initializer list, so the bindings
// and grids below can use them at once.
TfmArsonMainInvestigation::TfmArsonMainInvestigation(QWidget* parent)
    : TfmDefaultLocOccupancyEdit(parent), dsLocation(&tqLocation), dsIncidents(&tqIncidents),
      dsArsonForms(&tqArsonForms), dsPrePlans(&tqPrePlans), dsInspections(&tqInspections),
      dsPermits(&tqPermits), dsInvestigations(&tqInvestigations),
      ui(std::make_unique<Ui::TfmArsonMainInvestigation>())
{
    ui->setupUi(clientArea());
    ZipCodeRule::restrict(ui->edZip);
    setWindowTitle(QStringLiteral("Main Investigation Form"));
    setProperty("helpContext", mainInvestigationHelp);
    resize(820, 600);
    defineQueries();

    LocationBrowser.DataBaseName = fireDatabase;
    PrePlanForm.DataBaseName = fireDatabase;
    PrePlanForm.Owner = this;
    InspectionForm.DataBaseName = fireDatabase;
    InspectionForm.Owner = this;
    // The dialogs run through replaceable functions, so a caller can substitute the way one is run
    // without touching the methods that prepare it. The incident window is likewise made by a
    // function that hands its ownership to the caller.
    runLocationBrowser = [this](TLocationBrowser& browser) { return browser.Execute(this); };
    runArsonForm = [this](TArsonForm& form) { return form.Execute(this); };
    runPrePlanForm = [](TPrePlanForm& form) { return form.Execute(); };
    runEditor = [](TfrmArsonInvestigation& editor) { return editor.exec(); };
    makeIncidentWindow = [](QWidget* owner) -> std::unique_ptr<IncidentWindowHost> {
        return std::make_unique<TfmNewIncident>(owner);
    };

    // City and state follow the location row. Address and ZIP code are not bound because they
    // serve twice: as what the user types for the search and as the place where Find writes its
    // result.
    Binder::bind(ui->edCity, &dsLocation, QStringLiteral("CITY"));
    Binder::bind(ui->edState, &dsLocation, QStringLiteral("STATE"));

    showColumns(ui->grdIncidents, dsIncidents,
                {{"ALARMDATE", "Alarm Date", "MM/dd/yyyy"},
                 {"INCIDENTTYPEDESC", "Type of Incident"},
                 {"INCIDENTNO", "Incident No"},
                 {"EXPOSURE", "Exp"},
                 {"FDID", "FDID"}});
    showColumns(ui->grdArsonForms, dsArsonForms,
                {{"ALARMDATE", "Alarm Date", "MM/dd/yyyy"},
                 {"INCIDENTTYPEDESC", "Incident Type"},
                 {"INCIDENTNO", "Incident No"},
                 {"EXPOSURE", "Exp"},
                 {"FDID", "FDID"}});
    showColumns(ui->grdPrePlans, dsPrePlans,
                {{"DBA_DBA", "Business Name"}, {"FULLADDRESS", "Address"}});
    showColumns(ui->grdInspections, dsInspections,
                {{"DATEOFINSPECTION", "Inspection Date", "MM/dd/yyyy"},
                 {"INSP_TYPEDESC", "Inspection Type"},
                 {"REINSPDATE", "Reinspection Date", "MM/dd/yyyy"},
                 {"INSP_FREQDESC", "Frequency"}});
    showColumns(ui->grdPermits, dsPermits,
                {{"PERMITTYPE", "Permit Type"},
                 {"PERMITNO", "Permit Number"},
                 {"PERMITDATE", "Date of Permit", "MM/dd/yyyy"},
                 {"PERMITFEE", "Fee"},
                 {"PermitDescription", "Permit Description"}});
    showColumns(ui->grdInvestigations, dsInvestigations,
                {{"INVESTIGATIONID", "ID"},
                 {"INCIDENTNO", "Incident#"},
                 {"EXPOSURE", "Exp"},
                 {"FDID", "FDID"},
                 {"CASESTATUS", "Case Status"},
                 {"CASESTATUSDESC", "Description"},
                 {"ALARMDATE", "Alarm Date", "MM/dd/yyyy"}});

    // The inspections and permits are those of the pre-plan selected.
    tqPrePlans.afterScroll = [this](DataSet&) { readOccupancyRows(); };
    // The investigations need no reread here. The incident grid is on another page, and moving to
    // the investigation page rereads them through currentChanged.
    tqIncidents.afterScroll = [this](DataSet&) { updateButtons(); };

    // With no location chosen there is nothing to list, so each page starts hidden until fill or
    // Find shows it.
    for (QWidget* page : {ui->tsIncidents, ui->tsArsonForms, ui->tsPrePlans, ui->tsInspections,
                          ui->tsPermits, ui->tsInvestigation})
        setTabShown(page, false);

    // Turns a method into a slot that runs under RunUserAction. The slot takes no arguments, so it
    // fits signals that carry an index or a number as well as plain clicks; Qt drops the extra
    // arguments.
    const auto action = [this](void (TfmArsonMainInvestigation::*step)()) {
        return [this, step]() { RunUserAction([this, step]() { (this->*step)(); }); };
    };
    connect(ui->btnFind, &QPushButton::clicked, this, action(&TfmArsonMainInvestigation::Find));
    connect(ui->sbLocation, &QPushButton::clicked, this, action(&TfmArsonMainInvestigation::Find));
    connect(ui->grdIncidents, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenIncident));
    connect(ui->grdArsonForms, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenArsonForm));
    connect(ui->grdPrePlans, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenPrePlan));
    connect(ui->grdInspections, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenInspection));
    connect(ui->grdPermits, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenPermit));
    connect(ui->grdInvestigations, &QAbstractItemView::doubleClicked, this,
            action(&TfmArsonMainInvestigation::OpenInvestigation));
    connect(ui->sbInsertInvestigation, &QPushButton::clicked, this,
            action(&TfmArsonMainInvestigation::InsertInvestigation));
    connect(ui->sbDeleteInvestigation, &QPushButton::clicked, this,
            action(&TfmArsonMainInvestigation::DeleteInvestigation));
    // Also fires when the code changes the page, for example when hiding the current tab makes
    // another one current, not only when the user clicks a tab.
    connect(ui->pcLocation, &QTabWidget::currentChanged, this,
            action(&TfmArsonMainInvestigation::RefreshInvestigations));
    updateButtons();
}

// Repeats the clean-up of done() for a window destroyed without it. The module is deleted only if
// this window is its parent, as the global pointer may by then belong to another window. Leaving
// it to Qt's deletion of children would free it without clearing that pointer.
TfmArsonMainInvestigation::~TfmArsonMainInvestigation()
{
    closeQueries();
    if (dmInvestigation && dmInvestigation->parent() == this) {
        delete dmInvestigation;
        dmInvestigation = nullptr;
    }
}

void TfmArsonMainInvestigation::defineQueries()
{
    define(tqLocation, fireDatabase, "tqLocation",
           QStringLiteral("SELECT PRIMARY_STREET_NUMBER, PRE_DIRECTIONAL, STREET_NAME, "
                          "STREET_SUFFIX, POST_DIRECTIONAL, UNIT_NUMBER, CITY, STATE, ZIP_CODE, "
                          "FULLADDRESS FROM VIEWLOCATION WHERE LOCATION_ID = :LOCATION_ID"));
    // The incident ID breaks ties, so two incidents with the same alarm date keep a fixed order,
    // the higher ID first.
    define(tqIncidents, fireDatabase, "tqIncidents",
           QStringLiteral("SELECT %1FROM FIRE_INCIDENT_BASE_INFORMATION B %2WHERE B.LOCATION_ID = "
                          ":LOCATION_ID ORDER BY S.ALARMDATE DESC, B.ID DESC")
               .arg(QLatin1String(investigationIncidentColumns),
                    QLatin1String(investigationIncidentJoins)));
    // The inner join leaves only incidents with an ARSON row, so with the same location this list
    // is a subset of tqIncidents.
    define(tqArsonForms, fireDatabase, "tqArsonForms",
           QStringLiteral("SELECT %1FROM ARSON A JOIN FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = "
                          "A.ID %2WHERE B.LOCATION_ID = :LOCATION_ID ORDER BY S.ALARMDATE DESC, "
                          "B.ID DESC")
               .arg(QLatin1String(investigationIncidentColumns),
                    QLatin1String(investigationIncidentJoins)));
    // The view lists a bare location too (OCCUP_ID 0): only occupancies are pre-plans.
    define(tqPrePlans, fireDatabase, "tqPrePlans",
           QStringLiteral("SELECT * FROM VIEWLOCOCCUPANCY WHERE LOCATION_ID = :LOCATION_ID AND "
                          "OCCUP_ID > 0 ORDER BY DBA_DBA, OCCUP_ID"));
    define(tqInspections, fireDatabase, "tqInspections",
           QStringLiteral("SELECT INSPECTIONNO, OCCUP_ID, DATEOFINSPECTION, INSP_TYPEDESC, "
                          "REINSPDATE, INSP_FREQDESC FROM VIEWINSPECTION WHERE OCCUP_ID = "
                          ":OCCUP_ID ORDER BY DATEOFINSPECTION DESC, INSPECTIONNO DESC"));
    define(tqPermits, fireDatabase, "tqPermits",
           QStringLiteral("SELECT PERMITTYPE, PERMITNO, PERMITDATE, PERMITFEE, DESCRIPT, PURPOSE, "
                          "CODE, OCCUP_ID, PERMITID, CATEGORY, CLASS FROM VIEWPERMITS WHERE "
                          "OCCUP_ID = :OCCUP_ID ORDER BY PERMITDATE DESC, PERMITID DESC"));
    // The type's description may be stored as rich text: the grid shows its plain text.
    tqPermits.addCalculatedField(QStringLiteral("PermitDescription"), FieldType::VarChar, 100);
    // Trims before cutting, so that leading blanks do not use up the field's 100 characters. A
    // plain text of 130 characters keeps its first 100.
    tqPermits.onCalcFields = [](DataSet& permits) {
        field(permits, "PermitDescription")
            .setValue(RtfText::plainText(text(permits, "DESCRIPT")).trimmed().left(100));
    };
    // I.ID is the incident and INVESTIGATIONID the investigation's own key, so one incident can
    // list several. The left joins keep an investigation that has no case status yet or no alarm
    // statistics.
    define(tqInvestigations, fireDatabase, "tqInvestigations",
           QStringLiteral("SELECT I.INVESTIGATIONID, I.ID, B.INCIDENTNO, B.EXPOSURE, B.FDID, "
                          "I.CASESTATUS, CAST(C.DESCRIPTION AS VARCHAR(100)) AS CASESTATUSDESC, "
                          "S.ALARMDATE FROM INVESTIGATION I JOIN FIRE_INCIDENT_BASE_INFORMATION B "
                          "ON B.ID = I.ID LEFT JOIN ALARM_STATISTICS S ON S.ID = I.ID LEFT JOIN "
                          "FIRECODESCASESTATUS C ON C.CODE = I.CASESTATUS WHERE I.ID = :ID ORDER "
                          "BY I.INVESTIGATIONID"));
    // Read when an investigation's delete is asked for, not with every incident listed.
    TdmInvestigation::DescribeInvestigations(investigationsListed);
}

// The module is made when FirstShown reports the first showing, not in the constructor. A module
// still held by the global pointer is deleted first, as there is one at a time. The base class
// gets the event last, when the module already exists.
void TfmArsonMainInvestigation::showEvent(QShowEvent* event)
{
    if (FirstShown(event, shown_)) {
        delete dmInvestigation;
        dmInvestigation = new TdmInvestigation(this);
    }
    TfmDefaultLocOccupancyEdit::showEvent(event);
}

// Releases the queries and the module as soon as the dialog ends, however long the object lives
// on. The destructor then finds a null pointer and skips the delete.
void TfmArsonMainInvestigation::done(int result)
{
    closeQueries();
    if (dmInvestigation && dmInvestigation->parent() == this) {
        delete dmInvestigation;
        dmInvestigation = nullptr;
    }
    TfmDefaultLocOccupancyEdit::done(result);
}

// Closes in the reverse of the order in which Find opens them, so rows that depend on a selection
// go before the rows they were selected by.
void TfmArsonMainInvestigation::closeQueries()
{
    for (Query* query : {&tqInvestigations, &tqPermits, &tqInspections, &tqPrePlans, &tqArsonForms,
                         &tqIncidents, &tqLocation})
        query->close();
}

// A hidden page keeps its place in the tab widget, so its index can still be looked up to show it
// again.
void TfmArsonMainInvestigation::setTabShown(QWidget* page, bool shown)
{
    ui->pcLocation->setTabVisible(ui->pcLocation->indexOf(page), shown);
}

// The query's parameters must be set before the call. Closing first is what makes open() read
// again with them; an empty result hides the page.
void TfmArsonMainInvestigation::fill(Query& query, QWidget* page)
{
    query.close();
    query.open();
    setTabShown(page, !query.isEmpty());
}

// The typed address and ZIP code only start the search; the location picked in the browser decides
// what is read. The order matters: location row, then the three lists, then the rows of the first
// pre-plan, then the page to show, and last the investigations, which depend on both the incident
// row and the page.
void TfmArsonMainInvestigation::Find()
{
    LocationBrowser.DataBaseName = fireDatabase;
    LocationBrowser.LegalDescription = ui->edAddress->text();
    LocationBrowser.ZipCode = ui->edZip->text();
    if (!runLocationBrowser(LocationBrowser)) {
        tqLocation.close();
        ui->edAddress->clear();
        ui->edZip->clear();
        return;
    }
    // Hidden while the lists are filled, because fill shows and hides pages one by one and the
    // current page can change several times on the way.
    ui->pcLocation->setVisible(false);
    locationId_ = LocationBrowser.LocationID;
    tqLocation.close();
    tqLocation.paramByName(QStringLiteral("LOCATION_ID")).setValue(locationId_);
    tqLocation.open();
    ui->edAddress->setText(text(tqLocation, "FULLADDRESS"));
    ui->edZip->setText(text(tqLocation, "ZIP_CODE"));

    for (Query* query : {&tqIncidents, &tqArsonForms, &tqPrePlans})
        query->paramByName(QStringLiteral("LOCATION_ID")).setValue(locationId_);
    fill(tqIncidents, ui->tsIncidents);
    fill(tqArsonForms, ui->tsArsonForms);
    // Opening the pre-plans reads the first one's inspections and permits.
    tqPrePlans.afterScroll = nullptr;
    // With the scroll handler off, opening the list does not read inspections and permits; the
    // call below does it once. That call also covers a location without pre-plans, where the rows
    // of the previous location must still be replaced.
    fill(tqPrePlans, ui->tsPrePlans);
    readOccupancyRows();
    tqPrePlans.afterScroll = [this](DataSet&) { readOccupancyRows(); };
    setTabShown(ui->tsInvestigation, true);
    ui->pcLocation->setVisible(true);
    // The first list with rows wins: no incidents but two pre-plans opens the pre-plan page, and
    // neither opens the investigation page. Arson forms need no test of their own, since a
    // location that has one also has its incident.
    if (!tqIncidents.isEmpty())
        ui->pcLocation->setCurrentWidget(ui->tsIncidents);
    else if (!tqPrePlans.isEmpty())
        ui->pcLocation->setCurrentWidget(ui->tsPrePlans);
    else
        ui->pcLocation->setCurrentWidget(ui->tsInvestigation);
    // Called directly because setCurrentWidget emits nothing when the page is already current.
    // Going from one location to another while staying on the investigation page would otherwise
    // keep the old list.
    RefreshInvestigations();
    updateButtons();
}

// Without a selected pre-plan it asks for occupancy 0, a number the pre-plan list cannot contain
// as it takes only OCCUP_ID above 0. Both pages are refilled, so each appears or disappears with
// the pre-plan selected.
void TfmArsonMainInvestigation::readOccupancyRows()
{
    const int occupancy = onRow(tqPrePlans) ? integer(tqPrePlans, "OCCUP_ID") : 0;
    tqInspections.paramByName(QStringLiteral("OCCUP_ID")).setValue(occupancy);
    fill(tqInspections, ui->tsInspections);
    ReadPermits();
}

// Kept apart from the inspections so that closing a permit rereads only the permits. It takes the
// occupancy from the pre-plan row again rather than relying on the last parameter.
void TfmArsonMainInvestigation::ReadPermits()
{
    tqPermits.paramByName(QStringLiteral("OCCUP_ID"))
        .setValue(onRow(tqPrePlans) ? integer(tqPrePlans, "OCCUP_ID") : 0);
    fill(tqPermits, ui->tsPermits);
}

// The keys are copied into the form before it runs, and the permits are reread afterwards whatever
// the form did.
void TfmArsonMainInvestigation::OpenPermit()
{
    if (!onRow(tqPermits) || !allowed(permitRight))
        return;
    PermitForm.DataBaseName = fireDatabase;
    PermitForm.Owner = this;
    PermitForm.OccupancyId = integer(tqPermits, "OCCUP_ID");
    PermitForm.PermitId = integer(tqPermits, "PERMITID");
    PermitForm.ActionCode = QStringLiteral("V");
    PermitForm.Execute();
    ReadPermits();
}

// Keeps the query open only while its page is current. On any other page it is closed, which
// leaves no investigation row and so disables the delete button. Without an incident it asks for
// ID 0.
void TfmArsonMainInvestigation::RefreshInvestigations()
{
    if (ui->pcLocation->currentWidget() != ui->tsInvestigation) {
        tqInvestigations.close();
        updateButtons();
        return;
    }
    tqInvestigations.close();
    tqInvestigations.paramByName(QStringLiteral("ID"))
        .setValue(onRow(tqIncidents) ? integer(tqIncidents, "ID") : 0);
    tqInvestigations.open();
    updateButtons();
}

// Must follow each change of the incident or investigation row. Inserting needs an incident to
// attach to, deleting needs an investigation. The methods behind the buttons test the row again
// themselves.
void TfmArsonMainInvestigation::updateButtons()
{
    ui->sbInsertInvestigation->setEnabled(onRow(tqIncidents));
    ui->sbDeleteInvestigation->setEnabled(onRow(tqInvestigations));
}

void TfmArsonMainInvestigation::OpenIncident()
{
    if (!onRow(tqIncidents) || !dmNewFireAdmin)
        return;
    // Declared before the handler, which gets only a plain pointer to it: locals are destroyed in
    // reverse order, so the window outlives the handler.
    std::unique_ptr<IncidentWindowHost> window = makeIncidentWindow(this);
    TIncidentHandler handler(*dmNewFireAdmin, window.get());
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("V");
    handler.IncidentNo = text(tqIncidents, "INCIDENTNO");
    handler.Exposure = text(tqIncidents, "EXPOSURE");
    handler.FDID = text(tqIncidents, "FDID");
    handler.UserID = CurrentUserID();
    handler.DispatchIncident();
}

void TfmArsonMainInvestigation::OpenArsonForm()
{
    if (!onRow(tqArsonForms) || !allowed(arsonRight))
        return;
    // ArsonForm is a member used for each opening, so its key and its read-only state are set
    // afresh every time.
    ArsonForm.IncidentId = integer(tqArsonForms, "ID");
    ArsonForm.ReadOnly = false;
    if (dmNewFireAdmin) {
        // As for the incident: another user's record is only shown, unless the user may
        // edit every incident.
        TIncidentHandler owner(*dmNewFireAdmin);
        owner.IncidentNo = text(tqArsonForms, "INCIDENTNO");
        owner.Exposure = text(tqArsonForms, "EXPOSURE");
        owner.FDID = text(tqArsonForms, "FDID");
        const int user = CurrentUserID();
        // The owner may edit, and the right is then not even looked up. A user who is not the
        // owner may edit with the right {0, 13}; lacking both gives ReadOnly = true.
        ArsonForm.ReadOnly =
            !owner.IsIncidentOwner(user) &&
            !CheckAccess(user, editOthersIncidentRight[0], editOthersIncidentRight[1]);
        dmNewFireAdmin->tqFireIncidentMaster.close();
    }
    runArsonForm(ArsonForm);
}

void TfmArsonMainInvestigation::OpenPrePlan()
{
    if (!onRow(tqPrePlans) || !allowed(prePlanRight))
        return;
    PrePlanForm.Occup_Id = integer(tqPrePlans, "OCCUP_ID");
    runPrePlanForm(PrePlanForm);
    // The scroll handler is active here, unlike in Find, so reopening the list also brings the
    // inspections and permits in line with the row it lands on.
    fill(tqPrePlans, ui->tsPrePlans);
}

void TfmArsonMainInvestigation::OpenInspection()
{
    if (!onRow(tqInspections) || !allowed(inspectionRight))
        return;
    const int occupancy = integer(tqInspections, "OCCUP_ID");
    InspectionForm.OccupancyId = occupancy;
    InspectionForm.InspectionNo = integer(tqInspections, "INSPECTIONNO");
    InspectionForm.ActionCode = QStringLiteral("V");
    InspectionForm.Execute();
    // The occupancy parameter still holds the value readOccupancyRows gave it, so the same
    // pre-plan's inspections are read again.
    fill(tqInspections, ui->tsInspections);
}

void TfmArsonMainInvestigation::OpenInvestigation()
{
    if (!onRow(tqInvestigations) || !dmInvestigation)
        return;
    // Both keys go in before anything is opened, since the module reads by them. The investigation
    // is closed first so that a row left from an earlier key is not kept.
    dmInvestigation->IncidentId = integer(tqInvestigations, "ID");
    dmInvestigation->InvestigationId = integer(tqInvestigations, "INVESTIGATIONID");
    dmInvestigation->CloseInvestigation();
    dmInvestigation->OpenFullIncident();
    dmInvestigation->OpenInvestigation();
    openEditor();
}

void TfmArsonMainInvestigation::InsertInvestigation()
{
    if (!onRow(tqIncidents) || !dmInvestigation)
        return;
    // Only the incident is given: NewInvestigation draws the investigation's number and makes it
    // the module's key. The incident is closed and opened again so that it matches the new
    // IncidentId.
    dmInvestigation->IncidentId = integer(tqIncidents, "ID");
    dmInvestigation->CloseFullIncident();
    dmInvestigation->CloseInvestigation();
    dmInvestigation->OpenFullIncident();
    dmInvestigation->OpenInvestigation();
    dmInvestigation->NewInvestigation();
    openEditor();
}

// Expects the module's incident and investigation to be open already. How the editor ended is not
// looked at: the datasets are closed and the list is reread in either case.
void TfmArsonMainInvestigation::openEditor()
{
    {
        // The inner block destroys the editor before the datasets it works on are closed below.
        TfrmArsonInvestigation editor(this);
        runEditor(editor);
    }
    dmInvestigation->CloseFullIncident();
    dmInvestigation->CloseInvestigation();
    RefreshInvestigations();
}

// Reads the rows of the whole incident, asks, then passes that reading to the module, which
// compares it with what is stored. If another user adds a remark while the question is on screen,
// the delete raises an error and removes nothing.
void TfmArsonMainInvestigation::DeleteInvestigation()
{
    if (!onRow(tqInvestigations) || !dmInvestigation)
        return;
    // Read before the question: the delete goes over what the user was asked about.
    investigationsListed.read({{QStringLiteral("ID"), integer(tqInvestigations, "ID")}});
    if (Messages::confirm(QString::fromLatin1(deleteInvestigationQuestion)) != QMessageBox::Yes)
        return;
    // Set only after Yes, so answering No leaves the module's keys as they were. The module's own
    // copy of the row is closed before the stored one is deleted.
    dmInvestigation->IncidentId = integer(tqInvestigations, "ID");
    dmInvestigation->InvestigationId = integer(tqInvestigations, "INVESTIGATIONID");
    dmInvestigation->CloseInvestigation();
    dmInvestigation->DeleteInvestigation(investigationsListed);
    RefreshInvestigations();
}

} // namespace fire
