/*
 * Edits one row of the course's attendance list through controls bound straight to the data
 * module's query, so the dialog keeps no copy of the values. The constructor opens the data and
 * starts the row before anything is bound. From there the row's fate lies with the shared row
 * editor: OK fills in a default result and has the row written, while reject has the change
 * dropped. The member comes from the personnel picker and goes through the data module.
 */
#include "personnel/training/TfmTrainingAttendance.h"

#include "personnel/training/TdmFireTraining.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmTrainingAttendance.h"

namespace fire {

TfmTrainingAttendance::TfmTrainingAttendance(TdmFireTraining& dm, bool insert, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmTrainingAttendance>()), dm_(dm),
      row_(dm, dm.tqAttendance, insert)
{
    ui->setupUi(this);
    dm_.OpenAll();
    // With false and no insert flag, the current row is shown but not put in edit here; the insert
    // flag appends a new row.
    row_.Start(false);
    TrainingRowEdit::BindCourseHeader(this, dm_);
    DataSource* source = &dm_.dsAttendance;
    Binder::bind(ui->dbeGrade, source, QStringLiteral("GRADE"));
    Binder::bind(ui->dtpRecertification, source, QStringLiteral("RECERTIFICATION"));
    Binder::bind(ui->dbeHoursAttended, source, QStringLiteral("HOURS_ATTENDED"));
    // Incomplete, Pass, Fail, None in their order in the group.
    new RadioGroupLink(
        ui->rgPassFail, source, QStringLiteral("PASSFAILFLAG"),
        {QStringLiteral("I"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("N")});
    // The member is picked, never typed: his number and names follow the row's member.
    TrainingRowEdit::BindShown(this, source,
                               {{"edPersonnelNo", "PERSONNELNO"},
                                {"edLastName", "LAST_NAME"},
                                {"edFirstName", "FIRST_NAME"}});

    connect(ui->bbOK, &QPushButton::clicked, this, [this] { RunUserAction([&] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmTrainingAttendance::reject);
    connect(ui->sbPersonnel, &QToolButton::clicked, this,
            [this] { RunUserAction([&] { PersonnelPickClick(); }); });
}

TfmTrainingAttendance::~TfmTrainingAttendance() = default;

void TfmTrainingAttendance::OkClick()
{
    Query& attendance = dm_.tqAttendance;
    // Comes before the flag is read, since the default below depends on what the row holds at that
    // moment.
    attendance.updateRecord();
    // A member attends with a pass unless the user chose otherwise.
    if (attendance.isEditing() && integer(attendance, "EMPLOYEE_ID") != 0 &&
        trimmedText(attendance, "PASSFAILFLAG").isEmpty()) {
        // A row with EMPLOYEE_ID 57 and a blank flag becomes "P"; an "I", "F" or "N" stays, and a
        // row without a member keeps its blank.
        setChanged(attendance, "PASSFAILFLAG", QStringLiteral("P"));
    }
    // An exception while writing skips accept, so the dialog is not closed as if the row had been
    // stored.
    if (row_.Ok())
        accept();
}

void TfmTrainingAttendance::reject()
{
    // Qt also sends Escape and the title bar's close button through reject, so the change is
    // dropped on those ways out too.
    RunUserAction([&] { row_.Cancel(); });
    QDialog::reject();
}

void TfmTrainingAttendance::PersonnelPickClick()
{
    // The whole selection is handed over, so one pick can cover several members; a cancelled
    // picker hands over an empty list.
    dm_.AddAttendees(TrainingRowEdit::PickPersonnel(dm_));
}

} // namespace fire
