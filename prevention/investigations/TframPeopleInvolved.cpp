/*
 * Hosts the editing of one person: type and name, addresses, phones and physical details, all on
 * the rows of one shared people module. Names and addresses are edited in panels that report back
 * through closed, whereas phones are edited in place and handled as each field is left. Toolbar
 * buttons and list menus share the same actions, which lead to the insert, edit and delete
 * methods. After an address panel closes or a phone field is left, the list may be read again at
 * the same row and its columns are then labelled anew.
 */
#include "prevention/investigations/TframPeopleInvolved.h"
#include "prevention/investigations/InvFrameEntry.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TframEditAddress.h"
#include "prevention/investigations/TframEditName.h"
#include "prevention/investigations/TframPeopleDetail.h"
#include "ui_TframPeopleInvolved.h"

#include <QAction>
#include <QHeaderView>
#include <tuple>

namespace fire {

namespace {

void digitsOnly(QLineEdit* edit)
{
    NumberKeys::keep(edit, NumberKeys::Rule::digits());
}

void listRows(DBGrid* grid, DataSource* rows, const QStringList& columns)
{
    grid->setDataSource(rows, columns);
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    // With this policy Qt builds the context menu from the widget's own actions, which is why
    // action() adds each one to its list.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Reads the rows again, standing on the row of the key, when nothing waits to be written:
// the type descriptions then follow a changed type.
void rereadAt(Query& rows, const char* key)
{
    // Closing the query now could lose an edit or an unsaved change, so in those cases the rows
    // stay as they are.
    if (!rows.isOpen() || rows.isEditing() || rows.updatesPending())
        return;
    // The key is taken before the close, while the row can still be read. Standing on key 57, the
    // rows are closed, opened and searched for 57. On an empty list the value stays invalid and no
    // search is made.
    const QVariant at = onRow(rows) ? field(rows, key).value() : QVariant();
    rows.close();
    rows.open();
    if (at.isValid() && !at.isNull())
        rows.locate(QLatin1String(key), at);
}

void focusFirstInput(QWidget* panel)
{
    // The search covers nested children too, and follows the order of the object tree, not the tab
    // order. Visibility is tested relative to the panel, so it does not depend on the windows
    // around it being shown.
    for (QWidget* child : panel->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() &&
            child->isVisibleTo(panel)) {
            child->setFocus(Qt::OtherFocusReason);
            return;
        }
    // With no usable input, the panel itself takes the focus.
    panel->setFocus(Qt::OtherFocusReason);
}

} // namespace

TframPeopleInvolved::TframPeopleInvolved(TdmInvPeople& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframPeopleInvolved>()), dm_(dm)
{
    ui->setupUi(this);
    CodedFields::bind(
        {{ui->dbePersonType, ui->dblcPersonType, &dm_.dsPerson, "PERSONTYPE", &dm_.tqPersonType}});

    listRows(
        ui->dbgAddresses, &dm_.dsAddresses,
        {QStringLiteral("FULLADDRESS"), QStringLiteral("CSZ"), QStringLiteral("ADDRESS_TYPE")});
    ui->dbgAddresses->setColumnWidth(0, 240);
    ui->dbgAddresses->setColumnWidth(1, 180);
    listRows(ui->dbgPhones, &dm_.dsPhones,
             {QStringLiteral("PHONE_TYPE"), QStringLiteral("AREA_CODE"),
              QStringLiteral("PHONE_NUMBER")});
    ui->dbgPhones->setColumnWidth(0, 160);
    // The captions sit on dataset fields, so they are set here for the rows already open and again
    // after each reread.
    labelColumns();

    openIfClosed(dm_.tqPhoneType);
    DataSource* phones = &dm_.dsPhones;
    Binder::bind(ui->dblcPhoneType, phones, QStringLiteral("PHONE_TYPE_ID"),
                 LookupList{&dm_.tqPhoneType, QStringLiteral("PHONE_TYPE_ID"),
                            QStringLiteral("DESCRIPTION"), 0});
    digitsOnly(ui->dbeAreaCode);
    digitsOnly(ui->dbePhoneNumber);
    Binder::bind(ui->dbeAreaCode, phones, QStringLiteral("AREA_CODE"));
    Binder::bind(ui->dbePhoneNumber, phones, QStringLiteral("PHONE_NUMBER"));
    // This has to stay below the binds, which give these widgets their links.
    for (QWidget* phoneField :
         std::initializer_list<QWidget*>{ui->dblcPhoneType, ui->dbeAreaCode, ui->dbePhoneNumber})
        connect(FieldLink::of(phoneField), &FieldLink::left, this,
                [this]() { RunUserAction([this]() { leavePhoneField(); }); });

    ui->sbInsertAddress->setDefaultAction(action(QStringLiteral("Insert New Address"),
                                                 ui->dbgAddresses,
                                                 &TframPeopleInvolved::InsertAddress));
    ui->sbEditAddress->setDefaultAction(action(QStringLiteral("Edit Current Address"),
                                               ui->dbgAddresses,
                                               &TframPeopleInvolved::EditAddress));
    ui->sbDeleteAddress->setDefaultAction(action(QStringLiteral("Delete Current Address"),
                                                 ui->dbgAddresses,
                                                 &TframPeopleInvolved::DeleteAddress));
    ui->sbInsertPhone->setDefaultAction(action(QStringLiteral("Insert New Phone Number"),
                                               ui->dbgPhones, &TframPeopleInvolved::InsertPhone));
    ui->sbEditPhone->setDefaultAction(action(QStringLiteral("Edit Current Phone Number"),
                                             ui->dbgPhones, &TframPeopleInvolved::EditPhone));
    ui->sbDeletePhone->setDefaultAction(action(QStringLiteral("Delete Current Phone Number"),
                                               ui->dbgPhones, &TframPeopleInvolved::DeletePhone));
    connect(ui->dbgAddresses, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { EditAddress(); }); });

