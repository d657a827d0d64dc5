#pragma once

#include "core/codes/TdmFireCodes.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>

namespace fire {

// The chemicals of one incident: the list (tqViewHazMat), the chemical row opened from its
// current row (tqHazMatIncident) with its actions, release factors and mitigation factors,
// and the chemical reference list. IncidentId is set before the datasets open.
class TdmHazMatIncident : public QObject {
    Q_OBJECT

    // First: the lookups below read the code lists, made here when the run has none.
    TFireCodesInstance codes_;

public:
    explicit TdmHazMatIncident(QObject* parent = nullptr);
    ~TdmHazMatIncident() override;

    int IncidentId = 0;

    Query tqViewHazMat;
    DataSource dsViewHazMat;
    Query tqHazMatIncident;
    UpdateSql usqlHazMatIncident;
    DataSource dsHazMatIncident;
    Query tqHazMatAction;
    UpdateSql usqlHazMatAction;
    DataSource dsHazMatAction;
    Query tqHazMatFactors;
    UpdateSql usqlHazMatFactors;
    DataSource dsHazMatFactors;
    Query tqHazMatMITFactors;
    UpdateSql usqlHazMatMITFactors;
    DataSource dsHazMatMITFactors;
    Query tqChemicals;

    // The three lists of a chemical in the order their rows are written.
    QList<Query*> DetailDataSets();
    // The seventeen code lists the chemical window shows.
    static QList<Query*> CodeLists();
};

} // namespace fire
