/*
 * Edits one occupancy directly in dmOccupancy's master query. The constructor binds the controls
 * to the master's fields and sets up the pages; SetEditMode then picks which pages are in the tab
 * bar, and the first show opens the master, or starts a new occupancy, before the pre-plan pages
 * load. OK checks the required entries and the spelling of the remarks and then only accepts, so
 * the opener has to save or cancel and afterwards call CloseOccupancyDatasets. The code lists
 * behind the combos belong to dmOccupancyCodes, and the window closes and reopens a list after its
 * codes were edited.
 */
#include "prevention/occupancy/TfmEditOccupancy.h"

#include "core/lookups/ZipCodeRule.h"
#include "core/util/PhoneDigitsLink.h"
#include "core/util/SpellDictionary.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/CheckBoxLink.h"
#include "platform/ui/LookupComboLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "prevention/inspections/OccupancyInspectionsPage.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/permits/OccupancyPermitsPage.h"
#include "prevention/preplan/TOccupancyPrePlanPages.h"
#include "ui_TfmEditOccupancy.h"

#include <QPalette>

namespace fire {

namespace {

constexpr int editOccupancyHelp = 62;

// Each page in the occupancy mode's order, with its help topic; a page still without its
// contents answers with the window's topic.
struct Page {
    // Object name of the page widget. It is looked up with findChild, whose result is used
    // unchecked, so it must match the form exactly.
    const char* name;
    int help;
};
constexpr Page pages[] = {{"tsDemographics", 63}, {"tsSearchRescue", 64}, {"tsHazards", 65},
                          {"tsHydrants", 0},      {"tsOwner", 67},        {"tsPhotos", 68},
                          {"tsInspections", 0},   {"tsPermits", 0}};

const QString hintEditCodes = QStringLiteral("Edit Certification Description Codes");

// Clearing the mark takes the colour from the parent's palette, because the label's own palette
// still holds the red once it was marked. The label therefore needs a parent.
void markLabel(QWidget* label, bool missing)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     missing ? QColor(Qt::red)
                             : label->parentWidget()->palette().color(QPalette::WindowText));
    label->setPalette(palette);
}

} // namespace

// dmOccupancy and dmOccupancyCodes must exist before this runs, since the addresses of their
// queries are taken here and kept by the bindings and the button handlers. setupUi comes first, as
// everything after it works on the widgets it makes.
TfmEditOccupancy::TfmEditOccupancy(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditOccupancy>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip);
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editOccupancyHelp);
    CodeBrowser.DataBaseName = fireDatabase;
    // Called through the member at each click, so a function put in later takes effect for the
    // buttons already connected.
    runCodeEditor = [](TCodeBrowser& browser) { browser.Execute(); };
    // A page with topic 0 (hydrants, inspections and permits) gets no helpContext property here.
    for (const Page& page : pages)
        if (page.help != 0)
            findChild<QWidget*>(QLatin1String(page.name))->setProperty("helpContext", page.help);
    for (QLineEdit* edit : {ui->dbeBusinessName, ui->dbeStreetName, ui->dbePrefix, ui->dbeType,
                            ui->dbeSuffix, ui->dbeUnit, ui->dbeZip})
        UpperCaseInput::keep(edit);

    // Each button's list is the query that editCodes reads again after the editor closes.
    // Structure types are the one list here that is shown read-only.
    const struct {
        QToolButton* button;
        const char* title;
        Query* list;
        bool readOnly;
    } codeButtons[] = {
        {ui->sbtSubClass, "OCCUPANCY SUBCLASS", &dmOccupancyCodes->tafcSubClass, false},
        {ui->sbtOccupancyClassification, "OCCUPANCY CLASSIFICATION",
         &dmOccupancyCodes->tafcClassification, false},
        {ui->sbtStructureType, "STRUCTURE TYPE", &dmOccupancyCodes->tafcStrucType, true},
        {ui->sbtConstructionType, "OCCUPANCY CONSTRUCTION TYPE",
         &dmOccupancyCodes->tafcConstructionType, false},
        {ui->sbtTypeRoofingUsed, "OCCUPANCY ROOFING TYPE", &dmOccupancyCodes->tafcRoofingType,
         false},
    };
    for (const auto& entry : codeButtons) {
        entry.button->setToolTip(hintEditCodes);
        entry.button->setStatusTip(hintEditCodes);
        // Title, list and flag are captured by value because the table and the loop variable end
        // with the constructor, long before a click. The list itself is only pointed to and must
        // outlive the window.
        connect(entry.button, &QToolButton::clicked, this,
                [this, title = QLatin1String(entry.title), list = entry.list,
                 readOnly = entry.readOnly]() {
                    RunUserAction([&]() { editCodes(title, *list, readOnly); });
                });
    }
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help acts as an F1 key press on the page now shown; if the page ignores the key, Qt passes
    // it on to the parent widgets. The event can live on the stack because sendEvent delivers it
    // before returning.
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(ui->pcOccupancy->currentWidget(), &help);
    });
    connect(ui->ebStories, &QLineEdit::editingFinished, this, [this]() { ebStoriesExit(); });
    connect(ui->dbeZip, &QLineEdit::editingFinished, this,
            [this]() { RunUserAction([this]() { dbeZipExit(); }); });
    bindFields();
    // A new occupancy goes again when the window is left without OK, with what was saved
    // into it on the way (its record before an inspection, the inspection).
    UnsavedChanges::alsoHeld(this,
                             [] { return dmOccupancy && dmOccupancy->HoldsUnconfirmedWork(); });
    // Both pages get CheckRequired as a callback, so they can apply the same name and ZIP test as
    // OK.
    new OccupancyInspectionsPage(ui->tsInspections, [this]() { return CheckRequired(); });
    new OccupancyPermitsPage(ui->tsPermits, [this]() { return CheckRequired(); });
    // The callback leaves out readOnly, so code lists opened from the pre-plan pages can be edited
    // unless CodeBrowser.ReadOnly is already set.
    prePlan_ = new TOccupancyPrePlanPages(
        this, {ui->laytsHazards, ui->laytsHydrants, ui->laytsOwner, ui->laytsPhotos},
        ui->bbDiagrams,
        [this](const QString& title, Query& codeList) { editCodes(title, codeList); });
}

