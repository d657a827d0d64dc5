/*
 * Edits the station that is current in the department data module. The dialog neither opens nor
 * positions the table, so the caller must have placed it on a station, or inserted one, before
 * calling exec(). OK checks the required field, then posts and applies; any other result reverts
 * the station in done().
 */
#include "core/organisation/TfmCompanyInformation.h"

#include "core/lookups/ZipCodeRule.h"
#include "core/organisation/StreetCodeChoices.h"
#include "core/organisation/TdmDepartments.h"
#include "core/util/PhoneDigitsLink.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmCompanyInformation.h"

#include <QShowEvent>

namespace fire {

TfmCompanyInformation::TfmCompanyInformation(TdmDepartments& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmCompanyInformation>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip, 9);
    DataSource* source = &dm_.dsCompanyInfo;
    const struct {
        QLineEdit* edit;
        const char* field;
    } boxes[] = {
        {ui->dbeCompanyID, "COMPANYID"},
        {ui->dbeFDID, "FDID"},
        {ui->dbeName, "NAME"},
        {ui->dbeStreetNo, "STREETNO"},
        {ui->dbeStreetName, "STREETNAME"},
        {ui->dbeCity, "CITY"},
        {ui->dbeZip, "ZIP"},
        {ui->dbeCounty, "COUNTY"},
        {ui->dbeEmail, "EMAIL"},
        {ui->dbePaid, "PAID"},
        {ui->dbeVolunteers, "VOLUNTEERS"},
        {ui->dbeVolunteersPdCall, "VOLUNTEERSPDCALL"},
    };
    for (const auto& box : boxes)
        Binder::bind(box.edit, source, QString::fromLatin1(box.field));
    new PhoneDigitsLink(ui->dbePhone, source, QStringLiteral("PHONE"));
    new PhoneDigitsLink(ui->dbeFax, source, QStringLiteral("FAX"));
    UpperCaseInput::keep(ui->dbeStreetName);
    StreetCodeChoices::bind(ui->dblcPrefix, ui->dblcType, source, dm_);
    // The department's state, shown beside the station's city; read-only in the form.
    Binder::bind(ui->edState, &dm_.dsFDID, QStringLiteral("STATE"));
    // The station id is the only required field; the label's own text is passed along as its name.
    required_.add(ui->laCompanyID, ui->dbeCompanyID, ui->laCompanyID->text());
    required_.markRequired();

    connect(ui->bbOK, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TfmCompanyInformation::~TfmCompanyInformation() = default;

void TfmCompanyInformation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Ignoring them keeps the cursor in the box where the user was typing.
    if (!event->spontaneous())
        ui->dbeCompanyID->setFocus();
}

void TfmCompanyInformation::bbOKClick()
{
    if (!required_.check())
        return;
    // Written before accepting: if this throws, accept() is not reached and the dialog stays open
    // with what was typed.
    dm_.PostAndApplyStation();
    accept();
}

void TfmCompanyInformation::done(int result)
{
    // Reverting here rather than in a button handler covers reject() from Cancel, Escape and the
    // close box alike.
    if (result != QDialog::Accepted)
        dm_.RevertStation();
    QDialog::done(result);
}

} // namespace fire
