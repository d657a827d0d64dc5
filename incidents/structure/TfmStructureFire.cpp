/*
 * Runs the modal window on the structure row of an incident, from opening or creating the row to
 * checking and saving it. The first showing opens the record and the code lists, binds the
 * controls, then applies the facts of the fire module and the floor size rules. While the user
 * edits, slots keep a total area and a length by width from standing together, and the presence
 * answers decide which of the two detail dialogs can be opened. OK checks and saves, and closes
 * only when both succeed; done cancels the record on other ways out and releases the lists and the
 * code handler.
 */
#include "incidents/structure/TfmStructureFire.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/audit/AuditConventions.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/ModuleHeader.h"
#include "incidents/structure/StructureCodeFields.h"
#include "incidents/structure/TAutomaticExtinguisherDlg.h"
#include "incidents/structure/TSmokeDetectorDlg.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LockedControl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmStructureFire.h"

#include <functional>

namespace fire {

namespace {

// Used both in the radio group's value list and in the tests on its answer, so the two stay in
// step.
const QString detectorPresent = QStringLiteral("1");

// Two separate answers count as present; "N", "U" and an unanswered, empty value do not.
bool aesPresent(const QString& presence)
{
    return presence == QLatin1String("1") || presence == QLatin1String("2");
}

// The thirteen code lists of the window and its dialogs.
QList<Query*> codeLists()
{
    // The detector and extinguisher dialogs open no list in their own code, so their lists are
    // opened and closed together with the window's.
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCItemFirstIgnited, &c.tqFCStrucType,    &c.tqFCBldStatus,   &c.tqFCFireSpread,
            &c.tqFCMatCont,          &c.tqFCDetectType,   &c.tqFCDetectPower, &c.tqFCDetectOper,
            &c.tqFCDetectFail,       &c.tqFCDetectEffect, &c.tqFCAESType,     &c.tqFCAESOper,
            &c.tqFCAESFail};
}

// A number as an edit holds it: empty or not a whole number counts as 0.
int number(const QLineEdit* edit)
{
    return AuditConventions::wholeNumber(edit->text());
}

} // namespace

// The incident ID is passed as a function, so it is read when the record asks for it, not here.
// The function holds dm by reference, so the data module must outlive the window.
TfmStructureFire::TfmStructureFire(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmStructureFire>()),
      record_(
          dm.tqFireStructure, {},
          [&dm]() { return dm.tqIncident.fieldByName(QStringLiteral("ID")).asInteger(); },
          QString())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmStructureFire"));
    // The two labels appear only through applyConfined, the two buttons only through
    // updateDialogButtons.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->laConfined, ui->laConfinedSpread,
                                                           ui->bbDetectors, ui->bbAES})
        hidden->setVisible(false);
    // Blue is the resting colour: checksPassed turns a label red when its check fails and blue
    // again once that check passes.
    for (QWidget* required : std::initializer_list<QWidget*>{
             ui->gbStructureType, ui->gbBuildingStatus, ui->gbFireSpread, ui->gbBuildingHeight,
             ui->gbFireOrigin, ui->gbMainFloorSize, ui->rgDetectorPresence, ui->rgAESPresence,
             ui->bbDetectors, ui->bbAES})
        RequiredFields::paintLabel(required, Qt::blue);
    connectButtons();
}

TfmStructureFire::~TfmStructureFire() = default;

// exec returns only after done has run, so the window can live on the stack and the record is
// settled when Show returns.
void TfmStructureFire::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    TfmStructureFire fmStructureFire(dm, owner);
    fmStructureFire.exec();
}

void TfmStructureFire::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send a show event again, for instance when a minimized window is restored. A second
    // FormShow would write another audit entry and bind and connect everything twice.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

