/*
 * Runs the window of one patient, from opening the queries to saving or dropping the row and its
 * lists together. The first show event opens the data and binds the controls; from then on the
 * links carry edits to the patient row, while the arrest and pulse controls are copied in only on
 * OK. OK checks the rhythm, copies those values, fills the empty required lists and saves through
 * record_, and the window closes as accepted only if that succeeds. Every way out passes through
 * done(), which cancels what was not accepted and closes the queries.
 */
#include "incidents/ems/TfmEMS.h"
#include "platform/ui/UserAction.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "incidents/ems/ArrestControls.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmEMSBodySiteDlg.h"
#include "incidents/modules/BirthDateAge.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/PickedCodesGrid.h"
#include "incidents/modules/PickerEntry.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "ui_TfmEMS.h"

#include <QHeaderView>

namespace fire {

const QString TfmEMS::RhythmRequired =
    QStringLiteral("If 'Cardiac Arrest' is other than 'No Arrest' then 'Initial Arrest Rhythm' "
                   "is a required field.");
const QString TfmEMS::RemarksTooLong =
    QStringLiteral("Remarks text may not exceed 4096 characters.");

namespace {

// Shared by the remarks box and the spelling check, so that a correction cannot make the text
// longer than typing could.
constexpr int RemarksLength = 4096;

} // namespace

// Opens no data: Mode, Header, ReadOnly and AgeDay can only be set once the window is built, and
// they are read at the first show. The incident's id goes to record_ as a function, so it is
// looked up when needed instead of being fixed here.
TfmEMS::TfmEMS(TdmEMSIncident& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEMS>()),
      record_(
          dm.tqEMS, dm.DetailDataSets(), [&dm]() { return dm.IncidentId; }, QString()),
      spell_(this)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmEMS"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setProperty("helpContext", 0);
    dsEMSHF.setDataSet(&dm_.tqEMSHF);
    dsEMSOF.setDataSet(&dm_.tqEMSOF);
    dsEMSProcUsed.setDataSet(&dm_.tqEMSProcUsed);
    dsEMSSafety.setDataSet(&dm_.tqEMSSafety);
    ui->mmRemarks->setMaxLength(RemarksLength);
    // The braces fill Widgets by position, so the order has to match the struct. Many neighbours
    // have the same type, and two of them swapped would still compile.
    arrest_ = new ArrestControls(
        {ui->gbCardiacArrest, ui->cbPreArrival, ui->cbPostArrival, ui->cbNoArrest,
         ui->rgArrestRhythm, ui->rbVFib, ui->rbUndetermined, ui->rbOther, ui->gbPreArrivalDetails,
         ui->cbBystander, ui->cbWitnessed, ui->rbNoTransfer, ui->rbPulse, ui->rbNoPulse},
        dm_.tqEMS, this);
    connectButtons();
}

TfmEMS::~TfmEMS() = default;

// The data is loaded for the first show only, so that showing the window again does not reload
// over the user's edits. shown_ also tells done() whether there is a record to cancel.
void TfmEMS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmEMS::FormShow()
{
    // Those of the patient list stay open for the next patient.
    for (Query* codes : TdmEMSIncident::CodeLists())
        if (!codes->isOpen()) {
            codes->open();
            openedCodes_ << codes;
        }
    // Set before tqEMS opens, because its beforeOpen handler chooses by this between no stored row
    // and the list's current row.
    dm_.NewPatient = Mode == QLatin1String("I");
    // A query left open would keep the rows of the patient shown before.
    for (Query* query : record_.DataSets())
        query->close();
    if (ReadOnly) {
        for (Query* query : record_.DataSets())
            query->open();
    } else {
        record_.Open();
    }
    // Opened again so that the people belong to the current incident.
    dm_.tqPeople.close();
    dm_.tqPeople.open();
    AttachCustomDictionary(spell_);
    bind();
    showHeader();
    arrest_->show();
    // Comes after bind(), since the name is looked up by the number that the bound combo shows.
    showPatientName();
    // The age can be typed unless a birth date already gives it: with a DOB and an age of 40 the
    // box is closed, with no DOB or an age of 0 it is open.
    ui->dbeAge->setEnabled(field(dm_.tqEMS, "DOB").isNull() ||
                           field(dm_.tqEMS, "AGE").asInteger() <= 0);
    ui->pcEMS->setCurrentWidget(ui->tsPatient);
    if (ReadOnly) {
        for (QWidget* page : {ui->tsPatient, ui->tsInjury})
            page->setEnabled(false);
        ui->mmRemarks->setReadOnly(true);
        ui->sbSpellCheck->setEnabled(false);
        ui->bbOK->setEnabled(false);
        // Works only after bind(), which makes the links searched for here.
        for (FieldLink* link : findChildren<FieldLink*>())
            link->setReadOnly(true);
    }
}

