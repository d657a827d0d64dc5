/*
 * Runs the training record window on the shared datasets of TdmFireTraining: the bound controls
 * change the course row and its lists in the cache, and Save writes or drops them together. Find
 * and Insert save the course shown before they replace it, OK saves and closes, and Cancel drops
 * what is pending. Trainers, details and attendance are edited in row dialogs, companies directly
 * in their grid. Leaving the company and trainer panels writes the lists early. Most actions that
 * change data first ask mayChange for the user's rights and then leave an audit row.
 */
#include "personnel/training/TfmTraining.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/codes/TCodeBrowser.h"
#include "core/hosts/HelpViewer.h"
#include "core/organisation/CellButtonDelegate.h"
#include "core/organisation/TCompanySearch.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmNarrative.h"
#include "personnel/training/TfmOutsideTrainer.h"
#include "personnel/training/TfmTrainingAttendance.h"
#include "personnel/training/Tfmtrainingdetail.h"
#include "personnel/training/TrainingAuditTrailReport.h"
#include "personnel/training/TrainingSearchStatement.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/LookupComboLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmTraining.h"

#include <QApplication>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int trainingHelp = 99;

QString trainingCaption(const QString& formType)
{
    if (formType == QLatin1String("1"))
        return QStringLiteral("Company Based Training Records Form");
    if (formType == QLatin1String("2"))
        return QStringLiteral("Center Based Training Records Form");
    return QStringLiteral("Fire Training Record");
}

LookupList trainingCodeList(DataSet& codes)
{
    return LookupList{&codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"), 0};
}

} // namespace

