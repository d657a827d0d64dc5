/*
 * Runs the dialog that shows and edits one member's record, on queries held by the data module
 * given to the constructor. Controls are first bound to two current rows, personnel and name, and
 * the grids to detail queries; buttons and menu items are connected after that. Pages are reached
 * through ShowPage, which asks for the page's right, while Apply and OK go through save, which
 * gathers half-typed input before checking and writing. The age box is not bound to a column, so
 * showAge has to fill it. Closing ends in done, which closes queries and unhooks the window.
 */
#include "personnel/records/TfmPersonnelOriginal.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/codes/TSelectMultiCodes.h"
#include "core/lookups/TAddressPanel.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TUserDefined.h"
#include "core/util/Age.h"
#include "core/util/DataHelpers.h"
#include "core/util/TextHelpers.h"
#include "personnel/records/CodeListEditor.h"
#include "personnel/records/DuplicateNumberRule.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmEditAccidents.h"
#include "personnel/records/TfmEditCertifications.h"
#include "personnel/records/TfmEditContactInformation.h"
#include "personnel/records/TfmEditEducation.h"
#include "personnel/records/TfmEditEquipment.h"
#include "personnel/records/TfmEditInnoculations.h"
#include "personnel/records/TfmEditWorkHistory.h"
#include "personnel/records/TfmYearlyPhysical.h"
#include "personnel/records/TPersonnelDisciplinary.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmPersonnelOriginal.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

