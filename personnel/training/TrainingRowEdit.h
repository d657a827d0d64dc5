#pragma once

#include <QList>

class QWidget;

namespace fire {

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

    // Fills the read-only course header of a dialog: edCourseDate, edShift, edTrainingType,
    // edCategory, edLocation.
    static void ShowCourseHeader(QWidget* dialog, const TdmFireTraining& dm);
    // The members picked in the personnel picker for the user's default department and the
    // course's date, as PERSONNEL.ID; none when the picker was cancelled.
    static QList<int> PickPersonnel(const TdmFireTraining& dm);

private:
    TdmFireTraining& dm_;
    Query& list_;
    bool insert_;
};

} // namespace fire
