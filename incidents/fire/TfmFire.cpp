/*
 * Runs the modal window for one fire record over the datasets of TdmNewFireAdmin. The constructor
 * attaches data sources and connects signals; the first show event then opens the record, opens
 * the code lists and binds the controls, in that order. Count edits and check boxes keep each
 * other in step: typing changes a box, and the box's toggled signal writes the columns. OK, Cancel
 * and closing the window end in done(), which saves what is pending and only after success gives
 * up the code handler and the lists.
 */
#include "incidents/fire/TfmFire.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/audit/AuditConventions.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/fire/TfmEditOnSiteMaterial.h"
#include "incidents/fire/TMobilePropertyDlg.h"
#include "incidents/modules/CodedFields.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/ModuleHeader.h"
#include "incidents/modules/PickerEntry.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmFire.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace fire {

namespace {

constexpr int FirstPageHelp = 11;
constexpr int SecondPageHelp = 12;
// A window manager's frame, taken when the window has none yet.
constexpr int FrameBorder = 8;
constexpr int FrameTitle = 32;
// The screen the windows are laid out for. A taller screen gives the window no more height:
// its panels, docks and title bars are beyond what the window can measure, and a window as
// tall as such a screen lost its bottom row there.
constexpr QSize LaidOutFor(1280, 800);

// Writes a value the field does not already hold: a record opened and left alone stays
// unchanged.
void setValue(const DataSet& dataSet, const char* name, const QVariant& value)
{
    // The null state is compared as well as the value, so a null count and a count of 0 are
    // different and 0 is written over null. An empty QVariant clears the field, which is how the
    // acre rules blank ACRESBURNED.
    Field& f = field(dataSet, name);
    if (f.isNull() != value.isNull() || f.value() != value)
        value.isNull() ? f.clear() : f.setValue(value);
}

// The check box and count handlers can run from signals while the fire row is closed or only
// browsed. This guard makes them do nothing then, rather than write to a row that is not in edit
// or insert state.
bool editing(const DataSet& dataSet)
{
    return dataSet.isOpen() && dataSet.isEditing();
}

// The thirteen code lists of the window and its dialogs.
QList<Query*> codeLists()
{
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCAreaofOrigin, &c.tqFCHeatSource, &c.tqFCItemFirstIgnited,
            &c.tqFCTypeMat,      &c.tqFCCauseIgn,   &c.tqFCSuppression,
            &c.tqFCHF,           &c.tqFCFactor,     &c.tqFCMobileType,
            &c.tqFCMatCde,       &c.tqFCMobileMke,  &c.tqFCEquipInv,
            &c.tqFCEquipPower};
}

} // namespace

TfmFire::TfmFire(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmFire>()), record_(dm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmFire"));
    dsEquipInv.setDataSet(&dm_.tqEquipInv);
    dsMobile.setDataSet(&dm_.tqMobile);
    dsOnSiteMat.setDataSet(&dm_.tqOnSiteMat);
    dsSuppression.setDataSet(&dm_.tqSuppression);
    dsHumanFactors.setDataSet(&dm_.tqHumanFactors);
    dsFactContIgn.setDataSet(&dm_.tqFactContIgn);
    ui->bbMobileProperty->setVisible(false);
    setProperty("helpContext", SecondPageHelp);
    ui->tsFireBE->setProperty("helpContext", FirstPageHelp);
    ui->tsFireFH->setProperty("helpContext", SecondPageHelp);
    // The group's title is the required label, not the check box inside it.
    QPalette own = ui->cbExposure->palette();
    // Setting the role to its own colour is not idle: it marks the role as explicitly set in this
    // palette. A colour later given to the surrounding group's palette is then no longer inherited
    // by the check box.
    own.setColor(QPalette::WindowText, own.color(QPalette::WindowText));
    ui->cbExposure->setPalette(own);
    for (QWidget* required : std::initializer_list<QWidget*>{
             ui->laResidentialUnits, ui->laBuildings, ui->laAcres, ui->gbCauseOfIgnition,
             ui->laAreaOfOrigin, ui->laHeatSource, ui->laItemFirstIgnited, ui->laTypeOfMaterial,
             ui->rgMobileProperty})
        RequiredFields::paintLabel(required, Qt::blue);
    // Item views receive mouse events on their viewport, not on the view itself, so the filter for
    // the double-click has to sit there.
    ui->dbgOnSiteMaterials->viewport()->installEventFilter(this);
    connectButtons();
}

