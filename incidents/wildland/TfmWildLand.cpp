/*
 * Runs the modal entry window of a wildland fire from opening the record to saving, dropping or
 * deleting it. The first show event calls FormShow(), which opens the record and the code lists
 * before it binds the controls, then sets the locks. While the user works, rules run on leaving
 * the birth date or the responsible person, and on a change of owner, writing to the same row that
 * record_ saves. Each way out ends in done(), where finished_ says that nothing is left to save or
 * drop and closeBox_ that the close box was used. The datasets are closed there, so nothing may
 * touch the row afterwards.
 */
#include "incidents/wildland/TfmWildLand.h"
#include "platform/ui/UserAction.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/Age.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/ModuleHeader.h"
#include "incidents/modules/PickedCodesGrid.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/wildland/WildlandPropertyPanels.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LockedControl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmWildLand.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace fire {

namespace {

// The RESPONSIBLEPERSON code that opens gender, birth date and age for entry and makes gender and
// activity required.
const QString knownPerson = QStringLiteral("1");

// The twenty-one code lists of the window.
QList<Query*> codeLists()
{
    // The federal agencies are not among them: that query belongs to the wildland data module,
    // whose CloseDataSets() closes it.
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqfcwlAreaType,  &c.tqfcwlFireCause,   &c.tqfcwlHeatSource, &c.tqfcwlMoType,
            &c.tqfcwlEquipInv,  &c.tqfcwlWeatherType, &c.tqfcwlWindDir,    &c.tqfcwlFireDanger,
            &c.tqfcwlFuelModel, &c.tqfcwlRespPerson,  &c.tqfcwlPersonAct,  &c.tqfcwlTypeROW,
            &c.tqfcwlSlopePos,  &c.tqfcwlAspect,      &c.tqfcwlHF,         &c.tqfcwlFactors,
            &c.tqfcwlSuppr,     &c.tqfcwlcrops,       &c.tqfcwlPropOwn,    &c.tqfcWLSubsection,
            &c.tqfcWLMeridian};
}

// An edit holds text, and that text is not a number reading as 0.
bool givenNotZero(const QLineEdit* edit)
{
    // For example, an empty edit, "0" and "0.00" count as not given, while "38.5", "-4" and "4A"
    // count as given; "4A" does because it does not read as a number.
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return false;
    bool number = false;
    const double value = text.toDouble(&number);
    return !number || value != 0;
}

// Writes a value the field does not already hold: a rule run on a row left alone changes
// nothing.
void setValue(const DataSet& dataSet, const char* name, const QVariant& value)
{
    // The dataset must already be in edit when a value may change; the callers see to that.
    // Comparing the null states first keeps an empty field apart from one that holds 0.
    Field& f = field(dataSet, name);
    if (f.isNull() != value.isNull() || f.value() != value)
        value.isNull() ? f.clear() : f.setValue(value);
}

} // namespace

// The datasets are still closed here, so only labels and buttons are prepared and binding waits
// for FormShow(). The window keeps references to the data module, which must outlive it; record_
// asks for the incident's ID through the lambda each time it needs it.
TfmWildLand::TfmWildLand(TdmWildLand& wildland, QWidget* parent)
    : QDialog(parent), wl_(wildland), dm_(wildland.incidents()),
      ui(std::make_unique<Ui::TfmWildLand>()),
      record_(
          wildland.tqWildLand, wildland.DetailDataSets(),
          [&wildland]() { return wildland.IncidentId(); }, QString())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmWildLand"));
    for (QWidget* required :
         std::initializer_list<QWidget*>{ui->gbLocation, ui->laAreaType, ui->laFireCause,
                                         ui->laTotalAcres, ui->laTypeRightOfWay})
        RequiredFields::paintLabel(required, Qt::blue);
    property_ = new WildlandPropertyPanels(ui->saProperty, wildland.tqWLProperty,
                                           dmFireCodes->tqfcwlPropOwn);
    // A change made by the user may empty the agency code, hence true; FormShow() passes false so
    // that opening the window changes nothing stored.
    property_->ownerChanged = [this]() { federalAgencyRule(true); };
    StatusHints::showIn(this, ui->StatusBar1);
    connectButtons();
    // Its close box saves what is typed (done()), so closing it discards nothing.
    DiscardGuard::letCloseBoxSave(this);
}

