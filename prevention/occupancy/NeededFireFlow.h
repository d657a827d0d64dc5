#pragma once

#include <optional>
#include <QtGlobal>
#include <QVariant>

namespace fire {

// A building's areas and the water it needs to be fought: square and cubic feet of its
// dimensions, and the flow for the whole building, half of it and a quarter. Products are
// 64-bit, so the largest buildings keep their real figures.
struct NeededFireFlow {
    qint64 SquareFeet = 0;
    qint64 CubicFeet = 0;
    qint64 Flow100 = 0;
    qint64 Flow50 = 0;
    qint64 Flow25 = 0;

    // Length, width and height count as whole feet (halves to even, empty as 0); stories
    // that are not a number count as 1.
    static NeededFireFlow Compute(const QVariant& length, const QVariant& width,
                                  const QVariant& height, const QVariant& stories);
    // (stories - 1) ^ 1.25; none for fewer than one story.
    static std::optional<double> StoriesFactor(const QVariant& stories);
    // A dimension as whole feet.
    static qint64 WholeFeet(const QVariant& value);
};

} // namespace fire