// The call belongs in the body, where ui and the other members are still alive. They go right
// after it, while the child widgets are deleted later by the base class; a child's signal in
// between would run a handler that uses members already gone.
TfmEditOccupancy::~TfmEditOccupancy()
{
    QuietChildren(this);
}

QTabWidget* TfmEditOccupancy::Pages() const
{
    return ui->pcOccupancy;
}

// Ties the controls to the master's fields through the one DataSource. The plain edits come from a
// table; phone numbers, check boxes, radio groups and combos need links or extra values of their
// own and follow one by one.
void TfmEditOccupancy::bindFields()
{
    DataSource* master = &dmOccupancy->dsViewOccupancy;
    const struct {
        QLineEdit* edit;
        const char* field;
    } edits[] = {
        {ui->dbeBusinessName, "DBA_DBA"},
        {ui->dbeStreetNo, "PRIMARY_STREET_NUMBER"},
        {ui->dbePrefix, "PRE_DIRECTIONAL"},
        {ui->dbeStreetName, "STREET_NAME"},
        {ui->dbeType, "STREET_SUFFIX"},
        {ui->dbeSuffix, "POST_DIRECTIONAL"},
        {ui->dbeUnit, "UNIT_NUMBER"},
        {ui->dbeZip, "ZIP_CODE"},
        {ui->dbeCity, "CITYCALC"},
        {ui->dbeState, "STCALC"},
        {ui->dbeDistrict, "DISTRICT"},
        {ui->dbeCensus, "CENSUS"},
        {ui->dbeParcel, "PARCEL"},
        {ui->dbeCounty, "COUNTY"},
        {ui->dbeTownship, "TOWNSHIP"},
        {ui->dbeLongitude, "LONGITUDE"},
        {ui->dbeLatitude, "LATITUDE"},
        {ui->dbeZone, "ZONE"},
        {ui->dbeStation, "STATION"},
        {ui->dbeFDProtection, "FDPROTECTION"},
        {ui->dbeLength, "BLDLENGTH"},
        {ui->dbeWidth, "BLDWIDTH"},
        {ui->dbeHeight, "BLDHEIGHT"},
        {ui->dbeCubicFeet, "TotCubicFoot"},
        {ui->dbeSquareFeet, "TotSquareFoot"},
        {ui->dbeEstSqFootage, "ESTSQFOOTAGE"},
        {ui->ebStories, "STORIES"},
        {ui->dbeCalc100, "Calc100"},
        {ui->dbeCalc50, "Calc50"},
        {ui->dbeCalc25, "Calc25"},
        {ui->dbeClass, "CLASS"},
        {ui->dbeSubClass, "SUBCLASS"},
        {ui->dbeConstruct, "CONSTRUCT"},
        {ui->dbeYearConst, "YEARCONST"},
        {ui->dbeStructType, "STUCTTYPE"},
        {ui->dbeRoofCover, "ROOF_COVER"},
        {ui->dbeRemodeled, "REMODELED"},
        {ui->dbeOccupancyDay, "OCCUPANCYDAY"},
        {ui->dbeOccupancyNight, "OCCUPANCYNIGHT"},
        {ui->dbeOccupancyDisabled, "OCCUPANCYDISABLED"},
        {ui->dbeRescueMethods, "RESCUEMETHODS"},
        {ui->dbeMaxOccupancy, "MAXOCCUPANCY"},
        {ui->dbeKeyBox, "KEYBOX"},
        {ui->dbeLockBox, "LOCKBOX"},
        {ui->dbeAlarmLocated, "ALARMLOCATED"},
        {ui->dbeWaterShutOff, "UTH2OSHUTOFF"},
        {ui->dbeGasShutOff, "UTGASSSHUTOFF"},
        {ui->dbeElectricMain, "UTELECTRICMAINDISC"},
        {ui->dbeHeatingType, "UTHEATINGTYPE"},
        {ui->dbeHeatingLocation, "UTHEATINGTYPELOC"},
        {ui->dbeACType, "UTACTYPE"},
        {ui->dbeACLocation, "UTACLOC"},
        {ui->dbeElevatorShaft, "UTELEVATORSHAFTLOC"},
        {ui->dbeControlRoom, "UTCONTROLLROOMLOC"},
    };
    for (const auto& entry : edits)
        Binder::bind(entry.edit, master, QLatin1String(entry.field));
    new PhoneDigitsLink(ui->dbeAreaCode, master, QStringLiteral("DBA_AREA_CODE"));
    new PhoneDigitsLink(ui->dbePhone, master, QStringLiteral("DBA_PHONE_NUMBER"));
    new PhoneDigitsLink(ui->dbeFax, master, QStringLiteral("DBA_FAX_NUMBER"));

    // The last two strings are the values stored for checked and unchecked. This field holds words
    // where the other boxes hold 1 and 0, so the pairs can't be swapped between fields.
    Binder::bind(ui->dbcbOldBusiness, master, QStringLiteral("BUSINESSSTATUS"),
                 QStringLiteral("Yes"), QStringLiteral("No"));
    Binder::bind(ui->dbcbETJ, master, QStringLiteral("ETJ"), QStringLiteral("1"),
                 QStringLiteral("0"));
    for (const auto& [box, name] : {std::pair{ui->dbcbRoofAccess, "ROOFACCESS"},
                                    std::pair{ui->dbcbSprinklerRiser, "SPRINKLERRISER"},
                                    std::pair{ui->dbcbInteriorAlarms, "INTERIORALARMS"},
                                    std::pair{ui->dbcbFirePump, "FIREPUMP"}})
        Binder::bind(box, master, QLatin1String(name), QStringLiteral("1"), QStringLiteral("0"));

    new RadioGroupLink(ui->dbrgResidence, master, QStringLiteral("RESIDENCE"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    // SNGL_STORY holds "1" for a single story and "2" for several. The link is kept in a member
    // because FormActivate, dbrgStoriesClick and ebStoriesExit read or set it.
    stories_ = new RadioGroupLink(ui->dbrgStories, master, QStringLiteral("SNGL_STORY"),
                                  {QStringLiteral("1"), QStringLiteral("2")});
    stories_->changed = [this]() { dbrgStoriesClick(); };
    // Kept in a member so that FormActivate can choose "0" for a record without a value.
    standPipe_ = new RadioGroupLink(
        ui->dbrgStandPipe, master, QStringLiteral("STANDPIPE"),
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    // These five fields are bound a second time: the edit shows the code and the combo its
    // description, both on the same field. The field name here must stay the same as in the table
    // of edits.
    const struct {
        QComboBox* combo;
        const char* field;
        Query* list;
    } lookups[] = {
        {ui->dblcClass, "CLASS", &dmOccupancyCodes->tafcClassification},
        {ui->dblcSubClass, "SUBCLASS", &dmOccupancyCodes->tafcSubClass},
        {ui->dblcConstruct, "CONSTRUCT", &dmOccupancyCodes->tafcConstructionType},
        {ui->dblcStructType, "STUCTTYPE", &dmOccupancyCodes->tafcStrucType},
        {ui->dblcRoofCover, "ROOF_COVER", &dmOccupancyCodes->tafcRoofingType},
    };
    // Comes before the binding, as the combos take their codes and descriptions from the lists in
    // dmOccupancyCodes.
    dmOccupancyCodes->OpenBuildingLists();
    for (const auto& entry : lookups)
        Binder::bind(entry.combo, master, QLatin1String(entry.field),
                     LookupList{entry.list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
}

// Rebuilds the tab bar for "O", "I" or "P". Any other mode, an empty one included, leaves pages,
// caption and mode_ as they are; if mode_ is still empty then, FormActivate makes it "O".
void TfmEditOccupancy::SetEditMode(const QString& mode)
{
    QTabWidget* tabs = ui->pcOccupancy;
    const auto tab = [this](const char* name) { return findChild<QWidget*>(QLatin1String(name)); };
    const auto arrange = [&](const QList<const char*>& shown, const QString& caption) {
        // Every page stays a child of the window; hidden ones leave the tab bar.
        QList<QWidget*> all;
        for (const Page& page : pages)
            all << tab(page.name);
        // removeTab takes a page out of the bar without deleting it, so the same widget can be
        // added again below. Index 0 is enough because the remaining tabs move down.
        while (tabs->count() > 0)
            tabs->removeTab(0);
        const auto title = [](QWidget* page) { return page->property("pageTitle").toString(); };
        for (const char* name : shown)
            tabs->addTab(tab(name), title(tab(name)));
        // indexOf gives -1 for a page that was not added again. With "P", three pages are in the
        // bar and the other five are hidden.
        for (QWidget* page : all)
            if (tabs->indexOf(page) < 0)
                page->hide();
        setWindowTitle(caption);
    };
    // A tab's text is lost when the tab is removed, so the first call stores each text on its
    // page, while the bar still has the tabs from the form. Later calls find the property on
    // tsDemographics and skip this; by then the bar may hold only some of the pages.
    if (!tab("tsDemographics")->property("pageTitle").isValid())
        for (int i = 0; i < tabs->count(); ++i)
            tabs->widget(i)->setProperty("pageTitle", tabs->tabText(i));
    if (mode == QLatin1String("O")) {
        mode_ = mode;
        arrange({"tsDemographics", "tsSearchRescue", "tsHazards", "tsHydrants", "tsOwner",
                 "tsPhotos", "tsInspections", "tsPermits"},
                QStringLiteral("Edit Occupancy Information"));
    } else if (mode == QLatin1String("I")) {
        mode_ = mode;
        arrange({"tsInspections", "tsOwner", "tsPhotos"},
                QStringLiteral("Edit Inspections and Violations"));
    } else if (mode == QLatin1String("P")) {
        mode_ = mode;
        arrange({"tsPermits", "tsOwner", "tsPhotos"}, QStringLiteral("Edit Permits"));
    }
    // The first name given to arrange is the page shown: demographics for "O", inspections for
    // "I", permits for "P".
    tabs->setCurrentIndex(0);
}

// FormShow comes before FormActivate because the defaults need an open record. If FormShow leaves
// none, FormActivate stops at its onRow test.
void TfmEditOccupancy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_)) {
        RunUserAction([this]() { FormShow(); });
        FormActivate();
    }
}

// Until shown_ is set, an activation is passed over, as FormShow has not prepared the master yet.
// The event goes on to QDialog in either case.
bool TfmEditOccupancy::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && shown_)
        FormActivate();
    return QDialog::event(event);
}