TfmWildLand::~TfmWildLand() = default;

// The window lives only for this call, and the result of exec() is not passed on, so the caller
// does not learn whether the record was saved.
void TfmWildLand::Show(TdmWildLand& wildland, QWidget* owner)
{
    TfmWildLand fmWildLand(wildland, owner);
    fmWildLand.exec();
}

// A window can get further show events, for instance after being minimised. Loading again then
// would open the record over what has been typed, so shown_ lets it happen once.
void TfmWildLand::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        FormShow();
}

// The order matters: Open() provides the row, and its answer picks the audit text; ReadAsShown()
// then notes the state a delete will compare with. The locks come last because they read the
// opened row and property list.
void TfmWildLand::FormShow()
{
    const bool created = record_.Open();
    wl_.ReadAsShown();
    ModuleAuditTrail::Record(dm_, created ? QStringLiteral("Created Wildland Form")
                                          : QStringLiteral("View/Edit Wildland Form"));
    wl_.tqWildlandFederalAgencyCde.open();
    setCodeLists(true);
    bind();
    property_->refresh();
    // What is stored stays as it is: the age is the one recorded at the fire.
    showAgeLock();
    showPersonLock(trimmedText(wl_.tqWildLand, "RESPONSIBLEPERSON") == knownPerson);
    ui->pcWildland->setCurrentWidget(ui->tsWildlandInfo);
    federalAgencyRule(false);
}

// These queries belong to dmFireCodes and live on after the window, so done() closes what
// FormShow() opened.
void TfmWildLand::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

