/*
 * Runs the main window: a set of tab pages whose buttons and actions start commands according to
 * the modules and access rights of the current user. Two static tables drive it, one telling which
 * names a page enables and one telling what access a command needs and what it does; both refer to
 * widgets and actions by object name. The constructor wires everything once, the first show picks
 * the start page and loads the user's name, and later page changes enable more actions. A click
 * goes through run(), which checks access, then the list of features to come, then calls the
 * effect. Closing passes through done(), which runs the closing work once.
 */
#include "core/shell/TfmMainAdministration.h"

#include "core/app/Access.h"
#include "core/hosts/HelpViewer.h"
#include "core/app/InstallationContent.h"
#include "core/app/ProgramInfo.h"
#include "core/shell/FeaturesToCome.h"
#include "core/shell/HoverCaption.h"
#include "core/app/StartLogo.h"
#include "core/app/TdmMain.h"
#include "core/util/TextHelpers.h"
#include "core/app/TAboutBox.h"
#include "platform/os/Registry.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "ui_TfmMainAdministration.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QProcess>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace fire {

const QString TfmMainAdministration::BaseCaption =
    QStringLiteral("Kestrova - Professional Fire Software Control Center - 2017");
const QString TfmMainAdministration::HoverPrefix = QStringLiteral("Kestrova 2017 -  ");

namespace {

// The help topic the contents entry of the Help menu opens.
constexpr int helpContents = 0;

// Named once because the page table, the command table and the exception in enableModulePage must
// agree on it.
const QString calendarButton = QStringLiteral("sbtEventsCalendar");

// The actions a page's first visit enables, for a user who holds the module. The System
// page serves two modules: the code editors of Prevention are reached from it as well.
struct PageActions {
    // Object name of the tab page, compared with the current page in PCChange.
    QString page;
    int moduleId;
    QStringList names;
};

// A page may have several entries, each judged by its own module. A user who holds module 5 but
// not 2 gets just the two code editors on tsSystem.
const QList<PageActions>& pageActions()
{
    static const QList<PageActions> pages = {
        {QStringLiteral("tsIncidents"),
         0,
         {QStringLiteral("AiNFIRS50"), QStringLiteral("aiPellinor"), QStringLiteral("aiGastwyn"),
          QStringLiteral("aiTamberlo"), QStringLiteral("aiNFIRSReports"),
          QStringLiteral("aiAdHocReports"), QStringLiteral("aiBasePersonnel"),
          QStringLiteral("aiApparatus"), QStringLiteral("aiAuditNFIRS"),
          QStringLiteral("aiBrevik")}},
        {QStringLiteral("tsE911"), 6, {QStringLiteral("aiE911")}},
        {QStringLiteral("tsAdministration"),
         1,
         {QStringLiteral("aiPersonnel"), QStringLiteral("aiRostering"),
          QStringLiteral("aiPersonnelResponse"), QStringLiteral("aiStation"), calendarButton,
          QStringLiteral("aiAdministrativeReports")}},
        {QStringLiteral("tsOperations"),
         4,
         {QStringLiteral("aiFireIncident"), QStringLiteral("aiOccupancy"),
          QStringLiteral("aiHazMat"), QStringLiteral("aiArsonForm"), QStringLiteral("aiEMS"),
          QStringLiteral("aiLibrary"), QStringLiteral("aiArson"), QStringLiteral("aiRunCards"),
          QStringLiteral("aiOperationReports")}},
        {QStringLiteral("tsPrevention"),
         5,
         {QStringLiteral("aiInspections"), QStringLiteral("aiPermits"),
          QStringLiteral("aiPermitCodes"), QStringLiteral("aiViolationCodes"),
          QStringLiteral("aiLaptopInterface"), QStringLiteral("aiPreventionReports")}},
        {QStringLiteral("tsServices"),
         7,
         {QStringLiteral("aiEquipment"), QStringLiteral("aiHydrants"), QStringLiteral("aiHose"),
          QStringLiteral("aiVehicles"), QStringLiteral("aiSCBA"),
          QStringLiteral("aiServiceReports")}},
        {QStringLiteral("tsTraining"),
         3,
         {QStringLiteral("aiTraining"), QStringLiteral("aiTrainingReports"),
          QStringLiteral("aiCompanyTraining"), QStringLiteral("aiMirrowen")}},
        {QStringLiteral("tsSystem"),
         2,
         {QStringLiteral("aiSystem"), QStringLiteral("aiFDID"), QStringLiteral("aiCodes"),
          QStringLiteral("aiZipCodes"), QStringLiteral("aiNFIRSTemplate"),
          QStringLiteral("aiDistrict"), QStringLiteral("aiSystemReports"),
          QStringLiteral("aidisplayforms"), QStringLiteral("aiBattalion"),
          QStringLiteral("aiUserDefinedLabels"), QStringLiteral("aiSecurity")}},
        {QStringLiteral("tsSystem"),
         5,
         {QStringLiteral("aiPermitCodes"), QStringLiteral("aiViolationCodes")}},
    };
    return pages;
}

// Without a data module the user is 0.
int currentUser()
{
    return dmMain ? dmMain->UserID : 0;
}

// Without a data module no module counts as held, so no page enables anything.
bool holds(int moduleId)
{
    return dmMain && dmMain->HasModule(moduleId);
}

// The "glyph" property holds the name of a QStyle standard pixmap, such as "SP_DialogOkButton". A
// missing property or an unknown name gives an empty icon.
QIcon glyph(const QObject* holder, const QStyle* style)
{
    const QByteArray name = holder->property("glyph").toString().toLatin1();
    bool known = false;
    const int pixmap = QMetaEnum::fromType<QStyle::StandardPixmap>().keyToValue(name, &known);
    return known ? style->standardIcon(static_cast<QStyle::StandardPixmap>(pixmap)) : QIcon();
}

QString storyAddress()
{
    // The registry value comes first; the installation's own web address is used when that value
    // is empty.
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false);
    const QString address = registry.readString(QStringLiteral("StoryAddress"));
    return address.isEmpty() ? InstallationContent::load().webAddress : address;
}

} // namespace

