/*
 * Keeps the head of a duty roster in one bound row and writes it as a record when the focus leaves
 * it. setData must come before the methods that find, save or delete. showValues replaces the
 * whole row, while a choice made through a button changes single values and showAsWritten turns
 * the present contents into the shown ones. save finds or appends the duty roster of those values,
 * writes it, reads it back and remembers it. The remembered department, company and date are one
 * copy shared by all headers.
 */
#include "personnel/duties/DutyRosterHeader.h"

#include "core/organisation/TCompanyBrowser.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "core/util/TextHelpers.h"
#include "personnel/duties/DutyText.h"
#include "personnel/duties/Tdailydutiesdlg.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmDutyCode.h"
#include "personnel/duties/Tstationdutylocator.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_DutyRosterHeader.h"

#include <QApplication>
#include <QStyle>

namespace fire {

namespace {

// One copy for the program and not one per header, so a window opened later can start from the
// values of another, and forget clears them for all.
DutyRosterHeader::Remembered rememberedHeader;

const QString dateField = QStringLiteral("DUTY_ROSTER_DATE");
const QString dayField = QStringLiteral("DAILYDEFAULTDUTYDAY");

QString dayOf(QDate day)
{
    // Qt counts Monday as 1 to Sunday as 7, while DayName is given Sunday as 1. Sunday 7 becomes 0
    // + 1 = 1, Monday 1 becomes 2 and Saturday 6 becomes 7. An invalid date gives an empty text.
    return day.isValid() ? DayName(day.dayOfWeek() % 7 + 1) : QString();
}

} // namespace

DutyRosterHeader::DutyRosterHeader(QWidget* parent)
    : QGroupBox(parent), ui(std::make_unique<Ui::DutyRosterHeader>())
{
    ui->setupUi(this);
    ui->sbDutyCodes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    values_.dataSet().setObjectName(QStringLiteral("dutyRosterHeader"));
    values_.addField(dateField, FieldType::Date);
    values_.addField(dayField, FieldType::VarChar, 15);
    const QString roster = QStringLiteral("DUTYROSTER");
    values_.addTextOf(fireDatabase, roster, QStringLiteral("FDID"));
    values_.addTextOf(fireDatabase, roster, QStringLiteral("COMPANY_ID"));
    values_.addTextOf(fireDatabase, QStringLiteral("COMPANY"), QStringLiteral("NAME"),
                      QStringLiteral("COMPANY_NAME"));
    values_.addTextOf(fireDatabase, roster, QStringLiteral("SHIFTCDE"));
    values_.addTextOf(fireDatabase, QStringLiteral("PERSONNEL"), QStringLiteral("PERSONNELNO"));
    values_.addTextOf(fireDatabase, QStringLiteral("NAME"), QStringLiteral("LAST_NAME"));
    values_.addTextOf(fireDatabase, QStringLiteral("NAME"), QStringLiteral("FIRST_NAME"));
    // The weekday follows the date, typed or shown.
    values_.dataSet().fieldByName(dateField).onChange = [](Field& date) {
        date.dataSet().fieldByName(dayField).setValue(dayOf(date.asDate()));
    };
    values_.show({});
    // The date starts read-only; a window that lets it be typed calls setDateEditable.
    Binder::bind(ui->dtpDutyDate, values_.source(), dateField)->setReadOnly(true);
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {ui->dbeDay, "DAILYDEFAULTDUTYDAY"}, {ui->edFDID, "FDID"},
        {ui->dbeCompanyId, "COMPANY_ID"},    {ui->dbeCompanyName, "COMPANY_NAME"},
        {ui->dbeShift, "SHIFTCDE"},          {ui->edOfficer, "PERSONNELNO"},
        {ui->edOfficerLast, "LAST_NAME"},    {ui->edOfficerFirst, "FIRST_NAME"}};
    for (const auto& [box, column] : boxes)
        Binder::bind(box, values_.source(), QLatin1String(column));
    connect(ui->sbOfficer, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbOfficerClick(); }); });
    connect(ui->sbCompany, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbCompanyClick(); }); });
    connect(ui->sbDutyCodes, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbDutyCodesClick(); }); });
    connect(ui->btDailyDuties, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { btDailyDutiesClick(); }); });
    // Saving hangs on this signal, so typed values are written without a button of their own.
    connect(LeaveHook::of(this), &LeaveHook::left, this, &DutyRosterHeader::headerLeft);
}

