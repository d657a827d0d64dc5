/*
 * Binds the name controls to the module's current other person and leaves saving and cancelling to
 * the module. Unlike the address and phone dialogs it starts no edit of its own when shown.
 */
#include "prevention/investigations/TfmEditName.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvNameEntry.h"
#include "prevention/investigations/InvRowDialog.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfmEditName.h"

namespace fire {

namespace {

constexpr int editNameHelp = 660;

} // namespace

TfmEditName::TfmEditName(TdmInvPersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditName>())
{
    ui->setupUi(this);
    setProperty("helpContext", editNameHelp);
    for (Query* titles : {&dm.tqPrefix, &dm.tqSuffix})
        openIfClosed(*titles);
    ui->gbNameEntry->bind(&dm.dsOther, dm.tqPrefix, dm.tqSuffix);
    // The lambdas refer to dm itself, so the module must outlive the dialog.
    InvRowDialog::connect(
        this, ui->btnOK, ui->btnCancel, [&dm]() { dm.SaveOther(); }, [&dm]() { dm.CancelOther(); });
}

TfmEditName::~TfmEditName()
{
    QuietChildren(this);
}

} // namespace fire
