/*
 * Edits one security account: names, password, rights level, departments and modules, with buttons
 * to insert, find and delete accounts. Most controls are bound to the account's row in account_,
 * which showFields fills; a save gathers the screen into dm_, which does the database work. Mode
 * and UserID steer the flow: SaveAccount writes in EditMode and InsertMode alone, and UserID 0
 * means no stored account is on screen. Ticking a module box acts on the account's items at once,
 * so the attached_ flags decide which box changes reach moduleTicked, and code that merely shows
 * data must switch them off.
 */
#include "core/security/TfmEditSecurityForm.h"

#include "core/app/InstallationContent.h"
#include "core/lookups/TfmLookupDialog.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "core/security/TfmAddModuleItem.h"
#include "core/security/TfmEditSecurityItems.h"
#include "platform/crypto/MaintenancePassword.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/ListWidgetLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditSecurityForm.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <utility>

namespace fire {

namespace {

constexpr int editSecurityFormHelp = 154;

const QString administratorName = QStringLiteral("ADMINISTRATOR");

// The account's row on screen: its names, rights, modules and departments.
const QString rightsField = QStringLiteral("ADMINLEVEL");
const QString departmentsField = QStringLiteral("FDIDS");

// Builds the row's field name for a module, so module 3 is "MODULE3". The constructor creates and
// binds the fields under these names, and setTicked and showFields must address them the same way.
QString moduleField(int moduleId)
{
    return QStringLiteral("MODULE%1").arg(moduleId);
}

// True when the user moved the focus by mouse, Tab, Backtab or shortcut. Focus set by code or
// regained when a message box closes has another reason, so the administrator question does not
// trigger itself again. The type test must come first, because the cast holds for focus events
// alone.
bool userEntered(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

TfmEditSecurityForm::TfmEditSecurityForm(TdmOrvaneSecurity& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditSecurityForm>())
{
    ui->setupUi(this);
    setProperty("helpContext", editSecurityFormHelp);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    account_.dataSet().setObjectName(QStringLiteral("account"));
    const std::pair<QLineEdit*, const char*> boxes[] = {{ui->edUserName, "USERNAME"},
                                                        {ui->edFirstName, "FIRST_NAME"},
                                                        {ui->edMI, "MI"},
                                                        {ui->edLastName, "LAST_NAME"}};
    for (const auto& [edit, column] : boxes)
        account_.addTextOf(fireDatabase, QStringLiteral("OVUSERS"), QLatin1String(column));
    // Held as text of one character, since the radio group's values are the strings "0", "1" and
    // "2".
    account_.addField(rightsField, FieldType::VarChar, 1);
    for (int m = 0; m < moduleCount; ++m)
        account_.addField(moduleField(m), FieldType::Boolean);
    account_.addField(departmentsField, FieldType::VarChar);
    account_.show({});
    for (const auto& [edit, column] : boxes) {
        Binder::bind(edit, account_.source(), QLatin1String(column));
        UpperCaseInput::keep(edit);
    }
    // The buttons in their order: User, FDID Level, System Administrator.
    rights_ = new RadioGroupLink(ui->rgAdminRights, account_.source(), rightsField,
                                 {QString::number(TdmOrvaneSecurity::User),
                                  QString::number(TdmOrvaneSecurity::FDIDLevel),
                                  QString::number(TdmOrvaneSecurity::SystemAdministrator)});
    // However a level was checked, the account's row holds it.
    for (int level = TdmOrvaneSecurity::User; level <= TdmOrvaneSecurity::SystemAdministrator;
         ++level)
        connect(rights_->button(QString::number(level)), &QRadioButton::toggled, this,
                [this, level](bool on) {
                    // The button being switched off signals too and is ignored. The flag stops the
                    // echo while the row is being shown or written, and a row that already holds
                    // the level needs no write.
                    if (!on || followingRights_ ||
                        account_.dataSet().fieldByName(rightsField).asString() ==
                            QString::number(level))
                        return;
                    const QScopedValueRollback quiet(followingRights_, true);
                    account_.choose(rightsField, QString::number(level));
                });
    Binder::bind(ui->lbFDIDs, account_.source(), departmentsField);
    // Bound before the tick handlers connect: a tick is the row's before its handler runs.
    for (int m = 0; m < moduleCount; ++m)
        Binder::bind(moduleBox(m), account_.source(), moduleField(m));
    // Until the window shows, only the first module box answers a tick.
    attached_[0] = true;
    for (int m = 0; m < moduleCount; ++m) {
        connect(moduleBox(m), &QCheckBox::toggled, this, [this, m](bool on) {
            if (!attached_[m])
                return;
            // However the box was ticked, the account's row holds it before the handler runs;
            // the box showing the row meanwhile is no tick of its own.
            {
                const QScopedValueRollback quiet(attached_[static_cast<size_t>(m)], false);
                account_.choose(moduleField(m), on);
            }
            // The rollback above has ended, so the box's flag is on again here. moduleTicked
            // relies on that when it ticks the box back and wants the handler to run.
            moduleTicked(m, on);
        });
        connect(itemsButton(m), &QToolButton::clicked, this,
                [this, m]() { RunUserAction([this, m] { ShowSecurityItems(m); }); });
    }
    const QList<QWidget*> editable{ui->edUserName,  ui->edPassword,    ui->edReEnter,
                                   ui->edFirstName, ui->edMI,          ui->edLastName,
                                   ui->rbUser,      ui->rbFDIDLevel,   ui->rbSystemAdministrator,
                                   ui->lbFDIDs,     ui->btnSelectFDIDs};
    // Entering one of these controls passes through eventFilter, which asks before the
    // ADMINISTRATOR account is changed. The OK button is left out because a refused question sends
    // the focus there.
    for (QWidget* control : editable)
        control->installEventFilter(this);
    for (int m = 0; m < moduleCount; ++m) {
        moduleBox(m)->installEventFilter(this);
        itemsButton(m)->installEventFilter(this);
    }
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    // Cancel just closes the window; what an earlier Apply stored stays stored.
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbApply, &QPushButton::clicked, this, [this]() { bbApplyClick(); });
    connect(ui->bbInsert, &QPushButton::clicked, this, [this]() { bbInsertClick(); });
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbFind, &QPushButton::clicked, this, [this]() { bbFindClick(); });
    connect(ui->btnSelectFDIDs, &QPushButton::clicked, this, [this]() { btnSelectFDIDsClick(); });
    connect(ui->btnAddModuleItems, &QPushButton::clicked, this,
            [this]() { btnAddModuleItemsClick(); });
}

TfmEditSecurityForm::~TfmEditSecurityForm()
{
    // The connections last until the QObject base is destroyed, after this class's own members.
    // With the flags off, a box that changes during teardown returns before it touches account_ or
    // dm_.
    attachTicks(false);
}

// The position in the array is the module's number, so the order must not change. A number outside
// the array, negative ones included, makes at() throw std::out_of_range. If moduleCount grows
// without a new box here, the last entries are null.
QCheckBox* TfmEditSecurityForm::moduleBox(int moduleId) const
{
    const std::array<QCheckBox*, moduleCount> boxes{ui->cbModule0, ui->cbModule1, ui->cbModule2,
                                                    ui->cbModule3, ui->cbModule4, ui->cbModule5,
                                                    ui->cbModule6, ui->cbModule7};
    return boxes.at(static_cast<size_t>(moduleId));
}

// Must keep the same order as moduleBox: the button at position m opens the items of the module
// whose box is at position m.
QToolButton* TfmEditSecurityForm::itemsButton(int moduleId) const
{
    const std::array<QToolButton*, moduleCount> buttons{ui->sbtItems0, ui->sbtItems1, ui->sbtItems2,
                                                        ui->sbtItems3, ui->sbtItems4, ui->sbtItems5,
                                                        ui->sbtItems6, ui->sbtItems7};
    return buttons.at(static_cast<size_t>(moduleId));
}

// Looks at the level of the login, not of the account on screen; FDIDLevel (1) and
// SystemAdministrator (2) both qualify.
bool TfmEditSecurityForm::administrator() const
{
    return dm_.LoginAdminLevel > TdmOrvaneSecurity::User;
}

// With no button checked the value is empty and counts as User, the lowest level.
int TfmEditSecurityForm::rights() const
{
    const QString chosen = rights_->value();
    return chosen.isEmpty() ? TdmOrvaneSecurity::User : chosen.toInt();
}

void TfmEditSecurityForm::attachTicks(bool on)
{
    attached_.fill(on);
}

// Changes a box through the row. With runHandler false the box's flag is off for the duration, so
// moduleTicked stays out of it; with true the flag keeps its current state, so a box not yet
// attached remains silent.
void TfmEditSecurityForm::setTicked(int moduleId, bool on, bool runHandler)
{
    const QScopedValueRollback keep(attached_[static_cast<size_t>(moduleId)],
                                    runHandler && attached_[static_cast<size_t>(moduleId)]);
    account_.choose(moduleField(moduleId), on);
}

void TfmEditSecurityForm::showFields(const QString& userName, const QString& firstName,
                                     const QString& mi, const QString& lastName, int level,
                                     const QStringList& modules, const QStringList& fdids)
{
    QVariantMap values{
        {QStringLiteral("USERNAME"), userName},
        {QStringLiteral("FIRST_NAME"), firstName},
        {QStringLiteral("MI"), mi},
        {QStringLiteral("LAST_NAME"), lastName},
        {departmentsField, fdids.isEmpty() ? QVariant() : QVariant(ListWidgetLink::joined(fdids))}};
    // ClearFields and a new account pass -1, which leaves the rights out of the values.
    if (level >= 0)
        values.insert(rightsField, QString::number(level));
    // Modules are matched as text: a list of "0" and "3" sets those two boxes and clears the
    // others.
    for (int m = 0; m < moduleCount; ++m)
        values.insert(moduleField(m), modules.contains(QString::number(m)));
    // What is shown is no tick of the user's: no handler runs for it.
    const std::array<bool, moduleCount> attached = attached_;
    attachTicks(false);
    {
        const QScopedValueRollback quiet(followingRights_, true);
        account_.show(values);
    }
    // Puts back the flags as they were instead of switching all on: before the window shows, just
    // the first box may be attached.
    attached_ = attached;
}

QString TfmEditSecurityForm::typedName(const char* column)
{
    return account_.typedText(QLatin1String(column));
}

void TfmEditSecurityForm::showAccountFields()
{
    showFields(dm_.UserName, dm_.FirstName, dm_.MI, dm_.LastName, dm_.AdminLevel, dm_.Modules.List,
               dm_.FDIDs.List);
    // The tick handlers attached by now run: a held module without items gets them.
    for (const QString& module : dm_.Modules.List) {
        const int m = module.toInt();
        // showFields ran no handler, so it is called here by hand. Through showAccount every box
        // is attached, because ClearFields did that; for the login account shown before FormShow,
        // module 0 alone qualifies.
        if (m >= 0 && m < moduleCount && attached_[static_cast<size_t>(m)])
            moduleTicked(m, true);
    }
}

void TfmEditSecurityForm::ShowLoginAccount()
{
    // Must be set before the fields are shown, because moduleTicked does nothing while UserID is
    // 0.
    UserID = dm_.UserID;
    showAccountFields();
    if (dm_.AdminLevel > TdmOrvaneSecurity::User) {
        Mode = TdmOrvaneSecurity::EditMode;
        ui->edUserName->setEnabled(false);
    } else {
        // In ViewMode SaveAccount returns without writing.
        Mode = TdmOrvaneSecurity::ViewMode;
    }
}

void TfmEditSecurityForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs once, at the first real show. Spontaneous events come from the window system,
    // for example when a minimized window is restored.
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    FormShow();
}

