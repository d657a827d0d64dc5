#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>

namespace fire {

class TdmNewFireAdmin;

// The rescue records of the incident data module's exposure: its victims (people of type
// "V"), the record of one victim with its five lists, and every record of the exposure for
// the panel's check. Opens nothing by itself: the victim list and the rescue window open
// what they show.
//
// A victim's record is found by the exposure's ID and the victim's NAME_ID; its PATIENTNUMBER
// links the lists.
class TdmRescue : public QObject {
    Q_OBJECT

public:
    explicit TdmRescue(TdmNewFireAdmin& incident, QObject* parent = nullptr);
    ~TdmRescue() override;

    TdmNewFireAdmin& Incident() const { return incident_; }

    // The exposure's victims, in the order they were added.
    Query tqRescueView;
    DataSource dsRescueView;
    // The record of the victim current in tqRescueView when it opens; a new row takes a
    // patient number of its own.
    Query tqRescue;
    UpdateSql usqlRescue;
    DataSource dsRescue;
    // The record's lists, each with CODEDESC.
    Query tqRActions;
    UpdateSql usqlRActions;
    DataSource dsRActions;
    Query tqRComplaints;
    UpdateSql usqlRComplaints;
    DataSource dsRComplaints;
    Query tqREquipment;
    UpdateSql usqlREquipment;
    DataSource dsREquipment;
    Query tqRInjurySite;
    UpdateSql usqlRInjurySite;
    DataSource dsRInjurySite;
    Query tqRObserved;
    UpdateSql usqlRObserved;
    DataSource dsRObserved;
    // Every rescue record of the exposure.
    Query tqTmpRescue;

    // The lists in the order a save writes them.
    QList<Query*> DetailDataSets();
    // The exposure's ID; 0 without one.
    int IncidentId() const;

private:
    void setUpRescue();
    void setUpLists();

    TdmNewFireAdmin& incident_;
};

// The program's rescue data module while a session runs; null otherwise.
extern TdmRescue* dmRescue;

} // namespace fire
