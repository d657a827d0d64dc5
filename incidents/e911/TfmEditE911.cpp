/*
 * Runs the window that maintains one E911 record over the data module dm_, and hands the key of
 * the linked incident back to the caller. Bound widgets edit the module's data sets; the buttons
 * ask the module to save, cancel, insert or delete, then refresh what is not bound, the address
 * line and the NFIRS panel. Questions about the link go through the global dmE911toIncident, which
 * is made for each LinkQuestion. Find and Create save the current record before they go on, and a
 * refused save stops them.
 */
#include "incidents/e911/TfmEditE911.h"

#include "core/codes/TCodeBrowser.h"
#include "core/lookups/ZipCodeRule.h"
#include "incidents/e911/CallDetailsEditing.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "incidents/e911/TE911SearchForm.h"
#include "incidents/e911/TfmEditBusinessName.h"
#include "incidents/e911/TfmEditLoc.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditE911.h"

#include <QApplication>
#include <QShowEvent>

namespace fire {

namespace {

// The details grid: field, column caption.
const std::pair<const char*, const char*> detailColumns[] = {
    {"ACTIVITYCODE", "Cd"},     {"UNIT", "Units"},
    {"LOCATION", "Location"},   {"DISPOSITION", "Dispo"},
    {"UNITRECOMMEND", "Rec"},   {"UNITTYPE", "Type"},
    {"ACTIVITYAGENCY", "Agcy"}, {"ACTIVITYDATE", "Date/Time"}};

// One question to the conversion module, which lives only for it.
class LinkQuestion {
public:
    // A module still standing is deleted first, so questions may nest: the inner one replaces the
    // outer one's module and leaves the pointer null at its end. The outer destructor then deletes
    // null, which does nothing. After an inner question has ended, the outer scope must not use
    // dmE911toIncident any more.
    explicit LinkQuestion(TdmE911& dm)
    {
        delete dmE911toIncident;
        dmE911toIncident = new TdmE911toIncident(dm);
    }
    ~LinkQuestion()
    {
        // Runs on an exception too, so the global pointer is not left pointing at a dead module.
        delete dmE911toIncident;
        dmE911toIncident = nullptr;
    }
    // A copy would delete the shared module at its own end, while the first object still relied on
    // it.
    LinkQuestion(const LinkQuestion&) = delete;
    LinkQuestion& operator=(const LinkQuestion&) = delete;
};

} // namespace

TfmEditE911::TfmEditE911(TdmE911& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditE911>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip);
    bind();
    connect(ui->sbCallClass, &QToolButton::clicked, this,
            [this]() { pickCode(QStringLiteral("E911 CALL CLASS")); });
    connect(ui->sbDisposition, &QToolButton::clicked, this,
            [this]() { pickCode(QStringLiteral("E911 DISPOSITION")); });
    connect(ui->sbHowCallRecvd, &QToolButton::clicked, this,
            [this]() { pickCode(QStringLiteral("E911 METHOD INCOMING")); });
    connect(ui->sbLocation, &QToolButton::clicked, this, [this]() { sbLocationClick(); });
    connect(ui->sbBusiness, &QToolButton::clicked, this, [this]() { sbBusinessClick(); });
    connect(ui->bbFind, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbFindClick(); }); });
    connect(ui->bbCreate, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbCreateClick(); }); });
    // Closes with its own result code and without a save or a cancel; the caller tells Edit from
    // OK and Cancel by that code.
    connect(ui->bbEdit, &QPushButton::clicked, this, [this]() { done(E911EditResult); });
    connect(ui->bbInsert, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbInsertClick(); }); });
    connect(ui->bbDelete, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbDeleteClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbOKClick(); }); });
    connect(ui->bbApply, &QPushButton::clicked, this,
            [this]() { guarded([this]() { bbApplyClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    // Edit opens the incident of the link shown; before any Find there is none.
    ui->bbCreate->setEnabled(false);
    ui->bbEdit->setEnabled(false);
    // The address line is composed by the module and bound to no field, so a change of the
    // record's layout has to refresh it by hand.
    connect(&dm_.cdsE911, &DataSet::layoutChanged, this, [this]() { showAddress(); });
}

TfmEditE911::~TfmEditE911() = default;

void TfmEditE911::bind()
{
    DataSource* record = &dm_.dsE911;
    const std::pair<QLineEdit*, const char*> edits[] = {
        {ui->dbeCADID, "CADID"},
        {ui->dbeCallClass, "CALLCLASS"},
        {ui->dbeCallClassType, "CALLCLASSTYPE"},
        {ui->dbeServiceCategory, "SERVICECATEGORY"},
        {ui->dbeHowCallRecvd, "HOWCALLRECVD"},
        {ui->dbeDisposition, "DISPOSITION"},
        {ui->dbeRecordAgency, "RECORDAGENCY"},
        {ui->dbeReportNo, "REPORTNO"},
        {ui->dbePrimaryUnit, "PRIMARY_UNIT"},
        {ui->dbeDBA, "DBA"},
        {ui->dbeZonePlan, "ZONEPLAN"},
        {ui->dbeCrossStreet, "CROSS_STREET"},
    };
    for (const auto& [edit, fieldName] : edits)
        Binder::bind(edit, record, QString::fromLatin1(fieldName));
    const std::pair<QLineEdit*, const char*> shown[] = {{ui->dbeCallClassDesc, "CALLCLASSDESC"},
                                                        {ui->dbeDispositionDesc, "DISPOSITIONDESC"},
                                                        {ui->dbeZip, "ZIP_CODE"},
                                                        {ui->dbeBusinessId, "BUSINESS_ID"}};
    for (const auto& [edit, fieldName] : shown)
        Binder::bind(edit, record, QString::fromLatin1(fieldName))->setReadOnly(true);
    Binder::bind(ui->dtpAlarmDate, record, QStringLiteral("DATEOFALARM"));
    Binder::bind(ui->dbmRemark, &dm_.dsRemarks, QStringLiteral("REMARK"));
    // The details' fields are made anew with every read; the captions stay with the list.
    QStringList columns;
    for (const auto& [fieldName, caption] : detailColumns) {
        columns << QString::fromLatin1(fieldName);
        dm_.cdsDetails.setDisplayLabel(columns.back(), QString::fromLatin1(caption));
    }
    ui->grdDetails->setDataSource(&dm_.dsDetails, columns);
    new CallDetailsEditing(*ui->grdDetails, dm_);
}

void TfmEditE911::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; only a show made by the program refreshes the address.
    if (!event->spontaneous())
        showAddress();
}

void TfmEditE911::showAddress()
{
    ui->edFullAddress->setText(dm_.FullAddress());
}

void TfmEditE911::guarded(const std::function<void()>& work)
{
    // The commit runs inside RunUserAction as well, so an error raised while the cell is written
    // is handled like one from the work, and the work is then not started.
    RunUserAction([&] {
        // What is typed into a detail cell counts as typed before any button's work.
        ui->grdDetails->commitEditor();
        work();
    });
}

void TfmEditE911::pickCode(const QString& title)
{
    TCodeBrowser browser;
    browser.CodeTitle = title;
    browser.ReadOnly = false;
    browser.Searchable = true;
    browser.Execute();
}

void TfmEditE911::sbLocationClick()
{
    // The child window edits the same record as this one. Accepted changes stay in that record
    // until OK or Apply saves them; a rejection has to be undone here, because the child does not
    // do it.
    TfmEditLoc window(dm_, this);
    if (window.exec() == QDialog::Accepted)
        showAddress();
    else
        dm_.CancelE911();
}

void TfmEditE911::sbBusinessClick()
{
    TfmEditBusinessName window(dm_, this);
    if (window.exec() != QDialog::Accepted)
        dm_.CancelE911();
}

// Saves the old record, moves to the chosen one and reads it. With record 12 shown and 15 chosen,
// 12 is saved, the current id becomes 15 and Reload follows; with id 0 there is nothing to save
// first. If the search is left without a choice, pending changes end the work here, and without
// them the same record is simply read again.
void TfmEditE911::bbFindClick()
{
    // Covers the search. showLink below opens a question of its own, which replaces this module,
    // so nothing after that call may use it.
    LinkQuestion question(dm_);
    TE911SearchForm search;
    search.Owner = this;
    if (search.Execute()) {
        // A refused save keeps the record shown with its changes; the refusal was shown.
        if (dm_.CurrentE911Id() != 0 && !dm_.ApplyE911())
            return;
        // Set only after the save has passed; earlier, the module would already point at the new
        // record while the old one's changes were still open.
        dm_.SetCurrentE911Id(search.IncidentId);
    } else if (dm_.PendingChanges()) {
        // Nothing chosen: the record stays as it is, its changes still to be saved.
        return;
    }
    dm_.Reload();
    showAddress();
    showLink();
}

// Asks for the link and copies the key into the public members, which ShowE911Maintenance passes
// on. Create and Edit are never enabled together: a linked record allows Edit, an unlinked one
// Create, and no record at all neither.
void TfmEditE911::showLink()
{
    LinkQuestion question(dm_);
    const bool linked = dmE911toIncident->HasE911Link();
    ui->bbCreate->setEnabled(!linked && dm_.HasRecord());
    ui->bbEdit->setEnabled(linked);
    IncidentNo = dmE911toIncident->IncidentNo();
    Exposure = dmE911toIncident->Exposure();
    FDID = dmE911toIncident->FDID();
    ui->edIncidentNo->setText(IncidentNo);
    ui->edExposure->setText(Exposure);
    ui->edFDID->setText(FDID);
}

void TfmEditE911::bbCreateClick()
{
    // The record is saved first, so that the incident is made of what is stored; a refused
    // save converts nothing.
    if (!dm_.ApplyE911())
        return;
    {
        // The inner block ends this module before showLink makes a new one, so the panel is filled
        // from a fresh question rather than from the state the conversion left.
        LinkQuestion conversion(dm_);
        dmE911toIncident->LinkE911ToIncident();
    }
    showLink();
}

void TfmEditE911::bbInsertClick()
{
    // A refused save of the record shown keeps it, with its changes.
    if (!dm_.InsertE911())
        return;
    showAddress();
    showLink();
}

void TfmEditE911::bbDeleteClick()
{
    dm_.DeleteE911();
    showAddress();
}

void TfmEditE911::bbOKClick()
{
    // A refused lookup keeps the window open with the changes.
    if (dm_.ApplyE911())
        accept();
}

void TfmEditE911::bbApplyClick()
{
    // The result is not needed: the window stays open whether the save passed or was refused, and
    // the address is shown again in both cases.
    dm_.ApplyE911();
    showAddress();
}

void TfmEditE911::bbCancelClick()
{
    dm_.CancelE911();
    showAddress();
    // Named with its class on purpose: a plain reject() would reach the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void TfmEditE911::reject()
{
    // Escape and the close box leave as Cancel does.
    bbCancelClick();
}

// Writes all three strings back for every result, Cancel included, and they come back empty if no
// link was ever shown. The caller must go by the returned code before it uses the key.
int ShowE911Maintenance(QString& incidentNo, QString& exposure, QString& fdid)
{
    // Has to come first, because the window is built on a reference to *dmE911.
    CreateE911DataModule(qApp);
    TfmEditE911 window(*dmE911, QApplication::activeWindow());
    const int result = window.exec();
    incidentNo = window.IncidentNo;
    exposure = window.Exposure;
    fdid = window.FDID;
    return result;
}

} // namespace fire