// Brings the master into a state that can be edited. A closed one is opened, a stored record is
// put into edit mode, and a record already being edited, such as one the opener has just started,
// is left alone so that its values stay. The pre-plan pages load last, when the occupancy is
// settled.
void TfmEditOccupancy::FormShow()
{
    Query& master = dmOccupancy->tqViewOccupancy;
    if (!master.isOpen())
        master.open();
    // An empty master starts a new occupancy, stored at once.
    if (master.isEmpty())
        dmOccupancy->StartOccupancy();
    else if (!master.isEditing())
        master.edit();
    prePlan_->Load();
    AttachCustomDictionary(VSSpell);
}

// Runs at the first show and again whenever the window is activated, so it fills only empty
// values: single story and stand pipe "0". What the user has chosen stays.
void TfmEditOccupancy::FormActivate()
{
    if (mode_.isEmpty())
        mode_ = QStringLiteral("O");
    if (!onRow(dmOccupancy->tqViewOccupancy))
        return;
    if (stories_->value().isEmpty())
        stories_->choose(QStringLiteral("1"));
    // Called directly as well, so the story count edit fits a record that already had a value and
    // needed no choice above.
    dbrgStoriesClick();
    if (standPipe_->value().isEmpty())
        standPipe_->choose(QStringLiteral("0"));
}

