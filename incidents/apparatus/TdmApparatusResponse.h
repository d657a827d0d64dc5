#pragma once

#include "core/codes/TdmFireCodes.h"
#include "incidents/persresp/TPersRespForm.h"
#include "platform/data/Query.h"
#include "platform/data/RowsAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace fire {

// The apparatus of one incident: the list (tqViewAppInc), the apparatus row opened from it
// (tqAppResp) and its actions (tqAppAction), with their new-row defaults. The incident's
// values are set by the caller before the datasets open and stay for the run; a time the
// incident does not have is a null date-time.
class TdmApparatusResponse : public QObject {
    Q_OBJECT

    // First: the lookups below read the code lists, made here when the run has none.
    TFireCodesInstance codes_;

public:
    explicit TdmApparatusResponse(QObject* parent = nullptr);
    ~TdmApparatusResponse() override;

    int IncidentId = 0;
    QString FDID;
    // The unit a new apparatus row is started for: its id and its type key.
    QString VehicleId;
    QString ApparatusType;
    QDateTime AlarmDate;
    QDateTime DispatchDate;
    QDateTime EnrouteDate;
    QDateTime ArrivalDate;
    QDateTime ClearDate;

    Query tqViewAppInc;
    DataSource dsViewAppInc;
    Query tqAppResp;
    UpdateSql usqlAppResp;
    DataSource dsAppResp;
    Query tqAppAction;
    UpdateSql usqlAppAction;
    DataSource dsAppAction;

    // The list of the incident's apparatus of the module's department, read again.
    void OpenList();
    // The apparatus row of the list's current row (none when the list is empty).
    void OpenAppResp();
    // The apparatus row of a unit of the module's department.
    void OpenAppRespFor(const QString& vehicleId);
    // The actions of the current apparatus row.
    void OpenActions();

    // The duty day a time of day falls on: the reference date-time's when the time is at or
    // after the shift start of the incident's department (else of the first department),
    // the day before otherwise.
    QDateTime ShiftDate(const QTime& time, const QDateTime& reference) const;

    // The apparatus row of the list's current row with its actions and crew, as the delete
    // is to find them (before its question).
    void ReadForDelete();
    // Deletes the current apparatus row with its actions and crew as read, in one
    // transaction, and reads the list again; raises on a database error, leaving every row:
    // "The record was changed or deleted by another user." when another workstation
    // changed, deleted or added one of them since.
    void DeleteCurrentApparatus();
    // Every apparatus of the incident with its actions and crews, of every department, in
    // the open transaction or one of its own; raises on a database error.
    static void DeleteIncidentApparatus(int incidentId);

private:
    void newApparatusRow(DataSet& row);
    void newActionRow(DataSet& row);
    QVariantMap currentKey() const;

    RowsAsRead actionsAsRead_;
    TPersRespForm crewAsRead_;
};

} // namespace fire