namespace fire {

namespace {

const QString pageDenied = QStringLiteral(
    "This Page is not available.  Please contact your system administrator for \r\naccess.");
constexpr int personnelModule = 1;
// One right covers inserting, saving and deleting a member; the pages have rights of their own in
// pageRights.
constexpr int recordActionsItem = 16;
constexpr int personnelHeaderHelp = 95;
const QString userDefinedSuffix = QStringLiteral("- User Defined Fields");

// The access item and help topic of one page. Page is the index into the table below, so its order
// must follow the enum: UserDefined is 5 and gets {12, 0}, where help 0 means no topic.
struct PageRight {
    int item;
    int help;
};
// By TfmPersonnelOriginal::Page.
constexpr PageRight pageRights[] = {{9, 82}, {7, 86}, {8, 83},  {10, 90},
                                    {6, 92}, {12, 0}, {13, 188}};

// The lookup keeps a pointer to the query, so the query has to outlive the control bound to it.
LookupList codeList(Query& list)
{
    return LookupList{&list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
}

} // namespace

// The data module is kept by reference and must outlive the window. setupUi comes first because it
// creates the controls that the binding and connecting steps use.
TfmPersonnelOriginal::TfmPersonnelOriginal(TdmFirePersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmPersonnelOriginal>()), dm_(dm)
{
    ui->setupUi(this);
    setProperty("helpContext", personnelHeaderHelp);
    ui->pnHeader->setProperty("helpContext", personnelHeaderHelp);
    const QList<QWidget*> pages{ui->tsPersonal,    ui->tsMedical,      ui->tsEducation,
                                ui->tsWorkHistory, ui->tsDisciplinary, ui->tsUserDefined,
                                ui->tsAccidents};
    // The list has the order of pageRights, so one index serves both. The user-defined page has
    // help 0 and is skipped.
    for (int page = 0; page < pages.size(); ++page)
        if (pageRights[page].help)
            pages[page]->setProperty("helpContext", pageRights[page].help);
    // No member page shows until showEvent has asked for the right to the first one; if that is
    // denied, this page stays.
    ui->pcPages->setCurrentWidget(ui->tsNone);

    bindHeader();
    bindPages();
    bindGrids();
    connectActions();

    address_ = new TAddressPanel(ui->pnAddress);
    auto* addressLayout = new QVBoxLayout(ui->pnAddress);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    addressLayout->addWidget(address_);
    // The panel binds to the name once the name has its columns.
    dm_.tqName.afterOpen = [this](DataSet&) {
        // The name query can be opened again and again while the window lives; the panel is
        // attached only if it is not on this source yet.
        if (address_ && address_->GetDataSource() != &dm_.dsName)
            address_->SetDataSource(&dm_.dsName);
    };
    // A query that was open before the hook was set does not call it now, so the panel is attached
    // at once.
    if (dm_.tqName.isOpen())
        address_->SetDataSource(&dm_.dsName);
    // The panel shows the member's name row; what is entered there stays with the member.
    address_->SetRelink([this](int nameId) { dm_.FollowName(nameId); });
    // Focus events go to the inner control that gets the focus, not to the panel around it, so the
    // filter has to sit on the children too. Controls added to the panel later would not be
    // covered.
    address_->installEventFilter(this);
    for (QWidget* child : address_->findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(FieldLink::of(ui->dbePersonnelNo), &FieldLink::left, this,
            [this]() { RunUserAction([this]() { numberLeft(); }); });
    connect(FieldLink::of(ui->dtpDOB), &FieldLink::left, this, &TfmPersonnelOriginal::showAge);
    // Entering the licence type box writes the name first: the licence number belongs to the name
    // row, the type to the personnel row.
    connect(FieldLink::of(ui->dblLicenseType), &FieldLink::entered, this,
            [this]() { RunUserAction([this]() { dm_.SaveName(); }); });
    // The county codes are opened on the first entry into their box if nothing has opened them
    // before.
    connect(FieldLink::of(ui->dblCountyCode), &FieldLink::entered, this, [this]() {
        if (!dm_.tqCountyCodes.isOpen())
            RunUserAction([this]() { dm_.tqCountyCodes.open(); });
    });
    // Allergies have no edit dialog; leaving the grid is what writes them.
    connect(LeaveHook::of(ui->grdAllergies), &LeaveHook::left, this,
            [this]() { RunUserAction([this]() { applyAllergies(); }); });
}

// The hook holds this window's pointer, and the data module lives on. Left in place, the next
// opening of tqName would call into a destroyed window. done clears it too, but a window can be
// destroyed without passing through done.
TfmPersonnelOriginal::~TfmPersonnelOriginal()
{
    dm_.tqName.afterOpen = nullptr;
}

// Tells the user about a denial itself, so a caller only has to stop. The right is asked afresh on
// each call, for whoever is the current user.
bool TfmPersonnelOriginal::allowed(int item) const
{
    if (CheckAccess(CurrentUserID(), personnelModule, item))
        return true;
    Messages::information(pageDenied);
    return false;
}

void TfmPersonnelOriginal::bindHeader()
{
    DataSource* person = &dm_.dsPersonnel;
    DataSource* name = &dm_.dsName;
    // The name parts, social security number and licence number live in the name row, the rest in
    // the personnel row. One edit of the header can therefore touch two queries, which is why save
    // collects input for both.
    const struct {
        QLineEdit* edit;
        DataSource* source;
        const char* column;
    } edits[] = {
        {ui->dbeFDID, person, "FDID"},
        {ui->dbePersonnelNo, person, "PERSONNELNO"},
        {ui->dbeCallNo, person, "CALLNO"},
        {ui->dbeStation, person, "COMPANY_ID"},
        {ui->dbeShift, person, "SHIFTCDE"},
        {ui->dbeLastName, name, "LAST_NAME"},
        {ui->dbeFirstName, name, "FIRST_NAME"},
        {ui->dbeMI, name, "MIDDLE_NAME"},
        {ui->dbeSSN, name, "SOCIAL_SECURITY_NUMBER"},
        {ui->dbeDriversLicense, name, "DRIVERS_LICENSE_NUMBER"},
        {ui->dbeSupervisor, person, "SUPERVISOR_NAME"},
    };
    for (const auto& each : edits)
        Binder::bind(each.edit, each.source, QString::fromLatin1(each.column));
    Binder::bind(ui->dblRank, person, QStringLiteral("RANKCDE"), codeList(dm_.tqRank));
    Binder::bind(ui->dblPosition, person, QStringLiteral("POSITIONCDE"), codeList(dm_.tqPosition));
    Binder::bind(ui->dblLicenseType, person, QStringLiteral("DRIVERS_LICENSE_TYPE"),
                 codeList(dm_.tqLicenseType));
    Binder::bind(ui->dblCountyCode, person, QStringLiteral("COUNTY_CODE"),
                 codeList(dm_.tqCountyCodes));
}

void TfmPersonnelOriginal::bindPages()
{
    DataSource* person = &dm_.dsPersonnel;
    // Height, weight and blood type each stand in two controls on the same column, so both edit
    // the one stored value.
    const struct {
        QWidget* control;
        const char* column;
    } fields[] = {
        {ui->dtpTermDate, "TERMDATE"},       {ui->dtpAnniversary, "DISPDATE"},
        {ui->dtpEmployment, "RIDINGDATE"},   {ui->dtpGraduation, "GRADUATION_DATE"},
        {ui->dbeSpouse, "SPOUSE"},           {ui->dbeSpousePhone, "SPOUSEPHONE"},
        {ui->dbeBeneficiary, "BENEFICIARY"}, {ui->dtpDOB, "DOB"},
        {ui->dbeHeight, "HEIGHT"},           {ui->dbeWeight, "WEIGHT"},
        {ui->dbeBlood, "BLOODTYPE"},         {ui->dbeHeight2, "HEIGHT"},
        {ui->dbeWeight2, "WEIGHT"},          {ui->dbeBlood2, "BLOODTYPE"},
    };
    for (const auto& each : fields) {
        const QString column = QString::fromLatin1(each.column);
        // What is not a line edit is taken to be a date edit. Another kind of control in the table
        // would give a null pointer here and needs a branch of its own.
        if (auto* edit = qobject_cast<QLineEdit*>(each.control))
            Binder::bind(edit, person, column);
        else
            Binder::bind(qobject_cast<QDateTimeEdit*>(each.control), person, column);
    }
    // Both groups work on the one SEX column, whose two choices are the strings 1 and 2.
    for (QGroupBox* gender : {ui->rgGender, ui->rgGender2})
        new RadioGroupLink(gender, person, QStringLiteral("SEX"),
                           {QStringLiteral("1"), QStringLiteral("2")});
    Binder::bind(ui->dblRace, person, QStringLiteral("RACECDE"), codeList(dm_.tqRace));
    Binder::bind(ui->dblStatus, person, QStringLiteral("STATUSCDE"), codeList(dm_.tqStatus));
}

void TfmPersonnelOriginal::bindGrids()
{
    // Labels belong to the queries and are keyed by column name. The grid table below uses the
    // same names, so a renamed column has to be changed in both places.
    dm_.tqEmergency.setDisplayLabels({{"EMERGCONTACT1", "Contact Name"},
                                      {"EMERGPHONE1", "Phone 1"},
                                      {"EMERGPHONE2", "Phone 2"}});
    dm_.tqPhysical.setDisplayLabels({{"PHYSICALDATE", "Date"},
                                     {"PHYSICALTYPE", "Physical Type"},
                                     {"LASTPHYSICAL", "Next Phys Date"}});
    dm_.tqInnoculations.setDisplayLabels(
        {{"DATEOFINNOCULATION", "Date"}, {"INOCULATIONS", "Innoculation Description"}});
    dm_.tqAllergies.setDisplayLabels({{"ALLERGYCODE", "Code"}, {"ALLERGY", "Allergy"}});
    dm_.tqSkills.setDisplayLabels({{"CodeDesc", "Skills"}});
    dm_.tqEducation.setDisplayLabels({{"COURSETYPE", "Type"},
                                      {"COURSEDATE", "Course Date"},
                                      {"SCHOOLNAME", "School Name"},
                                      {"COURSEHOURS", "Hours"}});
    dm_.tqCertifications.setDisplayLabels({{"CERTICATEDATE", "Date"},
                                           {"RECERTIFYDATE", "Recertify"},
                                           {"CertificateDesc", "Certificate"}});
    dm_.tqAssignments.setDisplayLabels({{"ASSIGNDATE", "Date Assigned"}, {"RankDesc", "Position"}});
    dm_.tqEquipment.setDisplayLabels({{"EquipmentDesc", "Type"},
                                      {"DATEISSUED", "Date Issued"},
                                      {"DATERETURNED", "Date Returned"}});
    dm_.tqDiscipline.setDisplayLabels(
        {{"DATEOFACTION", "Date of Action"}, {"REASON", "Reason for Action"}});
    dm_.tqAccidents.setDisplayLabels({{"ACCIDENT_DATE", "Accident Date"},
                                      {"ACCIDENT_TYPE_LK", "Accident Type"},
                                      {"VEHICLENO", "Vehicle No."},
                                      {"DAMAGE", "Damage"},
                                      {"DOCTOR", "Doctor"},
                                      {"INJURY_PART_LK", "Injury Part"},
                                      {"INJURY_TYPE_LK", "Injury Type"},
                                      {"PREVENTABLE", "Preventable"}});

    // Turns "ASSIGNDATE RankDesc" into a list of two names; a column name with a space in it would
    // be split.
    const auto columns = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const struct {
        DBGrid* grid;
        DataSource* source;
        const char* columns;
    } grids[] = {
        {ui->grdEmergency, &dm_.dsEmergency, "EMERGCONTACT1 EMERGPHONE1 EMERGPHONE2"},
        {ui->grdPhysical, &dm_.dsPhysical, "PHYSICALDATE PHYSICALTYPE LASTPHYSICAL"},
        {ui->grdInnoculations, &dm_.dsInnoculations, "DATEOFINNOCULATION INOCULATIONS"},
        {ui->grdAllergies, &dm_.dsAllergies, "ALLERGYCODE ALLERGY"},
        {ui->grdSkills, &dm_.dsSkills, "CodeDesc"},
        {ui->grdEducation, &dm_.dsEducation, "COURSETYPE COURSEDATE SCHOOLNAME COURSEHOURS"},
        {ui->grdCertifications, &dm_.dsCertifications,
         "CERTICATEDATE RECERTIFYDATE CertificateDesc"},
        {ui->grdWorkHistory, &dm_.dsAssignments, "ASSIGNDATE RankDesc"},
        {ui->grdEquipment, &dm_.dsEquipment, "EquipmentDesc DATEISSUED DATERETURNED"},
        {ui->grdDiscipline, &dm_.dsDiscipline, "DATEOFACTION REASON"},
        {ui->grdAccidents, &dm_.dsAccidents,
         "ACCIDENT_DATE ACCIDENT_TYPE_LK VEHICLENO DAMAGE DOCTOR INJURY_PART_LK INJURY_TYPE_LK "
         "PREVENTABLE"},
    };
    for (const auto& each : grids) {
        each.grid->setDataSource(each.source, columns(each.columns));
        // Allergies alone are typed straight into their grid; the other rows change through a
        // dialog or the skills picker.
        each.grid->setReadOnly(each.grid != ui->grdAllergies);
    }
}

// One body for the detail dialogs, which need a constructor taking a parent and a public IsNew.
// IsNew is set before exec, because exec returns only after the dialog has closed.
template <typename Dialog> void TfmPersonnelOriginal::openDialog(bool isNew)
{
    Dialog dialog(this);
    dialog.IsNew = isNew;
    dialog.exec();
}

// Add calls openRow with true for a new row, a double click on the grid with false for the current
// one. The two buttons come as plain widgets but must be push buttons for the casts to work. rows
// is captured by reference, so it must live as long as the connection.
void TfmPersonnelOriginal::detailButtons(DBGrid* grid, QWidget* add, QWidget* remove, Query& rows,
                                         void (TfmPersonnelOriginal::*openRow)(bool))
{
    connect(qobject_cast<QPushButton*>(add), &QPushButton::clicked, this,
            [this, openRow]() { RunUserAction([&]() { (this->*openRow)(true); }); });
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this, openRow]() { RunUserAction([&]() { (this->*openRow)(false); }); });
    // Deleted in the cache only: the next save writes it.
    connect(qobject_cast<QPushButton*>(remove), &QPushButton::clicked, this,
            [&rows]() { RunUserAction([&]() { DeleteCurrent(rows); }); });
}

void TfmPersonnelOriginal::connectActions()
{
    using Self = TfmPersonnelOriginal;
    detailButtons(ui->grdEmergency, ui->btnAddEmergency, ui->btnDeleteEmergency, dm_.tqEmergency,
                  &Self::openDialog<TfmEditContactInformation>);
    detailButtons(ui->grdPhysical, ui->btnAddPhysical, ui->btnDeletePhysical, dm_.tqPhysical,
                  &Self::openDialog<TfmYearlyPhysical>);
    detailButtons(ui->grdInnoculations, ui->btnAddInnoculation, ui->btnDeleteInnoculation,
                  dm_.tqInnoculations, &Self::openDialog<TfmEditInnoculations>);
    detailButtons(ui->grdEducation, ui->btnAddEducation, ui->btnDeleteEducation, dm_.tqEducation,
                  &Self::openDialog<TfmEditEducation>);
    detailButtons(ui->grdCertifications, ui->btnAddCertification, ui->btnDeleteCertification,
                  dm_.tqCertifications, &Self::openDialog<TfmEditCertifications>);
    detailButtons(ui->grdWorkHistory, ui->btnAddWorkHistory, ui->btnDeleteWorkHistory,
                  dm_.tqAssignments, &Self::openDialog<TfmEditWorkHistory>);
    detailButtons(ui->grdEquipment, ui->btnAddEquipment, ui->btnDeleteEquipment, dm_.tqEquipment,
                  &Self::openDialog<TfmEditEquipment>);
    detailButtons(ui->grdDiscipline, ui->btnAddDiscipline, ui->btnDeleteDiscipline,
                  dm_.tqDiscipline, &Self::openDialog<TPersonnelDisciplinary>);
    detailButtons(ui->grdAccidents, ui->btnAddAccident, ui->btnDeleteAccident, dm_.tqAccidents,
                  &Self::openDialog<TfmEditAccidents>);

    // Takes a callable of any type and runs it through RunUserAction, so the actions below need no
    // error handling of their own.
    const auto button = [this](QPushButton* b, auto action) {
        connect(b, &QPushButton::clicked, this, [action]() { RunUserAction(action); });
    };
    // Allergies do not use detailButtons, since Add starts a row in the grid instead of opening a
    // dialog.
    button(ui->btnAddAllergy, [this]() { addAllergy(); });
    button(ui->btnDeleteAllergy, [this]() { DeleteCurrent(dm_.tqAllergies); });
    button(ui->btnEditAllergyCodes, [this]() { EditCodeList("ALLERGIES", dm_.tqAllergyCodes); });
    button(ui->btnSkills, [this]() { pickSkills(); });
    button(ui->sbSearch, [this]() { find(); });
    button(ui->bbInsert, [this]() { insert(); });
    button(ui->bbApply, [this]() { save(); });
    button(ui->bbDelete, [this]() { remove(); });
    button(ui->sbSupervisor, [this]() { chooseSupervisor(); });
    button(ui->btnAddressInfo, [this]() { editAddress(); });
    button(ui->sbRank, [this]() { headerCode("RANK", dm_.tqRank, "RANKCDE"); });
    button(ui->sbPosition,
           [this]() { headerCode("POSITION ASSIGNED", dm_.tqPosition, "POSITIONCDE"); });
    button(ui->sbLicenseType, [this]() {
        headerCode("DRIVERS LICENSE TYPE", dm_.tqLicenseType, "DRIVERS_LICENSE_TYPE");
    });
    button(ui->sbCountyCode,
           [this]() { headerCode("COUNTY CODE", dm_.tqCountyCodes, "COUNTY_CODE"); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() {
        // OK closes after a denial too; a failed save keeps the window and its input.
        bool close = true;
        RunUserAction([&]() {
            // The right is asked here as well as in save: save returns false on a denial, and that
            // alone would keep the window open.
            if (CheckAccess(CurrentUserID(), personnelModule, recordActionsItem)) {
                // Set before the call: if save throws, the assignment below does not happen and
                // the window stays open.
                close = false;
                close = save();
            } else {
                Messages::information(pageDenied);
            }
        });
        if (close)
            accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->aiExit, &QAction::triggered, this, &QDialog::reject);

    const struct {
        QPushButton* button;
        QAction* action;
        Page page;
    } pages[] = {
        {ui->btnPersonal, ui->aiViewPersonal, Personal},
        {ui->btnMedical, ui->aiViewMedical, Medical},
        {ui->btnEducation, ui->aiViewEducation, Education},
        {ui->btnWorkHistory, ui->aiViewWorkHistory, WorkHistory},
        {ui->btnDisciplinary, ui->aiViewDisciplinary, Disciplinary},
        {ui->btnUserDefined, ui->aiViewUserDefined, UserDefined},
        {ui->btnAccidents, ui->aiViewAccidents, Accidents},
    };
    for (const auto& each : pages) {
        // Copied so that the lambdas hold the page itself and nothing of the local table, which is
        // gone when this method returns.
        const Page page = each.page;
        connect(each.button, &QPushButton::clicked, this,
                [this, page]() { RunUserAction([&]() { ShowPage(page); }); });
        connect(each.action, &QAction::triggered, this,
                [this, page]() { RunUserAction([&]() { ShowPage(page); }); });
    }
    // This also fires when ShowPage selects the first row, and it can fire before the panel
    // exists, which chooseOption ignores.
    connect(ui->lbUserDefinedOptions, &QListWidget::currentTextChanged, this,
            [this](const QString& option) { RunUserAction([&]() { chooseOption(option); }); });
}

// Returns false and leaves the current page as it is when the right is missing. The right is asked
// first, so a denial neither saves nor drops an open user-defined panel.
bool TfmPersonnelOriginal::ShowPage(Page page)
{
    if (!allowed(pageRights[page].item))
        return false;
    QWidget* const widgets[] = {ui->tsPersonal,    ui->tsMedical,      ui->tsEducation,
                                ui->tsWorkHistory, ui->tsDisciplinary, ui->tsUserDefined,
                                ui->tsAccidents};
    // The panel is saved and dropped before the page changes; if saving throws, the user stays on
    // the page with the panel still there.
    if (ui->pcPages->currentWidget() == ui->tsUserDefined && page != UserDefined)
        leaveUserDefined();
    if (page == UserDefined) {
        // Built on the first visit and again after the page has been left, because
        // leaveUserDefined deletes the panel.
        if (!userDefined_) {
            userDefined_ = new TUserDefined(ui->pnUserDefined);
            userDefined_->setObjectName(QStringLiteral("UserDefined"));
            ui->pnUserDefined->layout()->addWidget(userDefined_);
            userDefined_->DataBaseName = fireDatabase;
            if (!ui->lbUserDefinedOptions->currentItem())
                ui->lbUserDefinedOptions->setCurrentRow(0);
            // The list's signal is not enough here: an option chosen while there was no panel was
            // ignored, and an unchanged row sends no new signal. The list must hold at least one
            // option.
            chooseOption(ui->lbUserDefinedOptions->currentItem()->text());
        }
        reloadUserDefined();
    }
    ui->pcPages->setCurrentWidget(widgets[page]);
    return true;
}

// The option's text is the type and also the start of the caption: "Training" would give
// "Training- User Defined Fields". The record is loaded again after the type has changed, to match
// it.
void TfmPersonnelOriginal::chooseOption(const QString& option)
{
    if (!userDefined_ || option.isEmpty())
        return;
    userDefined_->SetUserDefinedType(option);
    userDefined_->SetUserDefinedCaption(option + userDefinedSuffix);
    reloadUserDefined();
}

void TfmPersonnelOriginal::reloadUserDefined()
{
    if (userDefined_)
        userDefined_->LoadRecord(dm_.PersonId());
}

// The panel is deleted only after SaveChanges has returned, so an error keeps it and its input.
// The pointer is cleared because the other methods read null as no panel.
void TfmPersonnelOriginal::leaveUserDefined()
{
    if (!userDefined_)
        return;
    userDefined_->SaveChanges();
    delete userDefined_;
    userDefined_ = nullptr;
}

// An age given in a smaller unit than years counts as 0: a child of 7 months shows 0, not 7.
QString TfmPersonnelOriginal::AgeText(const QDate& birth)
{
    const std::optional<Age> age = Age::on(birth);
    if (!age)
        return {};
    return QString::number(age->unit == Age::Unit::Years ? age->value : 0);
}

// Reads the date from the current row, not from the date box, and clears the box when there is no
// row.
void TfmPersonnelOriginal::showAge()
{
    ui->edAge->setText(onRow(dm_.tqPersonnel) ? AgeText(field(dm_.tqPersonnel, "DOB").asDate())
                                              : QString());
}

// Only the first showing opens the start page, so showing the window again keeps the page the user
// was on. Going through ShowPage means that the first page needs its right too.
void TfmPersonnelOriginal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this]() {
        ShowPage(Personal);
        showAge();
    });
}