void TfmEMS::showHeader()
{
    ui->dbeFDID->setText(Header.fdid);
    ui->dbeState->setText(Header.state);
    ui->dbeCompany->setText(Header.companyId);
    ui->dbeIncidentNo->setText(Header.incidentNo);
    ui->dbeExposure->setText(Header.exposure);
}

// Has to run once per window, after the queries are open: a second run would put a second set of
// links on the same controls.
void TfmEMS::bind()
{
    DataSource* patient = &dm_.dsEMS;
    TdmFireCodes& codes = *dmFireCodes;
    CodedFields::bind({
        {ui->dbeProvider, ui->dblcProvider, patient, "PROVIDERASSESSMENT", &codes.tqFCProvImpr},
        {ui->dbeRace, ui->dblcRace, patient, "RACE", &codes.tqFCRace},
        {ui->dbeEthnicity, ui->dblcEthnicity, patient, "ETHNICITY", &codes.tqFCEthnicity},
        {ui->dbeCause, ui->dblcCause, patient, "CAUSEOFILLNESS", &codes.tqFCEMSCauseInj},
        {ui->dbeInitialLevel, ui->dblcInitialLevel, patient, "INITIALLEVELOFPROVIDER",
         &codes.tqFCInitLevProv},
        {ui->dbeHighestLevel, ui->dblcHighestLevel, patient, "HIGHESTLEVELOFPROVIDER",
         &codes.tqFCHLevProv},
        {ui->dbePatientStatus, ui->dblcPatientStatus, patient, "PATIENTSTATUS",
         &codes.tqFCPatientStat},
        {ui->dbeDisposition, ui->dblcDisposition, patient, "DISPOSITION", &codes.tqFCDisposition},
    });
    new RadioGroupLink(ui->rgGender, patient, QStringLiteral("GENDER"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    Binder::bind(ui->dbeAge, patient, QStringLiteral("AGE"));
    Binder::bind(ui->cbInMonths, patient, QStringLiteral("MONTHSFLAG"), 1, 0);
    Binder::bind(ui->dtpDOB, patient, QStringLiteral("DOB"));
    new DateTimePairLink(ui->dtpArrivedDate, ui->dtpArrivedTime, patient,
                         QStringLiteral("ARRIVEDATPATIENTDATE"));
    new DateTimePairLink(ui->dtpTransferDate, ui->dtpTransferTime, patient,
                         QStringLiteral("PATIENTTRANSFERDATE"));
    // After the link has written the date.
    connect(ui->dtpDOB, &QAbstractSpinBox::editingFinished, this, [this]() { dtpDOBExit(); });
    // These two boxes are bound here and also belong to the set given to ArrestControls, which
    // overrides them with 0 when "No Arrest" is ticked.
    Binder::bind(ui->cbBystander, patient, QStringLiteral("BYSTANDER"), 1, 0);
    Binder::bind(ui->cbWitnessed, patient, QStringLiteral("WITNESSED"), 1, 0);
    Binder::bind(ui->mmRemarks, patient, QStringLiteral("REMARKS"));

    const struct {
        const char* column;
        const char* heading;
    } people[] = {{"NAME_ID", "ID"},
                  {"PERSONTYPE", "Type"},
                  {"LAST_NAME", "Last Name"},
                  {"FIRST_NAME", "First Name"},
                  {"MIDDLE_NAME", "MI"}};
    for (const auto& column : people)
        field(dm_.tqPeople, column.column).displayLabel = QString::fromLatin1(column.heading);
    Binder::bind(ui->dblcPatientName, patient, QStringLiteral("NAME_ID"),
                 LookupList{&dm_.tqPeople, QStringLiteral("NAME_ID"),
                            QStringLiteral("NAME_ID;PERSONTYPE;LAST_NAME;FIRST_NAME;MIDDLE_NAME"),
                            0});
    // The combo's text is the person's number, so each change, typed or picked, looks the name up
    // again.
    connect(ui->dblcPatientName, &QComboBox::currentTextChanged, this,
            [this]() { showPatientName(); });

    const struct {
        DBGrid* grid;
        DataSource* source;
        const char* heading;
    } lists[] = {{ui->dbgHumanFactors, &dsEMSHF, "Human Factors"},
                 {ui->dbgOtherFactors, &dsEMSOF, "Other Factors"},
                 {ui->dbgProcedures, &dsEMSProcUsed, "Procedures Used"},
                 {ui->dbgSafety, &dsEMSSafety, "Safety Equipment"}};
    for (const auto& list : lists)
        PickedCodesGrid::Show(*list.grid, *list.source, QString::fromLatin1(list.heading));
}

void TfmEMS::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    connect(ui->btBodySite, &QPushButton::clicked, this, [this]() { openBodySites(); });
    connect(ui->sbSpellCheck, &QToolButton::clicked, this, [this]() { spellCheckRemarks(); });

    TdmFireCodes& codes = *dmFireCodes;
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbHumanFactors,
         {QStringLiteral("Select Human Factors Involved in EMS Incident"),
          QStringLiteral("Human Factors:"), QStringLiteral("Selected Human Factors:"), 8,
          &codes.tqFCHFContInj, &dm_.tqEMSHF, QStringLiteral("CODE")}},
        {ui->sbOtherFactors,
         {QStringLiteral("Select Other Factors Involved in EMS Run Dialog"),
          QStringLiteral("Factors:"), QStringLiteral("Selected Factor (1 Maximum):"), 1,
          &codes.tqFCOtherFactors, &dm_.tqEMSOF, QStringLiteral("CODE")}},
        {ui->sbProcedures,
         {QStringLiteral("Select Procedures Used on EMS Patient Dialog"),
          QStringLiteral("Procedures:"), QStringLiteral("Procedures Used:"), 25,
          &codes.tqFCProcUsed, &dm_.tqEMSProcUsed, QStringLiteral("CODE")}},
        {ui->sbSafety,
         {QStringLiteral("Select Safety Equipment Used or Deployed by patient"),
          QStringLiteral("Safety Equipment:"), QStringLiteral("Safety Equipment Used:"), 8,
          &codes.tqFCSafeEquip, &dm_.tqEMSSafety, QStringLiteral("CODE")}},
    };
    // Each handler keeps its own copy of the entry, because the pickers array ends with this
    // method.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this,
                [this, entry = p.entry]() { RunUserAction([&] { record_.Pick(entry); }); });
}

