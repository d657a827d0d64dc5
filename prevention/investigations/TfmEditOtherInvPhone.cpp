/*
 * Binds type, area code and number to the module's current other phone, so the dialog keeps no
 * copy of them. The module does the work: its edit is called on show, its save on OK and its
 * cancel on Cancel.
 */
#include "prevention/investigations/TfmEditOtherInvPhone.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvRowDialog.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfmEditOtherInvPhone.h"

namespace fire {

namespace {

constexpr int editOtherInvPhoneHelp = 662;

} // namespace

TfmEditOtherInvPhone::TfmEditOtherInvPhone(TdmInvPersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditOtherInvPhone>()), dm_(dm)
{
    ui->setupUi(this);
    setProperty("helpContext", editOtherInvPhoneHelp);
    openIfClosed(dm_.tqPhoneType);
    DataSource* phone = &dm_.dsOtherPhones;
    // The list shows DESCRIPTION but the bound column is PHONE_TYPE_ID, the same one the read-only
    // box below displays.
    Binder::bind(ui->dblcPhoneType, phone, QStringLiteral("PHONE_TYPE_ID"),
                 LookupList{&dm_.tqPhoneType, QStringLiteral("PHONE_TYPE_ID"),
                            QStringLiteral("DESCRIPTION"), 0});
    // The id follows the drop-down.
    Binder::bind(ui->dbePhoneTypeId, phone, QStringLiteral("PHONE_TYPE_ID"))->setReadOnly(true);
    Binder::bind(ui->dbeAreaCode, phone, QStringLiteral("AREA_CODE"));
    Binder::bind(ui->dbePhoneNumber, phone, QStringLiteral("PHONE_NUMBER"));
    InvRowDialog::connect(
        this, ui->btnOK, ui->btnCancel, [this]() { dm_.SaveOtherPhone(); },
        [this]() { dm_.CancelOtherPhone(); });
}

TfmEditOtherInvPhone::~TfmEditOtherInvPhone()
{
    QuietChildren(this);
}

void TfmEditOtherInvPhone::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Called at each show, not in the constructor, so building the dialog alone does not start an
    // edit.
    RunUserAction([this]() { dm_.EditOtherPhone(); });
}

} // namespace fire
