/*
 * Edits one agency referral from the investigation data module. The constructor binds the text
 * boxes to the referral row and links three buttons to code lists for the street parts. Typing in
 * the ZIP box calls ZipChanged, which passes the text on so that city and state can be filled in
 * the same row.
 */
#include "prevention/investigations/TframAgencyReferral.h"

#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/InvZipCodeFill.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "ui_TframAgencyReferral.h"

namespace fire {

TframAgencyReferral::TframAgencyReferral(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TframAgencyReferral>())
{
    ui->setupUi(this);
    // Applied before binding, so the box already follows the ZIP rule when it gets its first
    // value.
    ZipCodeRule::restrict(ui->dbeZip);
    // The shared module is dereferenced at once, so it must exist before this widget is made.
    TdmInvestigation& dm = *dmInvestigation;
    const std::pair<QLineEdit*, const char*> texts[] = {{ui->dbeAgencyId, "AGENCYID"},
                                                        {ui->dbeAgencyName, "AGENCYNAME"},
                                                        {ui->dbeStreetNo, "STREETNO"},
                                                        {ui->dbeStreetPrefix, "STREETPREFIX"},
                                                        {ui->dbeStreetName, "STREETNAME"},
                                                        {ui->dbeStreetType, "STREETTYPE"},
                                                        {ui->dbeStreetSuffix, "STREETSUFFIX"},
                                                        {ui->dbeCity, "CITY"},
                                                        {ui->dbeState, "ST"},
                                                        {ui->dbeZip, "ZIP"},
                                                        {ui->dbeCaseNumber, "CASENUMBER"},
                                                        {ui->dbeORI, "ORI"},
                                                        {ui->dbeFID, "FID"},
                                                        {ui->dbeFDID, "FDID"}};
    // The table pairs each box with its column; a further bound text box needs just one more entry
    // there.
    for (const auto& [edit, column] : texts)
        Binder::bind(edit, &dm.dsReferral, QString::fromLatin1(column));
    InvestigationCodeButtons::connect(this, dm.tqReferral,
                                      {{ui->sbStreetPrefix, "STREET PREFIX", "STREETPREFIX"},
                                       {ui->sbStreetType, "STREET TYPE", "STREETTYPE"},
                                       {ui->sbStreetSuffix, "STREET PREFIX", "STREETSUFFIX"}});
    // Only typing looks the ZIP code up; showing a referral does not.
    connect(ui->dbeZip, &QLineEdit::textEdited, this,
            [this](const QString& zip) { RunUserAction([this, zip]() { ZipChanged(zip); }); });
}

TframAgencyReferral::~TframAgencyReferral()
{
    // Called in the destructor body, while the boxes bound to the referral row are still alive.
    QuietChildren(this);
}

void TframAgencyReferral::ZipChanged(const QString& zip)
{
    // Works on the row itself, not on the boxes: the bound city and state boxes show what is
    // written there. The text arrives after each keystroke, so it is often an incomplete ZIP code.
    InvZipCodeFill::Fill(dmInvestigation->tqReferral, zip, "CITY", "ST");
}

} // namespace fire
