#pragma once

#include "platform/data/Decimal.h"

#include <QVariant>

namespace fire {

// What a quantity of items costs at a unit cost, in cents: the exact product, rounded half
// to even. An empty value counts as 0.
Decimal InventoryTotalCost(const QVariant& quantity, const QVariant& unitCost);

} // namespace fire
