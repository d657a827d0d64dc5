#pragma once

#include <array>

namespace fire {

// The hydrant flow-test formulas, in extended precision.

// US gallons per minute from an outlet diameter in inches and a pitot pressure in psi.
inline constexpr long double pitotDischargeFactor = 29.83L;
// The exponent of the flow-at-residual-pressure formula.
inline constexpr long double hazenWilliamsExponent = 0.54L;
// The residual pressures (psi) every flow curve holds, besides the observed residual.
inline constexpr std::array<int, 3> flowCurvePressures{0, 10, 20};
// The only diameter unit the discharge formula reads; a data row without a unit takes it.
inline constexpr const char* flowDiameterUnit = "IN";

// To the nearest whole number, halves to the even neighbour; the result stays floating.
long double RoundHalfEven(long double value);

// The flow of one outlet: Round(29.83 x coefficient x diameter^2 x sqrt(pitot)). The caller
// checks its inputs: a negative pitot has no real root.
long double PitotFlow(long double diameter, long double coefficient, long double pitot);

// The flow the hydrant gives at wantedResidual, from the flow ratedFlow measured while the
// pressure fell from staticPressure to residualPressure; 0 when the static pressure is not
// above both residuals.
long double FlowAtResidualPressure(long double ratedFlow, long double staticPressure,
                                   long double residualPressure, long double wantedResidual);

} // namespace fire