// Meant to run once per window: a second call would create the links again and connect the exit
// rules twice.
void TfmWildLand::bind()
{
    DataSource* row = &wl_.dsWildLand;
    ui->gbFireDeptInfo->bind(dm_);
    TdmFireCodes& c = *dmFireCodes;
    // Each entry ties an edit and a drop-down list to the same column, so a typed code and a
    // picked description end up in one field.
    CodedFields::bind({
        {ui->dbeAreaType, ui->dblcAreaType, row, "AREATYPE", &c.tqfcwlAreaType},
        {ui->dbeFireCause, ui->dblcFireCause, row, "FIRECAUSE", &c.tqfcwlFireCause},
        {ui->dbeHeatSource, ui->dblcHeatSource, row, "HEATSOURCE", &c.tqfcwlHeatSource},
        {ui->dbeMobileType, ui->dblcMobileType, row, "MOBILETYPE", &c.tqfcwlMoType},
        {ui->dbeEquipInv, ui->dblcEquipInv, row, "EQUIPINV", &c.tqfcwlEquipInv},
        {ui->dbeSubsection, ui->dblcSubsection, row, "SUBSECTION", &c.tqfcWLSubsection},
        {ui->dbeMeridian, ui->dblcMeridian, row, "MERIDIAN", &c.tqfcWLMeridian},
        {ui->dbeWeatherType, ui->dblcWeatherType, row, "WEATHERTYPE", &c.tqfcwlWeatherType},
        {ui->dbeWindDirection, ui->dblcWindDirection, row, "WINDDIRECTION", &c.tqfcwlWindDir},
        {ui->dbeFireDanger, ui->dblcFireDanger, row, "FIREDANGERRATING", &c.tqfcwlFireDanger},
        {ui->dbeFuelModel, ui->dblcFuelModel, row, "NFDRSFUELMODEL", &c.tqfcwlFuelModel},
        {ui->dbeRespPerson, ui->dblcRespPerson, row, "RESPONSIBLEPERSON", &c.tqfcwlRespPerson},
        {ui->dbePersonActivity, ui->dblcPersonActivity, row, "PERSONACTIVITY", &c.tqfcwlPersonAct},
        {ui->dbeTypeRightOfWay, ui->dblcTypeRightOfWay, row, "TYPERIGHTOFWAY", &c.tqfcwlTypeROW},
        {ui->dbeSlope, ui->dblcSlope, row, "RELATIVEPOSITIONSLOPE", &c.tqfcwlSlopePos},
        {ui->dbeAspect, ui->dblcAspect, row, "ASPECT", &c.tqfcwlAspect},
        {ui->dbeFederalAgency, ui->dblcFederalAgency, row, "FEDERALAGENCYCODE",
         &wl_.tqWildlandFederalAgencyCde},
    });
    for (const auto& [edit, column] : {
             std::pair{ui->dbeLatitude, "LATITUDE"},
             std::pair{ui->dbeLongitude, "LONGITUDE"},
             std::pair{ui->dbeTownship, "TOWNSHIP"},
             std::pair{ui->dbeRange, "RANGE"},
             std::pair{ui->dbeSection, "SECTION"},
             std::pair{ui->dbeBldgsIgnited, "NOBLDGSINV"},
             std::pair{ui->dbeBldgsThreatened, "NOBLDGSTHREATENED"},
             std::pair{ui->dbeTotalAcres, "TOTALACRESBURNED"},
             std::pair{ui->dbeWeatherStation, "NFDRSWEATHERID"},
             std::pair{ui->dbeWindSpeed, "WINDSPEED"},
             std::pair{ui->dbeHumidity, "RELHUMIDITY"},
             std::pair{ui->dbeAirTemp, "AIRTEMP"},
             std::pair{ui->dbeFuelMoisture, "FUELMOISTURE"},
             std::pair{ui->dbeAge, "AGE"},
             std::pair{ui->dbeDistance, "RIGHTOFWAYDISTANCE"},
             std::pair{ui->dbeElevation, "ELEVATION"},
             std::pair{ui->dbeFlameLength, "FLAMELENGTH"},
             std::pair{ui->dbeRateOfSpread, "RATEOFSPREAD"},
         })
        Binder::bind(edit, row, QString::fromLatin1(column));
    Binder::bind(ui->dtpDOB, row, QStringLiteral("DOB"));
    // This link and the next two are kept in members because LocationGiven() and checksPassed()
    // ask them for the chosen value.
    northSouthLink_ = new RadioGroupLink(ui->rgNorthSouth, row, QStringLiteral("NORTHSOUTHFLAG"),
                                         {QStringLiteral("N"), QStringLiteral("S")});
    eastWestLink_ = new RadioGroupLink(ui->rgEastWest, row, QStringLiteral("EASTWESTFLAG"),
                                       {QStringLiteral("E"), QStringLiteral("W")});
    genderLink_ = new RadioGroupLink(ui->rgGender, row, QStringLiteral("GENDER"),
                                     {QStringLiteral("1"), QStringLiteral("2")});
    bindLists();

    // Each control's own link has written the user's change first.
    connect(FieldLink::of(ui->dtpDOB), &FieldLink::left, this, [this]() { dobExit(); });
    connect(FieldLink::of(ui->dbeRespPerson), &FieldLink::left, this,
            [this]() { responsiblePersonExit(); });
    // Picking from the list applies the rule at once, without waiting for the user to leave the
    // control.
    connect(ui->dblcRespPerson, &QComboBox::activated, this, [this]() { responsiblePersonExit(); });
    connect(FieldLink::of(ui->dblcRespPerson), &FieldLink::left, this, [this]() {
        // Once finished_ is set, the record has been saved, dropped or deleted, so a focus change
        // during closing must not write to the row again.
        if (!finished_)
            responsiblePersonExit();
    });
}

// The property list is absent here because property_ shows it in its own panels.
void TfmWildLand::bindLists()
{
    const struct {
        DBGrid* grid;
        DataSource* source;
        const char* heading;
    } grids[] = {
        {ui->dbgHumanFactors, &wl_.dsWLHF, "Human Factors"},
        {ui->dbgFactors, &wl_.dsWLFactor, "Factors"},
        {ui->dbgSuppression, &wl_.dsWLSuppr, "Suppression Factors"},
        {ui->dbgCrops, &wl_.dsWLCrops, "Crops"},
    };
    for (const auto& g : grids)
        PickedCodesGrid::Show(*g.grid, *g.source, QString::fromLatin1(g.heading));
}