// Only "2" opens the story count edit; with any other value the count is forced to 1. A record
// with STORIES 4 switched to "1" gets its edit disabled and STORIES set to 1. A count that is
// already 1 is not written again, which spares the record a needless change.
void TfmEditOccupancy::dbrgStoriesClick()
{
    const bool multi = stories_->value() == QLatin1String("2");
    ui->ebStories->setEnabled(multi);
    ui->lblStories->setEnabled(multi);
    QPalette palette = ui->ebStories->palette();
    // lighter(200) doubles the brightness, so a light grey window colour of 240 becomes white; the
    // disabled edit takes on the window's disabled colour instead.
    palette.setColor(QPalette::Base,
                     multi ? palette.color(QPalette::Active, QPalette::Window).lighter(200)
                           : palette.color(QPalette::Disabled, QPalette::Window));
    ui->ebStories->setPalette(palette);
    if (!multi && onRow(dmOccupancy->tqViewOccupancy) &&
        integer(dmOccupancy->tqViewOccupancy, "STORIES") != 1)
        setChanged(dmOccupancy->tqViewOccupancy, "STORIES", 1);
}

// Sets the radio group from the typed count: "3" chooses "2", while "1", "0", an empty edit or
// text that is no number choose "1". The flag is needed because toInt answers 0 for such text.
void TfmEditOccupancy::ebStoriesExit()
{
    bool number = false;
    const int stories = ui->ebStories->text().trimmed().toInt(&number);
    stories_->choose(number && stories >= 2 ? QStringLiteral("2") : QStringLiteral("1"));
}