TfmTraining::TfmTraining(TdmFireTraining& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmTraining>()), dm_(dm), userId_(CurrentUserID())
{
    ui->setupUi(this);
    setProperty("helpContext", trainingHelp);
    // The type combo has its own query instead of the module's tqFireCodesType, because the form
    // type can exclude a code here. The module's list stays complete.
    define(tqTrainingTypes, fireDatabase, "tqTrainingTypes",
           QStringLiteral("SELECT * FROM FIRECODESTYPE order by description;"));

    DataSource* course = &dm_.dsTraining;
    Binder::bind(ui->dtpCourseDate, course, QStringLiteral("COURSEDATETIME"));
    Binder::bind(ui->dbeCourseHours, course, QStringLiteral("COURSE_HOURS"));
    Binder::bind(ui->dblcShift, course, QStringLiteral("SHIFT"),
                 trainingCodeList(dm_.tqFireCodesTrainingShift));
    Binder::bind(ui->dblcTrainingType, course, QStringLiteral("TRAININGTYPECDE"),
                 trainingCodeList(tqTrainingTypes));
    Binder::bind(ui->dblcCategory, course, QStringLiteral("TRAININGCATEGORYCDE"),
                 trainingCodeList(dm_.tqFireCodesCategory));
    Binder::bind(ui->dblcLocation, course, QStringLiteral("LOCATIONCDE"),
                 trainingCodeList(dm_.tqFireCodesLocation));

    ui->dbgCompany->setDataSource(
        &dm_.dsCompany,
        {QStringLiteral("COMPANY"), QStringLiteral("COMPANY_NAME"), QStringLiteral("FDID")});
    // Column 0 is COMPANY, the first field in the list above. The column number has to follow if
    // the fields are reordered, or the search button lands in another column.
    ui->dbgCompany->setItemDelegateForColumn(
        0, new CellButtonDelegate([this](int row) { RunUserAction([&] { CompanySearch(row); }); },
                                  true, this));
    ui->dbgTrainer->setDataSource(&dm_.dsTrainer, {QStringLiteral("COMPANY")});
    ui->dbgTrainer->setReadOnly(true);
    ui->dbgDetails->setDataSource(&dm_.dsDetails,
                                  {QStringLiteral("ClassDrillDesc"), QStringLiteral("HOURS"),
                                   QStringLiteral("SubjectCdeDesc"), QStringLiteral("LAST_NAME"),
                                   QStringLiteral("FIRST_NAME")});
    ui->dbgDetails->setReadOnly(true);
    ui->dbgAttendance->setDataSource(
        &dm_.dsAttendance,
        {QStringLiteral("PERSONNELNO"), QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"),
         QStringLiteral("HOURS_ATTENDED"), QStringLiteral("GRADE"), QStringLiteral("PASSFAILFLAG"),
         QStringLiteral("RECERTIFICATION")});
    ui->dbgAttendance->setReadOnly(true);

    // Connects a button to a member function so that every action runs inside RunUserAction. New
    // buttons should be connected through it too.
    const auto on = [this](QAbstractButton* button, void (TfmTraining::*action)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, action] { RunUserAction([&] { (this->*action)(); }); });
    };
    on(ui->bbFind, &TfmTraining::FindClick);
    on(ui->bbInsert, &TfmTraining::InsertClick);
    on(ui->bbOK, &TfmTraining::OkClick);
    on(ui->bbCancel, &TfmTraining::CancelClick);
    on(ui->bbApply, &TfmTraining::ApplyClick);
    on(ui->bbDelete, &TfmTraining::DeleteClick);
    on(ui->sbInsertCompany, &TfmTraining::InsertCompanyClick);
    on(ui->sbDeleteCompany, &TfmTraining::DeleteCompanyClick);
    on(ui->sbInsertTrainer, &TfmTraining::InsertTrainerClick);
    on(ui->sbDeleteTrainer, &TfmTraining::DeleteTrainerClick);
    on(ui->sbInsertDetail, &TfmTraining::InsertDetailClick);
    on(ui->sbDeleteDetail, &TfmTraining::DeleteDetailClick);
    on(ui->sbInsertAttendance, &TfmTraining::InsertAttendanceClick);
    on(ui->sbDeleteAttendance, &TfmTraining::DeleteAttendanceClick);
    on(ui->bbRemarks, &TfmTraining::RemarksClick);
    on(ui->bbAuditTrail, &TfmTraining::AuditTrailClick);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(trainingHelp, this); });
    connect(ui->dbgTrainer, &QTableView::doubleClicked, this,
            [this] { RunUserAction([&] { EditTrainerClick(); }); });
    connect(ui->dbgDetails, &QTableView::doubleClicked, this,
            [this] { RunUserAction([&] { EditDetailClick(); }); });
    connect(ui->dbgAttendance, &QTableView::doubleClicked, this,
            [this] { RunUserAction([&] { EditAttendanceClick(); }); });

    // The lambda keeps the bare title pointer and the list pointer for as long as the button
    // lives. Titles must therefore be string literals, and lists must outlive the window, as the
    // module's queries do.
    const auto codes = [this](QAbstractButton* button, const char* title, Query* list) {
        connect(button, &QAbstractButton::clicked, this, [this, title, list] {
            RunUserAction([&] { runCodeBrowser(QString::fromLatin1(title), *list); });
        });
    };
    codes(ui->sbShiftCodes, "TRAINING SHIFT", &dm_.tqFireCodesTrainingShift);
    codes(ui->sbTypeCodes, "TRAINING TYPE", &dm_.tqFireCodesType);
    codes(ui->sbCategoryCodes, "TRAINING CATEGORY", &dm_.tqFireCodesCategory);
    codes(ui->sbLocationCodes, "TRAINING LOCATION", &dm_.tqFireCodesLocation);

    for (QWidget* panel : {ui->pnCompany, ui->pnTrainer})
        connect(LeaveHook::of(panel), &LeaveHook::left, this, &TfmTraining::listPanelLeft);
    // Gives the window its general caption and the unfiltered type list until a caller sets a form
    // type.
    SetFormType(QString());
}

TfmTraining::~TfmTraining() = default;

// The department is kept twice: fdid_ fills company rows inserted here and starts the company
// search, while DefaultFDID serves rows that the module completes itself.
void TfmTraining::SetFDID(const QString& fdid)
{
    fdid_ = fdid;
    dm_.DefaultFDID = fdid;
}

