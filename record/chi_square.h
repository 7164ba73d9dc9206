#pragma once

// The upper tail of the chi-square distribution, for telling whether the dice
// fall as they should.

namespace vk {

// Q(a, x) = Γ(a, x) / Γ(a): 1 at x = 0, falling to 0. a > 0, x >= 0.
double regularizedGammaQ(double a, double x);

// The chance that a chi-square variable with `degrees` degrees of freedom is
// at least `statistic`.
double chiSquareUpperTail(double statistic, int degrees);

} // namespace vk
