#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>

namespace fire {

// The training courses as every training window works on them: the course with its
// companies, outside trainers, details and attendance, all with cached updates, the code
// and personnel lists they describe themselves through, and the training audit trail.
//
// The four detail lists hold the rows of the course CourseId. A course is written all or
// nothing: the course row first, then its lists, in one transaction.
class TdmFireTraining : public QObject {
    Q_OBJECT
public:
    explicit TdmFireTraining(QObject* parent = nullptr);
    ~TdmFireTraining() override;

    // The course the datasets hold; 0 before one is opened or started.
    int CourseId = 0;
    // The department a company row without one takes.
    QString DefaultFDID;

    Query tqTraining;
    UpdateSql usqlTraining;
    DataSource dsTraining;
    Query tqCompany;
    UpdateSql usqlCompany;
    DataSource dsCompany;
    Query tqTrainer;
    UpdateSql usqlTrainer;
    DataSource dsTrainer;
    Query tqDetails;
    UpdateSql usqlDetails;
    DataSource dsDetails;
    Query tqAttendance;
    UpdateSql usqlAttendance;
    DataSource dsAttendance;

    // Personnel for the trainer and the attendance lookups.
    Query tqJoinPersonnelName;
    Query tqJoinPersonnelNameAttendance;

    Query tqFireCodesType;
    Query tqFireCodesCategory;
    Query tqFireCodesLocation;
    Query tqFireCodesSubject;
    Query tqFireCodesClass;
    Query tqFireCodesTrainingShift;
    Query tqFireCodesCompany;

    Query tqTrainingAuditTrail;

    void OpenAll();
    void CloseAll();
    // Reads the course and its lists; true when the course exists.
    bool OpenCourse(int courseId);
    // Positions the personnel list on the person (a PERSONNEL.ID); false when absent.
    bool FindTrainer(int personnelId);
    bool FindAttendee(int personnelId);
    // Positions the attendance on the person's row of the course; false when there is none.
    bool IsAttending(int courseId, int personnelId);

    // Posts open edits into the cache; a blank detail or trainer row is dropped instead.
    void PostDetails();
    void PostCourse();
    // Writes the pending lists, and the course before them while it is not yet stored.
    void ApplyDetails();
    // ApplyCourse: reached through ApplyDetails, which writes the course first while it is not
    // stored. Posts and writes the course and every list in one transaction. A failure rolls back
    // and leaves every change pending.
    void SaveAll();
    // Every pending change of the lists and the course dropped.
    void CancelAll();

    // Starts a new course: its key, the present moment as its date, its first audit row.
    void NewCourse();
    // Posts the current row of a list and writes that list (with the course row first while
    // the course is not yet stored), as a dialog's OK does. A blank row is dropped instead.
    void ApplyRow(Query& list);
    // Deletes the current row of a list and writes the deletion at once.
    void DeleteRow(Query& list);
    // The current row of a list back as read, and the list's pending changes dropped.
    void DiscardRow(Query& list);
    // The attendance of each person found in the personnel list: an existing row of the
    // course is edited, otherwise one is added; the pass/fail flag becomes "P" when empty.
    void AddAttendees(const QList<int>& personnelIds);

    // The attendance of the course read again.
    void ReopenAttendance();

    // The course's date is empty and so are its shift, type, category and location.
    bool IsBlankCourse() const;
    // A row of a list that would save nothing.
    bool IsBlankRow(const Query& list) const;

    // Writes one audit row for the current course at once.
    void AuditTrailStamp(const QString& action, int userId);
    // The same for a course named by its COURSEID.
    void AuditTrailStampCourse(int courseId, const QString& action, int userId);
    // Deletes the course with all its rows; its audit row "Deleted Training Record" is
    // written in the same transaction, so a failed delete leaves none. Raises "The record
    // was changed or deleted by another user.", deleting nothing, when a row of the course
    // was changed, deleted or added since the window read it.
    void DeleteCourse(int userId);

private:
    // The course as the window shows it: its row and its four lists, read before they open
    // and again after each save, so a delete takes nothing another workstation wrote since.
    RecordAsRead courseShown_;
    QVariantMap courseKey() const;

    QList<Query*> lists();
    QList<Query*> codeLists();
    void openList(Query& list);
    // Writes the pending rows of the queries in one transaction, the course first when it
    // is not yet stored.
    void write(const QList<Query*>& queries);
    bool courseNotStored() const;
    void postRow(Query& list);
};

// The program's one training module while a training window or the search runs.
extern TdmFireTraining* dmFireTraining;

} // namespace fire
