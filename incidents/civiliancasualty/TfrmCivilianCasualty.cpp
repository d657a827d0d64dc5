/*
 * Carries one casualty from the first showing of its window to the close. The constructor only
 * wires widgets and buttons; the first showEvent leads to FormShow, which opens the record, the
 * name and the code lists and then binds the edits. Edits, pickers and record_ all work on the
 * same datasets of the data module, where changes stay pending until Save. OK takes them through
 * writeShownValues, checksPassed, the spell check and Save in that order, and done closes the
 * datasets again.
 */
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/BirthDateAge.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/IncidentAge.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerEntry.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "ui_TfrmCivilianCasualty.h"

#include <QHeaderView>
#include <QRadioButton>

namespace fire {

namespace {

// Limits the remarks box and also cuts the spell-checked text, which goes into the field without
// passing through the box.
constexpr int RemarksLength = 255;

const QString casualtyFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");
const QString listsFailure = QStringLiteral(
    "An error occurred committing details to database.\n\rDatabase transaction rolled back.");

// The lists are opened and closed as one set by setCodeLists. A code list that a combo box or
// picker of this window uses belongs here as well. dmFireCodes is dereferenced, so it must exist
// before the window is made.
QList<Query*> codeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCRace,        &c.tqFCEthnicity,       &c.tqFCSeverity,       &c.tqFCCauseInj,
            &c.tqFCHFContInj,   &c.tqFCFactorsInjury,   &c.tqFCActivityInj,    &c.tqFCLocatIncident,
            &c.tqFCLocAtInjury, &c.tqFCSpecLocatInjury, &c.tqFCPrimarySymptom, &c.tqFCPrimaryArea,
            &c.tqFCDisposition, &c.tqFCAffiliation};
}

} // namespace

TfrmCivilianCasualty::TfrmCivilianCasualty(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfrmCivilianCasualty>()), record_(dm),
      spell_(this)
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->sbStatus);
    setObjectName(QStringLiteral("frmCivilianCasualty"));
    dsCasHumFact.setDataSet(&dm_.tqCasHumFact);
    dsCasFactors.setDataSet(&dm_.tqCasFactors);
    dsCasRemarks.setDataSet(&dm_.tqCasRemarks);
    dsCasLocation.setDataSet(&dm_.tqCasLocation);
    dsCivCasName.setDataSet(&dm_.tqCivCasName);
    ui->mmRemarks->setMaxLength(RemarksLength);
    RequiredFields::paintLabel(ui->rgGender, Qt::blue);
    RequiredFields::paintLabel(ui->laSeverity, Qt::blue);
    // Qt sends status tips, not tool tips, to a status bar, so the text of each button is copied
    // over.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setStatusTip(button->toolTip());
    connectButtons();
}

TfrmCivilianCasualty::~TfrmCivilianCasualty() = default;

void TfrmCivilianCasualty::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    TfrmCivilianCasualty frmCivilianCasualty(dm, owner);
    frmCivilianCasualty.exec();
}

void TfrmCivilianCasualty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event. Loading again would close the datasets and lose
    // what is pending, so only the first one gets through; done also reads the flag to know
    // whether a record was opened.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TfrmCivilianCasualty::FormShow()
{
    codeHandler_ = std::make_unique<TCodeHandler>();
    // Read for the person chosen now, not for the one of an earlier opening.
    for (Query* query : record_.DataSets())
        query->close();
    const bool created = record_.Open();
    // The name query takes its NAME_ID from the casualty row at the moment it opens, so it must
    // follow record_.Open; without a row it would get a null key.
    dm_.tqCivCasName.close();
    dm_.tqCivCasName.open();
    setCodeLists(true);
    AttachCustomDictionary(spell_);
    bind();
    showPerson();
    ui->pcCasualty->setCurrentWidget(ui->tsCategory);
    ModuleAuditTrail::Record(dm_, created ? QStringLiteral("Created Civilian Casualty")
                                          : QStringLiteral("View/Edit Civlian Casualty"));
}

void TfrmCivilianCasualty::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

// The age edit is locked only if the row has both a date of birth and an age above zero. A date
// with AGE 34 locks it; a date with AGE 0, or AGE 34 without a date, leaves it open. It reads the
// casualty row, so record_.Open must have run.
void TfrmCivilianCasualty::showPerson()
{
    // A date of birth that gave an age keeps it.
    ui->dbeAge->setEnabled(field(dm_.tqCivilian, "DOB").isNull() ||
                           field(dm_.tqCivilian, "AGE").asInteger() <= 0);
}

