/*
 * Runs the control centre window from a command table. The constructor gives the action or button
 * named after each command its icon, hover text and click handler. Commands are then enabled by
 * page and module: FormShow does this for the Incidents page and for the first module held, and
 * PCChange for each page opened later. The enable method only switches on, so a command stays
 * enabled after its page is left. FormShow runs on the first showing and FormClose on the first
 * call of done.
 */
#include "shell/TfmMainAdministration.h"
#include "platform/data/Database.h"

#include "core/app/InstallationContent.h"
#include "core/app/ProgramInfo.h"
#include "core/app/StartLogo.h"
#include "core/app/TAboutBox.h"
#include "core/app/TdmMain.h"
#include "core/app/TrainingFormType.h"
#include "core/hosts/HelpViewer.h"
#include "core/util/TextHelpers.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/os/Registry.h"
#include "platform/ui/Binder.h"
#include "shell/HoverCaption.h"
#include "shell/MainCommands.h"
#include "ui_TfmMainAdministration.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

namespace fire {

const QString TfmMainAdministration::BaseCaption =
    QStringLiteral("Kestrova - Professional Fire Software Control Center - 2017");
const QString TfmMainAdministration::HoverPrefix = QStringLiteral("Kestrova 2017 -  ");

namespace {

// The help topic the contents entry of the Help menu opens.
constexpr int helpContents = 0;

// Without a main data module no module counts as held, so pages enable nothing.
bool holds(int moduleId)
{
    return dmMain && dmMain->HasModule(moduleId);
}

// The registry value wins; an empty one falls back to the address in the installation content.
QString storyAddress()
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false);
    const QString address = registry.readString(QStringLiteral("StoryAddress"));
    return address.isEmpty() ? InstallationContent::load().webAddress : address;
}

} // namespace

TfmMainAdministration::TfmMainAdministration(QWidget* parent)
    : TfmMainAdministration(MainCommands(), parent)
{
}

// Takes any command table, so the window can be built with one other than MainCommands.
TfmMainAdministration::TfmMainAdministration(CommandTable commands, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmMainAdministration>()),
      commands_(std::move(commands))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmMainAdministration"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(BaseCaption);

    tqCurrentUser.setObjectName(QStringLiteral("tqCurrentUser"));
    tqCurrentUser.setDatabaseName(fireDatabase);
    tqCurrentUser.setSql(
        QStringLiteral("SELECT USERID, USERNAME FROM OVUSERS WHERE USERID = :USERID"));
    dsCurrentUser.setDataSet(&tqCurrentUser);
    Binder::bind(ui->dbeCurrentUser, &dsCurrentUser, QStringLiteral("USERNAME"));
    ui->laTheStory->setText(storyAddress());

    // Has to exist before wireButtons, which registers the buttons and background areas with it.
    hover_ = new HoverCaption(this, BaseCaption, HoverPrefix);
    // This command only turns to a page of this window, so its launcher is set here and ignores
    // the widget it is passed.
    commands_.setLauncher(QStringLiteral("aiFireIncident"),
                          [this](QWidget*) { aiFireIncidentExecute(); });
    wireButtons();
    wireCommands();
    wireMenu();
    connect(ui->PC, &QTabWidget::currentChanged, this, [this]() {
        followPageHelp();
        PCChange();
    });
    followPageHelp();

    if (dmMain)
        StartLogo::Show(*dmMain);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header of the form
// supplies.
TfmMainAdministration::~TfmMainAdministration() = default;

void TfmMainAdministration::wireButtons()
{
    for (const Command& command : commands_.commands()) {
        if (auto* action = findChild<QAction*>(command.name)) {
            action->setIcon(QIcon::fromTheme(command.icon));
            // A text set in the form takes precedence over the command's caption.
            if (action->text().isEmpty() && !command.caption.isEmpty())
                action->setText(command.caption);
        }
    }
    // Shortcuts work wherever the focus is in the window.
    for (QActionGroup* list : {ui->ActionList1, ui->alAdministration})
        addActions(list->actions());
    for (auto* button : ui->PC->findChildren<QToolButton*>()) {
        // A button may name an action in boundAction. If that action exists, the button adopts it
        // and is described by the action's command; otherwise the command is looked up by the
        // button's own name.
        const QString actionName = button->property("boundAction").toString();
        auto* action = actionName.isEmpty() ? nullptr : findChild<QAction*>(actionName);
        const Command* command = commands_.find(action ? actionName : button->objectName());
        if (action)
            button->setDefaultAction(action);
        else if (command)
            button->setIcon(QIcon::fromTheme(command->icon));
        // A second button of a command may describe it in words of its own page.
        const QVariant ownText = button->property("hoverText");
        // A hoverText property that is present but empty silences the button, even when its
        // command has a hover text.
        const QString hoverText = ownText.isValid() ? ownText.toString()
                                  : command         ? command->hover
                                                    : QString();
        if (!hoverText.isEmpty())
            hover_->addButton(button, hoverText);
    }
    // addBackground uses the pointer at once, so each page must contain at least one QFrame.
    for (int i = 0; i < ui->PC->count(); ++i)
        hover_->addBackground(ui->PC->widget(i)->findChild<QFrame*>());
    hover_->addBackground(ui->tsE911);
    hover_->addBackground(ui->PC->tabBar());
}

