/*
 * Maps a form type to the fixed settings of its search. Four of the five module kinds and the
 * plain search differ in more than their caption: the view and the module column change as well,
 * and only the plain search offers Delete and Insert. Callers get a reference to a static entry,
 * which stays valid until the program ends.
 */
#include "incidents/search/IncidentSearchKind.h"

#include <QList>

namespace fire {

const IncidentSearchKind& IncidentSearchKind::ForFormType(const QString& formType)
{
    static const QList<IncidentSearchKind> kinds{
        {QStringLiteral("A"), QStringLiteral("VIEWFULLARSON"),
         QStringLiteral("Search for an Incident containing an Arson Investigation"), 130, false,
         QStringLiteral("HAS_ARSON")},
        {QStringLiteral("H"), QStringLiteral("VIEWFULLHAZMAT"),
         QStringLiteral("Search for an Incident containing a HazMat Investigation"), 129, false,
         QStringLiteral("HAS_HAZMAT")},
        {QStringLiteral("AP"), QStringLiteral("VIEWFULLAPPRESP"),
         QStringLiteral("Search for an Incident containing an Apparatus Response Record"), 36,
         false, QStringLiteral("HAS_APPARATUS")},
        {QStringLiteral("P"), QStringLiteral("VIEWFULLPERSRESP"),
         QStringLiteral("Search for an Incident containing a Personnel Response Record"), 36, false,
         QStringLiteral("HAS_PERSONNEL")},
        {QStringLiteral("E"), QStringLiteral("VIEWFULLEMS"),
         QStringLiteral("Search for an Incident containing an EMS Record"), 131, false,
         QStringLiteral("HAS_EMS")},
    };
    // Kept outside the list because it is also the answer for unknown form types. Its module
    // column is empty, as it is not limited to one module.
    static const IncidentSearchKind incident{QStringLiteral("I"),
                                             QStringLiteral("VIEWSEARCHINCIDENT"),
                                             QStringLiteral("NFIRS 5.0 Search Dialog"),
                                             36,
                                             true,
                                             {}};
    // The comparison is exact and case-sensitive: "AP" finds the apparatus entry, while "ap" or an
    // empty text falls through to the plain search.
    for (const IncidentSearchKind& kind : kinds)
        if (kind.formType == formType)
            return kind;
    return incident;
}

} // namespace fire