DutyRosterHeader::~DutyRosterHeader()
{
    // Its boxes going first move the focus; the header hears of it no more.
    LeaveHook::of(this)->blockSignals(true);
}

void DutyRosterHeader::setData(TdmStationDuties& dm)
{
    // Only the address is kept, so the module must outlive the header's use of it. Until it is
    // set, leaving the header writes nothing and showValues looks up no officer.
    dm_ = &dm;
}

void DutyRosterHeader::setDateEditable(bool editable)
{
    FieldLink::of(ui->dtpDutyDate)->setReadOnly(!editable);
}

QDate DutyRosterHeader::date() const
{
    return values_.typed(dateField).toDate();
}

QString DutyRosterHeader::fdid() const
{
    return values_.typedText(QStringLiteral("FDID"));
}

QString DutyRosterHeader::companyId() const
{
    return values_.typedText(QStringLiteral("COMPANY_ID"));
}

QString DutyRosterHeader::companyName() const
{
    return values_.typedText(QStringLiteral("COMPANY_NAME"));
}

QString DutyRosterHeader::shift() const
{
    return values_.typedText(QStringLiteral("SHIFTCDE"));
}

QString DutyRosterHeader::officerNo() const
{
    return values_.typedText(QStringLiteral("PERSONNELNO"));
}

const DutyRosterHeader::Remembered& DutyRosterHeader::remembered()
{
    return rememberedHeader;
}

void DutyRosterHeader::forget()
{
    rememberedHeader = {};
}

void DutyRosterHeader::remember()
{
    rememberedHeader = {fdid(), companyId(), date()};
}

void DutyRosterHeader::showRemembered()
{
    // With the company's name left empty, complete is false, so leaving the header right after
    // this writes no duty roster.
    showValues(rememberedHeader.fdid, rememberedHeader.companyId, rememberedHeader.date, QString());
}

void DutyRosterHeader::showValues(const QString& fdid, const QString& companyId, QDate day,
                                  const QString& shift, const QString& companyName,
                                  const QString& officerNo)
{
    QVariantMap shown{{QStringLiteral("FDID"), Unpadded(fdid)},
                      {QStringLiteral("COMPANY_ID"), Unpadded(companyId)},
                      {QStringLiteral("SHIFTCDE"), Unpadded(shift)},
                      {QStringLiteral("COMPANY_NAME"), companyName.trimmed()},
                      {QStringLiteral("PERSONNELNO"), officerNo.trimmed()},
                      {dayField, dayOf(day)}};
    // An invalid day is left out of the map altogether, and dayOf has already given it an empty
    // weekday.
    if (day.isValid())
        shown.insert(dateField, day);
    // The officer's names are shown with his number; nobody of that number shows neither.
    if (!officerNo.trimmed().isEmpty() && dm_) {
        // The department comes from the argument, because the row still holds the former values
        // until show is called at the end.
        if (dm_->FindPersonByNumber(officerNo.trimmed(), Unpadded(fdid))) {
            shown.insert(QStringLiteral("LAST_NAME"), trimmedText(dm_->tqPersonnel, "LAST_NAME"));
            shown.insert(QStringLiteral("FIRST_NAME"), trimmedText(dm_->tqPersonnel, "FIRST_NAME"));
        } else {
            // A number nobody has must not stay without names. A later save then finds no number
            // and leaves the stored officer alone.
            shown.remove(QStringLiteral("PERSONNELNO"));
        }
    }
    values_.show(shown);
}

