/*
 * Binds the controls straight to the module's current other address, so the dialog holds no values
 * of its own. Building it opens the type list if needed, each show calls the module's edit, and OK
 * or Cancel hands over to its save or cancel.
 */
#include "prevention/investigations/TfmEditAddress.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvAddressEntry.h"
#include "prevention/investigations/InvRowDialog.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfmEditAddress.h"

namespace fire {

namespace {

constexpr int editAddressHelp = 661;

} // namespace

TfmEditAddress::TfmEditAddress(TdmInvPersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditAddress>()), dm_(dm)
{
    ui->setupUi(this);
    setProperty("helpContext", editAddressHelp);
    openIfClosed(dm_.tqAddressType);
    ui->pnlAddress->bind(&dm_.dsOtherAddresses, dm_.tqOtherAddresses, dm_.tqAddressType,
                         InvAddressEntry::ZipErrors::Ignored);
    ui->pnlAddress->setCityStateReadOnly(true);
    InvRowDialog::connect(
        this, ui->btnOK, ui->btnCancel, [this]() { dm_.SaveOtherAddress(); },
        [this]() { dm_.CancelOtherAddress(); });
}

TfmEditAddress::~TfmEditAddress()
{
    // Runs before the members and the child widgets are destroyed, while the children still exist.
    QuietChildren(this);
}

void TfmEditAddress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RunUserAction([this]() { dm_.EditOtherAddress(); });
}

} // namespace fire