void TfmEditSecurityForm::FormShow()
{
    ApplyRights();
    // Must follow ApplyRights, which enables the name box for every administrator; an existing
    // account keeps its name.
    if (Mode == TdmOrvaneSecurity::EditMode)
        ui->edUserName->setEnabled(false);
    ShowModuleButtons();
    attachTicks(true);
    // Needs both the ADMINISTRATOR account on screen and a login password that matches the
    // maintenance password. dm_.Password belongs to the login, not to the password box.
    const bool maintenance =
        ui->edUserName->text().compare(administratorName, Qt::CaseInsensitive) == 0 &&
        MaintenancePassword::matches(dm_.Password);
    ui->btnAddModuleItems->setVisible(maintenance);
}

void TfmEditSecurityForm::ApplyRights()
{
    const bool admin = administrator();
    for (QWidget* button : {ui->bbInsert, ui->bbDelete, ui->bbFind})
        button->setVisible(admin && Mode != TdmOrvaneSecurity::InsertMode);
    ui->bbOK->setVisible(admin);
    ui->bbApply->setVisible(admin);
    const QList<QWidget*> controls{ui->edUserName,    ui->edPassword,    ui->edReEnter,
                                   ui->edFirstName,   ui->edMI,          ui->edLastName,
                                   ui->rgAdminRights, ui->btnSelectFDIDs};
    for (QWidget* control : controls)
        control->setEnabled(admin);
    // Only what the administrator may hand out is offered: the rights up to his own and
    // the modules he holds.
    for (int level = TdmOrvaneSecurity::User; level <= TdmOrvaneSecurity::SystemAdministrator;
         ++level)
        rights_->button(QString::number(level))->setEnabled(level <= dm_.LoginAdminLevel);
    const GrantableRights grantable = dm_.Grantable();
    // A disabled box keeps its tick, so SaveAccount still counts a module the account holds but
    // this administrator may not grant.
    for (int m = 0; m < moduleCount; ++m)
        moduleBox(m)->setEnabled(admin && grantable.module(m));
    // OK is hidden for a plain user, so Enter is given to Cancel.
    if (!admin)
        ui->bbCancel->setDefault(true);
    EnableDelete();
}

