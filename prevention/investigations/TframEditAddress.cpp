/*
 * Lets the user edit the address row that the shared people module stands on. Entry into the frame
 * calls EditAddress on the module, and OK or Cancel ends the edit there, hides the frame and emits
 * closed for the host.
 */
#include "prevention/investigations/TframEditAddress.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvAddressEntry.h"
#include "prevention/investigations/InvFrameEntry.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "ui_TframEditAddress.h"

namespace fire {

TframEditAddress::TframEditAddress(TdmInvPeople& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframEditAddress>()), dm_(dm)
{
    ui->setupUi(this);
    openIfClosed(dm_.tqAddressType);
    ui->pnlAddress->bind(&dm_.dsAddresses, dm_.tqAddresses, dm_.tqAddressType,
                         InvAddressEntry::ZipErrors::Shown);
    InvFrameEntry::connect(this, [this]() { dm_.EditAddress(); });
    connect(ui->btnOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { confirm(); }); });
    connect(ui->btnCancel, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { cancel(); }); });
}

TframEditAddress::~TframEditAddress()
{
    // The entry callback captures this, so it is taken off before the frame goes.
    InvFrameEntry::disconnect(this);
    QuietChildren(this);
}

void TframEditAddress::confirm()
{
    // Saving comes first: an exception here skips the hide and the signal, so the frame stays
    // open.
    dm_.SaveAddresses();
    hide();
    emit closed();
}

void TframEditAddress::cancel()
{
    dm_.CancelAddresses();
    hide();
    emit closed();
}

} // namespace fire
