#pragma once

#include "incidents/data/IncidentSave.h"

#include <QList>
#include <QString>

namespace fire {

// Saving an NFIRS module window. A module names its datasets in steps, parents first, each
// with the text shown when it fails:
//
//     if (!ModuleSave::Save(incidentId, {{{&dm.tqModule}, "...Cannot commit incident..."},
//                                        {{&dm.tqDetailA, &dm.tqDetailB}, "...detail..."}}))
//         return; // the window stays open, every change still pending
//
// Save posts every dataset in edit or insert, then writes the pending ones in step order in
// one transaction together with the removal of the exposure's INCIDENTVERIFIED row: the
// module changed after its audit, so the next audit has to record it again. A failure rolls
// the whole transaction back, keeps every change pending, shows the failing step's text with
// the database's message and answers false; a later Save writes each change once. With
// nothing pending nothing is written and the verification stays.
class ModuleSave {
public:
    using Step = IncidentSave::Group;

    static bool Save(int incidentId, const QList<Step>& steps);

    // The texts of a failed module row and of a failed list.
    static const QString RecordFailure;
    static const QString DetailFailure;
};

} // namespace fire