void TfmEditSecurityForm::ShowModuleButtons()
{
    for (int m = 0; m < moduleCount; ++m) {
        const bool ticked = moduleBox(m)->isChecked();
        QToolButton* button = itemsButton(m);
        button->setEnabled(ticked && administrator());
        // A fresh palette each time lets a button that was red fall back to its normal colour once
        // its module is ticked.
        QPalette palette;
        if (!ticked)
            palette.setColor(QPalette::Button, Qt::red);
        button->setPalette(palette);
    }
}

void TfmEditSecurityForm::ClearFields()
{
    showFields({}, {}, {}, {}, -1, {}, {});
    // The password boxes are not bound to the account's row, so showing an empty row does not
    // clear them.
    ui->edPassword->clear();
    ui->edReEnter->clear();
    // From here on every module box answers the user's ticks, even if just the first did before.
    attachTicks(true);
    ShowModuleButtons();
}

void TfmEditSecurityForm::InsertCtrls()
{
    for (QWidget* button : {ui->bbInsert, ui->bbDelete, ui->bbFind})
        button->hide();
    ui->edUserName->setEnabled(true);
}

void TfmEditSecurityForm::EditCtrls()
{
    for (QWidget* button : {ui->bbInsert, ui->bbDelete, ui->bbFind})
        button->setVisible(administrator());
    ui->edUserName->setEnabled(false);
}