void TfmMainAdministration::wireCommands()
{
    // The table does not change after the window is built, so its records stay put.
    for (const Command& command : commands_.commands()) {
        const Command* c = &command;
        // The user id is read at each click, not when the window is built.
        auto run = [this, c]() { CommandTable::run(*c, CurrentUserID(), this); };
        // An action takes precedence and the button is then not connected: a button bound to the
        // action already triggers it, and a second connection would run the command twice.
        if (auto* action = findChild<QAction*>(command.name))
            connect(action, &QAction::triggered, this, run);
        else if (auto* button = findChild<QAbstractButton*>(command.name))
            connect(button, &QAbstractButton::clicked, this, run);
    }
}

void TfmMainAdministration::wireMenu()
{
    // Closing the visible dialog leads through reject to done, so Exit also runs FormClose.
    connect(ui->Exit1, &QAction::triggered, this, &QWidget::close);
    connect(ui->Contents1, &QAction::triggered, this, [this]() { Contents1Click(); });
    connect(ui->About1, &QAction::triggered, this, [this]() { About1Click(); });
    connect(ui->TheStory1, &QAction::triggered, this, [this]() { TheStory1Click(); });
}

void TfmMainAdministration::enable(const QString& name)
{
    if (auto* action = findChild<QAction*>(name))
        action->setEnabled(true);
    else if (auto* widget = findChild<QWidget*>(name))
        widget->setEnabled(true);
}

// With atStart true, commands whose enabledAtStart is false are skipped; PCChange enables those
// when their page is opened.
void TfmMainAdministration::enableModulePage(int moduleId, const QString& page, bool atStart)
{
    const CommandPage wanted{page, moduleId};
    for (const Command& command : commands_.commands())
        if (command.pages.contains(wanted) && (command.enabledAtStart || !atStart))
            enable(command.name);
}

void TfmMainAdministration::followPageHelp()
{
    // If the page has no helpContext, the invalid value removes the window's property, so the
    // previous page's topic does not linger.
    setProperty("helpContext", ui->PC->currentWidget()->property("helpContext"));
}

void TfmMainAdministration::PCChange()
{
    hover_->showBase();
    const QString page = ui->PC->currentWidget()->objectName();
    for (const Command& command : commands_.commands())
        for (const CommandPage& place : command.pages)
            if (place.page == page && holds(place.moduleId))
                enable(command.name);
}

// The list is a priority order, and only the first module held counts. A user with modules 1 and 5
// gets the tsPrevention commands now and those of tsAdministration on opening that page.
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
            enableModulePage(moduleId, page, true);
            return;
        }
    }
}

QString TfmMainAdministration::TrainingFormType(bool companyBased)
{
    // The fire:: prefix is needed because the member of the same name hides the free function.
    return fire::TrainingFormType(companyBased, UserPref.SeparateTraining());
}

bool TfmMainAdministration::StartEraseBatch(const QString& folder)
{
    // Only from the program folder: a batch file in whatever folder is current could have
    // been put there by anyone who can write to it.
    const QString file = QDir(folder).filePath(QStringLiteral("Erase.bat"));
    if (!QFileInfo(file).isFile())
        return false;
    // Started detached so that it can outlive the program. Naming the shell means the file needs
    // no execute permission, and true says only that the process started.
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {file}, folder);
}

void TfmMainAdministration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example after minimising, and must not
    // repeat the setup.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TfmMainAdministration::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfmMainAdministration::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the control centre; only Exit and the close box do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmMainAdministration::done(int result)
{
    // done may be called again, but the clean-up runs once.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfmMainAdministration::FormShow()
{
    ProgramFolder = fire::ProgramFolder();
    {
        // Signals are blocked because currentChanged fires only if the page really changes.
        // Calling the two handlers directly below runs them exactly once in either case.
        const QSignalBlocker quiet(ui->PC);
        ui->PC->setCurrentWidget(ui->tsIncidents);
    }
    followPageHelp();
    PCChange();
    EnableFirstModuleActions();
    // The incident data module serves the current user once it exists; the window's own
    // query stands in when the window runs without it.
    Query& user = dmNewFireAdmin ? dmNewFireAdmin->tqCurrentUser : tqCurrentUser;
    dsCurrentUser.setDataSet(&user);
    // Closed first, so that a query already open is run again with the current user's id.
    user.close();
    user.paramByName(QStringLiteral("USERID")).setAsInteger(CurrentUserID());
    user.open();
    ui->laLoUser->setText(ui->dbeCurrentUser->text());
    ui->mmCurrentUser->setText(QStringLiteral("    Current User: ") + ui->laLoUser->text());
}

void TfmMainAdministration::FormActivate()
{
    // Other windows name their own help file; the control centre takes its own back.
    SetApplicationHelpFile((ProgramFolder.isEmpty() ? fire::ProgramFolder() : ProgramFolder) +
                           QStringLiteral("Help/Kestrova.Hlp"));
    // The button is not tied to the action, so its state is copied on each activation.
    ui->sbNewIncident->setEnabled(ui->AiNFIRS50->isEnabled());
}

void TfmMainAdministration::FormClose()
{
    StartEraseBatch(ProgramFolder.isEmpty() ? fire::ProgramFolder() : ProgramFolder);
    // Only the window's own query is closed; the one in the incident data module is left to that
    // module.
    tqCurrentUser.close();
}

void TfmMainAdministration::aiFireIncidentExecute()
{
    // Only the page changes: the caption and the enabled actions stay as they are.
    {
        const QSignalBlocker quiet(ui->PC);
        ui->PC->setCurrentWidget(ui->tsIncidents);
    }
    // The blocked signal would have done this too, so the help topic is updated by hand.
    followPageHelp();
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
    OpenURL(ui->laTheStory->text());
}

} // namespace fire