// The browser starts with the user's default FDID and today's date. Cancelling and an empty
// selection both give 0, so 0 can never stand for a member.
int TfmPersonnelOriginal::pickPerson()
{
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    TUserPref prefs;
    picker.FDID = prefs.DefaultFDID();
    picker.SelectedDate = QDate::currentDate();
    if (!picker.Execute() || picker.Selected.isEmpty())
        return 0;
    return picker.Selected.first().toInt();
}

void TfmPersonnelOriginal::find()
{
    const int picked = pickPerson();
    // Nothing is reopened when the pick was cancelled or the member could not be located; the
    // window then keeps showing what it had.
    if (!picked || !dm_.LocatePerson(picked))
        return;
    dm_.OpenAll();
    showAge();
    reloadUserDefined();
}

void TfmPersonnelOriginal::insert()
{
    if (!allowed(recordActionsItem))
        return;
    dm_.NewPerson();
    TUserPref prefs;
    // The default is filled in after NewPerson, when the new row is there to take it.
    field(dm_.tqPersonnel, "FDID").setAsString(prefs.DefaultFDID());
    showAge();
    ui->dbeFDID->setFocus();
}

// False means only that the right is missing, and the user has been told. An exception from a
// later step passes on to the caller, so callers run this inside RunUserAction.
bool TfmPersonnelOriginal::save()
{
    if (!allowed(recordActionsItem))
        return false;
    // Open grid editors are committed first, so that a cell still being typed in is part of what
    // gets saved.
    for (DBGrid* grid : findChildren<DBGrid*>())
        grid->commitEditor();
    // What is typed in a box not yet left counts.
    for (Query* typed : {&dm_.tqPersonnel, &dm_.tqName})
        if (typed->isOpen())
            typed->updateRecord();
    // The name is checked after the typed text has reached the rows and before anything is written
    // by SaveAll; the order of these steps matters.
    dm_.CheckName();
    dm_.SaveAll();
    ui->dbeFDID->setFocus();
    return true;
}