// Hands the screen to dm_ for SaveUser. Modules and FDIDs are copied as they stand, so SaveAccount
// must rebuild both lists first.
void TfmEditSecurityForm::SetDBFields()
{
    dm_.UserID = UserID;
    dm_.UserName = typedName("USERNAME");
    dm_.NewPassword = ui->edPassword->text();
    dm_.FirstName = typedName("FIRST_NAME");
    dm_.MI = typedName("MI");
    dm_.LastName = typedName("LAST_NAME");
    dm_.AdminLevel = rights();
    dm_.Mode = Mode;
    dm_.Modules.List = Modules.List;
    dm_.FDIDs.List = FDIDs.List;
}

// Checks the input, gathers it, stores it and shows the result. Invalid input and failed saves
// leave by exception, so each caller runs it inside RunUserAction. In ViewMode and SavedMode it
// reports success without writing, which lets OK close the window.
bool TfmEditSecurityForm::SaveAccount()
{
    if (Mode != TdmOrvaneSecurity::EditMode && Mode != TdmOrvaneSecurity::InsertMode)
        return true;
    if (Mode == TdmOrvaneSecurity::InsertMode && !dm_.IsUserNameFree(ui->edUserName->text()))
        throw std::runtime_error("Duplicate UserName Entered.... Duplicates are not allowed");
    // Two empty boxes are equal and pass; the stored password is then kept.
    if (ui->edPassword->text() != ui->edReEnter->text()) {
        ui->edPassword->clear();
        ui->edReEnter->clear();
        ui->edPassword->setFocus();
        throw std::runtime_error("Password must be entered identically twice.. Please Re-Enter");
    }
    Modules.List.clear();
    for (int m = 0; m < moduleCount; ++m)
        if (moduleBox(m)->isChecked())
            Modules.List << QString::number(m);
    FDIDs.List.clear();
    for (int row = 0; row < ui->lbFDIDs->count(); ++row)
        FDIDs.List << ui->lbFDIDs->item(row)->text();
    SetDBFields();
    dm_.SaveUser();
    // A new account enters with UserID 0. Its number must be taken over here, because moduleTicked
    // goes on to use it right after this save.
    UserID = dm_.UserID;
    showFields(dm_.UserName, dm_.FirstName, dm_.MI, dm_.LastName, dm_.AdminLevel, Modules.List,
               FDIDs.List);
    ui->edPassword->clear();
    ui->edReEnter->clear();
    if (Mode == TdmOrvaneSecurity::InsertMode) {
        // The account now exists, so the next save must change it and not insert it a second time.
        Mode = TdmOrvaneSecurity::EditMode;
        EditCtrls();
    }
    return true;
}