// A ZIP that is empty or half typed is passed over without a message here; CheckRequired reports
// it on OK. ConfirmZip must come before ZipCityState, so that a city and state given for an
// unknown code can be found and shown.
void TfmEditOccupancy::dbeZipExit()
{
    const QString zip = ui->dbeZip->text().trimmed();
    if (zip.size() != 5)
        return;
    // The only place besides the save that may ask for an unknown code's city and state.
    dmOccupancy->ConfirmZip(zip);
    if (onRow(dmOccupancy->tqViewOccupancy)) {
        const QPair<QString, QString> place = dmOccupancy->ZipCityState(zip);
        ui->dbeCity->setText(place.first);
        ui->dbeState->setText(place.second);
    }
}

// Reads the edits, not the fields, and stops at the first failure, so one message appears at a
// time. A label goes back to its normal colour as soon as its entry passes; the ZIP is judged by
// its trimmed length alone.
bool TfmEditOccupancy::CheckRequired()
{
    if (ui->dbeBusinessName->text().trimmed().isEmpty()) {
        markLabel(ui->lblBusinessName, true);
        Messages::information(QStringLiteral(
            "A valid business name is required to generate a new Occupancy record."));
        ui->dbeBusinessName->setFocus();
        return false;
    }
    markLabel(ui->lblBusinessName, false);
    if (ui->dbeZip->text().trimmed().size() != 5) {
        markLabel(ui->lblZip, true);
        Messages::information(QStringLiteral(
            "A valid 5-digit zip code is required to generate a new Occupancy record."));
        ui->dbeZip->setFocus();
        return false;
    }
    markLabel(ui->lblZip, false);
    return true;
}

// Accepting only ends the opener's exec, and the opener then saves. The remarks come from the
// field and are written back only when SpellCheckText answers true; empty remarks skip the check.
void TfmEditOccupancy::bbOKClick()
{
    if (!CheckRequired())
        return;
    Query& master = dmOccupancy->tqViewOccupancy;
    QString remarks = trimmedText(master, "REMARKS");
    if (!remarks.isEmpty()) {
        // A failing check keeps the window open.
        if (SpellCheckText(VSSpell, remarks))
            setChanged(master, "REMARKS", remarks);
    }
    accept();
}

// CodeBrowser is shared by all code buttons, so ReadOnly is put back after each run; otherwise the
// read-only structure types would lock the next list too. A button can tighten the setting but not
// loosen it: if ReadOnly was already true, it stays true whatever is passed.
void TfmEditOccupancy::editCodes(const QString& title, Query& codeList, bool readOnly)
{
    const bool wasReadOnly = CodeBrowser.ReadOnly;
    CodeBrowser.CodeTitle = title;
    CodeBrowser.ReadOnly = readOnly || wasReadOnly;
    runCodeEditor(CodeBrowser);
    CodeBrowser.ReadOnly = wasReadOnly;
    // Closing and opening reads the codes anew, so the changes made in the editor reach the combo.
    codeList.close();
    codeList.open();
}

// The details are closed before the master they belong to, so none stays open without it.
void TfmEditOccupancy::CloseOccupancyDatasets()
{
    for (Query* detail : dmOccupancy->DetailDataSets())
        detail->close();
    dmOccupancy->tqViewOccupancy.close();
}

} // namespace fire
