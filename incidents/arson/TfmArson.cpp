/*
 * Runs the arson window over the queries of a TdmArsonInvestigation, leaving the opening, saving,
 * deleting and cancelling of the record to record_. The constructor prepares the input boxes and
 * buttons; the first showing opens the code lists and the record, binds the controls and then
 * applies the read-only state. Edits, and those of the juvenile and remark windows opened from
 * here, go to the shared queries in dm_. OK saves through record_, and each way of closing passes
 * through done(), which cancels what was not accepted and closes the code lists.
 */
#include "incidents/arson/TfmArson.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/lookups/TZipCode.h"
#include "core/util/PhoneDigitsLink.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArsonJuvenileSearch.h"
#include "incidents/arson/TfmArsonRemarksSearch.h"
#include "incidents/data/NumberInputBox.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/IncidentAge.h"
#include "incidents/modules/IncidentHeader.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/PickedCodesGrid.h"
#include "incidents/modules/PickerEntry.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmArson.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace fire {

const QString TfmArson::DeletedText = QStringLiteral("This Arson Form has been deleted.");

namespace {

// Item (0,11) of incident reporting: the juvenile fire-setters.
constexpr int juvenileItem = 11;

// The lists this window and its pickers show, opened and closed together by setCodeLists. The
// juvenile lists are not among them; CodeListsOpen::Juvenile names those.
QList<Query*> codeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCCaseStatus,   &c.tqFCAvailability, &c.tqFCContainer,  &c.tqFCDelayDevice,
            &c.tqFCEntryMethod,  &c.tqFCExtentofInv,  &c.tqFCFuel,       &c.tqFCPropertyOwners,
            &c.tqFCStreetPrefix, &c.tqFCStreetType,   &c.tqFCMotivation, &c.tqFCApparInv,
            &c.tqFCOtherInfo,    &c.tqFCInitObserv,   &c.tqFCLab};
}

} // namespace

// With no incident module given, dmNewFireAdmin is used and must be set. The record gets the
// incident id through a callback, so it sees the value of dm.IncidentId at the time it asks.
TfmArson::TfmArson(TdmArsonInvestigation& dm, TdmNewFireAdmin* incident, QWidget* parent)
    : QDialog(parent), dm_(dm), incident_(incident ? *incident : *dmNewFireAdmin),
      ui(std::make_unique<Ui::TfmArson>()),
      record_(
          dm.tqArson, dm.ArsonLists(), [&dm]() { return dm.IncidentId; }, DeletedText)
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip);
    setObjectName(QStringLiteral("fmArson"));
    ui->dbePhone->setInputMask(QStringLiteral("(999)000-0000;_"));
    NumberKeys::keep(ui->dbeCaseNo, NumberKeys::Rule::digits(999999999));
    for (QLineEdit* edit :
         {ui->dbeAgencyName, ui->dbeORI, ui->dbeFID, ui->dbeFDID, ui->dbeStreetNo,
          ui->dbeStreetName, ui->dbeSuffix, ui->dbeUnit, ui->dbeZip, ui->dbeCity, ui->dbeRefState})
        UpperCaseInput::keep(edit);
    connectButtons();
}

TfmArson::~TfmArson()
{
    // The grids are child widgets, deleted by the base class only after this body has run. They
    // are detached first, since their data sources belong to the module and not to the window.
    for (DBGrid* grid : findChildren<DBGrid*>())
        grid->setDataSource(nullptr);
}

void TfmArson::SetHeader(const IncidentHeader& header)
{
    ui->edFDIDName->setText(header.fdid);
    ui->edState->setText(header.state);
    ui->edCompany->setText(header.companyId);
    ui->edIncidentNo->setText(header.incidentNo);
    ui->edExposure->setText(header.exposure);
}

void TfmArson::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Before the first showing the field links do not exist yet, so the flag is only kept and
    // FormShow applies it. Afterwards it takes effect at once.
    if (shown_)
        applyReadOnly();
}

void TfmArson::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading waits for the first showing because the caller sets the header and the read-only
    // flag between construction and exec().
    if (FirstShown(event, shown_))
        FormShow();
}

