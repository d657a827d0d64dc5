/*
 * Binds one editor widget to the REMARK column of the global investigation module, which must
 * exist before the frame is made.
 */
#include "prevention/investigations/TframInvestigationRemark.h"

#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "ui_TframInvestigationRemark.h"

namespace fire {

TframInvestigationRemark::TframInvestigationRemark(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TframInvestigationRemark>())
{
    ui->setupUi(this);
    Binder::bind(ui->dbmRemark, &dmInvestigation->dsRemark, QStringLiteral("REMARK"));
}

TframInvestigationRemark::~TframInvestigationRemark()
{
    QuietChildren(this);
}

} // namespace fire