// The order matters: bind dereferences the code handler and works on the opened row, and the
// confined and size rules act on controls that bind has filled.
void TfmStructureFire::FormShow()
{
    codeHandler_ = std::make_unique<TCodeHandler>();
    const bool created = record_.Open();
    ModuleAuditTrail::Record(dm_, created ? QStringLiteral("Created Structure Fire Form")
                                          : QStringLiteral("View/Edit Structure Fire Form"));
    setCodeLists(true);
    bind();
    // Kept for the life of the window, because checksPassed uses the same facts.
    fire_ = FireModuleFacts::Read(dm_);
    if (fire_.confined)
        applyConfined();
    // Sets the locks for a stored row, and the order decides which entry wins. With length 40,
    // width 30 and total 1200 all stored, the first call empties and locks the total; the second
    // then finds no total and leaves length and width open. The other way round, the total would
    // win.
    lengthWidthChange();
    totalSquareFeetChange();
}

void TfmStructureFire::setCodeLists(bool open)
{
    for (Query* codes : codeLists())
        open ? codes->open() : codes->close();
}

void TfmStructureFire::bind()
{
    DataSource* row = &dm_.dsFireStructure;
    ui->gbFireDeptInfo->bind(dm_);
    TdmFireCodes& c = *dmFireCodes;
    StructureCodeFields::bind(
        {{ui->dbeStructureType, ui->dblcStructureType, ui->sbStructureType, "STRUCTURETYPE",
          &c.tqFCStrucType, "STRUCTURE TYPE"},
         {ui->dbeBuildingStatus, ui->dblcBuildingStatus, ui->sbBuildingStatus, "STRUCTURESTATUS",
          &c.tqFCBldStatus, "BUILDING STATUS"},
         {ui->dbeFireSpread, ui->dblcFireSpread, ui->sbFireSpread, "FIRESPREAD", &c.tqFCFireSpread,
          "FIRE SPREAD"},
         {ui->dbeItemContributing, ui->dblcItemContributing, ui->sbItemContributing,
          "ITEMCONTRIBUTINGTOSPREAD", &c.tqFCItemFirstIgnited, "ITEM FIRST IGNITED"},
         {ui->dbeMaterialContributing, ui->dblcMaterialContributing, ui->sbMaterialContributing,
          "MATERIALCONTRIBUTINGTOSPREAD", &c.tqFCMatCont, "TYPE OF MATERIAL FIRST IGNITED"}},
        row, *codeHandler_, this);
    for (const auto& [edit, column] :
         {std::pair{ui->dbeAboveGrade, "STORIESABOVEGRADE"},
          std::pair{ui->dbeBelowGrade, "STORIESBELOWGRADE"},
          std::pair{ui->dbeTotalSqFoot, "TOTALSQUAREFEET"},
          std::pair{ui->dbeLength, "BUILDINGLENGTH"}, std::pair{ui->dbeWidth, "BUILDINGWIDTH"},
          std::pair{ui->dbeStoryOfOrigin, "STORYOFFIREORIGIN"},
          std::pair{ui->dbeDamagedMinor, "STORIESDAMAGEDMINOR"},
          std::pair{ui->dbeDamagedSignificant, "STORIESDAMAGEDSIGNIFICANT"},
          std::pair{ui->dbeDamagedHeavy, "STORIESDAMAGEDHEAVY"},
          std::pair{ui->dbeDamagedExtreme, "STORIESDAMAGEDEXTREME"}})
        Binder::bind(edit, row, QString::fromLatin1(column));
    // Checked stores 1 and unchecked 0; checksPassed compares NOFLAMESPREAD with that 1.
    Binder::bind(ui->cbBelowGrade, row, QStringLiteral("FIREORIGINBELOWGRADE"), 1, 0);
    Binder::bind(ui->cbNoFlameSpread, row, QStringLiteral("NOFLAMESPREAD"), 1, 0);
    detectorLink_ =
        new RadioGroupLink(ui->rgDetectorPresence, row, QStringLiteral("DETECTORPRESENCE"),
                           {QStringLiteral("N"), detectorPresent, QStringLiteral("U")});
    // The values must stay in line with aesPresent, which accepts the "1" and the "2" of this
    // list.
    aesLink_ = new RadioGroupLink(
        ui->rgAESPresence, row, QStringLiteral("AESPRESENCE"),
        {QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("2")});
    // A button reports clicked for the user but not for setChecked, so showSuggestions can mark a
    // button without erasing the suggestion it is showing.
    for (RadioGroupLink* link : {detectorLink_, aesLink_}) {
        link->changed = [this]() { updateDialogButtons(); };
        // The user's own choice replaces a check's suggestion.
        for (QRadioButton* button : link->control()->findChildren<QRadioButton*>())
            connect(button, &QRadioButton::clicked, this,
                    [this, link]() { suggestions_.erase(link); });
    }
    // The callback was not yet set when the links were made, so the stored answers are applied to
    // the buttons once by hand.
    updateDialogButtons();
    connectFieldRules();
}

