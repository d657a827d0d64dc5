#pragma once

#include "core/codes/TdmFireCodes.h"
#include "incidents/modules/ListedRecords.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QList>
#include <QObject>

namespace fire {

// The EMS patients of one incident: the list (tqViewEMS), the patient row opened from it
// (tqEMS) with its five lists, the incident's people for the patient's name, and their
// new-row keys. IncidentId is set by the caller before anything opens.
class TdmEMSIncident : public QObject {
    Q_OBJECT

    // First: the lookups below read the code lists, made here when the run has none.
    TFireCodesInstance codes_;

public:
    explicit TdmEMSIncident(QObject* parent = nullptr);
    ~TdmEMSIncident() override;

    int IncidentId = 0;
    // tqEMS opens on no stored row, so that the patient window starts a new one; otherwise
    // on the current row of the list.
    bool NewPatient = false;

    Query tqViewEMS;
    DataSource dsViewEMS;
    Query tqEMS;
    UpdateSql usqlEMS;
    DataSource dsEMS;
    Query tqEMSHF;
    UpdateSql usqlEMSHF;
    Query tqEMSOF;
    UpdateSql usqlEMSOF;
    Query tqEMSProcUsed;
    UpdateSql usqlEMSProcUsed;
    Query tqEMSSafety;
    UpdateSql usqlEMSSafety;
    Query tqEMSBodySite;
    UpdateSql usqlEMSBodySite;
    Query tqPeople;
    Query tqLUPeople;

    // The patient's lists in the order they are saved.
    QList<Query*> DetailDataSets();
    // The code lists the patient list and window read.
    static QList<Query*> CodeLists();
    // Opens the code lists that are closed, for as long as the patient list runs; closes
    // those it opened. The list closes them: the code module may be gone when this one is.
    void OpenCodeLists();
    void CloseCodeLists();
    // The list of the incident's patients, read again.
    void OpenList();
    // The formatted name of one of the incident's people; empty when the key is none of them.
    QString PersonName(int nameId);

    // Deletes the list's current patient with its lists at once, as the list showed them,
    // and reads the list again. A patient of the list another workstation changed, deleted
    // or added to since the list was read raises "The record was changed or deleted by
    // another user." and nothing is deleted; the list is read again.
    bool DeleteCurrentPatient();

private:
    void setUpPatient();
    void setUpLists();

    QList<Query*> openedCodes_;
    // The patients the list shows, read each time it opens.
    ListedRecords patientsShown_;
};

} // namespace fire