TfmFire::~TfmFire() = default;

void TfmFire::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    TfmFire fmFire(dm, owner);
    fmFire.exec();
}

void TfmFire::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get several show events in its life. The flag is set before FormShow runs, so
    // the record is opened, the audit entry written and the controls bound once, even if another
    // show event arrives meanwhile.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TfmFire::FormShow()
{
    // The record has to be open before anything is bound to it, and Open's result picks the audit
    // text: a record just created or one already there. The code lists follow before bind() and
    // fitToScreen(), because the lists' descriptions decide how wide the pages are.
    const bool created = record_.Open();
    ModuleAuditTrail::Record(dm_, created ? QStringLiteral("Created Fire Form")
                                          : QStringLiteral("View/Edit Fire Form"));
    setCodeLists(true);
    bind();
    fitToScreen();
    ui->pcFire->setCurrentWidget(ui->tsFireBE);
    applyPropertyRules();
    // This only shows the stored value. The box is connected through clicked, which setChecked
    // does not emit, so cbConfinedClick does not run and the row is not touched.
    ui->cbConfined->setChecked(trimmedText(dm_.tqFireSpecifics, "CONFINEDTOOBJECTOFORIGIN") ==
                               QLatin1String("1"));
    updateClearAgeSex();
    // An exposure's cause is the base incident's.
    if (trimmedText(dm_.tqFireIncidentMaster, "EXPOSURE") > QLatin1String("0")) {
        // The comparison is between texts: an empty EXPOSURE and "0" are not greater than "0" and
        // leave the cause open for entry, while "1" locks both the edit and the list.
        ui->dbeCauseOfIgnition->setEnabled(false);
        ui->dblcCauseOfIgnition->setEnabled(false);
    }
    codeHandler_ = std::make_unique<TCodeHandler>();
}

void TfmFire::fitToScreen()
{
    // The pages scroll, so the window fits any screen: as wide as the widest page's content
    // (the descriptions the lists now hold), as tall as the longest page where the screen,
    // up to the one the windows are laid out for, has the room.
    int width = 0;
    int height = 0;
    for (QScrollArea* area : {ui->saFireBE, ui->saFireFH}) {
        const QSize content = area->widget()->sizeHint();
        // The width of the vertical scroll bar is added because the bar takes its space from the
        // page. Without it a scrolled page would lack that strip and need a horizontal bar too.
        width = std::max(width, content.width() + area->verticalScrollBar()->sizeHint().width());
        // This is the height a page lacks, not its full height. Content of 900 in an area whose
        // size hint is 300 gives 600, which is added to the window's own size hint further down.
        height = std::max(height, content.height() - area->sizeHint().height());
    }
    // Each dimension is limited separately: an available area of 1920 x 1040 counts as 1280 x 800,
    // while one of 1024 x 728 stays as it is.
    const QSize screen = this->screen()->availableGeometry().size().boundedTo(LaidOutFor);
    // Room for at least a usual title bar and border: before the window manager frames the
    // window its frame reads as none (or as a platform's thin one).
    const QSize usualFrame(2 * FrameBorder, FrameTitle + FrameBorder);
    // Until the window is framed its frame geometry equals its own size, and the usual frame of 16
    // x 40 is taken. A measured frame is used only where it is larger than that, width and height
    // each on its own.
    const QSize frame = isVisible() && frameGeometry().size() != size()
                            ? (frameGeometry().size() - size()).expandedTo(usualFrame)
                            : usualFrame;
    // The tabs and margins round the pages.
    const int chrome = minimumSizeHint().width() - ui->saFireBE->minimumSizeHint().width();
    // The page may take what the screen leaves after frame and chrome: with a chrome of 24, a 1280
    // wide screen and the usual frame allow 1280 - 16 - 24 = 1240.
    width = std::min(width, screen.width() - frame.width() - chrome);
    for (QScrollArea* area : {ui->saFireBE, ui->saFireFH})
        area->setMinimumWidth(width);
    // sizeHint() is read after the areas got their minimum width, so it already includes that
    // width. Only the missing height has to be added.
    const QSize wanted = sizeHint() + QSize(0, std::max(0, height));
    // The last limit is the screen without the frame, at most 1264 x 760 with the usual frame.
    // What does not fit is reached by scrolling the pages.
    resize(wanted.boundedTo(screen - frame));
}