// Called from the constructor, before any dataset is open; the handlers reach the datasets only
// when a button is clicked.
void TfmWildLand::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    connect(ui->pcWildland, &QTabWidget::currentChanged, this, [this](int) {
        setProperty("helpContext", ui->pcWildland->currentWidget()->property("helpContext"));
    });
    connect(ui->bbInsertItem, &QPushButton::clicked, this, [this]() {
        Query& rows = wl_.tqWLProperty;
        // A row still being edited is posted first so that its entries are kept. The new row is
        // posted at once too, so it stands in the list with its default values before the user
        // fills it in.
        RunUserAction([&] {
            if (rows.isEditing())
                rows.post();
            rows.append();
            rows.post();
        });
    });
    connect(ui->bbDeleteItem, &QPushButton::clicked, this, [this]() {
        Query& rows = wl_.tqWLProperty;
        if (!rows.isOpen() || rows.isEmpty())
            return;
        if (rows.isEditing())
            rows.cancel();
        rows.remove();
    });

    TdmFireCodes& c = *dmFireCodes;
    // The number in each entry limits how many codes can be picked: 2 factors, as the caption
    // says, and 3 suppression factors or crops. The 99999 for human factors is in practice no
    // limit.
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbHumanFactorsPick,
         {QStringLiteral("Select Human Factors Involved in this Fire Dialog"),
          QStringLiteral("Human Factors:"), QStringLiteral("Selected Human Factors:"), 99999,
          &c.tqfcwlHF, &wl_.tqWLHF, QStringLiteral("CODE")}},
        {ui->sbFactorsPick,
         {QStringLiteral("Select Factors Dialog"), QStringLiteral("Factors:"),
          QStringLiteral("Selected Factors (2 Max):"), 2, &c.tqfcwlFactors, &wl_.tqWLFactor,
          QStringLiteral("CODE")}},
        {ui->sbSuppressionPick,
         {QStringLiteral("Select Suppression Factors Dialog"),
          QStringLiteral("Suppression Factors:"), QStringLiteral("Selected Suppression Factors:"),
          3, &c.tqfcwlSuppr, &wl_.tqWLSuppr, QStringLiteral("CODE")}},
        {ui->sbCropsPick,
         {QStringLiteral("Select Crops Burned Dialog"), QStringLiteral("Crops:"),
          QStringLiteral("Selected Crops Burned:"), 3, &c.tqfcwlcrops, &wl_.tqWLCrops,
          QStringLiteral("CROP")}},
    };
    // Each handler takes a copy of its entry, because this array is gone by the time a button is
    // clicked.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this,
                [this, entry = p.entry]() { RunUserAction([&] { record_.Pick(entry); }); });
}

// --- field rules

void TfmWildLand::showAgeLock()
{
    // Age can be typed when there is no birth date, or when the stored age is 0 or less. With a
    // birth date and age 34 it is locked, since the date determines it; with a birth date and age
    // 0 it stays open.
    const Query& row = wl_.tqWildLand;
    ui->dbeAge->setEnabled(field(row, "DOB").isNull() || field(row, "AGE").asInteger() <= 0);
}

// Stores the age worked out from the birth date and locks the edit when the result is at least one
// year. Born on 10 June 1980 with an alarm on 9 July 2020 gives 40. Without a birth date, or when
// no age can be worked out, the age already stored is left alone and the edit is opened.
void TfmWildLand::dobExit()
{
    Query& row = wl_.tqWildLand;
    if (!row.isOpen() || row.isEmpty() || field(row, "DOB").isNull()) {
        ui->dbeAge->setEnabled(true);
        return;
    }
    // The age at the fire: on the alarm's day, today when there is none.
    const Query& alarms = dm_.tqAlarms;
    const QDate alarm = alarms.isOpen() && !alarms.isEmpty()
                            ? field(alarms, "ALARMDATE").asDateTime().date()
                            : QDate();
    const std::optional<Age> age = Age::on(field(row, "DOB").asDateTime().date(), alarm);
    if (!age) {
        ui->dbeAge->setEnabled(true);
        return;
    }
    // An age in a smaller unit than years is stored as 0, so a child of seven months gets 0 and
    // the edit stays open for typing.
    const int years = age->unit == Age::Unit::Years ? age->value : 0;
    if (!row.isEditing())
        row.edit();
    setValue(row, "AGE", years);
    ui->dbeAge->setEnabled(years <= 0);
}

// Gender, age and birth date are open only for a known person. Unlocking age here would also open
// one that follows from the birth date, so showAgeLock() has the last word.
void TfmWildLand::showPersonLock(bool known)
{
    ui->rgGender->setEnabled(known);
    LockedControl::set(ui->dbeAge, !known, QPalette::Window);
    LockedControl::set(ui->dtpDOB, !known, QPalette::Window);
    if (known)
        showAgeLock();
}