// Brings the account's stored items in line with a box that was just changed. A tick gives the
// module its items if it has none, and clearing it deletes them after a question. If storing
// fails, undo turns the box back.
void TfmEditSecurityForm::moduleTicked(int moduleId, bool ticked)
{
    const auto store = [&] {
        // Items belong to a stored account, so a new one is saved first; if that save throws, the
        // items are not touched.
        if (Mode == TdmOrvaneSecurity::InsertMode)
            SaveAccount();
        if (UserID == 0)
            return true;
        // OpenItems selects by these two values, so they must be set before it is called.
        dm_.UserID = UserID;
        dm_.ItemsModuleID = moduleId;
        if (ticked) {
            dm_.OpenItems();
            // Existing items keep their access values: seeding happens only when there are none,
            // and the items are then reopened to read the new rows.
            if (dm_.tqItems.isEmpty()) {
                dm_.SeedModuleItems(moduleId);
                dm_.OpenItems();
            }
            dm_.tqItems.close();
        } else if (dm_.DeleteModuleItems(moduleId)) {
            dm_.tqItems.close();
        } else {
            // The user said No. The box is ticked again with its handler, which finds the items
            // still there and leaves them as they are.
            setTicked(moduleId, true, true);
            return false;
        }
        return true;
    };
    // What could not be stored is not shown as done.
    const auto undo = [&] {
        // The handler stays off, otherwise turning the box back would itself seed or delete items.
        setTicked(moduleId, !ticked, false);
        ShowModuleButtons();
    };
    if (RunUserAction(store, undo))
        ShowModuleButtons();
}

