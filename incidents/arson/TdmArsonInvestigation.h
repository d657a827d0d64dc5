#pragma once

#include "core/codes/TdmFireCodes.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QList>
#include <QObject>

namespace fire {

// The arson module of one incident: the ARSON row with the agency referral, the five code
// lists, the juveniles with the risk factors of the current one, and the remarks, each a
// cached query with its new-row keys. Every child is read for IncidentId, set before the
// datasets open; none follows another dataset by itself, so a moved or deleted row never
// takes pending changes away.
class TdmArsonInvestigation : public QObject {
    Q_OBJECT

    // First: the lookups below read the code lists, made here when the run has none.
    TFireCodesInstance codes_;

public:
    explicit TdmArsonInvestigation(QObject* parent = nullptr);
    ~TdmArsonInvestigation() override;

    int IncidentId = 0;

    Query tqArson;
    UpdateSql usqlArson;
    DataSource dsArson;
    Query tqReferral;
    UpdateSql usqlReferral;
    DataSource dsReferral;
    Query tqMotivation;
    UpdateSql usqlMotivation;
    DataSource dsMotivation;
    Query tqInvolvement;
    UpdateSql usqlInvolvement;
    DataSource dsInvolvement;
    Query tqOtherInfo;
    UpdateSql usqlOtherInfo;
    DataSource dsOtherInfo;
    Query tqInitObserv;
    UpdateSql usqlInitObserv;
    DataSource dsInitObserv;
    Query tqLabUsed;
    UpdateSql usqlLabUsed;
    DataSource dsLabUsed;
    Query tqJuvenile;
    UpdateSql usqlJuvenile;
    DataSource dsJuvenile;
    Query tqJuvenileRisk;
    UpdateSql usqlJuvenileRisk;
    DataSource dsJuvenileRisk;
    Query tqRemarks;
    UpdateSql usqlRemarks;
    DataSource dsRemarks;

    // The child sets of the ARSON row in the order they are written; the risk rows go with
    // their juvenile.
    QList<Query*> ArsonLists();
    // Reads the risk factors of the current juvenile (none when there is none).
    void OpenRisks();
    // Closes every set, pending changes dropped.
    void CloseAll();

private:
    void defineList(Query& query, UpdateSql& updates, const char* name, const char* table,
                    const char* order, Query& codes);
};

// The module of the window open now; null when none is.
extern TdmArsonInvestigation* dmArsonInvestigation;

} // namespace fire