// Text that is not a whole number is looked up as key 0: "17" asks for person 17, while "17a" or
// an empty box asks for 0. The name box left empty by a failed lookup is what writeShownValues
// goes by on OK.
void TfmEMS::showPatientName()
{
    bool number = false;
    const int nameId = ui->dblcPatientName->currentText().trimmed().toInt(&number);
    ui->dbePatientName->setText(dm_.PersonName(number ? nameId : 0));
}

void TfmEMS::dtpDOBExit()
{
    if (ReadOnly)
        return;
    // When Apply has counted the age from the birth date the box is closed to typing; otherwise
    // the age stays open for entry by hand.
    ui->dbeAge->setEnabled(!BirthDateAge::Apply(dm_.tqEMS, "DOB", "AGE", "MONTHSFLAG", AgeDay));
}

void TfmEMS::openBodySites()
{
    TfmEMSBodySiteDlg dialog(dm_, this);
    // The dialog gets its write step as a function, so it needs to know nothing of record_. The
    // answer decides whether its OK may close it.
    dialog.WriteRows = [this]() { return record_.WriteList(dm_.tqEMSBodySite); };
    if (ReadOnly)
        dialog.setEnabled(false);
    dialog.exec();
}

// Checks a copy of the text, so a false answer from SpellCheckText leaves the row as it was. The
// result is set in the row, not in the box.
void TfmEMS::spellCheckRemarks()
{
    QString remarks = ui->mmRemarks->toPlainText();
    if (!SpellCheckText(spell_, remarks, RemarksLength, RemarksTooLong))
        return;
    setChanged(dm_.tqEMS, "REMARKS", remarks);
}

