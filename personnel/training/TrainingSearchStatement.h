#pragma once

#include "personnel/training/TrainingSearchCriteria.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fire {

// The statement of one training search over TRAININGVIEWWDETAILS: SQL with named
// parameters and their values. Nothing a user typed is ever part of the text.
struct TrainingSearchStatement {
    QString sql;
    QList<QPair<QString, QVariant>> params;

    // What the "SQL Statement:" box shows before any criterion.
    static QString Base();
    // The base statement followed by a line per condition: "WHERE (" before the first of the
    // first kind, "AND (" before the first of each later kind, "OR " before the others, ")"
    // after the last of each kind. For reading only; it is never run.
    static QString Preview(const TrainingSearchCriteria& criteria);
    // What Clear shows: the base statement with the form type's restriction alone.
    static QString ClearedPreview(const QString& formType);
    // The kinds joined by AND, the alternatives of a kind by OR: the sub-selects of details,
    // attendance, outside trainers and companies first, then the course's own columns in
    // the order of the kinds, the form type's restriction last.
    static TrainingSearchStatement Build(const TrainingSearchCriteria& criteria,
                                         const QString& formType);
    // The training type a form type leaves out: "2" for company based ("1"), "1" for center
    // based ("2"), none otherwise.
    static QString ExcludedType(const QString& formType);
    static QString Caption(const QString& formType);
    // Every course, whatever the criteria.
    static QString Count() { return QStringLiteral("SELECT COUNT(*) FROM  TRAINING"); }
};

} // namespace fire
