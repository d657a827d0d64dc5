#pragma once

#include "incidents/search/IncidentSearchCriteria.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace fire {

// The incident search launcher: Execute shows "NFIRS 5.0 Search Dialog" (or the module
// search of FormType) and answers True with the chosen incident or a new-incident request
// in the properties. LastSearch and LastBtnPos carry one search over to the next Execute,
// which shows it again with IncidentId current.
class TIncidentSearchForm {
public:
    explicit TIncidentSearchForm(QWidget* owner = nullptr) : owner_(owner) {}

    // "I" incident (also when empty), "A" arson, "H" HazMat, "AP" apparatus response,
    // "P" personnel response, "E" EMS.
    QString FormType;
    // "V" open the chosen incident, "I" create a new one.
    QString Process;
    QString IncidentNo;
    QString Exposure;
    QString FDID;
    // The chosen incident's ID; given before Execute, the row to make current.
    int IncidentId = 0;
    QString Shift;
    QDate SelectedDate;
    QDateTime ArrivalDate;
    QDateTime ClearDate;
    QDateTime AlarmDate;
    // The last search as its criteria, rebuilt into a statement on the next Execute.
    IncidentSearchCriteria LastSearch;
    // The last selection type, 0 to 5.
    int LastBtnPos = 0;
    // Where the ordering is kept; empty: Reports.ini in the program folder.
    QString OrderFile;

    bool Execute();

private:
    QWidget* owner_;
};

} // namespace fire