void TfrmCivilianCasualty::bind()
{
    DataSource* casualty = &dm_.dsCivilian;
    TdmFireCodes& codes = *dmFireCodes;
    // The person's name as the casualty list holds it; read-only in the form.
    for (const auto& [edit, column] :
         {std::pair{ui->dbeLastName, "LAST_NAME"}, std::pair{ui->dbeFirstName, "FIRST_NAME"},
          std::pair{ui->dbeMI, "MIDDLE_NAME"}})
        Binder::bind(edit, &dsCivCasName, QString::fromLatin1(column));
    Binder::bind(ui->dbeSuffix, &dm_.dsCivCasView, QStringLiteral("SUFFIX"));
    Binder::bind(ui->dbeCasualtyNo, casualty, QStringLiteral("CASUALTYNO"));
    // Two edits share the one column DATEOFINJURY, which checksPassed compares as a whole with the
    // cleared time.
    new DateTimePairLink(ui->dtpInjuryDate, ui->dtpInjuryTime, casualty,
                         QStringLiteral("DATEOFINJURY"));
    // The location at the incident is the one entry bound to a list of its own, through
    // dsCasLocation, and not to a column of the casualty row.
    CodedFields::bind({
        {ui->dbeSeverity, ui->dblcSeverity, casualty, "SEVERITY", &codes.tqFCSeverity},
        {ui->dbeRace, ui->dblcRace, casualty, "RACE", &codes.tqFCRace},
        {ui->dbeEthnicity, ui->dblcEthnicity, casualty, "ETHNICITY", &codes.tqFCEthnicity},
        {ui->dbeAffiliation, ui->dblcAffiliation, casualty, "AFFILIATION", &codes.tqFCAffiliation},
        {ui->dbeLocationAtIncident, ui->dblcLocationAtIncident, &dsCasLocation, "CODE",
         &codes.tqFCLocatIncident},
        {ui->dbeLocationAtInjury, ui->dblcLocationAtInjury, casualty, "LOCATIONWHENINJURED",
         &codes.tqFCLocAtInjury},
        {ui->dbeSpecificLocation, ui->dblcSpecificLocation, casualty, "SPECIFICLOCATION",
         &codes.tqFCSpecLocatInjury},
        {ui->dbeCauseOfInjury, ui->dblcCauseOfInjury, casualty, "CAUSEOFINJURY",
         &codes.tqFCCauseInj},
        {ui->dbeActivity, ui->dblcActivity, casualty, "ACTIVITYWHENINJURED",
         &codes.tqFCActivityInj},
        {ui->dbePrimarySymptom, ui->dblcPrimarySymptom, casualty, "PRIMARYSYMPTOM",
         &codes.tqFCPrimarySymptom},
        {ui->dbePrimaryBodyPart, ui->dblcPrimaryBodyPart, casualty, "PRIMARYBODYPART",
         &codes.tqFCPrimaryArea},
    });
    // The values follow the order of the radio buttons. bbOKClick looks up the button to offer by
    // its value "1", so a change here must be made there too.
    genderLink_ = new RadioGroupLink(ui->rgGender, casualty, QStringLiteral("GENDER"),
                                     {QStringLiteral("1"), QStringLiteral("2")});
    Binder::bind(ui->dbeAge, casualty, QStringLiteral("AGE"));
    Binder::bind(ui->cbInMonths, casualty, QStringLiteral("AGEINMONTHSFLAG"), 1, 0);
    Binder::bind(ui->dtpDOB, casualty, QStringLiteral("DOB"));
    // After the link has written the date.
    connect(ui->dtpDOB, &QAbstractSpinBox::editingFinished, this, [this]() { dtpDOBExit(); });
    Binder::bind(ui->dbeStoryAtStart, casualty, QStringLiteral("FLOORATSTART"));
    Binder::bind(ui->cbStartBelowGrade, casualty, QStringLiteral("FLOORATSTARTBELOWGRADE"), 1, 0);
    Binder::bind(ui->dbeStoryAtInjury, casualty, QStringLiteral("FLOORWHENINJURED"));
    Binder::bind(ui->cbInjuryBelowGrade, casualty, QStringLiteral("FLOORWHENINJBELOWGRADE"), 1, 0);
    // Ticked stands for "1" and unticked for "2". writeShownValues puts "2" into a row whose
    // DISPOSITION is still null, so the row agrees with an unticked box.
    Binder::bind(ui->cbTransported, casualty, QStringLiteral("DISPOSITION"), QStringLiteral("1"),
                 QStringLiteral("2"));
    Binder::bind(ui->mmRemarks, &dsCasRemarks, QStringLiteral("REMARKS"));

    for (auto [list, grid, heading] :
         {std::tuple{&dm_.tqCasHumFact, ui->dbgHumanFactors, "Human Factor Description"},
          std::tuple{&dm_.tqCasFactors, ui->dbgFactors, "Factor Description"}}) {
        field(*list, "CODEDESC").displayLabel = QString::fromLatin1(heading);
        grid->setDataSource(list == &dm_.tqCasHumFact ? &dsCasHumFact : &dsCasFactors,
                            {QStringLiteral("CODEDESC")});
        // The codes are changed through the pickers; the grids only show their descriptions.
        grid->setReadOnly(true);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
}

void TfrmCivilianCasualty::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    // The help topic follows the page: the helpContext of the page now shown is copied to the
    // window.
    connect(ui->pcCasualty, &QTabWidget::currentChanged, this, [this](int) {
        setProperty("helpContext", ui->pcCasualty->currentWidget()->property("helpContext"));
    });

    DataSet* casualty = &dm_.tqCivilian;
    // The handler is fetched at each click because it does not exist yet when the constructor
    // connects the buttons; FormShow makes it and done drops it. The last two entries name no
    // dataset or column, since their codes belong to lists and not to a single field.
    CodedFields::connect(
        this, [this]() { return codeHandler_.get(); },
        {
            {ui->sbSeverity, "SEVERITY", casualty, "SEVERITY"},
            {ui->sbRace, "RACE", casualty, "RACE"},
            {ui->sbEthnicity, "ETHNICITY", casualty, "ETHNICITY"},
            {ui->sbAffiliation, "AFFILIATION", casualty, "AFFILIATION"},
            {ui->sbLocationAtIncident, "GENERAL LOCATION", &dm_.tqCasLocation, "CODE"},
            {ui->sbLocationAtInjury, "LOCATION", casualty, "LOCATIONWHENINJURED"},
            {ui->sbSpecificLocation, "AREA OF FIRE ORIGIN", casualty, "SPECIFICLOCATION"},
            {ui->sbCauseOfInjury, "CAUSE OF INJURY", casualty, "CAUSEOFINJURY"},
            {ui->sbActivity, "ACTIVITY WHEN INJURED", casualty, "ACTIVITYWHENINJURED"},
            {ui->sbPrimarySymptom, "INJURY PRIMARY APPARENT SYMPTOM", casualty, "PRIMARYSYMPTOM"},
            {ui->sbPrimaryBodyPart, "PRIMARY AREA OF BODY INJURED", casualty, "PRIMARYBODYPART"},
            {ui->sbHumanFactorsCodes, "HUMAN FACTORS CONTRIBUTING TO INJURY", nullptr, nullptr},
            {ui->sbFactorsCodes, "FACTORS CONTRIBUTING TO INJURY", nullptr, nullptr},
        });

    TdmFireCodes& codes = *dmFireCodes;
    // The limit of 3 for contributing factors stands both in the caption and in the number, so the
    // two must change together. Human factors have 99999, and their caption mentions no limit.
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbHumanFactorsPick,
         {QStringLiteral("Select Human Factors Involved in Injury Dialog"),
          QStringLiteral("Human Factors:"), QStringLiteral("Selected Human Factors:"), 99999,
          &codes.tqFCHFContInj, &dm_.tqCasHumFact, QStringLiteral("CODE")}},
        {ui->sbFactorsPick,
         {QStringLiteral("Select Factors Involved in Injury Dialog"), QStringLiteral("Factors:"),
          QStringLiteral("Selected Factors (3 Maximum):"), 3, &codes.tqFCFactorsInjury,
          &dm_.tqCasFactors, QStringLiteral("CODE")}},
    };
    // The entry is captured by value because the array is gone when this method returns, long
    // before a click.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this,
                [this, entry = p.entry]() { record_.Pick(entry); });
}

