#pragma once

#include "services/hydrantupkeep/HydrantRecordModule.h"

namespace fire {

// One outage of one hydrant: the record tqHO, its problem list and the person who approved
// it. A new outage takes its key from GET_HYDRANT_OUTAGES_ID.
class TdmHydrantOutages : public HydrantRecordModule {
    Q_OBJECT

public:
    explicit TdmHydrantOutages(QObject* parent = nullptr);

    static const HydrantRecordKind& Kind();

    int& OutageId = recordId_;
    Query& tqHO = Record();
    Query& tqOutageProblem = Codes();
};

} // namespace fire
