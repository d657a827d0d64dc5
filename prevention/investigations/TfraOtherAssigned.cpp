/*
 * Edits one outside person assigned to an investigation, with the addresses and phone numbers
 * shown in two read-only grids. The boxes are bound to the person's row, while name, address and
 * phone changes go through dialogs started from buttons, context menus or double clicks. Each
 * address or phone dialog is preceded by putting the row into insert or edit in the data module,
 * and followed by closing and reopening that list. Entering the frame puts the person's row in
 * edit unless it already is.
 */
#include "prevention/investigations/TfraOtherAssigned.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/InvFrameEntry.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfmEditAddress.h"
#include "prevention/investigations/TfmEditName.h"
#include "prevention/investigations/TfmEditOtherInvPhone.h"
#include "ui_TfraOtherAssigned.h"

#include <QAction>
#include <QHeaderView>

namespace fire {

namespace {

// True just for an explicit Yes. No is the default button, so pressing Enter does not delete.
bool confirmedDelete(const QString& question)
{
    return Messages::show(MessageKind::Confirmation, {}, question,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Columns the row set does not have are skipped, so the captions can be set whatever state the
// query is in.
void labelColumns(DataSet& rows, std::initializer_list<std::pair<const char*, const char*>> labels)
{
    for (const auto& [name, label] : labels)
        if (Field* column = rows.findField(QLatin1String(name)))
            column->displayLabel = QLatin1String(label);
}

} // namespace

TfraOtherAssigned::TfraOtherAssigned(TdmInvPersonnel& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfraOtherAssigned>()), dm_(dm)
{
    ui->setupUi(this);
    // The list of person types is opened before the type box is bound to it; a list that is
    // already open is left as it is.
    openIfClosed(dm_.tqPersonType);
    dm_.OpenOtherAddresses();
    dm_.OpenOtherPhones();

    DataSource* person = &dm_.dsOther;
    CodedFields::bind(
        {{ui->dbePersonType, ui->dblcPersonType, person, "PERSONTYPE", &dm_.tqPersonType}});
    Binder::bind(ui->dtpDateAssigned, person, QStringLiteral("DATEASSIGNED"));
    Binder::bind(ui->dbePositionTitle, person, QStringLiteral("POSITIONTITLE"));
    Binder::bind(ui->dbeDBA, person, QStringLiteral("DBA"));
    // Connected ahead of the reload below: Qt calls the slots of one signal in the order they were
    // connected.
    InvestigationCodeButtons::connect(
        this, dm_.tqOther, {{ui->sbPersonType, "INVESTIGATION PERSONNEL TYPE", "PERSONTYPE"}});
    // After the code is written: codes added in the picker appear.
    connect(ui->sbPersonType, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { dm_.ReloadCodeLists(); }); });
    connect(ui->sbEditName, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { EditName(); }); });

    // The captions are put on the fields before the grids are attached to them.
    labelGrids();
    ui->dbgAddresses->setReadOnly(true);
    ui->dbgAddresses->setDataSource(
        &dm_.dsOtherAddresses, {QStringLiteral("FULLADDRESS"), QStringLiteral("ADDRESS_TYPE")});
    ui->dbgPhones->setReadOnly(true);
    ui->dbgPhones->setDataSource(&dm_.dsOtherPhones,
                                 {QStringLiteral("AREA_CODE"), QStringLiteral("PHONE_NUMBER"),
                                  QStringLiteral("PHONE_TYPE")});
    for (DBGrid* grid : {ui->dbgAddresses, ui->dbgPhones}) {
        grid->horizontalHeader()->setStretchLastSection(true);
        // With this policy Qt builds the context menu from the actions added to the grid, which is
        // how the items of addMenuItem reach the user.
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    ui->dbgAddresses->setColumnWidth(0, 340);
    addMenuItem(ui->dbgAddresses, "actInsertAddress", "Insert New Address",
                &TfraOtherAssigned::InsertAddress);
    addMenuItem(ui->dbgAddresses, "actEditAddress", "Edit Address",
                &TfraOtherAssigned::EditAddress);
    addMenuItem(ui->dbgAddresses, "actDeleteAddress", "Delete Address",
                &TfraOtherAssigned::DeleteAddress);
    addMenuItem(ui->dbgPhones, "actInsertPhone", "Insert New Phone",
                &TfraOtherAssigned::InsertPhone);
    addMenuItem(ui->dbgPhones, "actEditPhone", "Edit Phone", &TfraOtherAssigned::EditPhone);
    addMenuItem(ui->dbgPhones, "actDeletePhone", "Delete Phone", &TfraOtherAssigned::DeletePhone);
    connect(ui->dbgAddresses, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { EditAddress(); }); });
    connect(ui->dbgPhones, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { EditPhone(); }); });

    // Coming back to the frame while the person is already in edit leaves the running edit alone.
    InvFrameEntry::connect(this, [this]() {
        if (!dm_.OtherEditing())
            dm_.EditOther();
    });
    RefreshName();
}

