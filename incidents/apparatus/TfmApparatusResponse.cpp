/*
 * Edits one apparatus row of the data module together with its actions, and launches the crew
 * window for it. Linked controls write into the cached row, while the use buttons are copied in
 * and out by hand. OK and the crew button both pass through the same path: check the times, bring
 * the controls into the row, then save row and actions together. Cancelling drops whatever is
 * still pending. The crew count is taken afresh from the crew records when the window opens and
 * after the crew window closes.
 */
#include "incidents/apparatus/TfmApparatusResponse.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerEntry.h"
#include "incidents/modules/PickerStore.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/WallClock.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmApparatusResponse.h"

#include <QDateEdit>
#include <QShowEvent>
#include <QTimeEdit>

namespace fire {

namespace {

// As the clock reads, whether they are held as local time or as UTC.
bool earlier(const QDateTime& a, const QDateTime& b)
{
    // A missing time on either side is never earlier, so a check on it passes. Equal times pass
    // too: a dispatch at 10:05 for an alarm at 10:05 is accepted.
    return a.isValid() && b.isValid() && wallClock(a) < wallClock(b);
}

} // namespace

TfmApparatusResponse::TfmApparatusResponse(TdmApparatusResponse& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmApparatusResponse>()), dm_(dm)
{
    ui->setupUi(this);
    DataSource* row = &dm_.dsAppResp;
    const auto pair = [row](QDateEdit* date, QTimeEdit* time, const char* column) {
        return new DateTimePairLink(date, time, row, QString::fromLatin1(column));
    };
    alarm_ = pair(ui->dtpAlarmDate, ui->dtpAlarmTime, "INSERVICEDATE");
    dispatch_ = pair(ui->dtpDispatchDate, ui->dtpDispatchTime, "DISPATCHDATE");
    enroute_ = pair(ui->dtpEnrouteDate, ui->dtpEnrouteTime, "ENROUTEDATE");
    arrival_ = pair(ui->dtpArrivalDate, ui->dtpArrivalTime, "ARRIVALDATE");
    clear_ = pair(ui->dtpClearDate, ui->dtpClearTime, "CLEARDATE");
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The crew list opens over this window (a member: it leaves the children before the
    // window goes).
    PersRespForm.setParent(this);
    Binder::bind(ui->edApparatusID, &dm_.dsAppResp, QStringLiteral("APPARATUSID"));
    Binder::bind(ui->edNumberPeople, &dm_.dsAppResp, QStringLiteral("NUMBERPEOPLE"));
    Binder::bind(ui->cbSent, &dm_.dsAppResp, QStringLiteral("SENTFLAG"), 1, 0);
    Binder::bind(ui->mmRemarks, &dm_.dsAppResp, QStringLiteral("REMARKS"));
    ui->dbgActions->setDataSource(&dm_.dsAppAction, {QStringLiteral("CodeDesc")});
    ui->dbgActions->setReadOnly(true);
    ui->dbgActions->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Routes each button's handler through RunUserAction. The member pointer is captured by value
    // because the connection outlives this constructor.
    const auto on = [this](QAbstractButton* button, void (TfmApparatusResponse::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler] { (this->*handler)(); }); });
    };
    on(ui->bbOK, &TfmApparatusResponse::bbOKClick);
    on(ui->bbCancel, &TfmApparatusResponse::bbCancelClick);
    on(ui->sbActions, &TfmApparatusResponse::sbActionsClick);
    on(ui->btPersonnelResponse, &TfmApparatusResponse::btPersonnelResponseClick);
}

TfmApparatusResponse::~TfmApparatusResponse()
{
    // Closes only the code lists this window opened itself; lists that were already open stay open
    // for whoever opened them.
    for (Query* codes : openedCodes_)
        codes->close();
}

void TfmApparatusResponse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, but the setup must run only the first time, or it would
    // record the opened code lists and reset the controls again.
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmApparatusResponse::FormShow()
{
    // A row already open is left alone. It may be an insert started by the list window, and
    // OpenAppResp would close the dataset and lose it.
    if (!dm_.tqAppResp.isOpen())
        dm_.OpenAppResp();
    if (!dm_.tqAppAction.isOpen())
        dm_.OpenActions();
    // The lookup texts and the pickers read from these lists; the ones opened here are remembered
    // for the destructor to close.
    for (Query* codes : {&dmFireCodes->tqFCActionTaken, &dmFireCodes->tqFCApparatusType,
                         &dmFireCodes->tqFireCodesRank})
        if (!codes->isOpen()) {
            codes->open();
            openedCodes_ << codes;
        }
    ui->dbgActions->setColumnWidth(0, 250);
    // An incident without a dispatch (or en-route) time gives its apparatus none either.
    if (!dm_.DispatchDate.isValid()) {
        // Clears a time the stored row may still hold. SetRowField writes nothing in read-only
        // mode, so there only the pickers are disabled.
        SetRowField("DISPATCHDATE", QVariant());
        ui->dtpDispatchDate->setEnabled(false);
        ui->dtpDispatchTime->setEnabled(false);
    }
    if (!dm_.EnrouteDate.isValid()) {
        SetRowField("ENROUTEDATE", QVariant());
        ui->dtpEnrouteDate->setEnabled(false);
        ui->dtpEnrouteTime->setEnabled(false);
    }
    // Must be set before RecountCrew, which reaches ShiftDate through PrepareCrew and counts from
    // this date.
    reference_ = dm_.DispatchDate.isValid() ? dm_.DispatchDate : dm_.AlarmDate;
    RecountCrew();
    ShowRow();
    if (ReadOnly) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 ui->cbSent, ui->rgApparatusUse, ui->sbActions, ui->btPersonnelResponse})
            control->setEnabled(false);
        ui->mmRemarks->setReadOnly(true);
        for (DateTimePairLink* pair : {alarm_, dispatch_, enroute_, arrival_, clear_})
            pair->setReadOnly(true);
    }
}

