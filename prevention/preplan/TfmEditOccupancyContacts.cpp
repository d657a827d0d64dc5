/*
 * Edits the current contact in dmOccupancyContacts, inside the frame that the TfmDefaultEdit base
 * provides. The constructor binds the name and address edits, the phone parts and the three lists
 * to one data source, so dmOccupancyContacts and dmOccupancyCodes must exist first. GetCitySt is
 * run when the dialog is first shown and again each time the ZIP edit is finished.
 */
#include "prevention/preplan/TfmEditOccupancyContacts.h"

#include "core/lookups/ZipCodeRule.h"
#include "core/util/PhoneDigitsLink.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/OccupancyDetailRows.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "ui_TfmEditOccupancyContacts.h"

namespace fire {

namespace {

constexpr int editContactHelp = 520;

} // namespace

TfmEditOccupancyContacts::TfmEditOccupancyContacts(QWidget* parent)
    : DetailRowDialog<TfmDefaultEdit>(parent), ui(std::make_unique<Ui::TfmEditOccupancyContacts>())
{
    // The controls go into the base's client area and not onto the dialog itself, which leaves the
    // base's own parts in place.
    ui->setupUi(clientArea());
    ZipCodeRule::restrict(ui->dbeZip);
    setWindowTitle(QStringLiteral("Edit Contact Person"));
    setProperty("helpContext", editContactHelp);
    DataSource* contact = &dmOccupancyContacts->dsViewOccupancyContacts;
    const struct {
        QLineEdit* edit;
        const char* field;
    } edits[] = {
        {ui->dbeContactType, "CONTACTTYPE"},
        {ui->dbeLastName, "LAST_NAME"},
        {ui->dbeFirstName, "FIRST_NAME"},
        {ui->dbeMiddleName, "MIDDLE_NAME"},
        {ui->dbeStreetNo, "PRIMARY_STREET_NUMBER"},
        {ui->dbePreDir, "PRE_DIRECTIONAL"},
        {ui->dbeStreetName, "STREET_NAME"},
        {ui->dbeStreetSuffix, "STREET_SUFFIX"},
        {ui->dbePostDir, "POST_DIRECTIONAL"},
        {ui->dbeApt, "APT_ROOM_NO"},
        {ui->dbeCity, "CITYCALC"},
        {ui->dbeState, "STCALC"},
        {ui->dbeZip, "ZIP_CODE"},
        {ui->dbeDBA, "DBA"},
    };
    for (const auto& entry : edits) {
        Binder::bind(entry.edit, contact, QLatin1String(entry.field));
        UpperCaseInput::keep(entry.edit);
    }
    // The phone parts go through PhoneDigitsLink instead of the table above, so they get neither a
    // direct Binder link nor the upper-case rule.
    for (const auto& [edit, name] :
         {std::pair{ui->dbeAreaCode, "AREA_CODE"}, std::pair{ui->dbePhone, "PHONE_NUMBER"},
          std::pair{ui->dbeFaxAreaCode, "FAX_AREA_CODE"}, std::pair{ui->dbeFax, "FAX_NUMBER"}})
        new PhoneDigitsLink(edit, contact, QLatin1String(name));
    // CONTACTTYPE is bound twice: the edit in the table above holds the code, and this list offers
    // the same codes by DESCRIPTION.
    Binder::bind(ui->dblcContactType, contact, QStringLiteral("CONTACTTYPE"),
                 LookupList{&dmOccupancyCodes->tafcPeopletype, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION")});
    Binder::bind(
        ui->dblcPrefix, contact, QStringLiteral("PREFIX_ID"),
        LookupList{&dmOccupancyContacts->tqPrefix, QStringLiteral("ID"), QStringLiteral("PREFIX")});
    Binder::bind(
        ui->dblcSuffix, contact, QStringLiteral("SUFFIX_ID"),
        LookupList{&dmOccupancyContacts->tqSuffix, QStringLiteral("ID"), QStringLiteral("SUFFIX")});
    connect(ui->dbeZip, &QLineEdit::editingFinished, this,
            [this]() { RunUserAction([]() { dmOccupancyContacts->GetCitySt(); }); });
}

TfmEditOccupancyContacts::~TfmEditOccupancyContacts()
{
    // This has to happen in the destructor body: ui is freed right after it, and the QWidget base
    // deletes the child widgets only later.
    QuietChildren(this);
}

void TfmEditOccupancyContacts::showEvent(QShowEvent* event)
{
    DetailRowDialog<TfmDefaultEdit>::showEvent(event);
    // shown_ lives as long as the dialog, so the test can tell the first show from later ones.
    if (FirstShown(event, shown_))
        RunUserAction([]() { dmOccupancyContacts->GetCitySt(); });
}

void TfmEditOccupancyContacts::bbHelpClick()
{
    OccupancyDetailRows::ShowHelp(this);
}

} // namespace fire
