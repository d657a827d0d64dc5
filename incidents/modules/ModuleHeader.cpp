/*
 * Fills the read-only head of a module window in one of two ways. bind ties the boxes to the data
 * module's datasets, while show copies in texts that were read beforehand and hides the radio
 * group, since no dataset stands behind it there.
 */
#include "incidents/modules/ModuleHeader.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/IncidentHeader.h"
#include "platform/ui/Binder.h"
#include "platform/ui/RadioGroupLink.h"
#include "ui_ModuleHeader.h"

namespace fire {

ModuleHeader::ModuleHeader(QWidget* parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::ModuleHeader>())
{
    ui->setupUi(this);
}

ModuleHeader::~ModuleHeader() = default;

void ModuleHeader::bind(TdmNewFireAdmin& dm)
{
    DataSource* master = &dm.dsFireIncidentMaster;
    for (const auto& [edit, column] :
         {std::pair{ui->dbeFDIDName, "FDIDNAME"}, std::pair{ui->dbeCompanyName, "COMPANYNAME"},
          std::pair{ui->dbeIncidentNo, "INCIDENTNO"}, std::pair{ui->dbeExposure, "EXPOSURE"}})
        Binder::bind(edit, master, QString::fromLatin1(column))->setReadOnly(true);
    const Query& row = dm.tqFireIncidentMaster;
    // A closed or empty master row gives an empty FDID, so the lookup below never reads a field of
    // a row that is not there.
    const QString fdid = row.isOpen() && !row.isEmpty()
                             ? row.fieldByName(QStringLiteral("FDID")).asString().trimmed()
                             : QString();
    // The state comes from a lookup by FDID and is set once as plain text, so unlike the bound
    // boxes it does not follow a later change of the master row.
    ui->dbeState->setText(
        dm.tqFDID.isOpen()
            ? dm.tqFDID.lookup(QStringLiteral("FDID"), {fdid}, QStringLiteral("STATE")).toString()
            : QString());
    (new RadioGroupLink(ui->rgA1, &dm.dsIncident, QStringLiteral("TRANSACTIONTYPE"),
                        {QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("N")}))
        ->setReadOnly(true);
}

void ModuleHeader::show(const IncidentHeader& header)
{
    ui->dbeFDIDName->setText(header.fdid);
    ui->dbeState->setText(header.state);
    ui->dbeCompanyName->setText(header.companyId);
    ui->dbeIncidentNo->setText(header.incidentNo);
    ui->dbeExposure->setText(header.exposure);
    ui->rgA1->setVisible(false);
}

} // namespace fire