// Sets the caption and the statement of the type list but does not open the query. FormShow opens
// it, so the form type should be set before the window is first shown.
void TfmTraining::SetFormType(const QString& formType)
{
    formType_ = formType;
    setWindowTitle(trainingCaption(formType));
    const QString excluded = TrainingSearchStatement::ExcludedType(formType);
    tqTrainingTypes.setSql(
        excluded.isEmpty()
            ? QStringLiteral("SELECT * FROM FIRECODESTYPE order by description;")
            : QStringLiteral("SELECT * FROM FIRECODESTYPE WHERE CODE <> :EXCLUDED order by "
                             "description;"));
    // The EXCLUDED parameter exists only in the filtered statement, so it is set after setSql and
    // only when that statement is in use.
    if (!excluded.isEmpty())
        tqTrainingTypes.paramByName(QStringLiteral("EXCLUDED")).setValue(excluded);
}

void TfmTraining::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([&] { FormShow(); });
}

// Runs once, at the first show. The datasets and the type list open here and not in the
// constructor, so SetFDID and SetFormType can be called in between.
void TfmTraining::FormShow()
{
    dm_.OpenAll();
    tqTrainingTypes.open();
    // Asked silently, since the user has not tried to change anything yet. The answer decides
    // whether the company grid, the one list edited in place, accepts input.
    const bool changes = mayChange(false);
    ui->dbgCompany->setReadOnly(!changes);
    ui->dbgTrainer->setReadOnly(true);
    reportFolder_ = TrainingAuditTrailReport::ReportFolder();
}

// The check for the right to change training records. Pass false where the user did not ask for a
// change, as on showing the window or leaving a panel; the refusal then shows no message.
bool TfmTraining::mayChange(bool tellUser) const
{
    if (CheckAccess(userId_, 3, 5))
        return true;
    if (tellUser)
        ShowAccessDenied();
    return false;
}

// The casts give the braced list a single element type; without them the different widget classes
// would not compile as one list.
void TfmTraining::enablePanels()
{
    for (QWidget* panel :
         {static_cast<QWidget*>(ui->pnCourse), static_cast<QWidget*>(ui->pnCompany),
          static_cast<QWidget*>(ui->pnTrainer), static_cast<QWidget*>(ui->pnDetails),
          static_cast<QWidget*>(ui->pnAttendance), static_cast<QWidget*>(ui->bbRemarks)})
        panel->setEnabled(true);
}

void TfmTraining::AuditTrailStamp(const QString& action)
{
    dm_.AuditTrailStamp(action, userId_);
}

// Writes the course with its lists, or drops everything pending when the course is blank. It does
// not check rights itself, so each caller asks mayChange first.
void TfmTraining::Save()
{
    dm_.OpenAll();
    // Values still held by the controls and the open grid cell have to reach the rows before the
    // blank test and the save, or the last entry would be missed.
    if (dm_.tqTraining.isEditing())
        dm_.tqTraining.updateRecord();
    ui->dbgCompany->commitEditor();
    // A blank course has no date and no shift, type, category or location. NewCourse fills in the
    // present moment, so a new course left untouched is not blank and is stored; only after its
    // date is cleared too is it dropped, along with its pending list rows.
    if (dm_.IsBlankCourse())
        dm_.CancelAll();
    else
        dm_.SaveAll();
}

void TfmTraining::FindClick()
{
    enablePanels();
    dm_.OpenAll();
    // What the course shown holds is kept before another is shown.
    if (mayChange(false))
        Save();
    search_.FormType = formType_;
    // The order of the tests matters: the course is opened only after a confirmed search with a
    // key other than 0. OpenCourse returns false when the course no longer exists.
    if (search_.Execute(this) && search_.Id != 0 && dm_.OpenCourse(search_.Id))
        return;
    // A cancelled search, no choice or a missing course all end in a new course. InsertClick
    // checks the rights again, this time with a message.
    InsertClick();
}

void TfmTraining::InsertClick()
{
    if (!mayChange())
        return;
    // Saved first because NewCourse puts another course into the same datasets.
    Save();
    dm_.NewCourse();
    enablePanels();
    ui->dtpCourseDate->setFocus();
}

// Without the right to change, pending edits are dropped and the window still closes. If Save
// throws, the lines after it are skipped, so the window stays open with the changes pending.
void TfmTraining::OkClick()
{
    if (mayChange())
        Save();
    else
        dm_.CancelAll();
    // Closing moves the focus out of the list panels. The flag keeps listPanelLeft from writing
    // the lists once more at that point.
    closing_ = true;
    accept();
}

void TfmTraining::CancelClick()
{
    reject();
}

