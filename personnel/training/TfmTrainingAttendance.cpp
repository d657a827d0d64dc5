#include "personnel/training/TfmTrainingAttendance.h"

#include "personnel/training/TdmFireTraining.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmTrainingAttendance.h"

#include <QRadioButton>

namespace fire {

namespace {

struct PassFailChoice {
    const char* button;
    const char* letter;
};

const PassFailChoice passFailChoices[] = {
    {"rbIncomplete", "I"}, {"rbPass", "P"}, {"rbFail", "F"}, {"rbNone", "N"}};

} // namespace

TfmTrainingAttendance::TfmTrainingAttendance(TdmFireTraining& dm, bool insert, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmTrainingAttendance>()), dm_(dm),
      row_(dm, dm.tqAttendance, insert)
{
    ui->setupUi(this);
    dm_.OpenAll();
    row_.Start(false);
    TrainingRowEdit::ShowCourseHeader(this, dm_);
    DataSource* source = &dm_.dsAttendance;
    Binder::bind(ui->dbeGrade, source, QStringLiteral("GRADE"));
    Binder::bind(ui->dtpRecertification, source, QStringLiteral("RECERTIFICATION"));
    Binder::bind(ui->dbeHoursAttended, source, QStringLiteral("HOURS_ATTENDED"));
    for (const PassFailChoice& choice : passFailChoices) {
        auto* button = findChild<QRadioButton*>(QLatin1String(choice.button));
        const QString letter = QString::fromLatin1(choice.letter);
        connect(button, &QRadioButton::clicked, this,
                [this, letter] { RunUserAction([&] { PassFailClick(letter); }); });
    }
    showPerson();

    connect(ui->bbOK, &QPushButton::clicked, this, [this] { RunUserAction([&] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmTrainingAttendance::reject);
    connect(ui->sbPersonnel, &QToolButton::clicked, this,
            [this] { RunUserAction([&] { PersonnelPickClick(); }); });
}

TfmTrainingAttendance::~TfmTrainingAttendance() = default;

void TfmTrainingAttendance::showPerson()
{
    ui->edPersonnelNo->setText(trimmedText(dm_.tqAttendance, "PERSONNELNO"));
    ui->edLastName->setText(trimmedText(dm_.tqAttendance, "LAST_NAME"));
    ui->edFirstName->setText(trimmedText(dm_.tqAttendance, "FIRST_NAME"));
    const QString flag = trimmedText(dm_.tqAttendance, "PASSFAILFLAG");
    for (const PassFailChoice& choice : passFailChoices)
        findChild<QRadioButton*>(QLatin1String(choice.button))
            ->setChecked(flag == QLatin1String(choice.letter));
}

void TfmTrainingAttendance::PassFailClick(const QString& letter)
{
    if (!onRow(dm_.tqAttendance))
        return;
    setChanged(dm_.tqAttendance, "PASSFAILFLAG", letter);
}

void TfmTrainingAttendance::OkClick()
{
    Query& attendance = dm_.tqAttendance;
    attendance.updateRecord();
    // A member attends with a pass unless the user chose otherwise.
    if (attendance.isEditing() && integer(attendance, "EMPLOYEE_ID") != 0 &&
        trimmedText(attendance, "PASSFAILFLAG").isEmpty()) {
        setChanged(attendance, "PASSFAILFLAG", QStringLiteral("P"));
        ui->rbPass->setChecked(true);
    }
    if (row_.Ok())
        accept();
}

void TfmTrainingAttendance::reject()
{
    RunUserAction([&] { row_.Cancel(); });
    QDialog::reject();
}

void TfmTrainingAttendance::PersonnelPickClick()
{
    dm_.AddAttendees(TrainingRowEdit::PickPersonnel(dm_));
    showPerson();
}

} // namespace fire