    // The name panel opens under the type and name; the details close the frame.
    namePanel_ = new TframEditName(dm_, this);
    // The name panel is made once and then only shown and hidden, unlike the address panel, which
    // is made anew for each edit.
    namePanel_->hide();
    ui->layMain->insertWidget(1, namePanel_);
    connect(namePanel_, &TframEditName::closed, this,
            [this]() { RunUserAction([this]() { RefreshName(); }); });
    connect(ui->sbEditName, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { EditName(); }); });
    details_ = new TframPeopleDetail(dm_, ui->pnlDetails);
    ui->layDetails->addWidget(details_);

    // Entering the frame from outside starts an edit of the person.
    InvFrameEntry::connect(this, [this]() { dm_.EditPerson(); });
    RefreshName();
}

TframPeopleInvolved::~TframPeopleInvolved()
{
    // The callback captures this, so it must not outlive the frame.
    InvFrameEntry::disconnect(this);
    for (QWidget* phoneField :
         std::initializer_list<QWidget*>{ui->dblcPhoneType, ui->dbeAreaCode, ui->dbePhoneNumber})
        phoneField->removeEventFilter(this);
    QuietChildren(this);
}

// Makes one action that serves both the tool button and the context menu of the list. The step is
// a pointer to one of this class's methods, run inside RunUserAction. The frame is the action's
// parent and deletes it; the list only refers to it.
QAction* TframPeopleInvolved::action(const QString& text, QWidget* list,
                                     void (TframPeopleInvolved::*step)())
{
    auto* made = new QAction(text, this);
    connect(made, &QAction::triggered, this,
            [this, step]() { RunUserAction([this, step]() { (this->*step)(); }); });
    list->addAction(made);
    return made;
}

void TframPeopleInvolved::labelColumns()
{
    for (const auto& [rows, column, caption] :
         {std::tuple{&dm_.tqAddresses, "FULLADDRESS", "Address"},
          std::tuple{&dm_.tqAddresses, "CSZ", "City State Zip"},
          std::tuple{&dm_.tqAddresses, "ADDRESS_TYPE", "Type"},
          std::tuple{&dm_.tqPhones, "PHONE_TYPE", "Type"},
          std::tuple{&dm_.tqPhones, "AREA_CODE", "Area Code"},
          std::tuple{&dm_.tqPhones, "PHONE_NUMBER", "Number"}})
        if (rows->isOpen())
            field(*rows, column).displayLabel = QLatin1String(caption);
}

