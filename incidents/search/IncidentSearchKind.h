#pragma once

#include <QString>

namespace fire {

// One kind of incident search, by the launcher's form type: the view it reads, the
// dialog's caption and help context, whether it offers Delete and Insert, and the column of
// the search table that is 1 for the exposures the kind lists, those holding a row of its
// module (none for the plain search).
struct IncidentSearchKind {
    QString formType;
    QString view;
    QString caption;
    int helpContext = 0;
    bool deleteAndInsert = false;
    QString moduleColumn;

    // Any form type other than "A", "H", "AP", "P" and "E" is a plain incident search.
    static const IncidentSearchKind& ForFormType(const QString& formType);
};

} // namespace fire
