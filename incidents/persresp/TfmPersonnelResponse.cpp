/*
 * Edits one crew member in a modal window over the data module's datasets. The constructor opens
 * the code lists and the member's rows, then ties the controls to them; the name fields show the
 * list row, and the attendance box the crew row. OK saves through ModuleSave, Cancel undoes the
 * cached changes, and the actions button hands the actions dataset to the picker. The module
 * belongs to the caller and outlives the window.
 */
#include "incidents/persresp/TfmPersonnelResponse.h"
#include "platform/data/DataSetHelpers.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/modules/PickerStore.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "platform/ui/Binder.h"
#include "ui_TfmPersonnelResponse.h"

namespace fire {

TfmPersonnelResponse::TfmPersonnelResponse(TdmPersonnelResponse& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmPersonnelResponse>())
{
    ui->setupUi(this);
    setProperty("helpContext", HelpContext);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Holds the window at the size its contents ask for, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Opened ahead of the member's rows because the CodeDesc column looks its text up in the
    // action code list.
    openIfClosed(dmFireCodes->tqFCActionTaken);
    openIfClosed(dmFireCodes->tqFireCodesRank);
    dm_.OpenCurrentMember();
    bind();

    connect(ui->btOK, &QPushButton::clicked, this, &TfmPersonnelResponse::accept);
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmPersonnelResponse::reject);
    connect(ui->btActions, &QPushButton::clicked, this, &TfmPersonnelResponse::ActionsClick);
}

TfmPersonnelResponse::~TfmPersonnelResponse()
{
    // The data module lives on after this window, so the grid lets go of its data source before
    // the controls are destroyed.
    ui->dbgActions->setDataSource(nullptr);
}

void TfmPersonnelResponse::bind()
{
    Binder::bind(ui->edPersonnelNo, &dm_.dsViewPersInc, QStringLiteral("PERSONNELNO"));
    Binder::bind(ui->edLastName, &dm_.dsViewPersInc, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->edFirstName, &dm_.dsViewPersInc, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->edMI, &dm_.dsViewPersInc, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->edRank, &dm_.dsViewPersInc, QStringLiteral("RANK"));
    // A ticked box stands for 1 and a cleared one for 0; a newly added member is stored with 1 and
    // so shows as attended.
    Binder::bind(ui->cbAttended, &dm_.dsPersonnelResp, QStringLiteral("ATTENDFLAG"), 1, 0);
    dm_.tqPersRespAction.fieldByName(QStringLiteral("CodeDesc")).displayLabel =
        QStringLiteral("Actions Taken");
    ui->dbgActions->setDataSource(&dm_.dsPersRespAction, {QStringLiteral("CodeDesc")});
    ui->dbgActions->setReadOnly(true);
    ui->dbgActions->setColumnWidth(0, 270);
}

void TfmPersonnelResponse::accept()
{
    // Actions first, then the crew row; the row itself was stored when it was added.
    if (!ModuleSave::Save(dm_.IncidentId,
                          {{{&dm_.tqPersRespAction}, TdmPersonnelResponse::ActionsFailure},
                           {{&dm_.tqPersonnelResp}, TdmPersonnelResponse::ResponseFailure}}))
        return;
    QDialog::accept();
}

// Escape and the window's close button come through here too, as QDialog routes both to reject.
void TfmPersonnelResponse::reject()
{
    // The crew row's edit goes with its actions' changes: both back to the rows as read.
    dm_.tqPersonnelResp.cancelUpdates();
    dm_.tqPersRespAction.cancelUpdates();
    QDialog::reject();
}

void TfmPersonnelResponse::ActionsClick()
{
    // An action takes its PERSRESPNO from the crew row, so without that row there is nothing to
    // attach a picked action to.
    if (!dm_.tqPersonnelResp.isOpen() || dm_.tqPersonnelResp.isEmpty())
        return;
    PickerStore::Pick(
        PickerEntry::ActionsTaken(QStringLiteral("Select Personnel Actions Taken Dialog"),
                                  dm_.tqPersRespAction, 4),
        dm_.IncidentId, &dm_.tqPersonnelResp, TdmPersonnelResponse::ActionsFailure);
}

} // namespace fire
