/*
 * Edits the rescue record of one victim in a modal window, with five lists of picked codes. On the
 * first show it opens the code lists, then the record and its lists, and only then binds the
 * controls. Edits stay in the datasets until OK, which brings the record up to date, spell-checks
 * the remarks and saves record and lists. Every way of closing passes through done(), which
 * cancels what was not saved and closes the queries. record_ groups the record with its lists for
 * opening, picking and cancelling.
 */
#include "incidents/rescue/TfmRescue.h"
#include "platform/ui/UserAction.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/SpellDictionary.h"
#include "incidents/modules/BirthDateAge.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/IncidentAge.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickedCodesGrid.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/rescue/TdmRescue.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmRescue.h"

#include <QHeaderView>

namespace fire {

namespace {

// Used twice: as the limit of the remarks box, and to cut the text that comes back from the spell
// check.
constexpr int RemarksLength = 28000;

const QString masterFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit master updates.");

// The code lists this window opens and closes as a group. A lookup added to bind() or to the
// pickers needs its list here too, or it may be read while closed.
QList<Query*> codeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqfcrcause,      &c.tqfcrdepth, &c.tqfcrmobile,  &c.tqfcrvehpart,  &c.tqfcrpropinv,
            &c.tqfcrsearch,     &c.tqfcrsys,   &c.tqfcrtime,    &c.tqfcrtrench,   &c.tqfcraction,
            &c.tqfcrcomplaints, &c.tqfcrequip, &c.tqfcrinjury,  &c.tqfcrlocation, &c.tqfcrobserved,
            &c.tqfcrsituation,  &c.tqFCRace,   &c.tqFCEthnicity};
}

} // namespace

TfmRescue::TfmRescue(TdmRescue& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmRescue>()),
      record_(
          dm.tqRescue, dm.DetailDataSets(), [&dm]() { return dm.IncidentId(); },
          // The window has no Delete: the record is always there.
          QString()),
      spell_(this)
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->sbStatus);
    setObjectName(QStringLiteral("fmRescue"));
    ui->mmRemarks->setMaxLength(RemarksLength);
    // The tool tips serve as status tips too, so a button's hint is written once.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setStatusTip(button->toolTip());
    connectButtons();
}

TfmRescue::~TfmRescue() = default;

// The window lives on the stack and exec() blocks until it is closed, so dm must stay alive for
// the whole call. The result is not passed on.
void TfmRescue::Show(TdmRescue& dm, QWidget* owner)
{
    TfmRescue fmRescue(dm, owner);
    fmRescue.exec();
}

void TfmRescue::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow belongs to the first show only: a second pass would connect the date handler again
    // and create a second set of radio group links.
    if (FirstShown(event, shown_))
        FormShow();
}

// The order matters. The code lists come first, because the lookups read from them; the record
// must be open before bind() and before showVictim() reads its fields.
void TfmRescue::FormShow()
{
    setCodeLists(true);
    // Read for the victim chosen now, not for the one of an earlier opening.
    for (Query* query : record_.DataSets())
        query->close();
    record_.Open();
    AttachCustomDictionary(spell_);
    bind();
    showVictim();
    ui->pcRescue->setCurrentWidget(ui->tsCategory);
}

void TfmRescue::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

// Decides whether the age may be typed. With a date of birth and an age of 34 the box is locked;
// with a date and an age of 0, or with no date at all, it is open.
void TfmRescue::showVictim()
{
    // A date of birth that gave an age keeps it.
    ui->dbeAge->setEnabled(field(dm_.tqRescue, "DOB").isNull() ||
                           field(dm_.tqRescue, "AGE").asInteger() <= 0);
}

