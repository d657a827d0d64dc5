#pragma once

#include "services/hydrantupkeep/HydrantRecordModule.h"

namespace fire {

// One maintenance record of one hydrant: the record tqHM, its list of maintenance codes and
// the person who did the work. A new record takes its key from GET_HYDRANT_MAINTENANCE_ID.
class TdmHydrantMaintenance : public HydrantRecordModule {
    Q_OBJECT

public:
    explicit TdmHydrantMaintenance(QObject* parent = nullptr);

    static const HydrantRecordKind& Kind();

    int& MaintenanceId = recordId_;
    Query& tqHM = Record();
    Query& tqMaintenanceCode = Codes();
};

} // namespace fire