void TfmPersonnelOriginal::remove()
{
    if (!allowed(recordActionsItem))
        return;
    // The user-defined panel is reloaded only after a real deletion, as its record belonged to the
    // deleted member.
    if (dm_.DeletePerson())
        reloadUserDefined();
}

// Opens the code list for editing and puts the code it returns into the member's column. An empty
// code, or no current member, leaves the record alone, though the list may have been edited.
void TfmPersonnelOriginal::headerCode(const char* title, Query& list, const char* column)
{
    const QString code = EditCodeList(title, list);
    if (!code.isEmpty() && onRow(dm_.tqPersonnel))
        setChanged(dm_.tqPersonnel, column, code);
}

void TfmPersonnelOriginal::chooseSupervisor()
{
    const int supervisor = pickPerson();
    if (!supervisor)
        return;
    // A member cannot be their own supervisor; the pick is refused before anything changes.
    if (supervisor == dm_.PersonId()) {
        Messages::show(MessageKind::Plain, {},
                       QStringLiteral("Selected Name is the same as Personnel Name"),
                       QMessageBox::Ok);
        return;
    }
    if (!dm_.tqPersonnel.isOpen())
        dm_.tqPersonnel.open();
    // Closed and opened again so that its rows are read afresh before the new id is set.
    dm_.tqSupervisors.close();
    dm_.tqSupervisors.open();
    setChanged(dm_.tqPersonnel, "SUPERVISOR_ID", supervisor);
}