// One user command: the access pairs asked in order (all must allow) and what it does.
struct TfmMainAdministration::Command {
    // Object name of the action, or of the button when there is no such action.
    QString name;
    // Pairs of module and item. An empty list means the command is open to every user.
    QList<QPair<int, int>> access;
    // Left null for commands that end at the features-to-come message.
    void (TfmMainAdministration::*effect)() = nullptr;
};

const std::vector<TfmMainAdministration::Command>& TfmMainAdministration::Commands()
{
    using W = TfmMainAdministration;
    // The table must stay static and unchanged after start, because wireCommands keeps pointers to
    // its entries in the click handlers.
    static const std::vector<Command> commands = {
        // Incidents
        {QStringLiteral("AiNFIRS50"), {{0, 1}}},
        {QStringLiteral("sbNewIncident"), {{0, 1}}},
        {QStringLiteral("aiPellinor"), {{0, 3}}},
        {QStringLiteral("aiGastwyn"), {{0, 4}}},
        {QStringLiteral("aiNFIRSReports"), {{0, 2}}},
        {QStringLiteral("aiAdHocReports"), {{0, 5}}},
        {QStringLiteral("aiBasePersonnel"), {{0, 6}}},
        {QStringLiteral("aiApparatus"), {{0, 7}}},
        {QStringLiteral("aiAuditNFIRS"), {{0, 8}}},
        {QStringLiteral("aiBrevik"), {{0, 14}}},
        {QStringLiteral("aiTamberlo"), {{0, 15}}},
        // E911
        {QStringLiteral("aiE911"), {{6, 1}}},
        // Administration
        {QStringLiteral("aiPersonnel"), {{1, 1}}},
        {QStringLiteral("aiRostering"), {{1, 2}}},
        {QStringLiteral("aiPersonnelResponse"), {{1, 3}}},
        {QStringLiteral("aiStation"), {{1, 4}}},
        {QStringLiteral("aiAdministrativeReports"), {{1, 5}}},
        {calendarButton, {{1, 17}}},
        // Operations
        {QStringLiteral("aiFireIncident"), {}, &W::aiFireIncidentExecute},
        {QStringLiteral("aiOccupancy"), {{4, 1}}},
        {QStringLiteral("aiArson"), {{4, 2}}},
        {QStringLiteral("aiHazMat"), {{4, 3}}},
        {QStringLiteral("aiArsonForm"), {{4, 4}}},
        {QStringLiteral("aiEMS"), {{4, 5}}},
        {QStringLiteral("aiRunCards"), {}, &W::OptionUnavailable},
        {QStringLiteral("aiLibrary"), {{4, 7}}},
        {QStringLiteral("aiOperationReports"), {{4, 8}}},
        // Prevention
        {QStringLiteral("aiInspections"), {{5, 1}}},
        {QStringLiteral("aiPermits"), {{5, 2}}},
        {QStringLiteral("aiViolationCodes"), {{5, 3}}},
        {QStringLiteral("aiPermitCodes"), {{5, 4}}},
        {QStringLiteral("aiLaptopInterface"), {}, &W::OptionUnavailable},
        {QStringLiteral("aiPreventionReports"), {{5, 6}}},
        // Training
        {QStringLiteral("aiTraining"), {{3, 1}}},
        {QStringLiteral("aiCompanyTraining"), {{3, 2}}},
        {QStringLiteral("aiTrainingReports"), {{3, 3}}},
        {QStringLiteral("aiMirrowen"), {{3, 4}}},
        // Equipment
        {QStringLiteral("aiEquipment"), {{7, 1}}},
        {QStringLiteral("aiHydrants"), {{7, 2}}},
        {QStringLiteral("aiHose"), {{7, 3}}},
        {QStringLiteral("aiVehicles"), {{7, 4}}},
        {QStringLiteral("aiSCBA"), {{7, 5}}},
        {QStringLiteral("aiServiceReports"), {{7, 6}}},
        // System
        {QStringLiteral("aiSystem"), {{2, 1}}},
        {QStringLiteral("aiFDID"), {{2, 2}}},
        {QStringLiteral("aiCodes"), {{2, 3}, {2, 13}}},
        {QStringLiteral("aiZipCodes"), {{2, 4}}},
        {QStringLiteral("aiNFIRSTemplate"), {{2, 5}}},
        {QStringLiteral("aiDistrict"), {{2, 6}}},
        {QStringLiteral("aiSystemReports"), {{2, 10}}},
        {QStringLiteral("aidisplayforms"), {{2, 11}}},
        {QStringLiteral("aiBattalion"), {{2, 7}}},
        {QStringLiteral("aiUserDefinedLabels"), {{2, 8}}},
        {QStringLiteral("aiSecurity"), {{2, 9}}},
    };
    return commands;
}