void TfmArson::FormShow()
{
    // The order matters: the code lists are open before the record and the bound controls look up
    // descriptions in them, and applyReadOnly comes after bind() because it locks the links that
    // bind() creates.
    setCodeLists(true);
    const bool created = record_.Open();
    // Only a new record in an editable window is logged as created; created with readOnly_ set
    // gives the View/Edit text, as does a record that was already there.
    ModuleAuditTrail::Record(incident_, created && !readOnly_
                                            ? QStringLiteral("Created Arson Form")
                                            : QStringLiteral("View/Edit Arson Form"));
    bind();
    applyReadOnly();
    ui->pcArson->setCurrentWidget(ui->tsAgencyReferral);
    // Qt emits currentChanged only when the page really changes, so the help topic is set here for
    // the case that the referral page was already the current one.
    setProperty("helpContext", ui->tsAgencyReferral->property("helpContext"));
}

void TfmArson::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

void TfmArson::bind()
{
    DataSource* arson = &dm_.dsArson;
    DataSource* referral = &dm_.dsReferral;
    TdmFireCodes& c = *dmFireCodes;
    // Each entry ties two controls to the same ARSON column and to the code list that explains it.
    // IGNITIONSOURCE takes its codes from tqFCAvailability.
    CodedFields::bind({
        {ui->dbeCaseStatus, ui->dblcCaseStatus, arson, "CASESTATUS", &c.tqFCCaseStatus},
        {ui->dbeIgnitionSource, ui->dblcIgnitionSource, arson, "IGNITIONSOURCE",
         &c.tqFCAvailability},
        {ui->dbeEntryMethod, ui->dblcEntryMethod, arson, "ENTRYMETHOD", &c.tqFCEntryMethod},
        {ui->dbeDelayDevice, ui->dblcDelayDevice, arson, "DELAYDEVICE", &c.tqFCDelayDevice},
        {ui->dbeFuel, ui->dblcFuel, arson, "FUEL", &c.tqFCFuel},
        {ui->dbeContainer, ui->dblcContainer, arson, "CONTAINER", &c.tqFCContainer},
        {ui->dbeExtent, ui->dblcExtent, arson, "EXTENTOFINVOLVEMENT", &c.tqFCExtentofInv},
        {ui->dbePropertyOwnership, ui->dblcPropertyOwnership, arson, "PROPERTYOWNERSHIP",
         &c.tqFCPropertyOwners},
    });
    // These links are made before editingFinished is connected to zipExit below. Qt calls slots in
    // the order of connection, so the ZIP is stored before the lookup starts; keep that order.
    for (const auto& [edit, column] :
         {std::pair{ui->dbeAgencyName, "AGENCYNAME"}, std::pair{ui->dbeCaseNo, "CASENUMBER"},
          std::pair{ui->dbeORI, "ORI"}, std::pair{ui->dbeFID, "FID"},
          std::pair{ui->dbeFDID, "FDID"}, std::pair{ui->dbeStreetNo, "STREETNO"},
          std::pair{ui->dbeStreetName, "STREETNAME"}, std::pair{ui->dbeSuffix, "STREETSUFFIX"},
          std::pair{ui->dbeUnit, "APTNO"}, std::pair{ui->dbeZip, "ZIP"},
          std::pair{ui->dbeCity, "CITY"}, std::pair{ui->dbeRefState, "ST"}})
        Binder::bind(edit, referral, QString::fromLatin1(column));
    // Ten digits, typed through the mask and kept without its literals.
    new PhoneDigitsLink(ui->dbePhone, referral, QStringLiteral("PHONENUMBER"));
    Binder::bind(ui->dblcPrefix, referral, QStringLiteral("STREETPREFIX"),
                 CodedFields::codeList(c.tqFCStreetPrefix));
    Binder::bind(ui->dblcStreetType, referral, QStringLiteral("STREETTYPE"),
                 CodedFields::codeList(c.tqFCStreetType));
    // After the link has written the ZIP.
    connect(ui->dbeZip, &QLineEdit::editingFinished, this, [this]() { zipExit(); });

    // One entry for each picked list. A further list also needs a pick call in connectButtons, its
    // codes in codeLists() and its query in ArsonLists().
    const struct {
        DBGrid* grid;
        DataSource* source;
        const char* heading;
    } grids[] = {
        {ui->dbgInvolvement, &dm_.dsInvolvement, "Human Factor Description"},
        {ui->dbgMotivation, &dm_.dsMotivation, "Factor Description"},
        {ui->dbgOtherInfo, &dm_.dsOtherInfo, "Suppression Description"},
        {ui->dbgObservations, &dm_.dsInitObserv, "Suppression Description"},
        {ui->dbgLabs, &dm_.dsLabUsed, "Suppression Description"},
    };
    for (const auto& g : grids)
        PickedCodesGrid::Show(*g.grid, *g.source, QString::fromLatin1(g.heading));
}