void TfmPersonnelOriginal::pickSkills()
{
    TSelectMultiCodes picker;
    picker.FieldName = QStringLiteral("CODE");
    picker.Caption = QStringLiteral("Select Skills Dialog");
    picker.SrcCaption = QStringLiteral("Selected Skills");
    picker.DstCaption = QStringLiteral("Available Skillsets");
    // Both queries are opened before the picker gets pointers to them.
    if (!dm_.tqSkillCodes.isOpen())
        dm_.tqSkillCodes.open();
    if (!dm_.tqSkills.isOpen())
        dm_.tqSkills.open();
    picker.Sourcetq = &dm_.tqSkillCodes;
    picker.Desttq = &dm_.tqSkills;
    picker.ItemLimit = 999;
    // The picker's result replaces the member's skills as a whole; cancelling leaves them
    // untouched.
    if (picker.Execute())
        dm_.ReplaceSkills(picker.Selected);
}

// The focus goes to the grid so the user can type the new row there; leaving the grid then runs
// applyAllergies.
void TfmPersonnelOriginal::addAllergy()
{
    AppendRecord(dm_.tqAllergies);
    ui->grdAllergies->setFocus();
}

// Input moves in steps: the cell editor into the row, the row into the query's cache by post, the
// cache to the database by SaveDetail. Skipping an earlier step would leave the last typing out.
// Without pending changes nothing is written.
void TfmPersonnelOriginal::applyAllergies()
{
    ui->grdAllergies->commitEditor();
    if (!dm_.tqAllergies.isOpen())
        return;
    if (dm_.tqAllergies.isEditing())
        dm_.tqAllergies.post();
    if (dm_.tqAllergies.updatesPending())
        dm_.SaveDetail(dm_.tqAllergies);
}