void DutyRosterHeader::showAsWritten()
{
    // The values are all collected before show is called, since show replaces the row they are
    // read from.
    QVariantMap shown;
    for (const auto& field : values_.dataSet().fields())
        shown.insert(field->fieldName(), values_.typed(field->fieldName()));
    values_.show(shown);
}

void DutyRosterHeader::enableControls(bool enabled)
{
    // The department, the officer's number and the buttons for officer, duty codes and daily
    // duties are not switched here.
    for (QWidget* control :
         {static_cast<QWidget*>(ui->dtpDutyDate), static_cast<QWidget*>(ui->dbeDay),
          static_cast<QWidget*>(ui->dbeCompanyId), static_cast<QWidget*>(ui->sbCompany),
          static_cast<QWidget*>(ui->dbeCompanyName), static_cast<QWidget*>(ui->dbeShift),
          static_cast<QWidget*>(ui->edOfficerLast), static_cast<QWidget*>(ui->edOfficerFirst)})
        control->setEnabled(enabled);
}

void DutyRosterHeader::showDutyRoster()
{
    const Query& roster = dm_->tqDutyroster;
    // Without a current row the header keeps its former contents, and neither showing_ nor the
    // remembered values change.
    if (!onRow(roster))
        return;
    showValues(text(roster, "FDID"), text(roster, "COMPANY_ID"),
               field(roster, "DUTY_ROSTER_DATE").asDate(), text(roster, "SHIFTCDE"),
               trimmedText(roster, "COMPANY_NAME"), trimmedText(roster, "PERSONNELNO"));
    showing_ = true;
    enableControls(true);
    // Must follow showValues, because remember reads the values back from the header.
    remember();
}

void DutyRosterHeader::showOfficerNames()
{
    // The number is sought within the header's department, so the same number can be found in one
    // department and unknown in another. The result is kept before the number is emptied below.
    const bool found = !officerNo().isEmpty() && dm_->FindPersonByNumber(officerNo(), fdid());
    if (!found)
        values_.choose(QStringLiteral("PERSONNELNO"), QVariant());
    values_.choose(QStringLiteral("LAST_NAME"),
                   found ? QVariant(trimmedText(dm_->tqPersonnel, "LAST_NAME")) : QVariant());
    values_.choose(QStringLiteral("FIRST_NAME"),
                   found ? QVariant(trimmedText(dm_->tqPersonnel, "FIRST_NAME")) : QVariant());
}

bool DutyRosterHeader::complete() const
{
    // The company's name is required although save does not store it: showRemembered and
    // deleteDutyRoster leave it empty so that the header names no duty roster. Shift and officer
    // may be empty.
    return date().isValid() && !fdid().isEmpty() && !companyId().isEmpty() &&
           !companyName().isEmpty();
}

bool DutyRosterHeader::save()
{
    // An incomplete header is nothing to write and not a failure, so the window is not told to
    // close.
    if (!complete())
        return true;
    // Messages and data changes during the save can move the focus. The flag makes headerLeft
    // ignore that, so no second save starts inside this one.
    saving_ = true;
    // Its destructor clears the flag on every way out, exceptions included; otherwise leaving the
    // header would never save again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{saving_};
    Query& roster = dm_->tqDutyroster;
    openIfClosed(roster);
    // The duty roster of the header's values: another one shown before keeps its own.
    if (dm_->FindDutyRoster(companyId(), fdid(), shift(), date()))
        roster.edit();
    else
        roster.append();
    int key = 0;
    try {
        field(roster, "DUTY_ROSTER_DATE").setValue(date());
        field(roster, "COMPANY_ID").setValue(Unpadded(companyId()));
        field(roster, "FDID").setValue(Unpadded(fdid()));
        field(roster, "SHIFTCDE").setValue(Unpadded(shift()));
        // An emptied or unknown number leaves the officer as he was.
        if (!officerNo().isEmpty() && dm_->FindPersonByNumber(officerNo(), fdid()))
            field(roster, "OFFICER_IN_CHARGE").setValue(integer(dm_->tqPersonnel, "ID"));
        // Read before the post, while the edited row is still the current one. An appended row
        // must therefore have its key by now, and the key is needed to read the record back.
        key = integer(roster, "DUTY_ROSTER_ID");
        roster.post();
    } catch (...) {
        // Ends the edit, so that the half-filled row does not stay open in the data set. A row no
        // longer being edited needs no cancel.
        if (roster.isEditing())
            roster.cancel();
        throw;
    }
    dm_->SaveDutyRoster();
    // Reads the record back by its key and then searches for the header's values once more. When
    // they are not found, the save counts as failed.
    roster.close();
    roster.paramByName(QStringLiteral("DUTY_ROSTER_ID")).setValue(key);
    roster.open();
    if (!dm_->FindDutyRoster(companyId(), fdid(), shift(), date())) {
        Messages::error(QStringLiteral("Update of Duty Roster Failed"));
        return false;
    }
    dm_->OpenQueries();
    // Reached only when the duty roster was found again, so a failed save leaves the remembered
    // values as they were.
    remember();
    showAsWritten();
    return true;
}

