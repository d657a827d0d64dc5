#pragma once

#include "incidents/search/IncidentSearchCriteria.h"
#include "incidents/search/IncidentSearchKind.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fire {

// The statement of one search: SQL with named parameters and their values. Nothing a user
// typed is ever part of the text.
struct IncidentSearchStatement {
    // The statement as the dialog shows it.
    QString sql;
    QList<QPair<QString, QVariant>> params;
    // The access the engine is told to take, if any (IncidentSearchPlan); not shown.
    QString plan;
    // The ordering clause the plan runs with, when it differs from the one shown: the same
    // rows in the same order, in the terms of the index the plan walks.
    QString planOrder;

    // The statement as it runs: the plan, if any, before the ordering clause.
    QString runnable() const;

    // "SELECT * from " + view + " ": what the dialog shows before any criterion.
    static QString Bare(const QString& view);
    // The groups that hold entries, joined by AND in the order street, dates, type, number,
    // department; the entries of a group joined by OR; the ordering's clause last.
    static IncidentSearchStatement Build(const QString& view,
                                         const IncidentSearchCriteria& criteria, int ordering);
    // The number of rows of the kind's view, whatever the criteria, counted from the search
    // table without the view: its joins are left ones on keys and cannot change the number
    // of rows.
    static QString Count(const IncidentSearchKind& kind);
};

} // namespace fire
