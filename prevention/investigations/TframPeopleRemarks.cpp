/*
 * Ties the type and text of a person's remark to the remark source of the module passed in, and
 * lets the user maintain the remark types from a tool button.
 */
#include "prevention/investigations/TframPeopleRemarks.h"

#include "incidents/modules/CodedFields.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "ui_TframPeopleRemarks.h"

namespace fire {

TframPeopleRemarks::TframPeopleRemarks(TdmInvPeople& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframPeopleRemarks>()), dm_(dm)
{
    ui->setupUi(this);
    DataSource* remark = &dm_.dsPeopleRemark;
    CodedFields::bind(
        {{ui->dbeRemarkType, ui->dblcRemarkType, remark, "REMARKTYPE", &dm_.tqRemarkType}});
    // Remarks kept in the older rich-text form show as their text.
    Binder::bind(ui->dbmRemarks, remark, QStringLiteral("REMARK"), Qt::PlainText);
    connect(ui->sbRemarkType, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { maintainRemarkTypes(); }); });
}

TframPeopleRemarks::~TframPeopleRemarks()
{
    QuietChildren(this);
}

void TframPeopleRemarks::maintainRemarkTypes()
{
    // The code picker belongs to dmInvestigation, so without that module the button does nothing.
    if (!dmInvestigation)
        return;
    dm_.EditPeopleRemark();
    dmInvestigation->BrowseCode(QStringLiteral("INVESTIGATION PERSON REMARK TYPE"));
    // Loaded again after the picker call, so that the type list can offer codes changed there.
    dm_.ReloadCodeLists();
}

} // namespace fire