// Goes by the text in the edit, not by the field. For any code but the known one, an empty edit
// included, it empties gender, birth date and age, so no details of a person remain behind locked
// controls.
void TfmWildLand::responsiblePersonExit()
{
    Query& row = wl_.tqWildLand;
    if (!row.isOpen() || row.isEmpty())
        return;
    const bool known = ui->dbeRespPerson->text().trimmed() == knownPerson;
    if (!known) {
        RunUserAction([&] {
            // Noted before edit() changes the state. A row already stored is posted again below,
            // into the cache; a row still being inserted stays open, since it may be far from
            // complete, and is left for the save.
            const bool stored = row.state() != DataSetState::Insert;
            if (!row.isEditing())
                row.edit();
            // An empty QVariant makes setValue() clear the field, and a field that is already
            // empty is not written.
            for (const char* column : {"GENDER", "DOB", "AGE"})
                setValue(row, column, QVariant());
            if (stored)
                row.post();
        });
    }
    // The locks follow the typed code even if emptying the fields failed.
    showPersonLock(known);
}

// The agency code belongs to a federal owner, and one such property row is enough to open it. With
// two rows of which one is federal, changing that one to another owner clears the code and locks
// both controls. A closed or empty property list counts as no federal owner.
void TfmWildLand::federalAgencyRule(bool mayEmpty)
{
    const Query& rows = wl_.tqWLProperty;
    bool federal = false;
    for (int row = 0; rows.isOpen() && row < rows.recordCount() && !federal; ++row)
        federal = WildlandPropertyPanels::isFederalOwner(rows, row);
    if (!federal && mayEmpty) {
        Query& wildland = wl_.tqWildLand;
        if (wildland.isOpen() && !wildland.isEmpty() &&
            !field(wildland, "FEDERALAGENCYCODE").isNull()) {
            // The row is left in edit, so the emptied code is written with the next save and
            // Cancel can still take it back.
            if (!wildland.isEditing())
                wildland.edit();
            field(wildland, "FEDERALAGENCYCODE").clear();
        }
    }
    // A stored code stays in sight, locked, until an owner's change empties it.
    LockedControl::set(ui->dbeFederalAgency, !federal, QPalette::Button);
    LockedControl::set(ui->dblcFederalAgency, !federal, QPalette::Button);
}

// --- OK, Cancel, Delete and closing

bool TfmWildLand::LocationGiven() const
{
    // Either way of giving the location is enough, but it must be complete. Latitude 38.5 with
    // longitude 0 does not count; then all seven township entries are needed, from township and
    // its north or south flag to subsection and meridian.
    const bool coordinates = givenNotZero(ui->dbeLatitude) && givenNotZero(ui->dbeLongitude);
    const bool township = givenNotZero(ui->dbeTownship) && !northSouthLink_->value().isEmpty() &&
                          givenNotZero(ui->dbeRange) && !eastWestLink_->value().isEmpty() &&
                          givenNotZero(ui->dbeSection) &&
                          !ui->dblcSubsection->currentText().trimmed().isEmpty() &&
                          !ui->dblcMeridian->currentText().trimmed().isEmpty();
    return coordinates || township;
}