void TfmFire::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

void TfmFire::bind()
{
    DataSource* fire = &dm_.dsFireSpecifics;
    ui->gbFireDeptInfo->bind(dm_);

    Binder::bind(ui->dbeNumberResidential, fire, QStringLiteral("NUMBERRESIDENTIAL"));
    Binder::bind(ui->dbeNumberBuildings, fire, QStringLiteral("NUMBERBUILDINGS"));
    Binder::bind(ui->dbeAcresBurned, fire, QStringLiteral("ACRESBURNED"));
    TdmFireCodes& codes = *dmFireCodes;
    CodedFields::bind({
        {ui->dbeAreaOfOrigin, ui->dblcAreaOfOrigin, fire, "AREAOFORIGIN", &codes.tqFCAreaofOrigin},
        {ui->dbeHeatSource, ui->dblcHeatSource, fire, "HEATSOURCE", &codes.tqFCHeatSource},
        {ui->dbeItemFirstIgnited, ui->dblcItemFirstIgnited, fire, "ITEMFIRSTIGNITED",
         &codes.tqFCItemFirstIgnited},
        {ui->dbeTypeOfMaterial, ui->dblcTypeOfMaterial, fire, "TYPEOFMATERIALIGNITED",
         &codes.tqFCTypeMat},
        {ui->dbeCauseOfIgnition, ui->dblcCauseOfIgnition, fire, "CAUSEOFIGNITION",
         &codes.tqFCCauseIgn},
    });
    Binder::bind(ui->cbExposure, fire, QStringLiteral("EXPOSUREREPORT"), 1, 0);
    Binder::bind(ui->dbeAgeOfPerson, fire, QStringLiteral("AGEOFPERSON"));
    // The age edit is bound before this link exists, so its textChanged signal can reach
    // updateClearAgeSex while sexLink_ is still null; that method tests for it. FormShow calls it
    // once more after bind().
    sexLink_ = new RadioGroupLink(ui->rgSex, fire, QStringLiteral("SEXOFPERSON"),
                                  {QStringLiteral("1"), QStringLiteral("2")});
    sexLink_->changed = [this]() { updateClearAgeSex(); };
    mobileLink_ = new RadioGroupLink(
        ui->rgMobileProperty, fire, QStringLiteral("MOBILEPROPERTYINVFLAG"),
        {QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The callback is attached only after the link has been built, so the value the link starts
    // with is handled by the direct call that follows. Without that call the vehicle button would
    // stay hidden, as the constructor left it, until the choice changed.
    mobileLink_->changed = [this]() { updateMobileButton(); };
    updateMobileButton();

    Binder::bind(ui->dbeEquipmentType, &dsEquipInv, QStringLiteral("EQUIPMENTTYPE"));
    Binder::bind(ui->dblcEquipmentType, &dsEquipInv, QStringLiteral("EQUIPMENTTYPE"),
                 CodedFields::codeList(dmFireCodes->tqFCEquipInv));
    Binder::bind(ui->dbeEquipmentPower, &dsEquipInv, QStringLiteral("EQUIPMENTPOWER"));
    Binder::bind(ui->dblcEquipmentPower, &dsEquipInv, QStringLiteral("EQUIPMENTPOWER"),
                 CodedFields::codeList(dmFireCodes->tqFCEquipPower));
    Binder::bind(ui->dbeBrand, &dsEquipInv, QStringLiteral("BRAND"));
    Binder::bind(ui->dbeModel, &dsEquipInv, QStringLiteral("MODEL"));
    Binder::bind(ui->dbeSerialNo, &dsEquipInv, QStringLiteral("SERIALNO"));
    Binder::bind(ui->dbeEquipmentYear, &dsEquipInv, QStringLiteral("EQUIPMENTYEAR"));
    new RadioGroupLink(ui->rgPortability, &dsEquipInv, QStringLiteral("EQUIPMENTPORTABILITY"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    // The check runs when the user leaves the field. While done() is saving, closing_ is true and
    // keeps the year message from appearing in the middle of closing. The result is not used here:
    // the message and the return of the focus are the whole effect.
    connect(FieldLink::of(ui->dbeEquipmentYear), &FieldLink::left, this, [this]() {
        if (!closing_)
            checkEquipmentYear();
    });
    bindLists();
}

void TfmFire::bindLists()
{
    const auto headed = [](Query& list, const char* column, const char* heading) {
        field(list, column).displayLabel = QString::fromLatin1(heading);
    };
    headed(dm_.tqOnSiteMat, "MATERIALCODE", "Code");
    headed(dm_.tqOnSiteMat, "CODEDESC", "Material Description");
    headed(dm_.tqFactContIgn, "CODEDESC", "Factor Description");
    headed(dm_.tqHumanFactors, "CODEDESC", "Human Factor Description");
    headed(dm_.tqSuppression, "CODEDESC", "Suppression Factor Description");
    ui->dbgOnSiteMaterials->setDataSource(
        &dsOnSiteMat, {QStringLiteral("MATERIALCODE"), QStringLiteral("CODEDESC")});
    ui->dbgFactors->setDataSource(&dsFactContIgn, {QStringLiteral("CODEDESC")});
    ui->dbgHumanFactors->setDataSource(&dsHumanFactors, {QStringLiteral("CODEDESC")});
    ui->dbgSuppression->setDataSource(&dsSuppression, {QStringLiteral("CODEDESC")});
    for (DBGrid* grid :
         {ui->dbgOnSiteMaterials, ui->dbgFactors, ui->dbgHumanFactors, ui->dbgSuppression}) {
        // Rows are not typed into the grids. They change through the picker buttons, and a
        // material row also through the dialog that a double-click opens.
        grid->setReadOnly(true);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
}

// Called from the constructor, before the record is open and before the links and the code handler
// exist. Whatever is connected here must therefore cope with an early signal, by the editing()
// guard or a null test.
void TfmFire::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    // Each page carries its own help topic, and the window takes over that of the page in front.
    connect(ui->pcFire, &QTabWidget::currentChanged, this, [this](int) {
        setProperty("helpContext", ui->pcFire->currentWidget()->property("helpContext"));
    });

    // The boxes use toggled, which setChecked also emits, so a box ticked by code writes its
    // columns as a click would. The counts use textEdited, which only typing emits, so a 0 written
    // by a box does not start the count's handler again.
    connect(ui->cbNoResidential, &QCheckBox::toggled, this, [this]() { cbNoResidentialClick(); });
    connect(ui->dbeNumberResidential, &QLineEdit::textEdited, this,
            [this]() { residentialChange(); });
    connect(ui->cbNoBuildings, &QCheckBox::toggled, this, [this]() { cbNoBuildingsClick(); });
    connect(ui->dbeNumberBuildings, &QLineEdit::textEdited, this, [this]() { buildingsChange(); });
    connect(ui->cbNoAcres, &QCheckBox::toggled, this, [this]() { cbNoAcresClick(); });
    connect(ui->cbBelowOneAcre, &QCheckBox::toggled, this, [this]() { cbBelowOneAcreClick(); });
    connect(ui->dbeAcresBurned, &QLineEdit::textEdited, this, [this]() { acresChange(); });
    connect(ui->cbConfined, &QCheckBox::clicked, this, [this]() { cbConfinedClick(); });
    connect(ui->bbClearAgeSex, &QPushButton::clicked, this, [this]() { bbClearAgeSexClick(); });
    connect(ui->dbeAgeOfPerson, &QLineEdit::textChanged, this, [this]() { updateClearAgeSex(); });
    connect(ui->bbMobileProperty, &QPushButton::clicked, this,
            [this]() { bbMobilePropertyClick(); });

    // The handler is passed as a function because codeHandler_ is still null now: FormShow creates
    // it and done() drops it. The four list buttons name no dataset or column, as their codes are
    // chosen through the pickers below.
    DataSet* fire = &dm_.tqFireSpecifics;
    DataSet* equipment = &dm_.tqEquipInv;
    // A code would start a row without the record Delete took.
    CodedFields::connect(
        this, [this]() { return codeHandler_.get(); },
        {
            {ui->sbAreaOfOrigin, "AREA OF FIRE ORIGIN", fire, "AREAOFORIGIN"},
            {ui->sbHeatSource, "HEAT SOURCE", fire, "HEATSOURCE"},
            {ui->sbItemFirstIgnited, "ITEM FIRST IGNITED", fire, "ITEMFIRSTIGNITED"},
            {ui->sbTypeOfMaterial, "TYPE OF MATERIAL FIRST IGNITED", fire, "TYPEOFMATERIALIGNITED"},
            {ui->sbCauseOfIgnition, "CAUSE OF IGNITION", fire, "CAUSEOFIGNITION"},
            {ui->sbEquipmentType, "EQUIPMENT INVOLVED IN IGNITION", equipment, "EQUIPMENTTYPE"},
            {ui->sbEquipmentPower, "EQUIPMENT POWER SOURCE", equipment, "EQUIPMENTPOWER"},
            {ui->sbOnSiteMaterialsCodes, "ON-SITE MATERIALS", nullptr, nullptr},
            {ui->sbFactorsCodes, "FACTORS CONTRIBUTING TO IGNITION", nullptr, nullptr},
            {ui->sbHumanFactorsCodes, "HUMAN FACTORS CONTRIBUTING TO IGNITION", nullptr, nullptr},
            {ui->sbSuppressionCodes, "FIRE SUPRESSION FACTORS", nullptr, nullptr},
        },
        [this]() { return record_.RefuseWhenDeleted(); });

    TdmFireCodes& codes = *dmFireCodes;
    // Each entry holds the title and captions, the largest number of codes, the code list, the
    // dataset that takes the choice and its code column. The limit stands in three captions as
    // well, so a changed number needs its caption changed too. Materials use MATERIALCODE, the
    // other three CODE.
    const struct {
        QToolButton* button;
        PickerEntry entry;
    } pickers[] = {
        {ui->sbOnSiteMaterialsPick,
         {QStringLiteral("Select On Site Materials Dialog"), QStringLiteral("Materials:"),
          QStringLiteral("Selected Materials (3 Max):"), 3, &codes.tqFCMatCde, &dm_.tqOnSiteMat,
          QStringLiteral("MATERIALCODE")}},
        {ui->sbFactorsPick,
         {QStringLiteral("Select Factors Involved in Ignition Dialog"), QStringLiteral("Factors:"),
          QStringLiteral("Selected Factors (2 Max):"), 2, &codes.tqFCFactor, &dm_.tqFactContIgn,
          QStringLiteral("CODE")}},
        {ui->sbHumanFactorsPick,
         {QStringLiteral("Select Human Factors Involved in Ignition Dialog"),
          QStringLiteral("Human Factors:"), QStringLiteral("Selected Human Factors:"), 8,
          &codes.tqFCHF, &dm_.tqHumanFactors, QStringLiteral("CODE")}},
        {ui->sbSuppressionPick,
         {QStringLiteral("Select Suppression Factors Dialog"),
          QStringLiteral("Suppression Factors:"), QStringLiteral("Selected Factors (3 Max):"), 3,
          &codes.tqFCSuppression, &dm_.tqSuppression, QStringLiteral("CODE")}},
    };
    // The array is gone when this method returns, so each lambda keeps its own copy of the entry.
    // Capturing p by reference would leave the click with a dangling one.
    for (const auto& p : pickers)
        connect(p.button, &QToolButton::clicked, this,
                [this, entry = p.entry]() { record_.Pick(entry); });
}

void TfmFire::editRecord(DataSet& dataSet)
{
    // Unlike the property rules, which do nothing on a row that is not being edited, the callers
    // of this method need the row editable and put it into that state. A row already in edit or
    // insert is left as it is.
    dataSet.open();
    if (!dataSet.isEditing())
        dataSet.edit();
}

// --- property details

void TfmFire::noneBoxClick(QCheckBox* box, const char* count, const char* flag)
{
    Query& fire = dm_.tqFireSpecifics;
    if (!editing(fire))
        return;
    if (box->isChecked()) {
        setValue(fire, count, 0);
        setValue(fire, flag, 1);
    } else {
        // Unticking resets only the flag. The count keeps its 0 until a number is typed, because
        // the earlier number is not remembered.
        setValue(fire, flag, 0);
    }
}

void TfmFire::countChange(QLineEdit* count, QCheckBox* box)
{
    // Typing "0" ticks the box, whose toggled signal makes noneBoxClick write count 0 and flag 1.
    // Typing "12" unticks it at the "1", and the flag becomes 0. The text is compared as it
    // stands, so an empty edit also unticks the box.
    if (editing(dm_.tqFireSpecifics))
        box->setChecked(count->text() == QLatin1String("0"));
}

void TfmFire::cbNoResidentialClick()
{
    noneBoxClick(ui->cbNoResidential, "NUMBERRESIDENTIAL", "NOTRESIDENTIALFLAG");
}

void TfmFire::residentialChange()
{
    countChange(ui->dbeNumberResidential, ui->cbNoResidential);
}

void TfmFire::cbNoBuildingsClick()
{
    noneBoxClick(ui->cbNoBuildings, "NUMBERBUILDINGS", "NOTBUILDINGFLAG");
}

void TfmFire::buildingsChange()
{
    countChange(ui->dbeNumberBuildings, ui->cbNoBuildings);
}

void TfmFire::cbNoAcresClick()
{
    Query& fire = dm_.tqFireSpecifics;
    // Unticking writes nothing. This box has no column of its own here: its state is worked out
    // from the acres and the other box in acresChange.
    if (!editing(fire) || !ui->cbNoAcres->isChecked())
        return;
    setValue(fire, "ACRESBURNED", QVariant());
    // If the other box was ticked, this emits toggled, and cbBelowOneAcreClick sets
    // LESSTHANONEACRE to 0. The two boxes thus exclude each other without the flag being written
    // here.
    ui->cbBelowOneAcre->setChecked(false);
}

void TfmFire::cbBelowOneAcreClick()
{
    Query& fire = dm_.tqFireSpecifics;
    if (!editing(fire))
        return;
    const bool below = ui->cbBelowOneAcre->isChecked();
    setValue(fire, "LESSTHANONEACRE", below ? 1 : 0);
    if (below) {
        setValue(fire, "ACRESBURNED", QVariant());
        // The acres are cleared and the other box is unticked, which ends the exchange:
        // cbNoAcresClick returns at once for an unticked box, so the two handlers do not call each
        // other in a circle.
        ui->cbNoAcres->setChecked(false);
    }
}

void TfmFire::acresChange()
{
    if (!editing(dm_.tqFireSpecifics))
        return;
    const QString acres = ui->dbeAcresBurned->text();
    // A typed "5" unticks both boxes, and the second one resets its flag through its signal. An
    // empty text or "0" ticks "No Acres" instead, which clears ACRESBURNED to null, unless "Below
    // One Acre" is ticked and already explains the missing number.
    if (!acres.isEmpty() && acres != QLatin1String("0")) {
        ui->cbNoAcres->setChecked(false);
        ui->cbBelowOneAcre->setChecked(false);
    } else if (!ui->cbBelowOneAcre->isChecked()) {
        ui->cbNoAcres->setChecked(true);
    }
}

void TfmFire::applyPropertyRules()
{
    // The boxes first show what is stored, then each rule runs once in the window's order.
    const Query& fire = dm_.tqFireSpecifics;
    for (const auto& [box, column] : {std::pair{ui->cbNoResidential, "NOTRESIDENTIALFLAG"},
                                      std::pair{ui->cbNoBuildings, "NOTBUILDINGFLAG"},
                                      std::pair{ui->cbBelowOneAcre, "LESSTHANONEACRE"}}) {
        // Without the blocker, ticking a box would run its handler and write to the row before the
        // remaining boxes show their stored state.
        const QSignalBlocker quiet(box);
        box->setChecked(trimmedText(fire, column) == QLatin1String("1"));
    }
    // The order decides which value wins when stored data disagree. For residential units the flag
    // goes first: flag 1 with count 5 sets the count to 0. For buildings the count goes first: the
    // 5 unticks the box and the flag becomes 0.
    cbNoResidentialClick();
    residentialChange();
    buildingsChange();
    cbNoBuildingsClick();
    cbNoAcresClick();
    // "No Acres" gets its state here, having no stored flag to load. Acres of 3 beside
    // LESSTHANONEACRE 1 untick that box and keep the 3; with no acres and no flag, "No Acres" is
    // ticked.
    acresChange();
    cbBelowOneAcreClick();
}

// --- other field rules

void TfmFire::cbConfinedClick()
{
    Query& fire = dm_.tqFireSpecifics;
    // The column holds 1 or null, so an unticked box clears it rather than storing 0.
    editRecord(fire);
    if (ui->cbConfined->isChecked())
        field(fire, "CONFINEDTOOBJECTOFORIGIN").setValue(1);
    else
        field(fire, "CONFINEDTOOBJECTOFORIGIN").clear();
}

void TfmFire::updateClearAgeSex()
{
    // The link is tested first because the age edit can signal before bind() has created it.
    // Either an age or a sex is enough to enable the button.
    const bool sexChosen = sexLink_ && !sexLink_->value().isEmpty();
    ui->bbClearAgeSex->setEnabled(sexChosen || !ui->dbeAgeOfPerson->text().isEmpty());
}

void TfmFire::bbClearAgeSexClick()
{
    Query& fire = dm_.tqFireSpecifics;
    editRecord(fire);
    field(fire, "AGEOFPERSON").clear();
    field(fire, "SEXOFPERSON").clear();
    updateClearAgeSex();
}

bool TfmFire::checkEquipmentYear()
{
    const QString year = ui->dbeEquipmentYear->text().trimmed();
    if (year.isEmpty())
        return true;
    bool number = false;
    const int value = year.toInt(&number);
    // A blank year passes, as do 1900 and 2999 themselves. "85" is a number but out of range, and
    // "19x5" fails the conversion; both bring the message.
    if (number && value >= 1900 && value <= 2999)
        return true;
    Messages::information(QStringLiteral("Invalid Year Entered"));
    // The focus is still on its way to another control when the field is left, so setting it back
    // at once could be undone. The zero timer waits until the event loop is reached again, and is
    // dropped if the edit is destroyed first.
    QTimer::singleShot(0, ui->dbeEquipmentYear,
                       [edit = ui->dbeEquipmentYear]() { edit->setFocus(); });
    return false;
}

bool TfmFire::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->dbgOnSiteMaterials->viewport() &&
        event->type() == QEvent::MouseButtonDblClick) {
        editOnSiteMaterial();
        // Returning true ends the double-click here, so the grid does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmFire::updateMobileButton()
{
    const QString involved = mobileLink_ ? mobileLink_->value() : QString();
    ui->bbMobileProperty->setVisible(involved == QLatin1String("1") ||
                                     involved == QLatin1String("2") ||
                                     involved == QLatin1String("3"));
}

void TfmFire::bbMobilePropertyClick()
{
    // The code handler exists from the end of FormShow until done() drops it, and the dereference
    // relies on that. The dialog's result is not needed, since it edits the row in place.
    TMobilePropertyDlg dialog(dm_, *codeHandler_, this);
    dialog.exec();
}

void TfmFire::editOnSiteMaterial()
{
    Query& materials = dm_.tqOnSiteMat;
    if (!materials.isOpen() || materials.isEmpty())
        return;
    TfmEditOnSiteMaterial dialog(dm_, this);
    // Only OK writes the list at once. After Cancel the entries stay in the row and belong to what
    // is still pending there.
    if (dialog.exec() == QDialog::Accepted)
        record_.WriteList(materials);
}

// --- OK, Cancel, Delete and closing

bool TfmFire::checksPassed()
{
    Query& fire = dm_.tqFireSpecifics;
    // Entries still held by the controls are moved into the row first; otherwise the checks would
    // read the previous values.
    fire.updateRecord();
    const auto missing = [&fire](const char* description) {
        return trimmedText(fire, description).isEmpty();
    };
    const int item = AuditConventions::wholeNumber(trimmedText(fire, "ITEMFIRSTIGNITED"));
    const int use = AuditConventions::wholeNumber(trimmedText(dm_.tqIncident, "PROPERTYUSE"));
    // The conditions are all worked out while the array is built, and the loop then reports the
    // first that failed. Coded fields are judged by their description, so a code without one
    // counts as missing. An item of 70 or above needs no material, and the residential count
    // matters for uses 400 to 498, not 499.
    const struct {
        bool failed;
        QWidget* label;
        QWidget* focus;
        const char* message;
    } checks[] = {
        {!ui->cbExposure->isChecked() && missing("CAUSEOFIGNITIONDESC"), ui->gbCauseOfIgnition,
         ui->dbeCauseOfIgnition, "'Cause of Ignition' is a required field."},
        {missing("AREAOFORIGINDESC"), ui->laAreaOfOrigin, ui->dblcAreaOfOrigin,
         "'Area of Origin' is a required field."},
        {missing("HEATSOURCEDESC"), ui->laHeatSource, ui->dblcHeatSource,
         "'Heat Source' is a required field."},
        {missing("ITEMFIRSTIGNITEDDESC"), ui->laItemFirstIgnited, ui->dblcItemFirstIgnited,
         "'Item First' Ignited is a required field."},
        {missing("TYPEOFMATERIALIGNITEDDESC") && item < 70, ui->laTypeOfMaterial,
         ui->dblcTypeOfMaterial, "'Type of Material Ignited' is a required field."},
        {use >= 400 && use <= 498 && field(fire, "NUMBERRESIDENTIAL").asInteger() == 0,
         ui->laResidentialUnits, ui->dbeNumberResidential,
         "For residential property uses the number cannot be Zero."},
    };
    for (const auto& check : checks) {
        if (!check.failed) {
            // A label turned red by an earlier attempt goes back to blue once its check passes.
            // Labels after the first failure are not reached and keep their colour.
            RequiredFields::paintLabel(check.label, Qt::blue);
            continue;
        }
        // The fields checked are on this page. It has to be in front before setFocus, because a
        // control on a hidden page cannot show the focus.
        ui->pcFire->setCurrentWidget(ui->tsFireBE);
        RequiredFields::paintLabel(check.label, Qt::red);
        Messages::information(QString::fromLatin1(check.message));
        check.focus->setFocus();
        return false;
    }
    return true;
}

bool TfmFire::SaveFire()
{
    return RunUserAction([this] { return record_.Save(); });
}

void TfmFire::bbOKClick()
{
    // A deleted record has nothing to check: its deletion is saved and the window closes.
    bool passed = true;
    if (record_.Exists()) {
        passed = checksPassed();
        if (passed)
            record_.FillNoneCodes();
    }
    // The save stands first on purpose: with the operands swapped, failed checks would skip it.
    // Entries are thus saved even when the window stays open, and accept() then passes through
    // done(), which saves whatever is pending again.
    if (SaveFire() && passed)
        accept();
}

void TfmFire::bbCancelClick()
{
    // The pending changes must be dropped before reject(), because reject() leads to done(), and
    // done() would save them.
    record_.Cancel();
    reject();
}

void TfmFire::bbDeleteClick()
{
    // The question is handed over as a function for the record to ask. When Delete returns false
    // no audit entry is written. After a deletion the window stays open, and OK then skips the
    // checks.
    if (!record_.Delete([] {
            return Messages::confirm(
                       QStringLiteral("Are you sure you wish to delete this Fire Information?")) ==
                   QMessageBox::Yes;
        }))
        return;
    ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Fire Form"));
}

void TfmFire::done(int result)
{
    // Every way out saves what is pending; a failed save keeps the window open.
    closing_ = true;
    const bool saved = SaveFire();
    // The flag is taken back at once, since after a failed save the window stays in use and the
    // year check must work again.
    closing_ = false;
    if (!saved)
        return;
    // The handler and the lists go only after a successful save. Released earlier, they would be
    // missing in a window that a failed save keeps open.
    codeHandler_.reset();
    setCodeLists(false);
    QDialog::done(result);
}

} // namespace fire