// The one way out without saving: the Cancel button arrives through CancelClick, and Escape calls
// it directly. The flag is set before anything else so that leaving a panel cannot write rows that
// are about to be dropped.
void TfmTraining::reject()
{
    closing_ = true;
    RunUserAction([&] {
        dm_.OpenAll();
        dm_.CancelAll();
    });
    QDialog::reject();
}

void TfmTraining::ApplyClick()
{
    if (mayChange())
        Save();
}

void TfmTraining::DeleteClick()
{
    if (!mayChange())
        return;
    if (!onRow(dm_.tqTraining))
        return;
    if (Messages::confirm(QStringLiteral(
            "Are you Sure that you wish to Delete this Training Record?")) != QMessageBox::Yes)
        return;
    // No AuditTrailStamp follows, unlike the other deletions: DeleteCourse writes its audit row in
    // the same transaction as the delete.
    dm_.DeleteCourse(userId_);
}

// The new row exists only in the cache, with the window's department filled in. It is written by
// the next save or when the focus leaves the lists.
void TfmTraining::InsertCompanyClick()
{
    if (!mayChange())
        return;
    dm_.OpenAll();
    dm_.tqCompany.append();
    field(dm_.tqCompany, "FDID").setValue(fdid_);
    AuditTrailStamp(QStringLiteral("Insert Company Record"));
    ui->dbgCompany->setFocus();
}

// Unlike deleteRow, which writes at once, this removes the company from the cached list only. The
// deletion reaches the database with the next save or when the focus leaves the lists. The row
// must belong to the current course.
void TfmTraining::DeleteCompanyClick()
{
    if (Messages::confirm(QStringLiteral(
            "Are you Sure that you wish to Delete this Company Record?")) != QMessageBox::Yes)
        return;
    if (!mayChange())
        return;
    Query& companies = dm_.tqCompany;
    if (onRow(companies) && integer(companies, "COURSEID") == dm_.CourseId) {
        if (companies.isEditing())
            companies.cancel();
        if (onRow(companies))
            companies.remove();
    }
    AuditTrailStamp(QStringLiteral("Delete Company Record"));
}

void TfmTraining::CompanySearch(int row)
{
    if (!mayChange())
        return;
    Query& companies = dm_.tqCompany;
    // The button may sit in a row other than the current one, so the dataset is moved there first;
    // otherwise the result would land in the wrong company. Rows count from 0: with 3 records, 0
    // to 2 are accepted.
    if (row >= 0 && row < companies.recordCount())
        companies.setRecNo(row);
    TCompanySearch search;
    // The search starts in the row's own department, or in the window's when the row has none.
    const QString rowFdid = trimmedText(companies, "FDID");
    search.FDID = rowFdid.isEmpty() ? fdid_ : rowFdid;
    search.Left = 138;
    search.Top = 139;
    if (!search.Execute(this))
        return;
    // Company and department are set together, because the search returns its own FDID and that
    // may differ from the one it started with.
    setChanged(companies, "COMPANY", search.CompanyID);
    setChanged(companies, "FDID", search.FDID);
}

// Runs one of the row dialogs, which must share the constructor (module, insert, parent). The
// inner block destroys the dialog, and with it its hold on the row, before the audit row is
// written. The stamp is written however the dialog ended.
template <typename Dialog> void TfmTraining::runRowDialog(bool insert, const QString& action)
{
    dm_.OpenAll();
    {
        Dialog dialog(dm_, insert, this);
        dialog.exec();
    }
    AuditTrailStamp(action);
}

// Shared by the trainer, detail and attendance lists. The deletion is written at once and the
// audit row only after it, so a deletion that throws leaves no audit row.
void TfmTraining::deleteRow(Query& list, const QString& question, const QString& action)
{
    if (Messages::confirm(question) != QMessageBox::Yes)
        return;
    if (!mayChange())
        return;
    if (!onRow(list))
        return;
    dm_.DeleteRow(list);
    AuditTrailStamp(action);
}

void TfmTraining::InsertTrainerClick()
{
    if (mayChange())
        runRowDialog<TfmOutsideTrainer>(true, QStringLiteral("Insert Outside Trainer"));
}