void DutyRosterHeader::headerLeft()
{
    // Only a move to another control of the same window leaves the header; a dialog
    // opened over it does not.
    if (saving_ || !dm_)
        return;
    // Stays true when save ends with an exception, so that alone does not emit saveFailed; only a
    // false from save does.
    bool written = true;
    RunUserAction([&] { written = save(); });
    if (!written)
        emit saveFailed();
}

bool DutyRosterHeader::locate(bool findOnly, QWidget* hidden)
{
    dm_->OpenQueries();
    // Open changes are settled before the locator gets the same module: Yes writes them, any other
    // answer drops them, and the data sets are closed in both cases.
    if (dm_->HasPendingUpdates()) {
        if (Messages::confirm(QStringLiteral("Do You Wish to Update Changes")) == QMessageBox::Yes)
            dm_->SaveChanges();
        else
            dm_->CancelChanges();
        dm_->CloseDataSets();
    }
    Tstationdutylocator locator(*dm_, window());
    // These fields work both ways: they carry the header's values into the locator, and what it
    // chose is read from them after exec.
    locator.FDID = fdid();
    locator.companyid = companyId();
    locator.dutydate = date();
    locator.shift = shift();
    locator.findonly = findOnly;
    // Remembered so that a window that was already out of sight is not brought up afterwards.
    const bool wasShown = hidden && hidden->isVisible();
    if (wasShown)
        hidden->hide();
    const bool ok = locator.exec() == QDialog::Accepted;
    if (wasShown)
        hidden->show();
    // Closed before the answers are checked, so each return of false below leaves the data sets
    // closed.
    dm_->CloseDataSets();
    if (!ok || locator.dutyrosterid <= 0)
        return false;
    if (!locator.dutydate.isValid()) {
        Messages::information(QStringLiteral("Date Field is Invalid"));
        ui->dtpDutyDate->setFocus();
        return false;
    }
    if (locator.companyid.isEmpty()) {
        Messages::information(QStringLiteral("Company ID Field is Invalid"));
        ui->dbeCompanyId->setFocus();
        return false;
    }
    dm_->OpenQueries();
    // The search goes by the four values the locator hands back. Its dutyrosterid only tells that
    // something was chosen.
    if (!dm_->FindDutyRoster(locator.companyid, locator.FDID, locator.shift, locator.dutydate)) {
        dm_->CloseDataSets();
        return false;
    }
    showDutyRoster();
    return true;
}

bool DutyRosterHeader::deleteDutyRoster()
{
    if (!dm_->tqDutyroster.isOpen())
        return false;
    // Opened before the question, so the data sets stay open when the answer is not Yes.
    dm_->OpenQueries();
    if (Messages::confirm(QStringLiteral("Are you Sure that you wish to Delete the Current "
                                         "Station Duty Roster ?")) != QMessageBox::Yes)
        return false;
    dm_->DeleteDutyRoster();
    dm_->CloseDataSets();
    // Without its name the header names no duty roster: neither leaving it nor OK writes
    // the deleted one back.
    values_.choose(QStringLiteral("COMPANY_NAME"), QVariant());
    // Date, department and company number stay in the boxes; only the emptied name keeps complete
    // false. Showing the row again means the emptied name does not count as unsaved.
    showAsWritten();
    showing_ = false;
    return true;
}

