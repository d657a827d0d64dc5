#pragma once

#include "incidents/modules/IncidentModuleRows.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>

namespace fire {

class TdmNewFireAdmin;

// The wildland fire module of the current exposure: its row on the base row of the incident
// data module, with the descriptions of its codes, its five lists (each with CODEDESC) and
// the federal agencies. The row and the lists follow the base row and keep their changes in
// the cache until the window saves them; the code lists are the program's (dmFireCodes).
// Opens nothing by itself.
class TdmWildLand : public QObject {
    Q_OBJECT

public:
    explicit TdmWildLand(TdmNewFireAdmin& dm, QObject* parent = nullptr);
    ~TdmWildLand() override;

    TdmNewFireAdmin& incidents() const { return dm_; }

    Query tqWildLand;
    UpdateSql usqlWildLand;
    DataSource dsWildLand;
    Query tqWLHF;
    UpdateSql usqlWLHF;
    DataSource dsWLHF;
    Query tqWLFactor;
    UpdateSql usqlWLFactor;
    DataSource dsWLFactor;
    Query tqWLSuppr;
    UpdateSql usqlWLSuppr;
    DataSource dsWLSuppr;
    Query tqWLCrops;
    UpdateSql usqlWLCrops;
    DataSource dsWLCrops;
    Query tqWLProperty;
    UpdateSql usqlWLProperty;
    DataSource dsWLProperty;
    Query tqWildlandFederalAgencyCde;
    DataSource dsWildlandFederalAgencyCde;

    // The base row's ID, which the wildland row carries; 0 without a base row.
    int IncidentId() const;
    // The five lists in the order they are saved.
    QList<Query*> DetailDataSets();
    // The row, its lists and the federal agencies, closed; what they held pending is dropped.
    void CloseDataSets();

    // Reads the shown incident's wildland row and lists, as their delete takes them: after
    // the window opened or saved them.
    void ReadAsShown();
    // Removes the incident's wildland row and its five lists in one transaction, together
    // with the exposure's INCIDENTVERIFIED row, only as ReadAsShown read them (unread, as
    // they stand now); the datasets close, dropping what they held. Nothing is written when
    // the incident has no wildland row. Raises on a database error (a row another
    // workstation changed, deleted or added since: "The record was changed or deleted by
    // another user."), the database left as it was.
    void DeleteWildlandRecord(int incidentId);

private:
    IncidentModuleRows wildlandAsRead_{QStringLiteral("WILDLANDINCIDENT")};
    void setUpRow();
    void setUpLists();

    TdmNewFireAdmin& dm_;
};

// The program's wildland data module while a session runs; null otherwise.
extern TdmWildLand* dmWildLand;

} // namespace fire
