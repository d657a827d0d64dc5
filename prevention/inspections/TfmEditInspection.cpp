/*
 * Runs the window for one inspection: its boxes are bound to the current row of dmOccupancy's
 * inspections, and its grid lists that row's violations. Controls write into the row, from which
 * the hours and the next inspection date are worked out and put back as fields. OK only writes the
 * boxes to the row and closes, while adding, opening or deleting a violation, and printing, can
 * save the occupancy at once. A save with a reread closes and reopens the inspections, so the
 * inspection number is taken beforehand. Violations are edited in TfmEditViolation, whose result
 * runViolationWindow saves or drops before it reads the list again.
 */
#include "prevention/inspections/TfmEditInspection.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/inspections/InspectionSchedule.h"
#include "prevention/inspections/TfmEditViolation.h"
#include "prevention/inspections/TfmFireInspectionReport.h"
#include "prevention/inspections/TfmInspectNarrative.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "ui_TfmEditInspection.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr int editInspectionHelp = 70;
constexpr int inspectionRightModule = 4;
constexpr int inspectionRightItem = 9;

// Tells the user when the right is missing, so it guards actions that must stop there. Where work
// goes on without the right, as in opening a violation or printing, CheckAccess is called directly
// and no message appears.
bool mayEditInspections()
{
    if (CheckAccess(CurrentUserID(), inspectionRightModule, inspectionRightItem))
        return true;
    ShowAccessDenied();
    return false;
}

} // namespace

TfmEditInspection::TfmEditInspection(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditInspection>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->StatusBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", editInspectionHelp);
    // The replaceable steps get their working versions here, so a test can swap them any time
    // after construction and before the button is used.
    RunPicker = [](TPersonnelBrowser& picker) { return picker.Execute(); };
    runCodeEditor = [](TCodeBrowser& browser) { browser.Execute(); };
    runViolation = [](TfmEditViolation& window) { return window.exec(); };
    printInspection = [this](int inspectionNo) {
        TfmFireInspectionReport report;
        report.PrintInspection(inspectionNo, QStringLiteral("Screen"), this);
    };
    // Stays off until FormShow finds the inspections open and has read the inspector's names
    // without an error.
    ui->bbNarrative->setEnabled(false);

    DataSource* inspection = &dmOccupancy->dsInspections;
    Binder::bind(ui->dbeFullAddress, &dmOccupancy->dsViewOccupancy, QStringLiteral("FULLADDRESS"));
    Binder::bind(ui->dbeBusinessName, &dmOccupancy->dsViewOccupancy, QStringLiteral("DBA_DBA"));
    Binder::bind(ui->dbeNumber, inspection, QStringLiteral("USERINSPECTIONNUMBER"));
    // Before the time pickers' own exit below: the hours are worked out from what they hold.
    // The hours count from the times alone: a time typed without its date is kept.
    (new DateTimePairLink(ui->wwdtpInspectionDate, ui->wwdtpStartTime, inspection,
                          QStringLiteral("DATEOFINSPECTION")))
        ->keepTimeWithoutDate();
    (new DateTimePairLink(ui->wwdtpDateCompleted, ui->wwdtpStoptime, inspection,
                          QStringLiteral("DATECOMPLETED")))
        ->keepTimeWithoutDate();
    // REINSPECTFLAG is bound twice: to this box for the code and to dblcScheduling below for its
    // description. The next date is worked out from this box's text, so ebSchedulingChange is
    // attached to this one alone.
    Binder::bind(ui->ebScheduling, inspection, QStringLiteral("REINSPECTFLAG"));
    Binder::bind(ui->wwdtpNextInspDate, inspection, QStringLiteral("REINSPDATE"));
    Binder::bind(ui->dbeHours, inspection, QStringLiteral("HOURS"));
    Binder::bind(ui->dbeFee, inspection, QStringLiteral("FEE"));
    Binder::bind(ui->wwdtpDatePaid, inspection, QStringLiteral("DATE_PAID"));
    Binder::bind(ui->wwdtpDateSent, inspection, QStringLiteral("DATE_SENT"));
    Binder::bind(ui->dbcbNotice, inspection, QStringLiteral("NOTICE"), QStringLiteral("1"),
                 QStringLiteral("0"));
    Binder::bind(ui->dbcbPrinted, inspection, QStringLiteral("PRINTED"), QStringLiteral("1"),
                 QStringLiteral("0"));
    // The lists belong to dmOccupancyCodes, not to the window, and may be open already; only a
    // closed one is opened.
    for (Query* list : {&dmOccupancyCodes->tqFCInspType, &dmOccupancyCodes->tqfcInspFreq})
        if (!list->isOpen())
            list->open();
    Binder::bind(ui->dblcInspectionType, inspection, QStringLiteral("INSP_TYPE"),
                 LookupList{&dmOccupancyCodes->tqFCInspType, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION")});
    Binder::bind(ui->dblcScheduling, inspection, QStringLiteral("REINSPECTFLAG"),
                 LookupList{&dmOccupancyCodes->tqfcInspFreq, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION")});

    DBGrid* grid = ui->dbgViolations;
    grid->setDataSource(&dmOccupancy->dsViolations,
                        {QStringLiteral("CATEGORY"), QStringLiteral("VIOLATIONNO"),
                         QStringLiteral("CODESOURCEID"), QStringLiteral("CORRECTIONDESC"),
                         QStringLiteral("CORRECTIONDUE")});
    grid->setReadOnly(true);
    // The filter notes when the grid first gets the focus, which sbDeleteIncidentPersonClick asks
    // for before it deletes.
    grid->installEventFilter(this);
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { sbViewIncidentPeopleClick(); }); });

    const auto action = [this](QAbstractButton* button, void (TfmEditInspection::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler]() { (this->*handler)(); }); });
    };
    action(ui->sbInsertIncidentPerson, &TfmEditInspection::sbInsertIncidentPersonClick);
    action(ui->sbViewIncidentPeople, &TfmEditInspection::sbViewIncidentPeopleClick);
    action(ui->sbDeleteIncidentPerson, &TfmEditInspection::sbDeleteIncidentPersonClick);
    action(ui->bbPrint, &TfmEditInspection::bbPrintClick);
    action(ui->bbNarrative, &TfmEditInspection::bbNarrativeClick);
    action(ui->sbtPersonnel, &TfmEditInspection::sbtPersonnelClick);
    connect(ui->sbtInspectionType, &QAbstractButton::clicked, this, [this]() {
        RunUserAction([this]() {
            editCodes(QStringLiteral("INSPECTION TYPE"), dmOccupancyCodes->tqFCInspType);
        });
    });
    connect(ui->sbtInspScheduling, &QAbstractButton::clicked, this, [this]() {
        RunUserAction([this]() {
            editCodes(QStringLiteral("INSPECTION FREQUENCY"), dmOccupancyCodes->tqfcInspFreq);
        });
    });
    // Leaving either time works out the hours again, since both ends of the span count.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(ui->wwdtpStartTime),
                                  static_cast<QDateTimeEdit*>(ui->wwdtpStoptime)})
        connect(picker, &QDateTimeEdit::editingFinished, this,
                [this]() { RunUserAction([this]() { wwdtpStoptimeExit(); }); });
    // The typed values must reach the row before the window closes. Nothing is posted or saved
    // here; that is left to the caller.
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() {
        RunUserAction([this]() {
            writeTimes();
            accept();
        });
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help takes the same way as the F1 key pressed in the window. sendEvent delivers before it
    // returns, so the event can live on the stack.
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
}

