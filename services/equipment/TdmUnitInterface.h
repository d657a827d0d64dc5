#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// The apparatus unit mirror's data: the unit of a department and vehicle id, and the unit
// type of a description, each written at once.
class TdmUnitInterface : public QObject {
    Q_OBJECT

public:
    explicit TdmUnitInterface(QObject* parent = nullptr);
    ~TdmUnitInterface() override;

    // The UNITS row of the parameters FDID and VEHICLE_ID.
    Query tqUnits;
    UpdateSql usqlUnits;
    // The UNIT_TYPES rows of the parameter TYPE_DESC.
    Query tqUnitType;
    UpdateSql usqlUnitType;
};

extern TdmUnitInterface* dmUnitInterface;

} // namespace fire