void TfmStructureFire::connectButtons()
{
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    connect(ui->bbDetectors, &QPushButton::clicked, this, [this]() { bbDetectorsClick(); });
    connect(ui->bbAES, &QPushButton::clicked, this, [this]() { bbAESClick(); });
}

void TfmStructureFire::connectFieldRules()
{
    // After the bindings: each control's own link has written the user's change first.
    connect(ui->dbeTotalSqFoot, &QLineEdit::textEdited, this,
            [this]() { totalSquareFeetChange(); });
    // textEdited is emitted for typing, not for clear or setText, so when one size rule empties
    // the other side's edits it does not set off the opposite rule.
    for (QLineEdit* edit : {ui->dbeLength, ui->dbeWidth})
        connect(edit, &QLineEdit::textEdited, this, [this]() { lengthWidthChange(); });
    connect(ui->cbNoFlameSpread, &QCheckBox::clicked, this, [this]() { cbNoFlameSpreadClick(); });
}

// A confined fire fixes the spread at "1" and takes the choice away. That value also brings in the
// check in checksPassed that the damaged stories add up to exactly 1.
void TfmStructureFire::applyConfined()
{
    ui->gbFireSpread->setEnabled(false);
    ui->dbeFireSpread->setEnabled(false);
    ui->dblcFireSpread->setEnabled(false);
    // Written only when it differs, so opening the window does not rewrite a row that already
    // holds "1", padded or not.
    Field& spread = field(dm_.tqFireStructure, "FIRESPREAD");
    if (spread.asString().trimmed() != QLatin1String("1"))
        spread.setAsString(QStringLiteral("1"));
    LockedControl::set(ui->dbeFireSpread, true, QPalette::Window);
    ui->laConfined->setVisible(true);
    ui->laConfinedSpread->setVisible(true);
}

// --- field rules

void TfmStructureFire::editRow()
{
    // Not after Delete took the row: an edit would start a new one.
    Query& row = dm_.tqFireStructure;
    if (row.isOpen() && !row.isEditing() && !row.isEmpty())
        row.edit();
}

// Empties the column and the edit together. The link is reset first, if the edit has one, and the
// field is cleared only while the row is in edit and holds a value. The edit is cleared in any
// case, as its text may not have reached the row.
void TfmStructureFire::empty(QLineEdit* edit, const char* column)
{
    if (FieldLink* link = FieldLink::of(edit))
        link->reset();
    editRow();
    Query& row = dm_.tqFireStructure;
    Field& f = field(row, column);
    if (row.isEditing() && !f.isNull())
        f.clear();
    edit->clear();
}

// A total rules out the sides: typing 1200 empties length and width and locks both, and removing
// it unlocks them. The test is on text, not on the number, so "0" counts as a total too.
void TfmStructureFire::totalSquareFeetChange()
{
    const bool total = !ui->dbeTotalSqFoot->text().trimmed().isEmpty();
    if (total) {
        empty(ui->dbeLength, "BUILDINGLENGTH");
        empty(ui->dbeWidth, "BUILDINGWIDTH");
    }
    LockedControl::set(ui->dbeLength, total, QPalette::Button);
    LockedControl::set(ui->dbeWidth, total, QPalette::Button);
}

// The mirror of totalSquareFeetChange. One side is enough: length 40 with no width already empties
// and locks the total, and only when both are empty does it open again. That both sides are given
// is left to checksPassed.
void TfmStructureFire::lengthWidthChange()
{
    const bool sides =
        !ui->dbeLength->text().trimmed().isEmpty() || !ui->dbeWidth->text().trimmed().isEmpty();
    if (sides)
        empty(ui->dbeTotalSqFoot, "TOTALSQUAREFEET");
    LockedControl::set(ui->dbeTotalSqFoot, sides, QPalette::Button);
}