void TfmApparatusResponse::SetRowField(const char* name, const QVariant& value)
{
    Query& row = dm_.tqAppResp;
    if (ReadOnly || row.isEmpty())
        return;
    Field& f = field(row, name);
    // An equal value does not put the row into edit, so opening the window and setting the same
    // values leaves nothing to save. The null test is separate so that a null is told apart from a
    // value that compares equal to it.
    if (f.value() == value && f.isNull() == value.isNull())
        return;
    if (!row.isEditing())
        row.edit();
    f.setValue(value);
}

void TfmApparatusResponse::ShowRow()
{
    const Query& row = dm_.tqAppResp;
    if (row.isEmpty())
        return;
    const QString use = field(row, "APPARATUSUSE").asString().trimmed();
    // A radio button in an exclusive group cannot be unchecked by code while it is the checked
    // one, so exclusivity is lifted while the three are set. A stored use other than 1, 2 or 0
    // then leaves all three unchecked, and WriteControls later stores 1 for it.
    ui->rbSuppression->setAutoExclusive(false);
    ui->rbEMS->setAutoExclusive(false);
    ui->rbOther->setAutoExclusive(false);
    ui->rbSuppression->setChecked(use == QLatin1String("1"));
    ui->rbEMS->setChecked(use == QLatin1String("2"));
    ui->rbOther->setChecked(use == QLatin1String("0"));
    for (QRadioButton* button : {ui->rbSuppression, ui->rbEMS, ui->rbOther})
        button->setAutoExclusive(true);
}

void TfmApparatusResponse::PrepareCrew()
{
    const Query& row = dm_.tqAppResp;
    // Without a row the crew launcher gets the module's incident and apparatus number 0.
    const bool present = row.isOpen() && !row.isEmpty();
    PersRespForm.IncidentId = present ? field(row, "ID").asInteger() : dm_.IncidentId;
    PersRespForm.ApparatusNo = present ? field(row, "APPARATUSNO").asInteger() : 0;
    PersRespForm.ApparatusId = present ? field(row, "APPARATUSID").asString() : QString();
    PersRespForm.FDID = FDID;
    PersRespForm.Shift = Shift;
    // Depends on the times shown in the pickers, so this has to be called again after they change.
    PersRespForm.ShiftDate = ShiftDate();
}

void TfmApparatusResponse::RecountCrew()
{
    PrepareCrew();
    const int crew = PersRespForm.CountPersRespRecords();
    // The stored number follows the crew records: with 3 stored and 4 counted, 4 goes into the
    // row, and a null becomes 0 when there is no crew. The change stays pending until the row is
    // saved.
    const Field& stored = field(dm_.tqAppResp, "NUMBERPEOPLE");
    if (stored.isNull() || stored.asInteger() != crew)
        SetRowField("NUMBERPEOPLE", crew);
}

QDateTime TfmApparatusResponse::ShiftDate() const
{
    // Whether there is a dispatch is decided by its date picker, since a time picker shows a time
    // even without a date. A dispatch at 06:40 with a shift start of 07:00 gives the day before
    // the reference date.
    const QTime time = !DateEditLink::isBlank(ui->dtpDispatchDate) ? ui->dtpDispatchTime->time()
                                                                   : ui->dtpAlarmTime->time();
    return dm_.ShiftDate(time, reference_);
}