TfmMainAdministration::TfmMainAdministration(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmMainAdministration>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmMainAdministration"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(BaseCaption);

    tqCurrentUser.setObjectName(QStringLiteral("tqCurrentUser"));
    tqCurrentUser.setDatabaseName(QStringLiteral("FIRE"));
    // The query is only set up here; FormShow fills in USERID and opens it.
    tqCurrentUser.setSql(
        QStringLiteral("SELECT USERID, USERNAME FROM OVUSERS WHERE USERID = :USERID"));
    dsCurrentUser.setDataSet(&tqCurrentUser);
    Binder::bind(ui->dbeCurrentUser, &dsCurrentUser, QStringLiteral("USERNAME"));
    ui->laTheStory->setText(storyAddress());

    // Must exist before wireButtons, which registers buttons and backgrounds with it, and before a
    // page change can reach PCChange.
    hover_ = new HoverCaption(this, BaseCaption, HoverPrefix);
    wireButtons();
    wireCommands();
    wireMenu();
    connect(ui->PC, &QTabWidget::currentChanged, this, [this]() { PCChange(); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this]() { ShowPageHelp(); });

    if (dmMain)
        StartLogo::Show(*dmMain);
}

TfmMainAdministration::~TfmMainAdministration() = default;

void TfmMainAdministration::wireButtons()
{
    for (QActionGroup* list : {ui->ActionList1, ui->alAdministration}) {
        for (QAction* action : list->actions())
            action->setIcon(glyph(action, style()));
        // Shortcuts work wherever the focus is in the window.
        addActions(list->actions());
    }
    for (auto* button : ui->PC->findChildren<QToolButton*>()) {
        const QString actionName = button->property("boundAction").toString();
        // A button bound to an action takes its icon, text and enabled state from it, and a click
        // triggers the action. A button with no bound action, or one whose action is not found,
        // gets its own glyph.
        if (auto* action = actionName.isEmpty() ? nullptr : findChild<QAction*>(actionName))
            button->setDefaultAction(action);
        else
            button->setIcon(glyph(button, style()));
        const QVariant hoverText = button->property("hoverText");
        if (hoverText.isValid())
            hover_->addButton(button, hoverText.toString());
    }
    for (int i = 0; i < ui->PC->count(); ++i)
        hover_->addBackground(ui->PC->widget(i)->findChild<QFrame*>());
    hover_->addBackground(ui->tsE911);
    hover_->addBackground(ui->PC->tabBar());
}