TfmEditInspection::~TfmEditInspection()
{
    QuietChildren(this);
}

void TfmEditInspection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        FormShow();
}

bool TfmEditInspection::eventFilter(QObject* watched, QEvent* event)
{
    // Set once and never taken back while the window lives. The event itself is passed on, so the
    // grid still handles its focus.
    if (watched == ui->dbgViolations && event->type() == QEvent::FocusIn)
        listEntered_ = true;
    return QDialog::eventFilter(watched, event);
}

void TfmEditInspection::FormShow()
{
    Query& inspections = dmOccupancy->tqInspections;
    if (inspections.isOpen()) {
        // The order matters: if reading the names throws, the line that enables the narrative
        // button is skipped and the button stays off.
        try {
            showInspector();
            ui->bbNarrative->setEnabled(true);
        } catch (const std::exception&) {
            // The names are only shown: a row without them leaves the boxes empty.
        }
    }
    // The hours are worked out on opening too, so a row whose times already give a span can get
    // its HOURS set before the user types anything.
    RunUserAction([this]() { wwdtpStoptimeExit(); });
    // Attached only now, so that showing the stored code does not recompute the date.
    if (!schedulingAttached_) {
        // Keeps the signal from being connected twice, which would work out the date twice for
        // each change.
        schedulingAttached_ = true;
        connect(ui->ebScheduling, &QLineEdit::textChanged, this,
                [this](const QString& text) { ebSchedulingChange(text); });
    }
}

void TfmEditInspection::showInspector()
{
    // These boxes are not bound to the dataset, so they are filled by hand here and again after a
    // pick in sbtPersonnelClick.
    const Query& inspections = dmOccupancy->tqInspections;
    ui->ebPersonnelNo->setText(text(inspections, "INSP_PERSONNELNO"));
    ui->ebFirstName->setText(text(inspections, "INSP_FIRST_NAME"));
    ui->ebMI->setText(text(inspections, "INSP_MIDDLE_NAME"));
    ui->ebLastName->setText(text(inspections, "INSP_LAST_NAME"));
}

