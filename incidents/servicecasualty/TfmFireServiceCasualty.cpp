/*
 * Edits one casualty directly in the data module's cached datasets, with no copy of its own. The
 * first show opens the casualty, its detail lists, the personnel and the code lists, then binds
 * the controls to them. What is typed here, and the rows kept by the remarks dialog, stay pending
 * until record_ saves them. Each exit passes through done(), which saves first and closes the
 * datasets only after success. Cancel therefore has to drop the pending changes before it rejects,
 * and Add() has to save the present casualty before it appends another.
 */
#include "incidents/servicecasualty/TfmFireServiceCasualty.h"
#include "platform/data/Database.h"

#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/servicecasualty/TfmServiceEquipmentFailure.h"
#include "incidents/servicecasualty/TfmServRemarks.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/RequiredFields.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmFireServiceCasualty.h"

#include <QTimer>

namespace fire {

namespace {

// The code lists of the window and its dialogs.
QList<Query*> codeLists()
{
    // The pointers lead into the global code module, which must exist before the window is shown.
    // tqFCEquipItem and tqFCEquipProblem are opened with the rest, although bind() ties no control
    // of this window to them.
    TdmFireCodes& c = *dmFireCodes;
    return {&c.tqFCUsualAssign,  &c.tqFCConditionPrior, &c.tqFCSeverity,       &c.tqFCTakenTo,
            &c.tqFCActivity,     &c.tqFCPrimarySymptom, &c.tqFCPrimaryAreaInj, &c.tqFCCauseInjury,
            &c.tqFCFactorInjury, &c.tqFCObjectInjury,   &c.tqFCWhereInjured,   &c.tqFCSpecificLoc,
            &c.tqFCVehicleType,  &c.tqFCEquipItem,      &c.tqFCEquipProblem};
}

// record_ gets this as a callback, so the ID comes from the incident row current at the moment of
// the call, not from the one current at construction.
int incidentId(const TdmNewFireAdmin& dm)
{
    return dm.tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
}

} // namespace

TfmFireServiceCasualty::TfmFireServiceCasualty(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), PersonnelBrowser1(this), dm_(dm),
      ui(std::make_unique<Ui::TfmFireServiceCasualty>()),
      record_(
          dm.tqService, dm.ServiceCasualtyDetailDataSets(), [&dm]() { return incidentId(dm); },
          QString())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmFireServiceCasualty"));
    PersonnelBrowser1.setObjectName(QStringLiteral("PersonnelBrowser1"));
    PersonnelBrowser1.DataBaseName = fireDatabase;
    PersonnelBrowser1.ViewAll = false;
    // With this default in place Add() can call RunPicker without testing it for empty; the
    // casualty list may replace it before exec().
    RunPicker = [](TPersonnelBrowser& browser) { return browser.Execute(); };
    dsServPersonnel.setDataSet(&dm_.tqServPersonnel);
    RequiredFields::paintLabel(ui->laSeverity, Qt::blue);
    // Every way out runs the save sequence (done): Escape and the close box lose nothing.
    DiscardGuard::letEveryCloseSave(this);
    connectButtons();
}

TfmFireServiceCasualty::~TfmFireServiceCasualty() = default;

void TfmFireServiceCasualty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive several show events, but the datasets are opened and the controls bound
    // just once. Until then shown_ also holds back the masterMoved handler.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TfmFireServiceCasualty::FormShow()
{
    // The casualty opens ahead of its detail lists and done() closes it after them, so the lists
    // have an open master for as long as they are open.
    for (Query* query :
         QList<Query*>{&dm_.tqService} + record_.Lists() + QList<Query*>{&dm_.tqServPersonnel})
        query->open();
    // A list that is already open is used but not noted, so done() leaves it open for whoever
    // opened it. With 3 of the 15 open beforehand, openedCodes_ ends up with the other 12.
    for (Query* codes : codeLists())
        if (!codes->isOpen()) {
            codes->open();
            openedCodes_ << codes;
        }
    bind();
    showCasualty();
    // Add() runs a modal picker. The zero timer puts it off until control is back in the event
    // loop, so it does not start inside the show event.
    if (Mode == QLatin1String("I"))
        QTimer::singleShot(0, this, [this]() { Add(); });
}