void TfmStructureFire::cbNoFlameSpreadClick()
{
    // Only checking the box empties the two columns; unchecking it brings nothing back.
    if (!ui->cbNoFlameSpread->isChecked())
        return;
    empty(ui->dbeItemContributing, "ITEMCONTRIBUTINGTOSPREAD");
    empty(ui->dbeMaterialContributing, "MATERIALCONTRIBUTINGTOSPREAD");
}

// The links are null until bind has made them. Hiding a button leaves the columns of its dialog as
// they are in the row; checksPassed does not look at them while the answer is not a present one.
void TfmStructureFire::updateDialogButtons()
{
    if (detectorLink_)
        ui->bbDetectors->setVisible(detectorLink_->value() == detectorPresent);
    if (aesLink_)
        ui->bbAES->setVisible(aesPresent(aesLink_->value()));
}

void TfmStructureFire::bbDetectorsClick()
{
    // The handler is lent by reference, which holds because the dialog ends before done can
    // release it.
    TSmokeDetectorDlg dialog(dm_, *codeHandler_, this);
    dialog.exec();
}

void TfmStructureFire::bbAESClick()
{
    TAutomaticExtinguisherDlg dialog(dm_, *codeHandler_, this);
    dialog.exec();
}

// --- OK, Cancel, Delete and closing

void TfmStructureFire::suggest(RadioGroupLink* link, const QString& value)
{
    // Each group has at most one suggestion. It is held here, apart from the row, until the next
    // OK takes it or the user clicks an answer of his own.
    suggestions_[link] = value;
    showSuggestions();
}

void TfmStructureFire::showSuggestions()
{
    // The button is only marked here; the answer goes through the link's choose in
    // takeSuggestions. A value without a button is passed over.
    for (const auto& [link, value] : suggestions_)
        if (QRadioButton* button = link->button(value))
            button->setChecked(true);
}

// Turns a suggestion still on screen into a real answer. With detector presence left open, the
// first OK reports it and shows "U"; if the user presses OK again without changing it, "U" is
// chosen here before the checks run.
void TfmStructureFire::takeSuggestions()
{
    // Copied and cleared before the loop, since the buttons' clicked slots erase from this map.
    const auto kept = suggestions_;
    suggestions_.clear();
    for (const auto& [link, value] : kept)
        if (link->value() == value)
            link->choose(value);
}