void TfmEditInspection::writeTimes()
{
    Query& inspections = dmOccupancy->tqInspections;
    // Without a current row there is nothing to write to and the call does nothing, so callers
    // need no check of their own. Posting is a separate step, done in saveAndReread.
    if (onRow(inspections))
        inspections.updateRecord();
}

void TfmEditInspection::wwdtpStoptimeExit()
{
    // The calculation reads the row, not the pickers, so what they hold has to be written first.
    // With the two lines swapped, the hours would come from the times before the last change.
    writeTimes();
    Query& inspections = dmOccupancy->tqInspections;
    if (!onRow(inspections))
        return;
    const InspectionSchedule::Hours hours =
        InspectionSchedule::HoursWorked(field(inspections, "DATEOFINSPECTION").asDateTime(),
                                        field(inspections, "DATECOMPLETED").asDateTime());
    // Only Computed touches HOURS. A finish before the start puts the user back in the finish time
    // and shows the message, and HOURS keeps its former value.
    switch (hours.result) {
    case InspectionSchedule::HoursResult::Unchanged:
        return;
    case InspectionSchedule::HoursResult::FinishBeforeStart:
        ui->wwdtpStoptime->setFocus();
        Messages::error(QStringLiteral("Time Finished must be after Time Started"));
        return;
    case InspectionSchedule::HoursResult::Computed:
        setChanged(inspections, "HOURS", QVariant::fromValue(hours.hours));
        return;
    }
}

// Gets the code from the box's text because the signal fires while the user types, when the row
// may still hold the old REINSPECTFLAG. Half-typed codes pass through here as well; one that gives
// no date leaves REINSPDATE alone.
void TfmEditInspection::ebSchedulingChange(const QString& code)
{
    Query& inspections = dmOccupancy->tqInspections;
    try {
        if (!onRow(inspections))
            return;
        const std::optional<QDateTime> next = InspectionSchedule::NextInspectionDate(
            field(inspections, "DATEOFINSPECTION").asDateTime(), code);
        if (next)
            setChanged(inspections, "REINSPDATE", *next);
    } catch (const std::exception&) {
        // A date that cannot be worked out leaves the next date as it is.
    }
}

void TfmEditInspection::sbtPersonnelClick()
{
    Query& inspections = dmOccupancy->tqInspections;
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = TUserPref().DefaultFDID();
    // With a current inspection the picker gets that inspection's date; without one its
    // SelectedDate stays as the picker set it.
    if (onRow(inspections))
        picker.SelectedDate = field(inspections, "DATEOFINSPECTION").asDateTime().date();
    // A cancelled picker and one closed with nothing selected are treated alike: the boxes and
    // PERSONNELID keep the former inspector.
    if (!RunPicker(picker) || picker.Selected.isEmpty())
        return;
    ui->ebPersonnelNo->setText(picker.PersonnelNo());
    ui->ebFirstName->setText(picker.FirstName());
    ui->ebMI->setText(picker.MI());
    ui->ebLastName->setText(picker.LastName());
    // Only the person's ID goes into the row. The number and names above are display text and are
    // read from the inspection's own INSP_ fields the next time the window is shown.
    if (inspections.isOpen())
        setChanged(inspections, "PERSONNELID", picker.Selected.first().toInt());
}

void TfmEditInspection::editCodes(const QString& title, Query& list)
{
    TCodeBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.CodeTitle = title;
    runCodeEditor(browser);
    // Closing and reopening reads the codes again, so that the combo box offers what was just
    // edited. It is done after every run of the editor, changed or not.
    list.close();
    list.open();
}

void TfmEditInspection::sbInsertIncidentPersonClick()
{
    if (!mayEditInspections())
        return;
    Query& inspections = dmOccupancy->tqInspections;
    writeTimes();
    // The number is taken before saving, because the reread closes the dataset and with it the
    // current row is gone.
    const int number = integer(inspections, "INSPECTIONNO");
    // A failed save, or an inspection not found again, ends here. Going on would append the
    // violation while another inspection, or none, is current.
    if (!saveAndReread(number) || !inspections.locate(QStringLiteral("INSPECTIONNO"), number))
        return;
    Query& violations = dmOccupancy->tqViolations;
    if (!violations.isOpen())
        violations.open();
    // The new row is appended before the window opens. The window's FormShow finds the dataset in
    // edit state and therefore does not append a second one.
    violations.append();
    runViolationWindow(false);
}