void TfmEditSecurityForm::ShowSecurityItems(int moduleId)
{
    if (UserID == 0)
        return;
    dm_.UserID = UserID;
    dm_.ItemsModuleID = moduleId;
    TfmEditSecurityItems items(dm_, this);
    dm_.OpenItems();
    // An account can hold a module without items; they are created here so that the window has
    // rows to show.
    if (dm_.tqItems.isEmpty()) {
        dm_.SeedModuleItems(moduleId);
        dm_.OpenItems();
    }
    items.exec();
    dm_.tqItems.close();
}

void TfmEditSecurityForm::showAccount(int userId)
{
    Mode = TdmOrvaneSecurity::EditMode;
    ui->edUserName->setEnabled(false);
    ClearFields();
    // The confirmation counts for one account on screen, so the next one asks again.
    administratorConfirmed_ = false;
    UserID = userId;
    dm_.UserID = userId;
    if (!dm_.LoadAccount()) {
        // The account no longer exists. With UserID 0 and SavedMode the emptied screen belongs to
        // no account, and neither a save nor a tick writes anything.
        UserID = 0;
        Mode = TdmOrvaneSecurity::SavedMode;
        return;
    }
    dm_.LoadModules();
    dm_.LoadFDIDs();
    showAccountFields();
    EditCtrls();
    ShowModuleButtons();
    EnableDelete();
}