// Goes through a table of checks in order and stops at the first that fails, so the user gets one
// message per OK. Being called does not leave the row untouched: typed text is moved into it, and
// blank story counts may be set to 0.
bool TfmStructureFire::checksPassed()
{
    Query& row = dm_.tqFireStructure;
    // Must come first, since the values below are read from the row, not from the edits.
    row.updateRecord();
    const auto missing = [&row](const char* column) { return trimmedText(row, column).isEmpty(); };
    const auto whole = [&row](const char* column) { return field(row, column).asInteger(); };
    const QString type = trimmedText(row, "STRUCTURETYPE");
    // Types "1" and "2" bring in the checks for status, origin, presence answers, spread and
    // height. For other types these are skipped, while floor size and the damage limits still
    // apply.
    const bool enclosed = type == QLatin1String("1") || type == QLatin1String("2");
    const QString spread = trimmedText(row, "FIRESPREAD");
    const QString detectorOperation = trimmedText(row, "DETECTOROPERATION");
    const bool detectors = detectorLink_->value() == detectorPresent;
    const QString aesOperation = trimmedText(row, "AESOPERATION");
    const bool aes = aesPresent(aesLink_->value());
    const auto damaged = [this]() {
        return number(ui->dbeDamagedMinor) + number(ui->dbeDamagedSignificant) +
               number(ui->dbeDamagedHeavy) + number(ui->dbeDamagedExtreme);
    };
    // With 2 stories above grade and 1 below this gives 3, and the table allows one more: 4
    // damaged stories pass, since 3 + 1 < 4 is false, and 5 fail.
    const auto stories = [this]() { return number(ui->dbeAboveGrade) + number(ui->dbeBelowGrade); };
    const auto emptyEdit = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };

    // applies is worked out while the table is built, but failed is a function, run only when its
    // turn comes. That matters because one of them writes to the row. A null focus leaves the
    // focus where it is.
    struct Check {
        bool applies;
        std::function<bool()> failed;
        QList<QWidget*> labels;
        QWidget* focus;
        const char* message;
        // The answer shown for the next try.
        RadioGroupLink* suggestIn = nullptr;
        // Read only together with suggestIn, so it can stay null for the other checks.
        const char* suggestion = nullptr;
    };
    const Check checks[] = {
        {true,
         [&] { return missing("STRUCTURETYPE"); },
         {ui->gbStructureType},
         ui->dblcStructureType,
         "'Structure Type' is a required field."},
        {true,
         [&] {
             // Length 40 alone fails, length 40 with width 30 passes, and so does a total by
             // itself.
             return emptyEdit(ui->dbeTotalSqFoot) &&
                    (emptyEdit(ui->dbeLength) || emptyEdit(ui->dbeWidth));
         },
         {ui->gbMainFloorSize},
         ui->dbeTotalSqFoot,
         "Either the 'Total Sq. Foot' OR the 'Length By Width' must be filled in."},
        {enclosed,
         [&] { return ui->dblcBuildingStatus->currentText().trimmed().isEmpty(); },
         {ui->gbBuildingStatus},
         ui->dblcBuildingStatus,
         "'Structure Status' is a required field."},
        {enclosed,
         [&] {
             // Before testing the story of origin, blank counts are stored as 0: with 2 above
             // grade and nothing below, STORIESBELOWGRADE becomes 0. This happens whether or not
             // the check then fails, and needs the row in edit.
             editRow();
             for (const auto& [edit, column] : {std::pair{ui->dbeAboveGrade, "STORIESABOVEGRADE"},
                                                std::pair{ui->dbeBelowGrade, "STORIESBELOWGRADE"}})
                 if (emptyEdit(edit))
                     field(row, column).setValue(0);
             return emptyEdit(ui->dbeStoryOfOrigin);
         },
         {ui->gbFireOrigin},
         ui->dbeStoryOfOrigin,
         "'Story of Origin' is a required field."},
        {enclosed,
         [&] { return detectorLink_->value().isEmpty(); },
         {ui->rgDetectorPresence},
         ui->rbDetectorUndet,
         "'Detector Presence' is a required field.",
         detectorLink_,
         "U"},
        {enclosed,
         [&] { return aesLink_->value().isEmpty(); },
         {ui->rgAESPresence},
         ui->rbAESNone,
         "'Presence of Automatic Extinguishing Systems' is a required field.",
         aesLink_,
         "N"},
        {enclosed && !fire_.confined,
         [&] { return emptyEdit(ui->dbeFireSpread); },
         {ui->gbFireSpread},
         ui->dblcFireSpread,
         "'Fire Spread' is a required field for this Structure"},
        {enclosed,
         [&] { return stories() <= 0; },
         {ui->gbBuildingHeight},
         ui->dbeAboveGrade,
         "'Building Height' is required for all Structures"},
        {spread == QLatin1String("1") || spread == QLatin1String("2") ||
             spread == QLatin1String("3"),
         [&] { return damaged() != 1; },
         {ui->gbStoriesDamaged},
         ui->dbeDamagedMinor,
         "'Stories Damaged' can only be 1."},
        {fire_.exists && fire_.buildings > 1,
         [&] { return spread != QLatin1String("5"); },
         {ui->gbFireSpread},
         ui->dblcFireSpread,
         "'Fire Spread' must be \"Beyond Building\" if Fire Form reflect > 1 Building Burned."},
        {true,
         [&] { return stories() + 1 < damaged(); },
         {ui->gbBuildingHeight, ui->gbStoriesDamaged},
         nullptr,
         "Total number of 'Stories Damaged' cannot exceed number of stories\n\r'Above Grade' "
         "plus the number of stories 'Below Grade' plus 1."},
        {detectors,
         [&] {
             // These columns are filled in the detector dialog, so the button that opens it is
             // what turns red.
             return missing("DETECTORTYPE") || missing("DETECTORPOWER") ||
                    missing("DETECTOROPERATION");
         },
         {ui->bbDetectors},
         nullptr,
         "The Fire Detector Form must be completed"},
        {detectors && detectorOperation == QLatin1String("2"),
         [&] { return missing("DETECTOREFFECTIVENESS"); },
         {},
         nullptr,
         "The Detector Effectiveness Field must be completed"},
        {detectors && detectorOperation == QLatin1String("3"),
         [&] { return missing("DETECTORFAILUREREASON"); },
         {},
         nullptr,
         "The Detector Failure Reason must be completed"},
        {aes,
         [&] { return missing("AESTYPE") || missing("AESOPERATION"); },
         {ui->bbAES},
         nullptr,
         "The 'Automated Extinguishing Systems' form must be completed."},
        {aes && (aesOperation == QLatin1String("1") || aesOperation == QLatin1String("2")),
         [&] { return whole("NUMBERSPRINKLERS") <= 0; },
         {ui->bbAES},
         nullptr,
         "The 'Number of Sprinklers' must be greater than 0."},
        {aes && aesOperation == QLatin1String("4"),
         [&] { return missing("AESFAILUREREASON"); },
         {ui->bbAES},
         nullptr,
         "'The Automatic Extinguishing System Failure Reason' must be completed."},
        {aes && whole("NOFLAMESPREAD") == 1,
         [&] {
             return !missing("ITEMCONTRIBUTINGTOSPREAD") ||
                    !missing("MATERIALCONTRIBUTINGTOSPREAD");
         },
         {ui->gbMaterialContributing},
         nullptr,
         "If 'no flame spread' checked then 'Item Contributing\n\rand 'Material Contributing' "
         "must be blank."},
    };
    for (const Check& check : checks) {
        if (!check.applies)
            continue;
        // A pass also repaints, because an earlier OK may have left the label red.
        if (!check.failed()) {
            for (QWidget* label : check.labels)
                RequiredFields::paintLabel(label, Qt::blue);
            continue;
        }
        // Where two checks share a label, as with gbFireSpread, the later failure repaints what
        // the earlier pass made blue.
        for (QWidget* label : check.labels)
            RequiredFields::paintLabel(label, Qt::red);
        Messages::information(QString::fromLatin1(check.message));
        // Shown after the message, so the user sees the proposed answer on returning to the
        // window.
        if (check.suggestIn)
            suggest(check.suggestIn, QString::fromLatin1(check.suggestion));
        if (check.focus)
            check.focus->setFocus();
        return false;
    }
    return true;
}