// Ties each control to its column. The name fields come from the victim list's row, all others
// from the rescue record or its lists.
void TfmRescue::bind()
{
    DataSource* rescue = &dm_.dsRescue;
    TdmFireCodes& codes = *dmFireCodes;
    // The victim's name as the victim list holds it; read-only in the form.
    for (const auto& [edit, column] :
         {std::pair{ui->dbeLastName, "LAST_NAME"}, std::pair{ui->dbeFirstName, "FIRST_NAME"},
          std::pair{ui->dbeMI, "MIDDLE_NAME"}, std::pair{ui->dbeSuffix, "SUFFIX"}})
        Binder::bind(edit, &dm_.dsRescueView, QString::fromLatin1(column));
    Binder::bind(ui->dbePatientNumber, rescue, QStringLiteral("PATIENTNUMBER"));
    // Each row pairs an edit for the code with a lookup box for its description, both on the same
    // column, so the two show the same value.
    CodedFields::bind({
        {ui->dbeRace, ui->dblcRace, rescue, "RACE", &codes.tqFCRace},
        {ui->dbeEthnicity, ui->dblcEthnicity, rescue, "ETHNICITY", &codes.tqFCEthnicity},
        {ui->dbeLocationConducted, ui->dblcLocationConducted, rescue, "LOCATIONCONDUCTED",
         &codes.tqfcrlocation},
        {ui->dbeSituationType, ui->dblcSituationType, rescue, "SITUATIONTYPE",
         &codes.tqfcrsituation},
        {ui->dbeIncidentCause, ui->dblcIncidentCause, rescue, "INCIDENTCAUSE", &codes.tqfcrcause},
        {ui->dbeMobileProperty, ui->dblcMobileProperty, rescue, "MOBILEPROPERTYTYPE",
         &codes.tqfcrmobile},
        {ui->dbeVehiclePart, ui->dblcVehiclePart, rescue, "VEHICLEPARTREMOVED",
         &codes.tqfcrvehpart},
        {ui->dbeExtricationTime, ui->dblcExtricationTime, rescue, "EXTRICATIONTIME",
         &codes.tqfcrtime},
        {ui->dbeSearchReport, ui->dblcSearchReport, rescue, "SEARCHINCIDENTRPT",
         &codes.tqfcrsearch},
        {ui->dbeTrench, ui->dblcTrench, rescue, "TRENCHRESCUE", &codes.tqfcrtrench},
        {ui->dbeSystemUsed, ui->dblcSystemUsed, rescue, "SYSTEMUSED", &codes.tqfcrsys},
        {ui->dbeDepthHeight, ui->dblcDepthHeight, rescue, "DEPTHORHEIGHT", &codes.tqfcrdepth},
    });
    for (const auto& [edit, column] :
         {std::pair{ui->dbeAge, "AGE"}, std::pair{ui->dbePersonnel, "PERSONNELRESP"},
          std::pair{ui->dbeCrashUnits, "CRASHUNITSRESP"},
          std::pair{ui->dbeALSUnits, "ALSUNITSRESP"}, std::pair{ui->dbeFireApparatus, "APPRESP"},
          std::pair{ui->dbeOtherVehicles, "OTHERVEHRESP"}, std::pair{ui->dbeBoats, "BOATS"},
          std::pair{ui->dbeDivers, "DIVERS"}, std::pair{ui->dbeHoursToRecovery, "HOURSTORECOVERY"}})
        Binder::bind(edit, rescue, QString::fromLatin1(column));
    // Bound before the connect below because Qt calls slots in the order they were connected; the
    // other way round dtpDOBExit would work with the old date.
    Binder::bind(ui->dtpDOB, rescue, QStringLiteral("DOB"));
    // After the link has written the date.
    connect(ui->dtpDOB, &QAbstractSpinBox::editingFinished, this, [this]() { dtpDOBExit(); });
    // 1 ticked, 2 cleared; the air bag's third state is undetermined, stored empty.
    for (const auto& [box, column] :
         {std::pair{ui->cbSeatBelt, "SEATBELTWORN"},
          std::pair{ui->cbChildInvolved, "CHILDINVOLVED"},
          std::pair{ui->cbChildRestraint, "CHILDSAFETYRESTRAINT"},
          std::pair{ui->cbInjury, "INJURY"}, std::pair{ui->cbAirBag, "AIRBAGACTIVATED"}})
        Binder::bind(box, rescue, QString::fromLatin1(column), 1, 2);
    // Shared by the three groups whose third choice is stored as "3". The other groups give their
    // own lists.
    const QStringList yesNoNotApply{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (const auto& [group, column, values] :
         {std::tuple{ui->rgGender, "GENDER", QStringList{QStringLiteral("1"), QStringLiteral("2")}},
          std::tuple{ui->rgProperty, "PROPERTYINVOLVED",
                     QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4")}},
          std::tuple{ui->rgVictimFound, "VICTIMFOUND", yesNoNotApply},
          std::tuple{ui->rgVictimStatus, "VICTIMSTATUS",
                     QStringList{QStringLiteral("1"), QStringLiteral("2")}},
          std::tuple{ui->rgAirQuality, "AIRQUALITYMONITORED", yesNoNotApply},
          std::tuple{ui->rgSCBA, "SCBA", yesNoNotApply}})
        new RadioGroupLink(group, rescue, QString::fromLatin1(column), values);
    Binder::bind(ui->mmRemarks, rescue, QStringLiteral("REMARKS"));

    // Each grid shows the picked codes of one list.
    for (const auto& [source, grid] : {std::pair{&dm_.dsRComplaints, ui->dbgComplaints},
                                       std::pair{&dm_.dsRInjurySite, ui->dbgInjurySite},
                                       std::pair{&dm_.dsRObserved, ui->dbgObserved},
                                       std::pair{&dm_.dsREquipment, ui->dbgEquipment},
                                       std::pair{&dm_.dsRActions, ui->dbgActions}}) {
        PickedCodesGrid::Show(*grid, *source, QStringLiteral("Description"));
        grid->setColumnWidth(0, 200);
    }
}

void TfmRescue::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(51, this); });

    TdmFireCodes& codes = *dmFireCodes;
    // One row per pick button: the dialog's texts, the code list to choose from, the record's list
    // that receives the choice, and the column that holds the code.
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbComplaintsPick,
         {QStringLiteral("Select Victim Complaints Involved in Rescue Dialog"),
          QStringLiteral("Victim Complaints:"), QStringLiteral("Selected Victim Complaints:"),
          99999, &codes.tqfcrcomplaints, &dm_.tqRComplaints, QStringLiteral("CODE")}},
        {ui->sbInjurySitePick,
         {QStringLiteral("Select Injury Sites Involved in Rescue Dialog"),
          QStringLiteral("Injury Sites:"), QStringLiteral("Selected Injury Sites:"), 99999,
          &codes.tqfcrinjury, &dm_.tqRInjurySite, QStringLiteral("CODE")}},
        {ui->sbObservedPick,
         {QStringLiteral("Select Observed Condition Dialog"), QStringLiteral("Observed Condition:"),
          QStringLiteral("Selected Observed Condition:"), 99999, &codes.tqfcrobserved,
          &dm_.tqRObserved, QStringLiteral("CODE")}},
        {ui->sbEquipmentPick,
         {QStringLiteral("Select Equipment Used Dialog"), QStringLiteral("Equipment Used:"),
          QStringLiteral("Selected Equipment Used:"), 99999, &codes.tqfcrequip, &dm_.tqREquipment,
          QStringLiteral("CODE")}},
        {ui->sbActionsPick,
         {QStringLiteral("Select Actions Taken Dialog"), QStringLiteral("Actions Taken:"),
          QStringLiteral("Selected Actions Taken:"), 99999, &codes.tqfcraction, &dm_.tqRActions,
          QStringLiteral("CODE")}},
    };
    // The entry is copied into the handler, since this array is gone by the time a button is
    // clicked.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this, [this, entry = p.entry]() {
            // The record is brought up to date before the picker opens, as bbOKClick does before
            // the spell check.
            dm_.tqRescue.updateRecord();
            record_.Pick(entry);
        });
}

