/*
 * Works out a building's areas and fire flows from loosely typed values. Compute rounds the
 * dimensions with WholeFeet, multiplies them, and scales a third of the square feet by
 * StoriesFactor and by the share of the building.
 */
#include "prevention/occupancy/NeededFireFlow.h"

#include <cmath>
#include <QString>

namespace fire {

qint64 NeededFireFlow::WholeFeet(const QVariant& value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const double feet = value.toString().trimmed().toDouble(&ok);
    // Text such as "abc" or "nan" counts as 0, which makes every product it enters 0. Otherwise
    // 12.5 gives 12 and 13.5 gives 14.
    if (!ok || !std::isfinite(feet))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<qint64>(std::nearbyint(feet));
}

std::optional<double> NeededFireFlow::StoriesFactor(const QVariant& stories)
{
    bool ok = false;
    int count = stories.toString().trimmed().toInt(&ok);
    if (!ok)
        count = 1;
    if (count < 1)
        return std::nullopt;
    return std::pow(static_cast<double>(count - 1), 1.25);
}

NeededFireFlow NeededFireFlow::Compute(const QVariant& length, const QVariant& width,
                                       const QVariant& height, const QVariant& stories)
{
    NeededFireFlow result;
    const qint64 l = WholeFeet(length);
    const qint64 w = WholeFeet(width);
    const qint64 h = WholeFeet(height);
    result.SquareFeet = l * w;
    result.CubicFeet = l * w * h;
    const std::optional<double> factor = StoriesFactor(stories);
    // Below one story the areas stand and the flows stay 0.
    if (!factor)
        return result;
    // For 100 by 60 feet and 3 stories the factor is about 2.378, so the flows are 4757, 2378 and
    // 1189.
    const auto flow = [&](double share) {
        return static_cast<qint64>(
            std::nearbyint(static_cast<double>(result.SquareFeet) / 3.0 * share * *factor));
    };
    result.Flow100 = flow(1.0);
    result.Flow50 = flow(0.5);
    result.Flow25 = flow(0.25);
    return result;
}

} // namespace fire