bool TfmStructureFire::SaveStructure()
{
    // The result tells bbOKClick whether the window may close.
    return RunUserAction([this] { return record_.Save(); });
}

void TfmStructureFire::bbOKClick()
{
    // A deleted record has nothing to check: its deletion is saved and the window closes.
    bool passed = true;
    if (record_.Exists()) {
        // Taken before the checks, so an accepted suggestion counts as an answer.
        takeSuggestions();
        passed = checksPassed();
    }
    // Saved even when a check failed: unfinished entries are stored, but the window stays open
    // until a later OK passes.
    const bool saved = SaveStructure();
    // The save showed the stored presence; a suggestion stays on screen for the next try.
    showSuggestions();
    if (saved && passed)
        accept();
}

void TfmStructureFire::bbDeleteClick()
{
    // The question is handed over as a function for Delete to ask. On a false result nothing is
    // logged and the suggestions stay.
    if (!record_.Delete([] {
            return Messages::confirm(QStringLiteral(
                       "Are you sure you wish to delete this Structure Information?")) ==
                   QMessageBox::Yes;
        }))
        return;
    // They belonged to the deleted row, and bbOKClick would otherwise mark them on screen again.
    // The window stays open: OK then saves the deletion, and Cancel drops it.
    suggestions_.clear();
    ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Structure Fire Form"));
}

void TfmStructureFire::done(int result)
{
    // Only OK writes the record: every other way out drops what is pending.
    if (result != QDialog::Accepted)
        record_.Cancel();
    // The code buttons and the detail dialogs use this handler by reference, so it is released
    // only on closing. A window object serves one showing, as shown_ stays set and FormShow would
    // not make a new handler.
    codeHandler_.reset();
    setCodeLists(false);
    QDialog::done(result);
}

} // namespace fire
