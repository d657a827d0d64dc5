#pragma once

#include <QString>

namespace fire {

// One kind of incident search, by the launcher's form type: the view it reads, the
// dialog's caption and help context, and whether it offers Delete and Insert.
struct IncidentSearchKind {
    QString formType;
    QString view;
    QString caption;
    int helpContext = 0;
    bool deleteAndInsert = false;

    // Any form type other than "A", "H", "AP", "P" and "E" is a plain incident search.
    static const IncidentSearchKind& ForFormType(const QString& formType);
};

} // namespace fire
