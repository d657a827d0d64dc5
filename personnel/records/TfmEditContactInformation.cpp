/*
 * Ties the emergency contact form to its row: name and notes through the base's field binding, the
 * two phones through links of their own.
 */
#include "personnel/records/TfmEditContactInformation.h"

#include "core/util/PhoneDigitsLink.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditContactInformation.h"

namespace fire {

TfmEditContactInformation::TfmEditContactInformation(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditContactInformation>())
{
    ui->setupUi(clientArea());
    // Comes before the phone links because source() is null until setRecord has stored it. A new
    // contact starts in the name box.
    setRecord(dm().dsEmergency, 89, ui->dbeFullName);
    bindFields({{"dbeFullName", "EMERGCONTACT1"}, {"dbmNotes", "EMERGNOTES"}});
    // The phones are kept without the mask's literals.
    new PhoneDigitsLink(ui->dbePhone1, source(), QStringLiteral("EMERGPHONE1"));
    new PhoneDigitsLink(ui->dbePhone2, source(), QStringLiteral("EMERGPHONE2"));
}

TfmEditContactInformation::~TfmEditContactInformation() = default;

} // namespace fire
