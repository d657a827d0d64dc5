#pragma once

#include "platform/data/RowsAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace fire {

// The personnel response of one apparatus on one incident, for the apparatus response
// module: the crew list, the crew count for "# Personnel", and the crew's delete.
class TPersRespForm : public QObject {
    Q_OBJECT

public:
    explicit TPersRespForm(QObject* parent = nullptr);

    // The apparatus's vehicle id, the department, the shift and the roster day of the
    // response.
    QString ApparatusId;
    QString FDID;
    QString Shift;
    QDateTime ShiftDate;
    int ApparatusNo = 0;
    int IncidentId = 0;

    // Shows the crew list of the apparatus; true when it closed with OK. The data module
    // lives as long as the list.
    bool Execute();
    // The crew rows of the apparatus.
    int CountPersRespRecords();
    // True when the apparatus row is in VIEWAPPARATUSRESPONSE.
    bool HasApparatusRecord();
    // Reads the crew of one apparatus and their actions as the delete is to find them
    // (before its question).
    void ReadPersRespRecords(int incidentId, int apparatusNo);
    // Deletes the crew of one apparatus and their actions as read (read now when they were
    // not read for this apparatus), in the caller's transaction when one is open (the
    // apparatus delete's), else in one of its own; a member or unit gone from the register
    // leaves nothing behind. A crew row or action another workstation changed, deleted or
    // added since raises "The record was changed or deleted by another user.", as does any
    // database error. Sets the launcher's IncidentId and ApparatusNo to the values given.
    void DeletePersRespRecord(int incidentId, int apparatusNo);

private:
    UpdateSql crewStatements_;
    UpdateSql actionStatements_;
    RowsAsRead crewAsRead_;
    RowsAsRead actionsAsRead_;
};

} // namespace fire