bool TfmApparatusResponse::CheckTimes()
{
    // Taken from the pickers rather than the row, so times typed but not yet written are checked
    // as well.
    const QDateTime dispatch = dispatch_->pickers().value();
    const QDateTime arrival = arrival_->pickers().value();
    const QDateTime clear = clear_->pickers().value();
    const QDateTime enroute = enroute_->pickers().value();
    struct Check {
        bool failed;
        const char* text;
        QWidget* focus;
    };
    // The order decides which message is shown when several checks fail. With an alarm at 10:00,
    // dispatch at 10:02, en route at 10:01 and arrival at 10:00, the en-route check is the one
    // reported. Arrival is compared with en route only when there is a dispatch time.
    const Check checks[] = {
        {earlier(dispatch, dm_.AlarmDate),
         "Apparatus Dispatch time may not preceed Basic Incident Alarm time.", ui->dtpDispatchTime},
        {earlier(enroute, dispatch),
         "Apparatus Enroute time may not preceed Apparatus Dispatch time.", ui->dtpEnrouteTime},
        {earlier(arrival, dm_.ArrivalDate),
         "Apparatus Arrival time may not preceed Basic Incident Arrival time.", ui->dtpArrivalTime},
        {earlier(arrival, dispatch),
         "Apparatus Arrival time may not preceed Apparatus Dispatch time.", ui->dtpArrivalTime},
        {dispatch.isValid() && earlier(arrival, enroute),
         "Apparatus Arrival time may not preceed Apparatus Enroute time.", ui->dtpArrivalTime},
        // Only against a clear time the incident has.
        {earlier(dm_.ClearDate, clear),
         "Apparatus Clear time may not be after Basic Incident Clear time.", ui->dtpClearTime},
        {earlier(clear, arrival), "Apparatus Clear time may not preceed Apparatus Arrival time.",
         ui->dtpClearTime},
        {earlier(clear, dispatch), "Apparatus Clear time may not preceed Apparatus Dispatch time.",
         ui->dtpClearTime},
    };
    for (const Check& check : checks)
        if (check.failed) {
            // The focus moves before the message, so the user is on the time to correct once it is
            // closed.
            check.focus->setFocus();
            Messages::information(QString::fromLatin1(check.text));
            return false;
        }
    return true;
}

void TfmApparatusResponse::WriteControls()
{
    // Without a row there is nothing to write to, and in read-only mode the row must not go into
    // edit.
    if (ReadOnly || dm_.tqAppResp.isEmpty())
        return;
    // The times as typed, left or not.
    dm_.tqAppResp.updateRecord();
    // Without a use the apparatus counts as suppression.
    const QString use = ui->rbEMS->isChecked()     ? QStringLiteral("2")
                        : ui->rbOther->isChecked() ? QStringLiteral("0")
                                                   : QStringLiteral("1");
    // The use buttons are not linked to the column, so this is the only place their choice reaches
    // the row.
    SetRowField("APPARATUSUSE", use);
}

bool TfmApparatusResponse::SavePending()
{
    if (ReadOnly)
        return true;
    // Must come before the save, which only sees what is in the datasets.
    WriteControls();
    // The apparatus row before its actions: their key names it.
    return ModuleSave::Save(dm_.IncidentId, {{{&dm_.tqAppResp}, ModuleSave::RecordFailure},
                                             {{&dm_.tqAppAction}, ModuleSave::DetailFailure}});
}

void TfmApparatusResponse::bbOKClick()
{
    if (ReadOnly) {
        accept();
        return;
    }
    if (!CheckTimes())
        return;
    // A failed save keeps the window open with every change pending.
    if (!SavePending())
        return;
    // Only after a successful save, so that the list behind this window shows a new apparatus.
    dm_.OpenList();
    accept();
}

void TfmApparatusResponse::CancelPending()
{
    // Back to the rows as read: an open edit, deletions and every other change go.
    for (Query* query : {&dm_.tqAppAction, &dm_.tqAppResp})
        query->cancelUpdates();
}

void TfmApparatusResponse::bbCancelClick()
{
    // Goes through the override below, which drops the pending changes before the window closes.
    reject();
}

void TfmApparatusResponse::reject()
{
    // Cancel, Escape and the close box alike: the row's edits go, and a new apparatus with
    // the actions picked for it; actions the picker stored for a stored apparatus stay.
    CancelPending();
    QDialog::reject();
}

void TfmApparatusResponse::sbActionsClick()
{
    if (ReadOnly)
        return;
    // The picker is handed the apparatus row as the parent of the actions, so the typed times and
    // the use go into it first.
    WriteControls();
    // A new apparatus is written only by OK, after its time checks: its actions wait with it.
    PickerStore::Pick(
        PickerEntry::ActionsTaken(QStringLiteral("Select Apparatus Actions Taken Dialog"),
                                  dm_.tqAppAction, 4),
        dm_.IncidentId, &dm_.tqAppResp, ModuleSave::DetailFailure,
        PickerStore::NewParent::KeptPending);
}

void TfmApparatusResponse::btPersonnelResponseClick()
{
    if (ReadOnly)
        return;
    // The crew is kept on a stored apparatus whose times OK would accept.
    if (!CheckTimes() || !SavePending())
        return;
    // Copied before the list is read again. The list is then moved to this unit, because
    // OpenAppResp opens whatever row the list stands on; if the unit is not found, the row already
    // open is kept.
    const QString vehicleId = field(dm_.tqAppResp, "APPARATUSID").asString().trimmed();
    dm_.OpenList();
    if (dm_.tqViewAppInc.locate(QStringLiteral("VEHICLE_ID"), vehicleId))
        dm_.OpenAppResp();
    dm_.OpenActions();
    // The row may have been read again, so the launcher gets its keys afresh before it opens.
    PrepareCrew();
    PersRespForm.Execute();
    RecountCrew();
    // The unlinked use buttons have to be set again from the row that was just reopened.
    ShowRow();
}

} // namespace fire