// The action is looked up first and the button only when there is none, so a button bound to an
// action runs its command once per click and not twice. A name that matches neither is passed
// over.
void TfmMainAdministration::wireCommands()
{
    for (const Command& command : Commands()) {
        const Command* c = &command;
        if (auto* action = findChild<QAction*>(command.name))
            connect(action, &QAction::triggered, this, [this, c]() { run(*c); });
        else if (auto* button = findChild<QAbstractButton*>(command.name))
            connect(button, &QAbstractButton::clicked, this, [this, c]() { run(*c); });
    }
}

void TfmMainAdministration::wireMenu()
{
    // close() reaches done() by way of QDialog's reject(), so the closing work runs on this path
    // too.
    connect(ui->Exit1, &QAction::triggered, this, &QWidget::close);
    connect(ui->Contents1, &QAction::triggered, this, [this]() { Contents1Click(); });
    connect(ui->About1, &QAction::triggered, this, [this]() { About1Click(); });
    connect(ui->TheStory1, &QAction::triggered, this, [this]() { TheStory1Click(); });
}

// The order matters: a user without access is told so before learning whether the feature exists
// yet. For aiCodes, pair {2, 3} is asked and then {2, 13}, and the first refusal ends the run.
// aiFireIncident has no pairs and is not on the list, so it goes straight to its effect.
void TfmMainAdministration::run(const Command& command)
{
    for (const auto& [moduleId, itemId] : command.access) {
        if (!CheckAccess(currentUser(), moduleId, itemId)) {
            ShowAccessDenied();
            return;
        }
    }
    if (FeaturesToCome::Contains(command.name)) {
        FeaturesToCome::ShowNotAvailable();
        return;
    }
    if (command.effect)
        (this->*command.effect)();
}

// This only enables and never disables, so what one page visit enabled stays enabled. Actions are
// tried first because bound buttons follow their action's state.
void TfmMainAdministration::enableNames(const QStringList& names)
{
    for (const QString& name : names) {
        if (auto* action = findChild<QAction*>(name))
            action->setEnabled(true);
        else if (auto* widget = findChild<QWidget*>(name))
            widget->setEnabled(true);
    }
}

// The module is not checked here; the caller must have done so.
void TfmMainAdministration::enableModulePage(int moduleId, const QString& page, bool withCalendar)
{
    for (const PageActions& entry : pageActions()) {
        if (entry.page != page || entry.moduleId != moduleId)
            continue;
        // Works on a copy, so leaving out the calendar does not change the shared table that
        // PCChange reads later.
        QStringList names = entry.names;
        if (!withCalendar)
            names.removeAll(calendarButton);
        enableNames(names);
    }
}

// Goes through all entries without stopping at the first match, since tsSystem has two. A page
// whose module is not held keeps its actions as they were.
void TfmMainAdministration::PCChange()
{
    hover_->showBase();
    const QString page = ui->PC->currentWidget()->objectName();
    for (const PageActions& entry : pageActions())
        if (entry.page == page && holds(entry.moduleId))
            enableNames(entry.names);
}

// Enables the actions of one more page before it is visited: that of the first held module in the
// order below. A user with modules 1 and 5 gets Prevention, because 5 stands before 1. Modules 0
// and 2 are not in the order; their actions wait for a visit to the page, which FormShow makes at
// once for Incidents. The calendar is left out here and is enabled when its page is opened.
void TfmMainAdministration::EnableFirstModuleActions()
{
    ui->pnIncidents->setFocus();
    static const QList<QPair<int, QString>> order = {
        {6, QStringLiteral("tsE911")},       {4, QStringLiteral("tsOperations")},
        {5, QStringLiteral("tsPrevention")}, {1, QStringLiteral("tsAdministration")},
        {7, QStringLiteral("tsServices")},   {3, QStringLiteral("tsTraining")},
    };
    for (const auto& [moduleId, page] : order) {
        if (holds(moduleId)) {
            enableModulePage(moduleId, page, false);
            return;
        }
    }
}