void TfrmCivilianCasualty::dtpDOBExit()
{
    // Apply reads the DOB column, not the edit, and its answer is turned round: true means the
    // date gave an age, so the age edit is disabled.
    ui->dbeAge->setEnabled(!BirthDateAge::Apply(dm_.tqCivilian, "DOB", "AGE", "AGEINMONTHSFLAG",
                                                IncidentAge::Day(dm_)));
}

void TfrmCivilianCasualty::writeShownValues()
{
    Query& casualty = dm_.tqCivilian;
    // Brings text still sitting in the bound edits into the row first, so that the tests below and
    // those in checksPassed see it.
    casualty.updateRecord();
    // The radio group can show a gender the row lacks, because bbOKClick ticks a button by code.
    // That choice reaches the row here, at the next OK.
    if (trimmedText(casualty, "GENDER").isEmpty() && !genderLink_->value().isEmpty())
        setChanged(casualty, "GENDER", genderLink_->value());
    if (field(casualty, "DISPOSITION").isNull())
        setChanged(casualty, "DISPOSITION", QStringLiteral("2"));
}

bool TfrmCivilianCasualty::checksPassed()
{
    Query& casualty = dm_.tqCivilian;
    // Without a cleared time there is no bound.
    const QDateTime cleared =
        onRow(dm_.tqAlarms) ? field(dm_.tqAlarms, "CLEAREDDATE").asDateTime() : QDateTime();
    const QDateTime injury = field(casualty, "DATEOFINJURY").asDateTime();
    // An injury at the very moment of clearing is accepted: with units cleared at 14:30, 14:30
    // passes and 14:31 fails. If either time is missing the check is skipped.
    if (cleared.isValid() && injury.isValid() && injury > cleared) {
        ui->pcCasualty->setCurrentWidget(ui->tsCategory);
        RequiredFields::paintLabel(ui->gbDateTimeOfInjury, Qt::red);
        Messages::information(
            QStringLiteral("The Date and Time of Injury must be before the Last Unit Cleared."));
        ui->dtpInjuryDate->setFocus();
        return false;
    }
    // Takes back the red that an earlier failed try may have left.
    RequiredFields::paintLabel(ui->gbDateTimeOfInjury, palette().color(QPalette::WindowText));

    // A late injury time returns before this step and leaves the lists as they were. A missing
    // gender or severity is found after it, so the save that follows includes the none codes.
    record_.FillNoneCodes();

    if (trimmedText(casualty, "GENDER").isEmpty()) {
        RequiredFields::paintLabel(ui->rgGender, Qt::red);
        Messages::information(QStringLiteral("Gender of casualty is a required field."));
        // Only a request: bbOKClick ticks the button after its save, so this round still stores no
        // gender.
        offerMale_ = true;
        return false;
    }
    if (ui->dbeSeverity->text().trimmed().isEmpty()) {
        RequiredFields::paintLabel(ui->laSeverity, Qt::red);
        ui->pcCasualty->setCurrentWidget(ui->tsCategory);
        Messages::information(QStringLiteral("Severity of casualty is a required field."));
        ui->dblcSeverity->setFocus();
        return false;
    }
    RequiredFields::paintLabel(ui->rgGender, Qt::blue);
    RequiredFields::paintLabel(ui->laSeverity, Qt::blue);
    return true;
}

