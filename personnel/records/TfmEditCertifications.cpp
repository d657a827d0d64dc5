/*
 * Ties the certification form to its row and gives a new row the status A, through the hook that
 * the base dialog calls after appending.
 */
#include "personnel/records/TfmEditCertifications.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "platform/ui/RadioGroupLink.h"
#include "ui_TfmEditCertifications.h"

namespace fire {

TfmEditCertifications::TfmEditCertifications(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditCertifications>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsCertifications, 85, ui->dtpDateCertified);
    // CERTIFICATECODE has two controls, this line edit and the lookup box below, both on the same
    // source.
    bindFields({{"dtpDateCertified", "CERTICATEDATE"},
                {"dtpDateExpires", "RECERTIFYDATE"},
                {"dbeCertificateCode", "CERTIFICATECODE"}});
    bindLookup(ui->dblCertificate, "CERTIFICATECODE", dm().tqCertificateCodes);
    status_ = bindRadio(ui->rgStatus, "STATUS", {QStringLiteral("A"), QStringLiteral("I")});
}

TfmEditCertifications::~TfmEditCertifications() = default;

void TfmEditCertifications::startNewRow()
{
    // The base calls keepAsStart right after this, so the default alone does not count as typing.
    status_->choose(QStringLiteral("A"));
}

} // namespace fire
