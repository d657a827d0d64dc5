#pragma once

#include <initializer_list>
#include <QList>
#include <utility>

class QWidget;

namespace fire {

class DataSource;
class Query;
class TdmFireTraining;

// The steps the detail, attendance and outside-trainer dialogs share over the one row of a
// course list they edit: the row started on show, OK written at once with the (3,5) right
// (a refusal drops the row's change), Cancel and every other way out dropping it.
class TrainingRowEdit {
public:
    TrainingRowEdit(TdmFireTraining& dm, Query& list, bool insert);

    // Opens the list when closed; a new row with the insert flag, otherwise the current row
    // in edit when editExisting.
    void Start(bool editExisting);
    // Writes the row (a blank one is dropped). Without the right the denial is shown and the
    // row's change dropped. True when the dialog may close: always.
    bool Ok();
    // The row's change dropped while it is being edited or inserted.
    void Cancel();

    // Binds the read-only course header of a dialog to the course: edCourseDate, edShift,
    // edTrainingType, edCategory, edLocation.
    static void BindCourseHeader(QWidget* dialog, TdmFireTraining& dm);
    // Binds read-only boxes of a dialog (object name, field) to a row of the course.
    static void BindShown(QWidget* dialog, DataSource* source,
                          std::initializer_list<std::pair<const char*, const char*>> boxes);
    // The members picked in the personnel picker for the user's default department and the
    // course's date, as PERSONNEL.ID; none when the picker was cancelled.
    static QList<int> PickPersonnel(const TdmFireTraining& dm);

private:
    TdmFireTraining& dm_;
    Query& list_;
    bool insert_;
};

} // namespace fire
