/*
 * Edits departments and their stations through a data module shared with the station dialog. The
 * tables open when the form is first shown and close in done(), which discards unapplied changes
 * unless the result is OK. Picking another department or opening an existing station first writes
 * the current department. OK and Apply perform the same write, and only OK closes the form.
 */
#include "core/organisation/TfmFDID.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/UserAction.h"

#include "core/organisation/StreetCodeChoices.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TFDIDForm.h"
#include "core/organisation/TfmCompanyInformation.h"
#include "core/util/PhoneDigitsLink.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmFDID.h"

#include <QShowEvent>

namespace fire {

TfmFDID::TfmFDID(TdmDepartments& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmFDID>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZip, 9);
    DataSource* source = &dm_.dsFDID;
    // The flag marks boxes whose input is kept in upper case. The e-mail address is the one entry
    // that keeps the case typed.
    const struct {
        QLineEdit* edit;
        const char* field;
        bool upper;
    } boxes[] = {
        {ui->dbeFDID, "FDID", true},
        {ui->dbeName, "NAME", true},
        {ui->dbeStreetNo, "STREETNO", true},
        {ui->dbeStreetName, "STREETNAME", true},
        {ui->dbeCity, "CITY", true},
        {ui->dbeState, "STATE", true},
        {ui->dbeZip, "ZIP", true},
        {ui->dbeCounty, "COUNTY", true},
        {ui->dbeEmail, "EMAIL", false},
        {ui->dbeNoStations, "NOSTATIONS", true},
        {ui->dbePaid, "PAID", true},
        {ui->dbeVolunteers, "VOLUNTEERS", true},
        {ui->dbeVolunteersPdCall, "VOLUNTEERSPDCALL", true},
    };
    for (const auto& box : boxes) {
        Binder::bind(box.edit, source, QString::fromLatin1(box.field));
        if (box.upper)
            UpperCaseInput::keep(box.edit);
    }
    new PhoneDigitsLink(ui->dbePhone, source, QStringLiteral("PHONE"));
    new PhoneDigitsLink(ui->dbeFax, source, QStringLiteral("FAX"));
    StreetCodeChoices::bind(ui->dblcPrefix, ui->dblcType, source, dm_);

    ui->dbgCompanies->setDataSource(&dm_.dsCompanyInfo,
                                    {QStringLiteral("COMPANYID"), QStringLiteral("NAME")});
    ui->dbgCompanies->setReadOnly(true);
    ui->dbgCompanies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgCompanies->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgCompanies->setSelectionMode(QAbstractItemView::SingleSelection);

    const auto on = [this](QAbstractButton* button, void (TfmFDID::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler] { (this->*handler)(); }); });
    };
    on(ui->sbFDID, &TfmFDID::sbFDIDClick);
    on(ui->bbInsert, &TfmFDID::bbInsertClick);
    on(ui->bbDelete, &TfmFDID::bbDeleteClick);
    on(ui->bbInsertCompany, &TfmFDID::bbInsertCompanyClick);
    on(ui->bbDeleteCompany, &TfmFDID::bbDeleteCompanyClick);
    on(ui->bbOK, &TfmFDID::bbOKClick);
    on(ui->bbApply, &TfmFDID::bbApplyClick);
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->dbgCompanies, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { dbgCompaniesDblClick(); }); });
}

TfmFDID::~TfmFDID() = default;

void TfmFDID::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing opens the tables; a later show event must not reopen them or move the
    // focus during an edit.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmFDID::FormShow()
{
    dm_.Open();
    ui->dbeFDID->setFocus();
}

void TfmFDID::done(int result)
{
    // Every way out that is not OK drops what was not applied.
    if (result != QDialog::Accepted)
        dm_.DiscardAll();
    // Closed after the discard above, which still needs the tables open to drop their changes.
    dm_.Close();
    QDialog::done(result);
}

void TfmFDID::sbFDIDClick()
{
    // Edits are written first, because the reopening below would lose them. If the write throws,
    // the picker does not open and the tables stay as they are.
    dm_.PostAndApplyDepartment();
    // The stations are closed while the department table is reopened and moved, and open again
    // only once it stands on its new row.
    dm_.tqCompanyInfo.close();
    dm_.tqFDID.close();
    dm_.tqFDID.open();
    TFDIDForm picker;
    picker.Execute();
    dm_.tqFDID.locate(QStringLiteral("FDID"), picker.FDID);
    dm_.tqCompanyInfo.open();
}

void TfmFDID::bbInsertClick()
{
    dm_.tqFDID.append();
    ui->dbeFDID->setFocus();
}

void TfmFDID::bbDeleteClick()
{
    // Without a current department there is nothing to delete, so no question is asked.
    if (!onRow(dm_.tqFDID))
        return;
    // Read before the question: the delete goes over what the user was asked about.
    dm_.ReadForDelete();
    if (Messages::confirm(
            QStringLiteral("Are you sure you wish to permanently delete this Department?"),
            QString(), QMessageBox::No) != QMessageBox::Yes)
        return;
    // Unposted edits are cancelled only after the user has said Yes; answering No leaves them on
    // the form.
    if (dm_.tqFDID.isEditing())
        dm_.tqFDID.cancel();
    // An empty list means no remaining use blocked the delete. Otherwise the names are joined for
    // the message, so two uses A and B read "A, B".
    const QStringList uses = dm_.DeleteDepartment();
    if (!uses.isEmpty())
        Messages::warning(
            QStringLiteral("This Department cannot be deleted: it is still used by %1.")
                .arg(uses.join(QStringLiteral(", "))));
}

void TfmFDID::bbInsertCompanyClick()
{
    // The new station is inserted before its dialog opens, since the dialog edits whichever
    // station is current. Cancelling there reverts the insertion.
    dm_.InsertStation();
    OpenStation();
}

void TfmFDID::dbgCompaniesDblClick()
{
    if (!onRow(dm_.tqCompanyInfo))
        return;
    // The department is written before the station opens; if that fails, the station dialog is not
    // shown.
    dm_.PostAndApplyDepartment();
    OpenStation();
}

void TfmFDID::OpenStation()
{
    // The dialog works on the same data module and applies or reverts the station itself, so the
    // result of exec() needs no handling here.
    TfmCompanyInformation station(dm_, this);
    station.exec();
}

void TfmFDID::bbDeleteCompanyClick()
{
    dm_.DeleteStation();
}

void TfmFDID::bbOKClick()
{
    // If the write throws, accept() is not reached and the form stays open, so the user can
    // correct the department and try again.
    dm_.PostAndApplyDepartment();
    accept();
}

void TfmFDID::bbApplyClick()
{
    dm_.PostAndApplyDepartment();
}

} // namespace fire