// Runs when the date of birth has been edited. If Apply returns true the age box is locked,
// otherwise the user may type an age; showVictim makes the matching choice for a record just
// opened.
void TfmRescue::dtpDOBExit()
{
    ui->dbeAge->setEnabled(!BirthDateAge::Apply(dm_.tqRescue, "DOB", "AGE", nullptr,
                                                IncidentAge::Day(dm_.Incident())));
}

// Works on a copy of the text. When SpellCheckText returns false the field is left as it was, and
// the record is not put into edit state for nothing.
void TfmRescue::spellCheckRemarks()
{
    QString remarks = ui->mmRemarks->toPlainText();
    if (!SpellCheckText(spell_, remarks))
        return;
    Query& rescue = dm_.tqRescue;
    if (!rescue.isEditing())
        rescue.edit();
    // Corrections can lengthen the text past the box's own limit, so it is cut again: of 28010
    // characters the last 10 are dropped.
    field(rescue, "REMARKS").setAsString(remarks.left(RemarksLength));
}

// The record is listed before its lists because their rows refer to it by PATIENTNUMBER. Each
// group carries the message for its own failure. The result tells bbOKClick whether the window may
// close.
bool TfmRescue::Save()
{
    return RunUserAction([this] {
        return ModuleSave::Save(
            record_.IncidentId(),
            {{{&dm_.tqRescue}, masterFailure}, {record_.Lists(), ModuleSave::DetailFailure}});
    });
}

// The save starts only if updating the record and the spell check went through. When either step
// returns false the window stays open with the entries still in it, so the user can correct them
// and press OK again.
void TfmRescue::bbOKClick()
{
    const bool taken = RunUserAction([this] {
        dm_.tqRescue.updateRecord();
        spellCheckRemarks();
    });
    if (taken && Save())
        accept();
}

// QDialog brings accept, reject and the window's close button here. The shown_ test skips the
// cancel for a window whose data was never opened. The cancel must come before the queries are
// closed, while the pending changes are still there to drop.
void TfmRescue::done(int result)
{
    // Closing never saves: what OK did not store is dropped, on every way out.
    if (shown_ && result != QDialog::Accepted)
        RunUserAction([this] { record_.Cancel(); });
    // The code lists belong to dmFireCodes, not to this window, so they are closed here
    // explicitly; destroying the window would leave them open.
    setCodeLists(false);
    for (Query* query : record_.DataSets())
        query->close();
    QDialog::done(result);
}

} // namespace fire