void TframPeopleInvolved::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    RunUserAction([this]() {
        // Both are asked for at every showing, as the module's person may differ from the one
        // present when the frame was made.
        RefreshName();
        details_->ShowOtherPeopleButton(dm_.ShowsOtherPeople());
    });
}

void TframPeopleInvolved::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    RefreshName();
}

void TframPeopleInvolved::RefreshName()
{
    ui->edPersonName->setText(dm_.PersonName());
}

void TframPeopleInvolved::EditName()
{
    // The person goes into edit first, so if that fails the panel does not open.
    dm_.EditPerson();
    namePanel_->show();
}

// ---- addresses --------------------------------------------------------------------------

void TframPeopleInvolved::InsertAddress()
{
    // The new row exists before the panel is made, so the panel is bound while the list stands on
    // it.
    dm_.AddAddress();
    showAddressPanel();
}

void TframPeopleInvolved::EditAddress()
{
    // The button, the menu and a double click all end up here, and the first two can be used on an
    // empty list.
    if (!onRow(dm_.tqAddresses))
        return;
    dm_.EditAddress();
    showAddressPanel();
}

void TframPeopleInvolved::DeleteAddress()
{
    if (!onRow(dm_.tqAddresses))
        return;
    dm_.RemoveAddress();
    // A deletion is saved at once, whereas an inserted or edited address waits for OK in the
    // panel.
    dm_.SaveAddresses();
}

void TframPeopleInvolved::showAddressPanel()
{
    // The old panel is deleted here and not when it closes: closed is emitted from inside the
    // panel's own method, so the panel must still exist while addressPanelClosed runs.
    delete addressPanel_;
    addressPanel_ = new TframEditAddress(dm_, ui->pnlAddressEdit);
    ui->layAddressEdit->addWidget(addressPanel_);
    connect(addressPanel_, &TframEditAddress::closed, this,
            [this]() { RunUserAction([this]() { addressPanelClosed(); }); });
    // The list stays on the address being typed until the panel is closed.
    ui->gbAddresses->setEnabled(false);
    addressPanel_->show();
    focusFirstInput(addressPanel_);
}

void TframPeopleInvolved::addressPanelClosed()
{
    // The list is enabled before anything that may fail, so an error in the reread cannot leave it
    // locked. OK and Cancel both come this way.
    ui->gbAddresses->setEnabled(true);
    rereadAt(dm_.tqAddresses, "ADDRESS_ID");
    labelColumns();
}

// ---- phones -----------------------------------------------------------------------------

void TframPeopleInvolved::InsertPhone()
{
    dm_.AddPhone();
    // Phones have no panel: the focus moves to the type, the first of the three bound fields, and
    // typing goes on in the frame.
    ui->dblcPhoneType->setFocus(Qt::OtherFocusReason);
}

void TframPeopleInvolved::EditPhone()
{
    if (!onRow(dm_.tqPhones))
        return;
    dm_.EditPhone();
    ui->dblcPhoneType->setFocus(Qt::OtherFocusReason);
}

void TframPeopleInvolved::DeletePhone()
{
    if (!onRow(dm_.tqPhones))
        return;
    dm_.RemovePhone();
    // As with addresses, a deletion does not wait for a further step by the user.
    dm_.SavePhones();
}

void TframPeopleInvolved::leavePhoneField()
{
    // The module decides whether leaving the field calls for a reread. On false the rows and the
    // cursor stay untouched. On true, rereadAt still makes its own check and skips the reread
    // while the phone is in edit or unsaved.
    if (!dm_.LeavePhoneField())
        return;
    rereadAt(dm_.tqPhones, "PHONE_NUMBER_ID");
    labelColumns();
}

} // namespace fire