void TfrmCivilianCasualty::spellCheckRemarks()
{
    QString remarks = ui->mmRemarks->toPlainText();
    if (!SpellCheckText(spell_, remarks))
        return;
    Query& list = dm_.tqCasRemarks;
    list.open();
    if (!list.isEditing())
        list.edit();
    // Corrections can make the text longer than the box allows; of 260 characters the last 5 are
    // dropped.
    field(list, "REMARKS").setAsString(remarks.left(RemarksLength));
}

bool TfrmCivilianCasualty::Save()
{
    return RunUserAction([this] {
        // The casualty row forms the first group and its lists the second, each with its own
        // failure message.
        return ModuleSave::Save(record_.IncidentId(), {{{&dm_.tqCivilian}, casualtyFailure},
                                                       {record_.Lists(), listsFailure}});
    });
}

// A casualty without a gender can take two clicks. The first fails the check, saves the rest and
// ticks button "1"; on the second, writeShownValues finds GENDER still empty and the button
// ticked, stores "1", and the gender check passes.
void TfrmCivilianCasualty::bbOKClick()
{
    // If the values cannot be brought into the row, OK ends here, before any check or save.
    if (!RunUserAction([this] { writeShownValues(); }))
        return;
    // Cleared on each try, or an offer from an earlier one would tick the button again.
    offerMale_ = false;
    const bool passed = checksPassed();
    // Runs before Save so that corrected remarks go into the same save, and is left out while a
    // check still fails.
    if (passed)
        spellCheckRemarks();
    const bool saved = Save();
    // Offered for the next OK once the save has shown the row; stored only when the user
    // keeps it.
    if (offerMale_)
        genderLink_->button(QStringLiteral("1"))->setChecked(true);
    if (saved && passed)
        accept();
}

void TfrmCivilianCasualty::bbCancelClick()
{
    // reject ends in done, where the pending changes are dropped.
    reject();
}

// QDialog brings accept, reject, Escape and the close box here, so the clean-up is written once.
// Cancel must come before the closing: the casualty's beforeCancel drops the changes only of lists
// that are still open.
void TfrmCivilianCasualty::done(int result)
{
    // Closing never saves: what OK did not store is dropped, on every way out.
    if (shown_ && result != QDialog::Accepted)
        RunUserAction([this] { record_.Cancel(); });
    codeHandler_.reset();
    setCodeLists(false);
    dm_.tqCivCasName.close();
    for (Query* query : record_.DataSets())
        query->close();
    QDialog::done(result);
}

} // namespace fire
