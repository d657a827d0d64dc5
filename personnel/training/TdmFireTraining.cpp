/*
 * Holds one training course and its companies, trainers, details and attendance in five queries
 * bound to CourseId. openList binds the key only on opening, so changing course means closing them
 * first, as OpenCourse and NewCourse do. Edited rows go into each query's cache through postRow or
 * PostCourse, and write takes the caches to the database in one transaction, the course ahead of
 * its lists. courseShown_ keeps the course as last read; write renews it and DeleteCourse locks by
 * it. Audit rows bypass the caches and are inserted directly.
 */
#include "personnel/training/TdmFireTraining.h"

#include "core/app/TdmMain.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "platform/data/WallClock.h"

#include <initializer_list>
#include <QDateTime>
#include <utility>

namespace fire {

// The constructor does not set this; whoever makes the module does, as
// TTrainingSearchForm::Execute shows. The destructor clears it only if it points to the module
// being destroyed.
TdmFireTraining* dmFireTraining = nullptr;

namespace {

QStringList trainingColumns(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

void takeTrainingCourse(DataSet& list, const TdmFireTraining& dm)
{
    setChanged(list, "COURSEID", dm.CourseId);
}

// Treats the course row and the rows of its four child tables as one record, all found by the same
// COURSEID. courseShown_ is described by it, so a further child table has to be added here as well
// as in lists().
const RecordKind
    trainingCourse("training course with its companies, trainers, details and attendance",
                   {QStringLiteral("COURSEID")}, [](RecordAsRead& course) {
                       course.rows(QStringLiteral("TRAINING"), trainingColumns({"COURSEID"}),
                                   QStringLiteral("COURSEID = :COURSEID"));
                       // Only the first entry names std::pair; the element type is deduced from
                       // it, and the braced entries after it are converted to that type.
                       for (const auto& [table, key] : {std::pair{"TRAINING_COMPANY", "COMPANYID"},
                                                        {"TRAINING_TRAINER", "TRAINERID"},
                                                        {"TRAINING_DETAILS", "DETAILSID"},
                                                        {"TRAINING_ATTENDANCE", "ATTENDANCEID"}})
                           course.rows(QString::fromLatin1(table), trainingColumns({key}),
                                       QStringLiteral("COURSEID = :COURSEID"));
                   });

} // namespace

TdmFireTraining::TdmFireTraining(QObject* parent)
    : QObject(parent), dsTraining(&tqTraining), dsCompany(&tqCompany), dsTrainer(&tqTrainer),
      dsDetails(&tqDetails), dsAttendance(&tqAttendance)
{
    setObjectName(QStringLiteral("dmFireTraining"));
    defineCodeLists(
        {{&tqFireCodesType, "tqFireCodesType", "FIRECODESTYPE"},
         {&tqFireCodesCategory, "tqFireCodesCategory", "FIRECODESCATEGORY"},
         {&tqFireCodesLocation, "tqFireCodesLocation", "FIRECODESLOCATION"},
         {&tqFireCodesSubject, "tqFireCodesSubject", "FIRECODESSUBJECT"},
         {&tqFireCodesClass, "tqFireCodesClass", "FIRECODESCLASS"},
         {&tqFireCodesTrainingShift, "tqFireCodesTrainingShift", "FIRECODESTRAININGSHIFT"}},
        "DESCRIPTION");
    define(tqFireCodesCompany, fireDatabase, "tqFireCodesCompany",
           QStringLiteral("SELECT * FROM  COMPANY"));
    const QString personnel = QStringLiteral(
        "SELECT ID,PERSONNELNO,SHIFTCDE,NAME_ID,LAST_NAME,FIRST_NAME from PERSONNELNAME");
    // The same statement is opened as two queries because FindTrainer and FindAttendee each move a
    // cursor: looking up a trainer leaves the attendance side on its own person.
    define(tqJoinPersonnelName, fireDatabase, "tqJoinPersonnelName", personnel);
    define(tqJoinPersonnelNameAttendance, fireDatabase, "tqJoinPersonnelNameAttendance", personnel);
    define(tqTrainingAuditTrail, fireDatabase, "tqTrainingAuditTrail",
           QStringLiteral("INSERT INTO TRAINING_AUDIT_TRAIL (COURSEID, USERID, FORMNAME, "
                          "DATETIME) VALUES (:COURSEID, :USERID, :FORMNAME, :DATETIME)"));

    define(tqTraining, fireDatabase, "tqTraining",
           QStringLiteral("SELECT * FROM TRAINING where COURSEID=:COURSEID ORDER BY "
                          "COURSEID, COURSEDATETIME"),
           true);
    editable(tqTraining, usqlTraining.describe(
                             {QStringLiteral("TRAINING"), trainingColumns({"COURSEID"}),
                              trainingColumns({"COURSEDATETIME", "SHIFT", "TRAININGTYPECDE",
                                               "TRAININGCATEGORYCDE", "LOCATIONCDE", "OLD_COURSEID",
                                               "COURSE_HOURS", "TRAINING_REMARKS"})}));
    codeLookups(tqTraining,
                {{"TrainingTypeCdeDesc", "TRAININGTYPECDE", &tqFireCodesType},
                 {"TrainingCategoryCdeDesc", "TRAININGCATEGORYCDE", &tqFireCodesCategory},
                 {"LocationDesc", "LOCATIONCDE", &tqFireCodesLocation},
                 {"TrainingShiftCdeDesc", "SHIFT", &tqFireCodesTrainingShift}});
    // The key is drawn when the row is appended, not when it is saved, and kept in CourseId so
    // that child rows can take it while the course is still only in the cache. The audit row is
    // likewise inserted at this moment, ahead of the course row itself.
    tqTraining.onNewRecord = [this](DataSet& course) {
        CourseId = nextKey(fireDatabase, "GET_TNGCOURSEID");
        field(course, "COURSEID").setValue(CourseId);
        AuditTrailStampCourse(CourseId, QStringLiteral("Created New Training Record"),
                              CurrentUserID());
        field(course, "COURSEDATETIME").setValue(wallClock(QDateTime::currentDateTime()));
    };
    tqTraining.afterOpen = [](DataSet& course) {
        // Typed through the date picker; the dialogs' course header shows it read-only.
        field(course, "COURSEDATETIME").displayFormat = QStringLiteral("MM/dd/yy");
    };

    define(tqCompany, fireDatabase, "tqCompany",
           QStringLiteral("SELECT * FROM TRAINING_COMPANY where COURSEID=:COURSEID;"), true);
    editable(tqCompany, usqlCompany.describe({QStringLiteral("TRAINING_COMPANY"),
                                              trainingColumns({"COMPANYID"}),
                                              trainingColumns({"COURSEID", "COMPANY", "FDID"})}));
    // The name is found by department and company together: FDID and COMPANY of this row against
    // FDID and COMPANYID of tqFireCodesCompany.
    tqCompany.addLookupField(QStringLiteral("COMPANY_NAME"), QStringLiteral("FDID;COMPANY"),
                             &tqFireCodesCompany, QStringLiteral("FDID;COMPANYID"),
                             QStringLiteral("NAME"));
    tqCompany.onNewRecord = [this](DataSet& company) {
        takeTrainingCourse(company, *this);
        field(company, "COMPANYID").setValue(nextKey(fireDatabase, "GET_TNGCOMPANYID"));
    };
    tqCompany.beforePost = [this](DataSet& company) {
        takeTrainingCourse(company, *this);
        // Only a blank department is filled in, and only if a default is set; one already entered
        // is kept.
        if (trimmedText(company, "FDID").isEmpty() && !DefaultFDID.isEmpty())
            setChanged(company, "FDID", DefaultFDID);
    };
    tqCompany.setDisplayLabels(
        {{"COMPANY", "Company"}, {"COMPANY_NAME", "Company Name"}, {"FDID", "FDID"}});

    define(tqTrainer, fireDatabase, "tqTrainer",
           QStringLiteral("select * FROM TRAINING_TRAINER WHERE COURSEID=:COURSEID"), true);
    editable(tqTrainer, usqlTrainer.describe({QStringLiteral("TRAINING_TRAINER"),
                                              trainingColumns({"TRAINERID"}),
                                              trainingColumns({"COURSEID", "COMPANY"})}));
    tqTrainer.onNewRecord = [this](DataSet& trainer) {
        takeTrainingCourse(trainer, *this);
        field(trainer, "TRAINERID").setValue(nextKey(fireDatabase, "GET_TNGTRAINERID"));
    };
    tqTrainer.beforePost = [this](DataSet& trainer) { takeTrainingCourse(trainer, *this); };
    tqTrainer.setDisplayLabels({{"COMPANY", "Trainer (Outside)"}});

    define(tqDetails, fireDatabase, "tqDetails",
           QStringLiteral("SELECT * FROM TRAINING_DETAILS WHERE COURSEID = :COURSEID"), true);
    editable(tqDetails, usqlDetails.describe(
                            {QStringLiteral("TRAINING_DETAILS"), trainingColumns({"DETAILSID"}),
                             trainingColumns({"COURSEID", "CLASSDRILL", "HOURS", "SUBJECTCDE",
                                              "TRAINER_EMPLOYEE_ID", "DETAIL_REMARK"})}));
    codeLookups(tqDetails, {{"ClassDrillDesc", "CLASSDRILL", &tqFireCodesClass},
                            {"SubjectCdeDesc", "SUBJECTCDE", &tqFireCodesSubject}});
    for (const char* name : {"LAST_NAME", "FIRST_NAME", "PERSONNELNO"})
        lookup(tqDetails, name, "TRAINER_EMPLOYEE_ID", tqJoinPersonnelName, "ID", name);
    tqDetails.setDisplayLabels({{"ClassDrillDesc", "Class Drill Desc."},
                                {"HOURS", "Hours"},
                                {"SubjectCdeDesc", "Subject"},
                                {"LAST_NAME", "Last Name"},
                                {"FIRST_NAME", "First Name"}});
    tqDetails.onNewRecord = [this](DataSet& detail) {
        takeTrainingCourse(detail, *this);
        field(detail, "DETAILSID").setValue(nextKey(fireDatabase, "GET_TNGDETAILSID"));
    };

    define(tqAttendance, fireDatabase, "tqAttendance",
           QStringLiteral("SELECT * FROM TRAINING_ATTENDANCE WHERE COURSEID = :COURSEID;"), true);
    editable(tqAttendance,
             usqlAttendance.describe(
                 {QStringLiteral("TRAINING_ATTENDANCE"), trainingColumns({"ATTENDANCEID"}),
                  trainingColumns({"COURSEID", "RECERTIFICATION", "PASSFAILFLAG", "GRADE",
                                   "EMPLOYEE_ID", "HOURS_ATTENDED"})}));
    for (const char* name : {"PERSONNELNO", "LAST_NAME", "FIRST_NAME"})
        lookup(tqAttendance, name, "EMPLOYEE_ID", tqJoinPersonnelNameAttendance, "ID", name);
    tqAttendance.onNewRecord = [this](DataSet& attendance) {
        takeTrainingCourse(attendance, *this);
        field(attendance, "ATTENDANCEID").setValue(nextKey(fireDatabase, "GET_TNGATTENDANCEID"));
        // Attendance starts with the full length of the course: with COURSE_HOURS at 2.5 a new
        // attendee gets 2.5, which can then be changed for that person.
        field(attendance, "HOURS_ATTENDED").setValue(text(tqTraining, "COURSE_HOURS"));
    };
    tqAttendance.afterOpen = [](DataSet& attendance) {
        field(attendance, "RECERTIFICATION").editMask = QStringLiteral("!99/99/00;1;_");
        field(attendance, "RECERTIFICATION").displayFormat = QStringLiteral("MM/dd/yy");
    };
    tqAttendance.setDisplayLabels({{"PERSONNELNO", "Personnel ID"},
                                   {"LAST_NAME", "Last Name"},
                                   {"FIRST_NAME", "First Name"},
                                   {"HOURS_ATTENDED", "Hours"},
                                   {"GRADE", "Grade"},
                                   {"PASSFAILFLAG", "P/F"},
                                   {"RECERTIFICATION", "Recert Date"}});

    // Has to come before the first courseShown_.read, which openList makes when it opens
    // tqTraining.
    trainingCourse.describe(courseShown_);

    dsTraining.setObjectName(QStringLiteral("dsTraining"));
    dsCompany.setObjectName(QStringLiteral("dsCompany"));
    dsTrainer.setObjectName(QStringLiteral("dsTrainer"));
    dsDetails.setObjectName(QStringLiteral("dsDetails"));
    dsAttendance.setObjectName(QStringLiteral("dsAttendance"));
}

TdmFireTraining::~TdmFireTraining()
{
    CloseAll();
    if (dmFireTraining == this)
        dmFireTraining = nullptr;
}

// The queries that hang on a course, without the course itself, which callers handle separately.
// Opening, closing, posting, saving and cancelling all loop over this list, and its order is the
// order in which write applies the changes.
QList<Query*> TdmFireTraining::lists()
{
    return {&tqCompany, &tqTrainer, &tqDetails, &tqAttendance};
}

QList<Query*> TdmFireTraining::codeLists()
{
    return {&tqFireCodesType,    &tqFireCodesCategory, &tqFireCodesLocation,
            &tqFireCodesSubject, &tqFireCodesClass,    &tqFireCodesTrainingShift};
}

void TdmFireTraining::openList(Query& list)
{
    // An open query keeps the course it was opened with, whatever CourseId has become since.
    // Callers that want other rows, or fresh ones, must close it first.
    if (list.isOpen())
        return;
    // The course is read before what is shown, so that nothing shown is older.
    if (&list == &tqTraining)
        courseShown_.read(courseKey());
    list.paramByName(QStringLiteral("COURSEID")).setValue(CourseId);
    list.open();
}

void TdmFireTraining::OpenAll()
{
    // Code and name lists are opened ahead of the course and its lists, whose lookup fields draw
    // on them; CloseAll goes the other way round.
    for (Query* codes : codeLists())
        if (!codes->isOpen())
            codes->open();
    for (Query* names : {&tqFireCodesCompany, &tqJoinPersonnelName, &tqJoinPersonnelNameAttendance})
        if (!names->isOpen())
            names->open();
    openList(tqTraining);
    for (Query* list : lists())
        openList(*list);
}

void TdmFireTraining::CloseAll()
{
    for (Query* list : lists())
        list->close();
    tqTraining.close();
    for (Query* names : {&tqFireCodesCompany, &tqJoinPersonnelName, &tqJoinPersonnelNameAttendance})
        names->close();
    for (Query* codes : codeLists())
        codes->close();
}

QVariantMap TdmFireTraining::courseKey() const
{
    return {{QStringLiteral("COURSEID"), CourseId}};
}

// OpenCourse(42) binds 42 in all five queries. If TRAINING has no such row the result is false,
// but CourseId stays 42 and the lists are open all the same, so the caller has to check the
// result.
bool TdmFireTraining::OpenCourse(int courseId)
{
    CourseId = courseId;
    tqTraining.close();
    for (Query* list : lists())
        list->close();
    openList(tqTraining);
    for (Query* list : lists())
        openList(*list);
    return !tqTraining.isEmpty();
}

bool TdmFireTraining::FindTrainer(int personnelId)
{
    if (!tqJoinPersonnelName.isOpen())
        tqJoinPersonnelName.open();
    return tqJoinPersonnelName.locate(QStringLiteral("ID"), personnelId);
}

bool TdmFireTraining::FindAttendee(int personnelId)
{
    if (!tqJoinPersonnelNameAttendance.isOpen())
        tqJoinPersonnelNameAttendance.open();
    return tqJoinPersonnelNameAttendance.locate(QStringLiteral("ID"), personnelId);
}

// Searches only the rows tqAttendance was opened with, so it answers for the loaded course. On a
// hit the cursor stays on the row found, and AddAttendees relies on that to edit it.
bool TdmFireTraining::IsAttending(int courseId, int personnelId)
{
    openList(tqAttendance);
    return tqAttendance.locate(QStringLiteral("COURSEID;EMPLOYEE_ID"),
                               QVariantList{courseId, personnelId});
}

// Decides what postRow and ApplyRow throw away. Only entered columns are tested, since onNewRecord
// has already filled the keys and the attendance hours: an attendance row with hours but no
// EMPLOYEE_ID is blank. A detail row needs all four tested columns empty. Company rows match none
// of the cases and so are never blank.
bool TdmFireTraining::IsBlankRow(const Query& list) const
{
    if (&list == &tqDetails)
        return trimmedText(list, "CLASSDRILL").isEmpty() && trimmedText(list, "HOURS").isEmpty() &&
               trimmedText(list, "SUBJECTCDE").isEmpty() &&
               integer(list, "TRAINER_EMPLOYEE_ID") == 0;
    if (&list == &tqTrainer)
        return trimmedText(list, "COMPANY").isEmpty();
    if (&list == &tqAttendance)
        return integer(list, "EMPLOYEE_ID") == 0;
    return false;
}

// No current row counts as blank. A newly appended course does not, since onNewRecord gives it a
// COURSEDATETIME; it becomes blank only once that is cleared and the codes are empty too.
bool TdmFireTraining::IsBlankCourse() const
{
    if (!onRow(tqTraining))
        return true;
    return field(tqTraining, "COURSEDATETIME").isNull() &&
           trimmedText(tqTraining, "SHIFT").isEmpty() &&
           trimmedText(tqTraining, "TRAININGTYPECDE").isEmpty() &&
           trimmedText(tqTraining, "TRAININGCATEGORYCDE").isEmpty() &&
           trimmedText(tqTraining, "LOCATIONCDE").isEmpty();
}

void TdmFireTraining::DiscardRow(Query& list)
{
    if (!list.isOpen())
        return;
    if (list.isEditing())
        list.cancel();
    // Reaches further than the current row: cancelUpdates is called on the query as a whole, after
    // the open edit has been given up.
    if (list.updatesPending())
        list.cancelUpdates();
}

void TdmFireTraining::postRow(Query& list)
{
    if (!list.isOpen() || !list.isEditing())
        return;
    // Comes before the blank test so that the test judges the updated row; the other way round, a
    // row just filled in could be taken for blank and cancelled.
    list.updateRecord();
    if (IsBlankRow(list))
        list.cancel();
    else
        list.post();
}

void TdmFireTraining::PostDetails()
{
    for (Query* list : lists())
        postRow(*list);
}

void TdmFireTraining::PostCourse()
{
    if (tqTraining.isOpen() && tqTraining.isEditing())
        tqTraining.post();
}

// True while the course exists only as an insert in the cache, so that child rows written now
// would have no course row in the database.
bool TdmFireTraining::courseNotStored() const
{
    return onRow(tqTraining) && tqTraining.updateStatus() == UpdateStatus::Inserted;
}

void TdmFireTraining::write(const QList<Query*>& queries)
{
    QList<Query*> pending;
    // A new course is pulled in when the caller writes only lists, and placed first so that its
    // row exists before theirs. ApplyRow on the company list of a new course thus applies
    // TRAINING, then TRAINING_COMPANY. Without list changes the course stays in the cache. SaveAll
    // passes tqTraining itself, so this step is skipped.
    if (courseNotStored() && !queries.contains(&tqTraining)) {
        bool listChanges = false;
        for (Query* query : queries)
            listChanges = listChanges || (query->isOpen() && query->updatesPending());
        if (listChanges)
            pending << &tqTraining;
    }
    for (Query* query : queries)
        if (query->isOpen() && query->updatesPending())
            pending << query;
    if (pending.isEmpty())
        return;
    Transaction transaction(tqTraining.database());
    for (Query* query : pending)
        query->applyUpdates();
    transaction.commit();
    // The caches are cleared only after the commit. If an applyUpdates throws, this loop is not
    // reached and the changes are still pending for another attempt.
    for (Query* query : pending)
        query->commitUpdates();
    // What this module wrote stands as read.
    courseShown_.read(courseKey());
}

// List rows still being edited are not posted here, so PostDetails has to run first if they are to
// be included. A changed course that is already stored stays in the cache, because write adds only
// a new one.
void TdmFireTraining::ApplyDetails()
{
    PostCourse();
    write(lists());
}

void TdmFireTraining::SaveAll()
{
    PostDetails();
    PostCourse();
    // The course stands first because write applies the queries in the order given.
    write(QList<Query*>{&tqTraining} + lists());
}

void TdmFireTraining::CancelAll()
{
    for (Query* list : lists())
        DiscardRow(*list);
    DiscardRow(tqTraining);
}

void TdmFireTraining::NewCourse()
{
    OpenAll();
    // Key 0 only clears the way: append then runs onNewRecord, which draws the real key. The lists
    // are reopened after that, since opened earlier they would be bound to 0 instead of the new
    // course.
    CourseId = 0;
    tqTraining.close();
    openList(tqTraining);
    tqTraining.append();
    for (Query* list : lists()) {
        list->close();
        openList(*list);
    }
}

void TdmFireTraining::ReopenAttendance()
{
    tqAttendance.close();
    openList(tqAttendance);
}

void TdmFireTraining::ApplyRow(Query& list)
{
    // A row left blank is dropped and the list read again, with nothing written. This ends the
    // method early, so a pending course is not posted either.
    if (list.isEditing() && IsBlankRow(list)) {
        DiscardRow(list);
        list.close();
        openList(list);
        return;
    }
    postRow(list);
    PostCourse();
    write({&list});
}

void TdmFireTraining::DeleteRow(Query& list)
{
    if (!onRow(list))
        return;
    if (list.isEditing())
        list.cancel();
    list.remove();
    // The deletion is written at once. If that fails, the row is brought back from the deleted
    // ones, so the list again shows what is stored, and the error goes on to the caller.
    try {
        write({&list});
    } catch (...) {
        list.revertDeletedRecords();
        throw;
    }
}

// Leaves the last row in editing and writes nothing: the caller still has to post and save. Ids
// not found among the personnel are skipped.
void TdmFireTraining::AddAttendees(const QList<int>& personnelIds)
{
    openList(tqAttendance);
    for (int id : personnelIds) {
        if (!FindAttendee(id))
            continue;
        // The row before goes into the cache; a row still blank is dropped.
        postRow(tqAttendance);
        // Keeps one row per person. With ids 7 and 7, the first pass appends a row; the second
        // posts it, finds it through IsAttending and edits it. A pass/fail mark already there is
        // kept, and only an empty one becomes P.
        if (IsAttending(CourseId, id))
            tqAttendance.edit();
        else
            tqAttendance.append();
        setChanged(tqAttendance, "COURSEID", CourseId);
        setChanged(tqAttendance, "EMPLOYEE_ID", id);
        if (trimmedText(tqAttendance, "PASSFAILFLAG").isEmpty())
            setChanged(tqAttendance, "PASSFAILFLAG", QStringLiteral("P"));
    }
}

void TdmFireTraining::AuditTrailStampCourse(int courseId, const QString& action, int userId)
{
    tqTrainingAuditTrail.paramByName(QStringLiteral("COURSEID")).setValue(courseId);
    tqTrainingAuditTrail.paramByName(QStringLiteral("USERID")).setValue(userId);
    // The text of the action goes into the FORMNAME column. All four parameters are set on each
    // call because the one query is reused.
    tqTrainingAuditTrail.paramByName(QStringLiteral("FORMNAME")).setValue(action);
    tqTrainingAuditTrail.paramByName(QStringLiteral("DATETIME"))
        .setValue(wallClock(QDateTime::currentDateTime()));
    tqTrainingAuditTrail.execSql();
}

void TdmFireTraining::AuditTrailStamp(const QString& action, int userId)
{
    AuditTrailStampCourse(onRow(tqTraining) ? integer(tqTraining, "COURSEID") : CourseId, action,
                          userId);
}

void TdmFireTraining::DeleteCourse(int userId)
{
    const int course = onRow(tqTraining) ? integer(tqTraining, "COURSEID") : CourseId;
    {
        // The audit row and the deletion share this transaction, so neither is committed without
        // the other. The block ends it before the queries are closed below.
        Transaction transaction(tqTraining.database());
        AuditTrailStampCourse(course, QStringLiteral("Deleted Training Record"), userId);
        // The procedure deletes by the course's key: only once the course is locked as read.
        courseShown_.readUnlessReadWith({{QStringLiteral("COURSEID"), course}});
        courseShown_.lockAsRead();
        Query remove(fireDatabase, QStringLiteral("EXECUTE PROCEDURE DELETETRAINING :COURSEID"));
        remove.setObjectName(QStringLiteral("spdeletetraining"));
        remove.paramByName(QStringLiteral("COURSEID")).setValue(course);
        remove.execSql();
        transaction.commit();
    }
    // The course is gone, so its reading is dropped, and CourseId goes back to 0 to keep a later
    // openList from asking for the deleted key.
    courseShown_.forget();
    CloseAll();
    CourseId = 0;
}

} // namespace fire