void TfmArson::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        // The topic belongs to the page in front; a page without the property gives 0.
        HelpViewer::showTopic(ui->pcArson->currentWidget()->property("helpContext").toInt(), this);
    });
    connect(ui->pcArson, &QTabWidget::currentChanged, this, [this](int) {
        setProperty("helpContext", ui->pcArson->currentWidget()->property("helpContext"));
    });
    connect(ui->bbJuvenile, &QPushButton::clicked, this, [this]() { bbJuvenileClick(); });
    connect(ui->bbRemarks, &QPushButton::clicked, this, [this]() { bbRemarksClick(); });

    // The entry is captured by value because the one passed in is a temporary. It holds pointers
    // to queries of the code module and of dm_, so both must live as long as the window.
    const auto pick = [this](QToolButton* button, PickerEntry entry) {
        connect(button, &QToolButton::clicked, this, [this, entry]() { record_.Pick(entry); });
    };
    TdmFireCodes& c = *dmFireCodes;
    pick(ui->sbMotivationPick,
         {QStringLiteral("Select Motivation Factors Dialog"), QStringLiteral("Motivation Factors"),
          QStringLiteral("Selected Factors"), 3, &c.tqFCMotivation, &dm_.tqMotivation,
          QStringLiteral("CODE")});
    pick(ui->sbInvolvementPick,
         {QStringLiteral("Select Apparent Involvement Dialog"),
          QStringLiteral("Apparent Involvement:"), QStringLiteral("Selected Apparent Involvement:"),
          3, &c.tqFCApparInv, &dm_.tqInvolvement, QStringLiteral("CODE")});
    pick(ui->sbOtherInfoPick,
         {QStringLiteral("Select Other Investigative Information Dialog"), QStringLiteral("Other:"),
          QStringLiteral("Selected Other Investigative Info:"), 8, &c.tqFCOtherInfo,
          &dm_.tqOtherInfo, QStringLiteral("CODE")});
    pick(ui->sbObservationsPick,
         {QStringLiteral("Select Initial Observations Dialog"), QStringLiteral("Observations:"),
          QStringLiteral("Selected Observations:"), 8, &c.tqFCInitObserv, &dm_.tqInitObserv,
          QStringLiteral("CODE")});
    pick(ui->sbLabsPick,
         {QStringLiteral("Select Labs Used Dialog"), QStringLiteral("Labs:"),
          QStringLiteral("Selected Labs:"), 6, &c.tqFCLab, &dm_.tqLabUsed, QStringLiteral("CODE")});
}

void TfmArson::applyReadOnly()
{
    // This only locks: nothing here enables links or buttons again, so calling it for an editable
    // window has no effect.
    if (!readOnly_)
        return;
    // Finds the links by type among the window's children, so a control bound through a FieldLink
    // in bind() needs no entry of its own here.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->setReadOnly(true);
    // These buttons change rows without a field link and are disabled by name; a new picker button
    // has to be added. The juvenile and remarks buttons stay enabled, since their windows get the
    // read-only flag themselves.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->bbDelete, ui->sbMotivationPick, ui->sbInvolvementPick, ui->sbOtherInfoPick,
             ui->sbObservationsPick, ui->sbLabsPick})
        control->setEnabled(false);
}