// Paints the labels back first, so a field corrected since the last try does not stay red. Gender
// and activity return to the normal text colour because they are required only for a known person.
bool TfmWildLand::checksPassed()
{
    for (QWidget* required :
         std::initializer_list<QWidget*>{ui->gbLocation, ui->laAreaType, ui->laFireCause,
                                         ui->laTotalAcres, ui->laTypeRightOfWay})
        RequiredFields::paintLabel(required, Qt::blue);
    for (QWidget* label : std::initializer_list<QWidget*>{ui->rgGender, ui->laPersonActivity})
        RequiredFields::paintLabel(label, palette().color(QPalette::WindowText));

    const bool known = ui->dbeRespPerson->text().trimmed() == knownPerson;
    const auto shows = [](const QComboBox* list) {
        return !list->currentText().trimmed().isEmpty();
    };
    // All conditions are worked out here, before any message, and the loop reports the first
    // failure in this order. With area type and total acres both missing, only area type is named;
    // the next OK names total acres.
    const struct {
        bool failed;
        QWidget* page;
        QWidget* label;
        QWidget* focus;
        const char* message;
    } checks[] = {
        {!LocationGiven(), ui->tsWildlandInfo, ui->gbLocation, ui->dbeLatitude,
         "Location data is required."},
        {!shows(ui->dblcAreaType), ui->tsWildlandInfo, ui->laAreaType, ui->dblcAreaType,
         "'Area Type' is required."},
        {!shows(ui->dblcFireCause), ui->tsWildlandInfo, ui->laFireCause, ui->dblcFireCause,
         "'Fire Cause' is required."},
        {!givenNotZero(ui->dbeTotalAcres), ui->tsAdditional, ui->laTotalAcres, ui->dbeTotalAcres,
         "'Total Acres Burned' is required."},
        {!shows(ui->dblcTypeRightOfWay), ui->tsPerson, ui->laTypeRightOfWay, ui->dblcTypeRightOfWay,
         "'Type of Right of Way' is required."},
        {known && genderLink_->value().isEmpty(), ui->tsPerson, ui->rgGender, ui->rbMale,
         "If 'Person Responsible' is known then 'Gender' is required."},
        {known && ui->dbePersonActivity->text().trimmed().isEmpty(), ui->tsPerson,
         ui->laPersonActivity, ui->dblcPersonActivity,
         "If 'Person Responsible' is known then 'Activity of Person' is required."},
    };
    for (const auto& check : checks) {
        if (!check.failed)
            continue;
        // The page comes to the front first so that the red label is visible behind the message.
        // Focus is set after the message, because closing a message box hands focus back to the
        // control that had it.
        ui->pcWildland->setCurrentWidget(check.page);
        RequiredFields::paintLabel(check.label, Qt::red);
        Messages::information(QString::fromLatin1(check.message));
        check.focus->setFocus();
        return false;
    }
    return true;
}

// False covers both a save that reports failure and one that raises an error. No entries are
// checked here: OK does that beforehand, and the close box saves without it.
bool TfmWildLand::SaveWildland()
{
    return RunUserAction([this] {
        if (!record_.Save())
            return false;
        // What this window wrote stands as read.
        wl_.ReadAsShown();
        return true;
    });
}

void TfmWildLand::bbOKClick()
{
    // What was typed counts: each link writes its pending text first.
    if (!RunUserAction([this] { wl_.tqWildLand.updateRecord(); }))
        return;
    if (!checksPassed() || !SaveWildland())
        return;
    // Must be set before accept(), which calls done(): without it done() would take this for a
    // Cancel and call record_.Cancel().
    finished_ = true;
    accept();
}

// With finished_ and closeBox_ both false, done() takes the branch that drops what is pending.
void TfmWildLand::bbCancelClick()
{
    reject();
}

// Any answer but Yes changes nothing. After a delete, finished_ keeps done() from saving or
// cancelling a record that no longer exists.
void TfmWildLand::bbDeleteClick()
{
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to delete this WildLand Information?")) != QMessageBox::Yes)
        return;
    const bool deleted = RunUserAction([this] {
        wl_.DeleteWildlandRecord(wl_.IncidentId());
        ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Wildland Form"));
    });
    if (!deleted)
        return;
    finished_ = true;
    accept();
}

// QDialog::closeEvent() calls reject() and so done(), which could not otherwise tell the close box
// from Cancel. The flag is reset afterwards because a failed save leaves the window open, and a
// later Cancel must then drop the changes instead of saving them.
void TfmWildLand::closeEvent(QCloseEvent* event)
{
    closeBox_ = true;
    QDialog::closeEvent(event);
    closeBox_ = false;
}

// OK and Delete arrive with finished_ set and go straight to closing the datasets. Returning
// before QDialog::done() is what keeps the window open after a failed save.
void TfmWildLand::done(int result)
{
    if (closeBox_ && !finished_) {
        // The close box keeps what was typed, without the checks; a failed save keeps the
        // window open with everything pending.
        if (!SaveWildland())
            return;
    } else if (!finished_) {
        // Cancel and Escape drop what is pending.
        record_.Cancel();
    }
    // Set before the datasets close, so the exit rule of the responsible person list no longer
    // runs on a closed row.
    finished_ = true;
    wl_.CloseDataSets();
    setCodeLists(false);
    QDialog::done(result);
}

} // namespace fire
