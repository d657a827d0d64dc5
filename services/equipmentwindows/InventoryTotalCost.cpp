/*
 * Computes quantity times unit cost on scaled 64-bit integers and rounds the product to cents. A
 * product too large for 64 bits raises a DatabaseError instead of wrapping.
 */
#include "services/equipmentwindows/InventoryTotalCost.h"

#include "platform/data/DatabaseError.h"

#include <cstdint>

namespace fire {

namespace {

// Quantities are counted to this many decimals before they are multiplied.
constexpr int quantityScale = 6;
constexpr int centsScale = 2;

// Null, blank text and values that cannot be converted count as 0, so the total becomes 0 without
// an error.
Decimal inventoryAmount(const QVariant& value, int scale)
{
    if (!value.isValid() || value.isNull())
        return Decimal(0, scale);
    if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return Decimal(0, scale);
    bool ok = false;
    const Decimal amount = Decimal::fromVariant(value, scale, &ok);
    return ok ? amount.rescaled(scale) : Decimal(0, scale);
}

[[noreturn]] void inventoryOverflow()
{
    throw DatabaseError(QStringLiteral("Arithmetic overflow"));
}

} // namespace

Decimal InventoryTotalCost(const QVariant& quantity, const QVariant& unitCost)
{
    const Decimal q = inventoryAmount(quantity, quantityScale);
    const Decimal c = inventoryAmount(unitCost, centsScale);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(q.units(), c.units(), &product))
        inventoryOverflow();
    // From quantityScale + centsScale decimals down to cents, halves to the even cent.
    std::int64_t divisor = 1;
    for (int i = 0; i < quantityScale; ++i)
        divisor *= 10;
    // Quantity 2.5 at 1.25 gives 2500000 * 125 = 312500000: cents 312, rest 500000, an exact half,
    // and 312 is even, so 3.12. Quantity 0.5 at 0.03 gives 1 and a half, and the odd 1 becomes
    // 0.02. Division truncates toward zero, so a negative product is stepped by -1.
    std::int64_t cents = product / divisor;
    const std::int64_t rest = product % divisor;
    const std::int64_t twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > divisor || (twice == divisor && cents % 2 != 0))
        cents += product < 0 ? -1 : 1;
    return Decimal(cents, centsScale);
}

} // namespace fire