void TfmArson::zipExit()
{
    // A message or lookup window takes the focus from the box, which can make Qt emit
    // editingFinished again; the flag keeps that second call from starting another check.
    if (checkingZip_ || readOnly_)
        return;
    const QString zip = ui->dbeZip->text().trimmed();
    // A box passed through empty asks nothing.
    if (zip.isEmpty())
        return;
    // Resets the flag on each of the returns below.
    const QScopedValueRollback guard(checkingZip_, true);
    // Counts characters after trimming: 1234 has four, brings the message and puts the focus back,
    // while 12345 goes on to the lookup.
    if (zip.size() < 5) {
        Messages::information(QStringLiteral("Zip Code must be at least 5 Digits"));
        ui->dbeZip->setFocus();
        return;
    }
    TZipCode lookup;
    lookup.DataBaseName = fireDatabase;
    lookup.Zip = zip;
    // When the lookup gives no result, the city and state already entered stay.
    if (!lookup.Execute())
        return;
    Query& referral = dm_.tqReferral;
    // Without a referral row there is nothing to put the city and state into.
    if (referral.isEmpty())
        return;
    // The two assignments below need the row in edit state; one already being edited is left as it
    // is.
    if (!referral.isEditing())
        referral.edit();
    field(referral, "CITY").setAsString(lookup.City);
    field(referral, "ST").setAsString(lookup.State);
}

void TfmArson::bbOKClick()
{
    // Leaving through reject() makes done() cancel instead of save, and it comes before the
    // default codes below, so viewing a record adds no rows.
    if (readOnly_) {
        reject();
        return;
    }
    // A deleted record takes no default rows: they would hang on nothing.
    if (record_.Exists())
        record_.FillNoneCodes({{&dm_.tqMotivation, QStringLiteral("CODE"), QStringLiteral("UU")},
                               {&dm_.tqInvolvement, QStringLiteral("CODE"), QStringLiteral("U")},
                               {&dm_.tqLabUsed, QStringLiteral("CODE"), QStringLiteral("N")}});
    // The window closes only when the result is true; otherwise it stays open and the user can
    // correct the entries or cancel.
    if (RunUserAction([this] { return record_.Save(); }))
        accept();
}

void TfmArson::bbDeleteClick()
{
    const bool deleted = record_.Delete([] {
        // The answer starts as N, so confirming the box unchanged deletes nothing. Only a single Y
        // or y counts; yes, for example, is taken as a refusal.
        QString answer = QStringLiteral("N");
        return NumberInputBox::Ask(QStringLiteral("Delete Incident People"),
                                   QStringLiteral("Are you sure you wish to Delete this record ?"),
                                   answer) &&
               (answer == QLatin1String("Y") || answer == QLatin1String("y"));
    });
    // A refused or failed delete leaves no audit row.
    if (!deleted)
        return;
    ModuleAuditTrail::Record(incident_, QStringLiteral("Deleted Arson Form"));
}

void TfmArson::bbJuvenileClick()
{
    // Access is checked first, so a user without the right to item 11 gets the refusal whatever
    // the state of the record.
    if (!CheckAccess(CurrentUserID(), 0, juvenileItem)) {
        ShowAccessDenied();
        return;
    }
    // After a delete the list must not open: a new juvenile would copy its ID from an ARSON row
    // that is gone.
    if (!record_.RefuseWhenDeleted())
        return;
    TfmArsonJuvenileSearch search(dm_, record_, this);
    search.SetReadOnly(readOnly_);
    // AgeDay is taken from the incident module this window was given, not from the arson queries,
    // and has to be set before exec().
    search.AgeDay = IncidentAge::Day(incident_);
    search.exec();
}

void TfmArson::bbRemarksClick()
{
    if (!record_.RefuseWhenDeleted())
        return;
    TfmArsonRemarksSearch search(dm_, this);
    search.SetReadOnly(readOnly_);
    // The result is not used: changes made in the list remain pending in dm_ until this window
    // saves or cancels them.
    search.exec();
}

void TfmArson::done(int result)
{
    // Only OK writes the record: every other way out drops what is pending.
    if (result != QDialog::Accepted) {
        // ArsonLists(), which record_ was given, does not contain the risk rows, so their pending
        // changes are cancelled here, before those of the record.
        dm_.tqJuvenileRisk.cancelUpdates();
        record_.Cancel();
    }
    // accept(), reject() and the close box all end in done(), so the lists opened by FormShow are
    // closed on each path.
    setCodeLists(false);
    QDialog::done(result);
}

} // namespace fire