void TfmEMS::writeShownValues()
{
    Query& patient = dm_.tqEMS;
    // The bound controls go into the row first, so that the arrest controls have the last word on
    // the bystander and witnessed marks.
    patient.updateRecord();
    arrest_->writeTo();
    // A typed number that is none of the incident's people names nobody.
    if (ui->dbePatientName->text().isEmpty() &&
        !ui->dblcPatientName->currentText().trimmed().isEmpty()) {
        // Reached, for example, when 99 was typed and the incident has no person 99. The row's key
        // becomes null, and the combo loses both its selection and its typed text, so that the
        // window shows what is stored.
        setChanged(patient, "NAME_ID", QVariant());
        ui->dblcPatientName->setCurrentIndex(-1);
        ui->dblcPatientName->setEditText(QString());
    }
}

void TfmEMS::bbOKClick()
{
    if (ReadOnly)
        return;
    const bool saved = RunUserAction([this] {
        // Checked before anything is copied into the row. On a refusal the injury page comes to
        // the front before the message, and the window stays open.
        if (!arrest_->checkRhythm()) {
            ui->pcEMS->setCurrentWidget(ui->tsInjury);
            Messages::information(RhythmRequired);
            return false;
        }
        writeShownValues();
        // Only now, with the patient: a refused OK or a Cancel leaves no list row behind.
        record_.FillNoneCodes({{&dm_.tqEMSHF, QStringLiteral("CODE"), QStringLiteral("N")},
                               {&dm_.tqEMSProcUsed, QStringLiteral("CODE"), QStringLiteral("NN")},
                               {&dm_.tqEMSSafety, QStringLiteral("CODE"), QStringLiteral("N")}});
        // Other factors and body sites are not among the lists filled above, so they may be saved
        // empty.
        return record_.Save();
    });
    if (saved)
        accept();
}

// Accepting, rejecting and closing the window all end here. Unsaved changes are cancelled while
// the queries are still open, and a window that was never shown has nothing to cancel.
void TfmEMS::done(int result)
{
    // Closing never saves: what OK did not store is dropped, on every way out.
    if (shown_ && result != QDialog::Accepted)
        RunUserAction([this] { record_.Cancel(); });
    for (Query* query : record_.DataSets())
        query->close();
    dm_.tqPeople.close();
    dm_.tqLUPeople.close();
    // Only the code lists this window opened itself are closed.
    for (Query* codes : openedCodes_)
        codes->close();
    openedCodes_.clear();
    // Called last because it hides the window and reports the result, by which time the data is
    // closed.
    QDialog::done(result);
}

} // namespace fire