void DutyRosterHeader::sbOfficerClick()
{
    // Takes in what the boxes hold now, saved or not, so that the picker opens on that date and
    // department.
    remember();
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.ViewAll = false;
    browser.SelectedDate = rememberedHeader.date;
    browser.FDID = rememberedHeader.fdid;
    // The lookup comes last in the condition because it leaves the person in tqPersonnel, from
    // which the number is taken.
    if (browser.Execute() && !browser.Selected.isEmpty() &&
        dm_->FindPersonById(browser.Selected.first().toInt()))
        values_.choose(QStringLiteral("PERSONNELNO"), trimmedText(dm_->tqPersonnel, "PERSONNELNO"));
    // Also runs after a cancelled picker, so an unknown number typed before is emptied then too.
    showOfficerNames();
}

void DutyRosterHeader::sbCompanyClick()
{
    TCompanyBrowser browser;
    browser.DataBaseName = fireDatabase;
    // Starts from the remembered department, which can differ from one just typed in the box.
    browser.FDID = rememberedHeader.fdid;
    if (!browser.Execute(window()))
        return;
    values_.choose(QStringLiteral("COMPANY_ID"), Unpadded(browser.Companyid));
    values_.choose(QStringLiteral("FDID"), Unpadded(browser.FDID));
    values_.choose(QStringLiteral("COMPANY_NAME"), browser.CompanyName.trimmed());
    // The company and department must be chosen first, since the search reads them from the
    // header. Without a rostered shift the one in the box stays.
    const QString rostered = dm_->RosterShift(companyId(), fdid(), date());
    if (!rostered.isEmpty())
        values_.choose(QStringLiteral("SHIFTCDE"), rostered);
    // A chosen company is written at once, without waiting for the focus to leave the header.
    if (!save())
        emit saveFailed();
}

void DutyRosterHeader::sbDutyCodesClick()
{
    QString code;
    {
        // The block ends the dialog's life before the codes are opened again; only the chosen code
        // outlives it.
        TfmDutyCode codes(*dm_, window());
        if (codes.exec() == QDialog::Accepted)
            code = codes.SelectedCode;
    }
    // The code window closes the codes the lists take their descriptions from.
    openIfClosed(dm_->wwtqDutyCodes);
    // The codes are opened again before this check, so a cancelled choice gets them back as well.
    // A key of 0 means there is no duty roster to add to.
    const int dutyRoster = dm_->DutyRosterKey();
    if (code.isEmpty() || dutyRoster <= 0)
        return;
    // Also while a window keeps the duty list closed: the chosen code is not dropped.
    Query& duties = dm_->wwtqDutyPerformed;
    openIfClosed(duties);
    duties.append();
    field(duties, "DUTY_PERFORMED_ID").setValue(nextKey(fireDatabase, "GET_DUTYPERFORMED_ID"));
    field(duties, "DUTY_ROSTER_ID").setValue(dutyRoster);
    field(duties, "DUTY_CODE").setValue(Unpadded(code));
    duties.post();
    try {
        Transaction transaction(duties.database());
        duties.applyUpdates();
        transaction.commit();
    } catch (...) {
        // Takes the new duty back out of the list, so that it is not left pending after a failed
        // write.
        duties.cancelUpdates();
        throw;
    }
    // Comes only after the database commit: had the updates been marked as done earlier,
    // cancelUpdates could not take them back.
    duties.commitUpdates();
    duties.refresh();
    emit dutyAdded();
}

void DutyRosterHeader::btDailyDutiesClick()
{
    Tdailydutiesdlg daily(*dm_, window());
    daily.CompanyId = companyId();
    // The company is read from the box, the department from the remembered values.
    daily.FDID = rememberedHeader.fdid;
    daily.exec();
}

} // namespace fire