// The record is saved before the address is edited. A denial or a failing save means that the
// address editor does not open.
void TfmPersonnelOriginal::editAddress()
{
    if (!save())
        return;
    address_->EditAddressPhone();
}

// The FDID comes from its box and the number from the row. The member's own id goes along with
// them, and the box is passed as the control concerned.
void TfmPersonnelOriginal::numberLeft()
{
    if (!onRow(dm_.tqPersonnel))
        return;
    DuplicateNumberRule::Check(ui->dbeFDID->text(), text(dm_.tqPersonnel, "PERSONNELNO"),
                               dm_.PersonId(), ui->dbePersonnelNo);
}

bool TfmPersonnelOriginal::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (address_ &&
        (watched == address_ || address_->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        // A double click anywhere in the panel opens the address editor and is consumed, so the
        // control under the mouse does not act on it as well.
        if (event->type() == QEvent::MouseButtonDblClick) {
            RunUserAction([this]() { editAddress(); });
            return true;
        }
        // Moving into the panel saves the member first. save can show a message and moves the
        // focus itself, so focus events may come back here while it runs; the flag stops them from
        // starting another save. The event still goes on to the control.
        if (focusIn && !applyingAddress_ && onRow(dm_.tqPersonnel)) {
            applyingAddress_ = true;
            RunUserAction([this]() { save(); });
            applyingAddress_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Cancel and Exit all end here, since accept and reject call done.
void TfmPersonnelOriginal::done(int result)
{
    // Saved before the queries close, while the member is still current. It runs in its own
    // RunUserAction so that closing can go on after an error.
    RunUserAction([this]() {
        if (ui->pcPages->currentWidget() == ui->tsUserDefined)
            leaveUserDefined();
    });
    dm_.tqPersonnel.close();
    dm_.tqName.close();
    for (Query* query : dm_.Details())
        if (query != &dm_.tqAllergies && query != &dm_.tqAccidents)
            query->close();
    // Cleared before the panel is detached; otherwise a later opening of tqName would attach it
    // again.
    dm_.tqName.afterOpen = nullptr;
    if (address_)
        address_->Detach();
    QDialog::done(result);
}

} // namespace fire