bool TfmEditInspection::saveAndReread(int inspectionNo)
{
    Query& inspections = dmOccupancy->tqInspections;
    // An open edit has to be posted first, so that it is among the changes SaveAll saves.
    if (inspections.isEditing())
        inspections.post();
    // On failure the datasets are left open as they are, so the user's entries are not lost to a
    // reread.
    if (!dmOccupancy->SaveAll())
        return false;
    // Set before the reopen, since it names the inspection on which the reread is to come to rest.
    dmOccupancy->InspectionNoToLocate = inspectionNo;
    inspections.close();
    inspections.open();
    return true;
}

void TfmEditInspection::sbViewIncidentPeopleClick()
{
    Query& violations = dmOccupancy->tqViolations;
    // Zero stands both for no current violation and for one without an ID. With an empty list the
    // view button thus acts as the insert button, with that action's check of the right.
    const int id = onRow(violations) ? integer(violations, "ID") : 0;
    if (id == 0) {
        sbInsertIncidentPersonClick();
        return;
    }
    // Saving on the way needs the right; without it the violation only opens.
    if (CheckAccess(CurrentUserID(), inspectionRightModule, inspectionRightItem)) {
        writeTimes();
        if (!dmOccupancy->SaveAll())
            return;
    }
    if (!violations.isOpen())
        violations.open();
    // The row is found again by the ID noted at the start, so the window opens on the chosen
    // violation even if the save moved the cursor or closed the list.
    violations.locate(QStringLiteral("ID"), id);
    runViolationWindow(true);
}

void TfmEditInspection::sbDeleteIncidentPersonClick()
{
    if (!mayEditInspections())
        return;
    // The flag only says that the grid has had the focus at some time. The row deleted below is
    // the dataset's current one.
    if (!listEntered_) {
        Messages::error(QStringLiteral("A violation has not been selected.\n\rPlease select a "
                                       "violation before continuing..."));
        return;
    }
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to permanently delete this Violation?")) != QMessageBox::Yes)
        return;
    Query& violations = dmOccupancy->tqViolations;
    if (!violations.isOpen())
        violations.open();
    if (onRow(violations)) {
        violations.remove();
        // The deletion is saved at once and does not wait for the window's OK, so a later Cancel
        // does not bring the violation back.
        dmOccupancy->SaveAll();
    }
}

// Expects the violations to be on the row to edit, or on a freshly appended one when existing is
// false. An existing violation is checked against its own code set, a new one starts with the
// user's preferred set; an empty value is filled in by the window's FormActivate.
void TfmEditInspection::runViolationWindow(bool existing)
{
    Query& violations = dmOccupancy->tqViolations;
    {
        TfmEditViolation window(this);
        window.CodeSet =
            existing ? trimmedText(violations, "CODESOURCEID") : TUserPref().InspectionCodeSet();
        window.Existing = existing;
        if (runViolation(window) == QDialog::Accepted) {
            // Asked again after OK because sbViewIncidentPeopleClick also opens the window for
            // users without the right. For them nothing is posted or saved here.
            if (mayEditInspections()) {
                if (violations.isEditing())
                    violations.post();
                dmOccupancy->SaveAll();
            }
        } else {
            // The window's own done() already drops the edits when it is not accepted. These
            // checks matter when runViolation has been replaced by something that does not pass
            // through done().
            if (violations.isEditing())
                violations.cancel();
            if (violations.isOpen() && violations.updatesPending())
                violations.cancelUpdates();
        }
    }
    // The inner block has ended, so the violation window with its bound controls and its
    // masterMoved connection is gone before the dataset closes under it. The reopen then shows the
    // grid what is stored.
    violations.close();
    violations.open();
}

void TfmEditInspection::bbPrintClick()
{
    Query& inspections = dmOccupancy->tqInspections;
    if (!onRow(inspections))
        return;
    writeTimes();
    // The report is handed only this number, not the row, so it is read before a save can reread
    // the inspections.
    const int number = integer(inspections, "INSPECTIONNO");
    // What the window shows is printed: pending changes are saved first, with the right.
    if ((inspections.isEditing() || inspections.updatesPending()) &&
        CheckAccess(CurrentUserID(), inspectionRightModule, inspectionRightItem) &&
        !saveAndReread(number))
        return;
    // Reached in three cases: nothing was pending, the pending changes were saved, or the user
    // lacks the right and the changes stay unsaved in the window. Only a failed save prevents the
    // report.
    printInspection(number);
}

void TfmEditInspection::bbNarrativeClick()
{
    TfmInspectNarrative narrative(this);
    // An unset function is not passed on, so it cannot overwrite the one the narrative window
    // already has.
    if (spellCheck)
        narrative.spellCheck = spellCheck;
    narrative.exec();
}

} // namespace fire
