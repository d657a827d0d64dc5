#pragma once

#include "incidents/search/IncidentSearchCriteria.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fire {

// The statement of one search: SQL with named parameters and their values. Nothing a user
// typed is ever part of the text.
struct IncidentSearchStatement {
    QString sql;
    QList<QPair<QString, QVariant>> params;

    // "SELECT * from " + view + " ": what the dialog shows before any criterion.
    static QString Bare(const QString& view);
    // The groups that hold entries, joined by AND in the order street, dates, type, number,
    // department; the entries of a group joined by OR; the ordering's clause last.
    static IncidentSearchStatement Build(const QString& view,
                                         const IncidentSearchCriteria& criteria, int ordering);
    // Every row of the view, whatever the criteria.
    static QString Count(const QString& view);
};

} // namespace fire