// Asks at most once per shown account after a Yes. After a No the focus moves to OK, away from the
// control being entered, and the next entry asks again. Other accounts pass without a question.
bool TfmEditSecurityForm::confirmAdministratorChange()
{
    if (administratorConfirmed_ || ui->edUserName->text() != administratorName)
        return true;
    if (Messages::show(MessageKind::Warning, QString(),
                       QStringLiteral("This is the ADMINISTRATOR Account\r\n"
                                      "Are you sure that you want to change it?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        administratorConfirmed_ = true;
        return true;
    }
    ui->bbOK->setFocus();
    return false;
}

bool TfmEditSecurityForm::eventFilter(QObject* watched, QEvent* event)
{
    // The answer is not needed here: a refusal has already moved the focus, and the event itself
    // is passed on either way.
    if (userEntered(event) && watched != ui->bbOK)
        confirmAdministratorChange();
    return QDialog::eventFilter(watched, event);
}

void TfmEditSecurityForm::bbOKClick()
{
    ApplyRights();
    // The window closes only after a successful save; otherwise it stays open with the input.
    if (RunUserAction([this] { SaveAccount(); }))
        accept();
}

void TfmEditSecurityForm::bbApplyClick()
{
    ApplyRights();
    // The account stays in edit, so later changes are stored by the next OK or Apply.
    RunUserAction([this] { SaveAccount(); });
}

void TfmEditSecurityForm::bbInsertClick()
{
    InsertCtrls();
    const auto undo = [this] {
        EditCtrls();
        ApplyRights();
    };
    // Stores the account on screen before it is cleared. Mode must still be the old one here,
    // since InsertMode would treat that account as new. If the save fails, the buttons return and
    // the account stays on screen.
    if (!RunUserAction([this] { SaveAccount(); }, undo))
        return;
    Mode = TdmOrvaneSecurity::InsertMode;
    ClearFields();
    UserID = 0;
    administratorConfirmed_ = false;
    ui->edUserName->setEnabled(true);
    ui->edUserName->setFocus();
    // A new account starts with every module the administrator may hand out.
    const GrantableRights grantable = dm_.Grantable();
    QStringList modules;
    for (int m = 0; m < moduleCount; ++m)
        if (grantable.module(m))
            modules << QString::number(m);
    // Shown without running the tick handlers. In InsertMode a handler saves the account first,
    // which would happen here before a name was typed.
    showFields({}, {}, {}, {}, -1, modules, {});
    ShowModuleButtons();
}

void TfmEditSecurityForm::EnableDelete()
{
    // The ADMINISTRATOR account keeps its button: it says why it stays.
    bool allowed = false;
    // If the rules cannot be read, allowed keeps its false and the button is disabled. The
    // database is asked last, and not at all for ADMINISTRATOR or when no stored account is on
    // screen.
    try {
        allowed =
            UserID != 0 && Mode != TdmOrvaneSecurity::InsertMode &&
            (ui->edUserName->text() == administratorName || dm_.DeleteRefusal(UserID).isEmpty());
    } catch (const std::exception& e) {
        qWarning() << "the delete rules could not be read:" << e.what();
    }
    ui->bbDelete->setEnabled(allowed);
}

void TfmEditSecurityForm::bbDeleteClick()
{
    if (ui->edUserName->text() == administratorName) {
        Messages::information(QStringLiteral("You Cannot delete the Administrator"));
        return;
    }
    if (UserID == 0 || Mode == TdmOrvaneSecurity::InsertMode)
        return;
    dm_.UserID = UserID;
    // Stops here when the user said No or the delete failed, leaving the account on screen.
    if (!RunUserAction([this] { return dm_.DeleteUser(UserID); }))
        return;
    ClearFields();
    UserID = 0;
    // In SavedMode a later OK or Apply finds nothing to store.
    Mode = TdmOrvaneSecurity::SavedMode;
    EnableDelete();
}

void TfmEditSecurityForm::bbFindClick()
{
    RunUserAction([this] {
        dm_.tqUsers.open();
        TfmLookupDialog lookup(QStringLiteral("Lookup Users"), dm_.tqUsers,
                               {{QStringLiteral("USERNAME"), 25},
                                {QStringLiteral("LAST_NAME"), 30},
                                {QStringLiteral("FIRST_NAME"), 30},
                                {QStringLiteral("MI"), 1}},
                               false, editSecurityFormHelp, this);
        // The row test covers a lookup accepted on an empty list, where there is no USERID to
        // read.
        if (lookup.exec() == QDialog::Accepted && onRow(dm_.tqUsers))
            showAccount(integer(dm_.tqUsers, "USERID"));
    });
    // Closed outside the action, so the query does not stay open after a cancelled lookup.
    dm_.tqUsers.close();
}

void TfmEditSecurityForm::btnSelectFDIDsClick()
{
    if (!confirmAdministratorChange())
        return;
    RunUserAction([this] {
        dm_.tqFD.open();
        TfmLookupDialog departments(QStringLiteral("Select FDID"), dm_.tqFD,
                                    {{QStringLiteral("FDID"), 5}, {QStringLiteral("NAME"), 30}},
                                    true, editSecurityFormHelp, this);
        QStringList current;
        for (int row = 0; row < ui->lbFDIDs->count(); ++row)
            current << ui->lbFDIDs->item(row)->text();
        // Accepting replaces the whole list, so the departments already held are marked first;
        // otherwise they would be lost when one is added.
        departments.preselect(QStringLiteral("FDID"), current);
        // The choice goes to the account's row, and the bound list shows it. SaveAccount reads
        // that list, so nothing is stored until then.
        if (departments.exec() == QDialog::Accepted)
            account_.choose(departmentsField, ListWidgetLink::joined(departments.selectedValues(
                                                  QStringLiteral("FDID"))));
        departments.clearSelection();
    });
    dm_.tqFD.close();
}

void TfmEditSecurityForm::btnAddModuleItemsClick()
{
    if (Messages::confirm(QStringLiteral("Do You Wish To Add Modules Items?")) != QMessageBox::Yes)
        return;
    Messages::information(QStringLiteral("Please Contact %1 before Adding Any Module Items!")
                              .arg(InstallationContent::load().companyName));
    TfmAddModuleItem catalogue(this);
    catalogue.exec();
}

} // namespace fire