// Without separate training the answer is "3" whatever the argument; otherwise "1" stands for
// company based and "2" for the rest.
QString TfmMainAdministration::TrainingFormType(bool companyBased)
{
    if (!UserPref.SeparateTraining())
        return QStringLiteral("3");
    return companyBased ? QStringLiteral("1") : QStringLiteral("2");
}

bool TfmMainAdministration::StartEraseBatch(const QString& folder)
{
    // Only from the program folder: a batch file in whatever folder is current could have
    // been put there by anyone who can write to it.
    const QString file = QDir(folder).filePath(QStringLiteral("Erase.bat"));
    // A missing file, or a folder of that name, is no error: nothing is started.
    if (!QFileInfo(file).isFile())
        return false;
    // The script runs on its own and may outlast the program. The result tells whether the shell
    // started, not how the script ended.
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {file}, folder);
}

void TfmMainAdministration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not reset the page. The flag keeps FormShow to the first real show.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TfmMainAdministration::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfmMainAdministration::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the control centre; only Exit and the close box do.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would turn Escape into reject(), which closes the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting, rejecting and closing the dialog all end here, possibly more than once, so the flag
// keeps FormClose from starting the batch again. FormClose runs before the dialog is hidden.
void TfmMainAdministration::done(int result)
{
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfmMainAdministration::FormShow()
{
    // The qualified name is needed because the member of the same name hides the function.
    ProgramFolder = fire::ProgramFolder();
    {
        // Changing the page may or may not emit currentChanged, depending on which page was
        // current. With the signal blocked, the direct call to PCChange below runs exactly once
        // either way.
        const QSignalBlocker quiet(ui->PC);
        ui->PC->setCurrentWidget(ui->tsIncidents);
    }
    PCChange();
    EnableFirstModuleActions();
    // Closed before the parameter changes, so that opening it reads the row of the current user.
    tqCurrentUser.close();
    tqCurrentUser.paramByName(QStringLiteral("USERID")).setAsInteger(currentUser());
    tqCurrentUser.open();
    // The bound edit has the name only once the query is open, so both texts are taken from it
    // afterwards.
    ui->laLoUser->setText(ui->dbeCurrentUser->text());
    ui->mmCurrentUser->setText(QStringLiteral("    Current User: ") + ui->laLoUser->text());
}

// Activation may come before FormShow has filled ProgramFolder, hence the fallback. The path is
// joined without a separator, so the folder must end in a slash: "/opt/app/" gives
// "/opt/app/Help/Kestrova.Hlp".
void TfmMainAdministration::FormActivate()
{
    // Other windows name their own help file; the control centre takes its own back.
    SetApplicationHelpFile((ProgramFolder.isEmpty() ? fire::ProgramFolder() : ProgramFolder) +
                           QStringLiteral("Help/Kestrova.Hlp"));
    // This button is in no page's list; it copies the state of AiNFIRS50 each time the window
    // becomes active.
    ui->sbNewIncident->setEnabled(ui->AiNFIRS50->isEnabled());
}

// The batch is optional and its result is ignored, so closing goes on whether or not it started.
void TfmMainAdministration::FormClose()
{
    StartEraseBatch(ProgramFolder.isEmpty() ? fire::ProgramFolder() : ProgramFolder);
    tqCurrentUser.close();
}

void TfmMainAdministration::ShowPageHelp()
{
    // A page without the property gives 0, the same topic as the contents entry.
    HelpViewer::showTopic(ui->PC->currentWidget()->property("helpContext").toInt(), this);
}

void TfmMainAdministration::aiFireIncidentExecute()
{
    // Only the page changes: the caption and the enabled actions stay as they are.
    const QSignalBlocker quiet(ui->PC);
    ui->PC->setCurrentWidget(ui->tsIncidents);
}

// Effect of aiRunCards and aiLaptopInterface, which have no access pairs, so every user gets this
// message.
void TfmMainAdministration::OptionUnavailable()
{
    Messages::information(QStringLiteral("This Option is currently Unavailable"));
}

void TfmMainAdministration::About1Click()
{
    TAboutBox box(this);
    box.exec();
}

void TfmMainAdministration::Contents1Click()
{
    HelpViewer::showTopic(helpContents, this);
}

void TfmMainAdministration::TheStory1Click()
{
    // Opens the text shown in the label, which the constructor filled from storyAddress().
    OpenURL(ui->laTheStory->text());
}

} // namespace fire
