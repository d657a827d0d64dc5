#include "services/equipment/InventoryTotalCost.h"

#include "platform/data/DatabaseError.h"

#include <cstdint>
#include <limits>

namespace fire {

namespace {

// Quantities are counted to this many decimals before they are multiplied.
constexpr int quantityScale = 6;
constexpr int centsScale = 2;

[[noreturn]] void inventoryOverflow()
{
    throw DatabaseError(QStringLiteral("Arithmetic overflow"));
}

Decimal inventoryAmount(const QVariant& value, int scale)
{
    if (!value.isValid() || value.isNull())
        return Decimal(0, scale);
    if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return Decimal(0, scale);
    bool ok = false;
    const Decimal amount = Decimal::fromVariant(value, scale, &ok);
    // A value too large to count exactly has no total; it never counts as 0.
    if (!ok)
        inventoryOverflow();
    return amount.rescaled(scale);
}

} // namespace

Decimal InventoryTotalCost(const QVariant& quantity, const QVariant& unitCost)
{
    const Decimal q = inventoryAmount(quantity, quantityScale);
    const Decimal c = inventoryAmount(unitCost, centsScale);
    // Exact in 128 bits: a total that fits in cents never fails on the way there.
    const __int128 product = static_cast<__int128>(q.units()) * c.units();
    // From quantityScale + centsScale decimals down to cents, halves to the even cent.
    __int128 divisor = 1;
    for (int i = 0; i < quantityScale; ++i)
        divisor *= 10;
    __int128 cents = product / divisor;
    const __int128 rest = product % divisor;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > divisor || (twice == divisor && cents % 2 != 0))
        cents += product < 0 ? -1 : 1;
    if (cents > std::numeric_limits<std::int64_t>::max() ||
        cents < std::numeric_limits<std::int64_t>::min())
        inventoryOverflow();
    return Decimal(static_cast<std::int64_t>(cents), centsScale);
}

} // namespace fire