// The rights are asked silently, so a double click by a user without them, or on an empty list,
// does nothing.
void TfmTraining::EditTrainerClick()
{
    if (mayChange(false) && onRow(dm_.tqTrainer))
        runRowDialog<TfmOutsideTrainer>(false, QStringLiteral("View/Edit Outside Trainer"));
}

void TfmTraining::DeleteTrainerClick()
{
    deleteRow(dm_.tqTrainer,
              QStringLiteral("Are you Sure that you wish to Delete this Trainer Record?"),
              QStringLiteral("Delete Outside Trainer"));
}

void TfmTraining::InsertDetailClick()
{
    if (mayChange())
        runRowDialog<Tfmtrainingdetail>(true, QStringLiteral("Insert Detail Record"));
}

void TfmTraining::EditDetailClick()
{
    if (onRow(dm_.tqDetails))
        runRowDialog<Tfmtrainingdetail>(false, QStringLiteral("View/Edit Detail Record"));
}

void TfmTraining::DeleteDetailClick()
{
    deleteRow(dm_.tqDetails,
              QStringLiteral("Are you Sure that you wish to Delete this Detail Record?"),
              QStringLiteral("Delete Detail Record"));
}

void TfmTraining::InsertAttendanceClick()
{
    if (!mayChange())
        return;
    runRowDialog<TfmTrainingAttendance>(true, QStringLiteral("Insert Attendance Record"));
    // Read again because the dialog can add several people at once, and the grid should show the
    // rows as stored.
    dm_.ReopenAttendance();
    ui->dbgAttendance->setFocus();
}

void TfmTraining::EditAttendanceClick()
{
    if (!onRow(dm_.tqAttendance))
        return;
    runRowDialog<TfmTrainingAttendance>(false, QStringLiteral("View/Edit Attendance Record"));
    dm_.ReopenAttendance();
}

void TfmTraining::DeleteAttendanceClick()
{
    deleteRow(dm_.tqAttendance,
              QStringLiteral("Are you Sure that you wish to Delete this Attendance Record?"),
              QStringLiteral("Delete Attendance Record"));
}

void TfmTraining::RemarksClick()
{
    {
        TfmNarrative narrative(dm_, this);
        narrative.exec();
    }
    AuditTrailStamp(QStringLiteral("Training Narrative"));
}

void TfmTraining::AuditTrailClick()
{
    // Without a current course row the report falls back on the key the module last held.
    const int course = onRow(dm_.tqTraining) ? integer(dm_.tqTraining, "COURSEID") : dm_.CourseId;
    RunUserAction([&] { TrainingAuditTrailReport(reportFolder_).Preview(course, this); });
}

// The browser edits the codes outside this list, so the list is closed and opened again to pick up
// the changes. It runs whatever the browser returned, as changes may have been saved there
// already.
void TfmTraining::runCodeBrowser(const QString& title, Query& codes)
{
    TCodeBrowser browser;
    browser.CodeTitle = title;
    browser.Execute();
    codes.close();
    codes.open();
    // The type combo reads tqTrainingTypes and not the module's list, so a new type would not show
    // up in it without this second reopening.
    if (&codes == &dm_.tqFireCodesType) {
        tqTrainingTypes.close();
        tqTrainingTypes.open();
    }
}

// Writes the lists before the user moves on to the rest of the window. The order counts: the open
// cell goes into its row, PostDetails posts the rows and drops blank ones, and ApplyDetails writes
// them, with the course first if it is not yet stored.
void TfmTraining::ListsPanelLeft()
{
    if (!mayChange(false))
        return;
    ui->dbgCompany->commitEditor();
    dm_.PostDetails();
    dm_.ApplyDetails();
}

// Filters the focus signal for ListsPanelLeft, whose name differs only in its first letter.
// Nothing is written while the window closes, since OK has already dealt with the pending rows and
// Cancel is about to drop them.
void TfmTraining::listPanelLeft()
{
    // From one list to the other is no leaving of the lists.
    const QWidget* now = QApplication::focusWidget();
    if (closing_ || LeaveHook::of(ui->pnCompany)->contains(now) ||
        LeaveHook::of(ui->pnTrainer)->contains(now))
        return;
    RunUserAction([&] { ListsPanelLeft(); });
}

} // namespace fire
