/*
 * Edits the type and text of one remark held by the personnel data module. Both controls are bound
 * to the same remark row, and entering the frame calls EditRemark to put that row in edit. The
 * button beside the type opens the code list for maintenance and then reloads the lists.
 */
#include "prevention/investigations/TfraPersonneRemarks.h"
#include "prevention/investigations/InvFrameEntry.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvRowsWriter.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfraPersonneRemarks.h"

namespace fire {

TfraPersonneRemarks::TfraPersonneRemarks(TdmInvPersonnel& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfraPersonneRemarks>()), dm_(dm)
{
    ui->setupUi(this);
    // The type box takes its choices from this list, so it is opened before the binding.
    openIfClosed(dm_.tqRemarkType);
    DataSource* remark = &dm_.dsRemark;
    CodedFields::bind(
        {{ui->dbeRemarkType, ui->dblcRemarkType, remark, "REMARKTYPE", &dm_.tqRemarkType}});
    Binder::bind(ui->dbmRemark, remark, QStringLiteral("REMARK"));
    // The button maintains the list only; the type is chosen in the box.
    connect(ui->sbRemarkType, &QToolButton::clicked, this, [this]() {
        RunUserAction([this]() {
            // Without an owning investigation module the browser is skipped, but the code lists
            // are still reloaded.
            if (TdmInvestigation* investigation = InvRowsWriter::OwnerOf(&dm_))
                investigation->BrowseCode(QStringLiteral("INVESTIGATION PERSON REMARK TYPE"));
            dm_.ReloadCodeLists();
        });
    });
    InvFrameEntry::connect(this, [this]() { EditRemark(); });
}

TfraPersonneRemarks::~TfraPersonneRemarks()
{
    // The entry handler calls EditRemark on this frame and must not outlive it.
    InvFrameEntry::disconnect(this);
    QuietChildren(this);
}

void TfraPersonneRemarks::EditRemark()
{
    // Does nothing without a remark row, or when the remark is already in edit.
    if (onRow(dm_.tqRemark) && !dm_.RemarkEditing())
        dm_.EditRemark();
}

} // namespace fire