void TfmFireServiceCasualty::bind()
{
    DataSource* member = &dsServPersonnel;
    Binder::bind(ui->dbeLastName, member, QStringLiteral("LAST_NAME"));
    Binder::bind(ui->dbeFirstName, member, QStringLiteral("FIRST_NAME"));
    Binder::bind(ui->dbeMI, member, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(ui->dbeDOB, member, QStringLiteral("DOB"));
    // The strings are the stored codes in button order, not button numbers: for STATUSCDE the
    // second button stands for "4". Both groups only display the member's data.
    for (auto* link : {new RadioGroupLink(ui->rgSex, member, QStringLiteral("SEX"),
                                          {QStringLiteral("1"), QStringLiteral("2")}),
                       new RadioGroupLink(ui->rgStatus, member, QStringLiteral("STATUSCDE"),
                                          {QStringLiteral("1"), QStringLiteral("4")})})
        link->setReadOnly(true);

    DataSource* casualty = &dm_.dsService;
    Binder::bind(ui->dbePersonnel, casualty, QStringLiteral("PERSONNEL_ID"))->setReadOnly(true);
    Binder::bind(ui->dbeCasualtyNumber, casualty, QStringLiteral("CASUALTYNO"))->setReadOnly(true);
    TdmFireCodes& c = *dmFireCodes;
    // Each row ties a code edit and a drop-down list to one column, so both controls work on the
    // same stored CODE while the list offers the DESCRIPTION. A further coded field needs a row
    // here and its query in codeLists(), or nothing in this window opens the list.
    const struct {
        QLineEdit* edit;
        QComboBox* list;
        const char* column;
        Query* codes;
    } coded[] = {
        {ui->dbeUsualAssignment, ui->dblcUsualAssignment, "USUALASSIGNMENT", &c.tqFCUsualAssign},
        {ui->dbeConditionPrior, ui->dblcConditionPrior, "CONDITIONPRIOR", &c.tqFCConditionPrior},
        {ui->dbeSeverity, ui->dblcSeverity, "SEVERITY", &c.tqFCSeverity},
        {ui->dbeTakenTo, ui->dblcTakenTo, "TAKENTO", &c.tqFCTakenTo},
        {ui->dbeActivity, ui->dblcActivity, "ACTIVITYATTIMEOFINJURY", &c.tqFCActivity},
        {ui->dbePrimarySymptom, ui->dblcPrimarySymptom, "PRIMARYAPPARENTSYMPTOM",
         &c.tqFCPrimarySymptom},
        {ui->dbePrimaryArea, ui->dblcPrimaryArea, "PRIMARYAREAOFBODYINJURED",
         &c.tqFCPrimaryAreaInj},
        {ui->dbeCauseOfInjury, ui->dblcCauseOfInjury, "CAUSEOFFIREFIGHTERINJURY",
         &c.tqFCCauseInjury},
        {ui->dbeFactorContributing, ui->dblcFactorContributing, "FACTORCONTRIBUTINGTOINJURY",
         &c.tqFCFactorInjury},
        {ui->dbeObjectInvolved, ui->dblcObjectInvolved, "OBJECTINVOLVEDININJURY",
         &c.tqFCObjectInjury},
        {ui->dbeWhereInjury, ui->dblcWhereInjury, "WHEREINJURYOCCURRED", &c.tqFCWhereInjured},
        {ui->dbeSpecificLocation, ui->dblcSpecificLocation, "SPECIFICLOCATION", &c.tqFCSpecificLoc},
        {ui->dbeVehicleType, ui->dblcVehicleType, "VEHICLETYPE", &c.tqFCVehicleType},
    };
    for (const auto& f : coded) {
        Binder::bind(f.edit, casualty, QString::fromLatin1(f.column));
        Binder::bind(f.list, casualty, QString::fromLatin1(f.column),
                     LookupList{f.codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    }
    new DateTimePairLink(ui->dtpInjuryDate, ui->dtpInjuryTime, casualty,
                         QStringLiteral("DATETIMEOFINJURY"));
    Binder::bind(ui->dbeStory, casualty, QStringLiteral("STORYOFINJURY"));
    Binder::bind(ui->cbBelowGrade, casualty, QStringLiteral("STORYOFINJURYBELOWGRADE"), 1, 0);
    Binder::bind(ui->cbProtectiveEquipment, casualty, QStringLiteral("PROTECTIVEEQUIPMENTFLAG"), 1,
                 0);
}

void TfmFireServiceCasualty::connectButtons()
{
    connect(ui->bbInsert, &QPushButton::clicked, this, [this]() { Add(); });
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, [this]() { bbCancelClick(); });
    connect(ui->bbhelp, &QPushButton::clicked, this, [this]() { HelpViewer::showTopic(0, this); });
    connect(ui->bbCasualtyRemarks, &QPushButton::clicked, this,
            [this]() { bbCasualtyRemarksClick(); });
    connect(ui->bbEquipmentFailure, &QPushButton::clicked, this,
            [this]() { bbEquipmentFailureClick(); });
    connect(ui->cbProtectiveEquipment, &QCheckBox::toggled, this,
            [this]() { updateEquipmentButton(); });
    // Another casualty shown (a new one, or none after Delete): its pickers and its button.
    connect(&dm_.dsService, &DataSource::masterMoved, this, [this]() {
        if (shown_)
            showCasualty();
    });
}

void TfmFireServiceCasualty::showCasualty()
{
    const Query& casualty = dm_.tqService;
    // The closed state has to be tested too: done() closes tqService while the masterMoved handler
    // is still connected.
    const bool any = casualty.isOpen() && !casualty.isEmpty();
    // No casualty, no time to type.
    ui->dtpInjuryDate->setEnabled(any);
    ui->dtpInjuryTime->setEnabled(any);
    // The check box signals only a change of its state. Between two casualties with the same flag
    // it stays silent, so the button is set here as well.
    updateEquipmentButton();
}

void TfmFireServiceCasualty::updateEquipmentButton()
{
    ui->bbEquipmentFailure->setEnabled(ui->cbProtectiveEquipment->isChecked());
}

void TfmFireServiceCasualty::Add()
{
    // Saving comes first because the new row takes the place of the current casualty on screen. If
    // the save fails, the picker is not shown and the pending values stay.
    if (!SaveCasualty())
        return;
    PersonnelBrowser1.FDID = trimmedText(dm_.tqFireIncidentMaster, "FDID");
    PersonnelBrowser1.Shift = trimmedText(dm_.tqIncident, "SHIFT");
    dm_.tqAlarms.open();
    // The picker gets the day without the time: an alarm at 23:50 on 3 May gives 3 May. An
    // exposure without alarms gives a null date.
    PersonnelBrowser1.SelectedDate =
        dm_.tqAlarms.isEmpty() ? QDate()
                               : field(dm_.tqAlarms, "ALARMDATE").value().toDateTime().date();
    // OK with nobody marked is a Cancel.
    if (!RunPicker(PersonnelBrowser1) || PersonnelBrowser1.Selected.isEmpty())
        return;
    // Selected can hold more than one key, but only the first starts a casualty. A member who is
    // not found leaves no half-made row, because the look-up comes before the append.
    if (!startCasualty(PersonnelBrowser1.Selected.first()))
        Messages::information(QStringLiteral("Personnel Member not Found"));
}

bool TfmFireServiceCasualty::startCasualty(const QString& personnelKey)
{
    // The program's personnel module, or one made for the look-up when it runs without one.
    const TFireAdminInstance modules;
    // names refers to a query reached through modules, so modules has to stay in scope until the
    // last read from it.
    Query& names = modules.personnel().tqJoinPersonneName;
    names.open();
    // The picker's key is the ID, whereas the casualty stores the PERSONNELNO. Key "12" finds the
    // row with ID 12; if its PERSONNELNO is "0457", PERSONNEL_ID receives "0457". A key that is
    // not a number converts to 0 and is looked up as such.
    if (!names.locate(QStringLiteral("ID"), personnelKey.toInt()))
        return false;
    // The new row takes the member's number from the list's current row.
    const QString personnelNo = trimmedText(names, "PERSONNELNO");
    dm_.tqService.append();
    field(dm_.tqService, "PERSONNEL_ID").setAsString(personnelNo);
    return true;
}

bool TfmFireServiceCasualty::SaveCasualty()
{
    return RunUserAction([this] { return record_.Save(); });
}

void TfmFireServiceCasualty::bbOKClick()
{
    // A severity of blanks alone counts as missing. The test belongs to the OK button; done() does
    // not repeat it.
    const bool severity = !ui->dbeSeverity->text().trimmed().isEmpty();
    if (!severity)
        Messages::warning(QStringLiteral("Severity type is required"));
    ui->dblcSeverity->setFocus();
    // accept() leads to done(), which calls SaveCasualty() again. Saving here first means a failed
    // save never gets as far as accept().
    if (severity && SaveCasualty())
        accept();
}

void TfmFireServiceCasualty::bbCancelClick()
{
    // The order matters: reject() ends in done(), which saves whatever is pending, so the changes
    // must be gone by then.
    record_.Cancel();
    reject();
}

void TfmFireServiceCasualty::bbDeleteClick()
{
    // The question is passed as a function, so record_ decides when to ask it. The window stays
    // open afterwards.
    record_.Delete([] {
        return Messages::confirm(QStringLiteral(
                   "Are you sure you wish to delete this Service Casualty Record?")) ==
               QMessageBox::Yes;
    });
}

void TfmFireServiceCasualty::bbCasualtyRemarksClick()
{
    TfmServRemarks dialog(dm_, this);
    dialog.exec();
}

void TfmFireServiceCasualty::bbEquipmentFailureClick()
{
    TfmServiceEquipmentFailure dialog(dm_, this);
    dialog.exec();
}

void TfmFireServiceCasualty::done(int result)
{
    // Every way out saves what is pending; a failed save keeps the window open.
    if (!SaveCasualty())
        return;
    // Closing waits for the successful save; after a failure the datasets stay open and the
    // controls keep showing the pending values.
    for (Query* codes : openedCodes_)
        codes->close();
    openedCodes_.clear();
    for (Query* query :
         QList<Query*>{&dm_.tqServPersonnel} + record_.Lists() + QList<Query*>{&dm_.tqService})
        query->close();
    QDialog::done(result);
}

} // namespace fire
