/*
 * Edits one detail row of the course through controls bound to the shared details query, with two
 * code lists feeding the class and subject boxes. The constructor opens the data, starts the row
 * in edit or insert, and then binds the controls to it. OK and reject leave writing or dropping
 * the row to the shared row editor. Picking a trainer changes the row itself, and the boxes that
 * show him follow it; editing codes touches the code lists and not the row.
 */
#include "personnel/training/Tfmtrainingdetail.h"

#include "core/codes/TCodeBrowser.h"
#include "personnel/training/TdmFireTraining.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/LookupComboLink.h"
#include "platform/ui/UserAction.h"
#include "ui_Tfmtrainingdetail.h"

namespace fire {

Tfmtrainingdetail::Tfmtrainingdetail(TdmFireTraining& dm, bool insert, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tfmtrainingdetail>()), dm_(dm),
      row_(dm, dm.tqDetails, insert)
{
    ui->setupUi(this);
    dm_.OpenAll();
    // With true, an existing row goes into edit at once, unlike in the attendance dialog; an empty
    // list without the insert flag starts nothing.
    row_.Start(true);
    TrainingRowEdit::BindCourseHeader(this, dm_);
    DataSource* source = &dm_.dsDetails;
    Binder::bind(ui->dblcClassDrill, source, QStringLiteral("CLASSDRILL"),
                 LookupList{&dm_.tqFireCodesClass, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION"), 0});
    Binder::bind(ui->dblcSubject, source, QStringLiteral("SUBJECTCDE"),
                 LookupList{&dm_.tqFireCodesSubject, QStringLiteral("CODE"),
                            QStringLiteral("DESCRIPTION"), 0});
    Binder::bind(ui->dbeHours, source, QStringLiteral("HOURS"));
    Binder::bind(ui->dbmRemark, source, QStringLiteral("DETAIL_REMARK"));
    // The trainer is picked, never typed: his number and names follow the row's trainer.
    TrainingRowEdit::BindShown(this, source,
                               {{"edTrainerNo", "PERSONNELNO"},
                                {"edLastName", "LAST_NAME"},
                                {"edFirstName", "FIRST_NAME"}});

    connect(ui->bbOK, &QPushButton::clicked, this, [this] { RunUserAction([&] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &Tfmtrainingdetail::reject);
    connect(ui->sbTrainer, &QToolButton::clicked, this,
            [this] { RunUserAction([&] { TrainerPickClick(); }); });
    connect(ui->bbClassCodes, &QPushButton::clicked, this,
            [this] { RunUserAction([&] { EditCodesClick(true); }); });
    connect(ui->bbSubjectCodes, &QPushButton::clicked, this,
            [this] { RunUserAction([&] { EditCodesClick(false); }); });
}

Tfmtrainingdetail::~Tfmtrainingdetail() = default;

void Tfmtrainingdetail::OkClick()
{
    // Must precede the write, which works on the row and not on the controls.
    dm_.tqDetails.updateRecord();
    if (row_.Ok())
        accept();
}

void Tfmtrainingdetail::reject()
{
    // Dropping comes before the dialog closes, so the shared query is not left in edit for whoever
    // uses it next.
    RunUserAction([&] { row_.Cancel(); });
    QDialog::reject();
}

void Tfmtrainingdetail::TrainerPickClick()
{
    const QList<int> picked = TrainingRowEdit::PickPersonnel(dm_);
    // The empty test must stay first, because first() on an empty list is invalid. A person the
    // data module does not find as a trainer leaves the row as it was.
    if (picked.isEmpty() || !dm_.FindTrainer(picked.first()))
        return;
    // A detail holds one trainer, so with 12 and 15 picked, 12 is stored and 15 is ignored.
    setChanged(dm_.tqDetails, "TRAINER_EMPLOYEE_ID", picked.first());
}

void Tfmtrainingdetail::EditCodesClick(bool classDrill)
{
    // The heading and the list reopened afterwards must belong together: true pairs CLASS DRILL
    // with the class codes, false pairs TRAINING SUBJECT with the subject codes.
    TCodeBrowser codes;
    codes.CodeTitle =
        classDrill ? QStringLiteral("CLASS DRILL") : QStringLiteral("TRAINING SUBJECT");
    codes.Execute();
    Query& list = classDrill ? dm_.tqFireCodesClass : dm_.tqFireCodesSubject;
    // An open query keeps the rows it has read, so the list is read again for added or changed
    // codes to appear. This happens whatever the user did in the editor.
    list.close();
    list.open();
}

} // namespace fire