TfraOtherAssigned::~TfraOtherAssigned()
{
    // The entry handler captures this frame, so it is removed before the frame goes away.
    InvFrameEntry::disconnect(this);
    QuietChildren(this);
}

// Adds one item to the context menu of a grid. The grid is the parent of the action and deletes
// it; the object name lets the action be found from outside.
void TfraOtherAssigned::addMenuItem(QWidget* grid, const char* name, const char* caption,
                                    void (TfraOtherAssigned::*step)())
{
    auto* action = new QAction(QLatin1String(caption), grid);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this,
            [this, step]() { RunUserAction([&]() { (this->*step)(); }); });
    grid->addAction(action);
}

void TfraOtherAssigned::labelGrids()
{
    labelColumns(dm_.tqOtherAddresses, {{"FULLADDRESS", "Address"}, {"ADDRESS_TYPE", "Addr Type"}});
    labelColumns(dm_.tqOtherPhones,
                 {{"AREA_CODE", "Area"}, {"PHONE_NUMBER", "Phone"}, {"PHONE_TYPE", "Phone Type"}});
}

// The name box is not bound to the row, so it is filled again whenever the frame is shown or
// resized.
void TfraOtherAssigned::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    RefreshName();
}

void TfraOtherAssigned::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    RefreshName();
}

void TfraOtherAssigned::RefreshName()
{
    ui->edName->setText(dm_.OtherName());
}

void TfraOtherAssigned::EditName()
{
    if (!onRow(dm_.tqOther))
        return;
    // The person is put in edit before the dialog opens, because the dialog works on the same data
    // module.
    dm_.EditOther();
    {
        TfmEditName dialog(dm_, this);
        dialog.exec();
    }
    // Runs whatever the dialog returned, so the box shows the name the module now holds.
    RefreshName();
}

void TfraOtherAssigned::InsertAddress()
{
    // Checks the person and not the address grid: the first address is added while that grid is
    // still empty.
    if (!onRow(dm_.tqOther))
        return;
    dm_.NewOtherAddress();
    runAddressDialog();
}

void TfraOtherAssigned::EditAddress()
{
    // A double click or menu choice with no current address ends here, before a dialog is opened.
    if (!onRow(dm_.tqOtherAddresses))
        return;
    dm_.EditOtherAddress();
    runAddressDialog();
}

void TfraOtherAssigned::DeleteAddress()
{
    // The row is tested first, so with an empty grid the question is not asked.
    if (!onRow(dm_.tqOtherAddresses) ||
        !confirmedDelete(QStringLiteral("Are you sure that you wish to Delete this Address?")))
        return;
    // The deletion is completed by the same save call that follows, and a refusal above leaves the
    // module untouched.
    dm_.DeleteOtherAddress();
    dm_.SaveOtherAddress();
}

void TfraOtherAssigned::InsertPhone()
{
    // As with addresses, a person is required but an existing phone is not.
    if (!onRow(dm_.tqOther))
        return;
    dm_.NewOtherPhone();
    runPhoneDialog();
}

void TfraOtherAssigned::EditPhone()
{
    // Without a current phone there is nothing to put in edit.
    if (!onRow(dm_.tqOtherPhones))
        return;
    dm_.EditOtherPhone();
    runPhoneDialog();
}

void TfraOtherAssigned::DeletePhone()
{
    // The question appears only when a phone row is current.
    if (!onRow(dm_.tqOtherPhones) ||
        !confirmedDelete(QStringLiteral("Are you sure that you wish to Delete this Phone Number?")))
        return;
    dm_.DeleteOtherPhone();
    dm_.SaveOtherPhone();
}

// Expects the address row to be in insert or edit already. The dialog is destroyed at the end of
// the inner block, before the rows it worked on are closed and read again.
void TfraOtherAssigned::runAddressDialog()
{
    {
        TfmEditAddress dialog(dm_, this);
        dialog.exec();
    }
    dm_.CloseOtherAddresses();
    dm_.OpenOtherAddresses();
}

// The phone counterpart of runAddressDialog, with the same order: dialog gone first, then close
// and reopen. The result of exec is not needed, as the list is read again either way.
void TfraOtherAssigned::runPhoneDialog()
{
    {
        TfmEditOtherInvPhone dialog(dm_, this);
        dialog.exec();
    }
    dm_.CloseOtherPhones();
    dm_.OpenOtherPhones();
}

} // namespace fire
