#include "services/hydranttests/HydrantCalculations.h"

#include <cfenv>
#include <cmath>

namespace fire {

long double RoundHalfEven(long double value)
{
    // nearbyint follows the current rounding mode; the program never leaves the default
    // (to nearest, ties to even), but a library that did must not change stored flows.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::nearbyintl(value);
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(value);
    std::fesetround(mode);
    return rounded;
}

long double PitotFlow(long double diameter, long double coefficient, long double pitot)
{
    return RoundHalfEven(((diameter * diameter) * pitotDischargeFactor * coefficient) *
                         std::sqrt(pitot));
}

long double FlowAtResidualPressure(long double ratedFlow, long double staticPressure,
                                   long double residualPressure, long double wantedResidual)
{
    const long double drop = staticPressure - residualPressure;
    if (!(drop > 0.0L && staticPressure > wantedResidual && staticPressure > residualPressure))
        return 0.0L;
    return RoundHalfEven(ratedFlow *
                         std::pow(staticPressure - wantedResidual, hazenWilliamsExponent) /
                         std::pow(drop, hazenWilliamsExponent));
}

} // namespace fire
