/*
 * Computes the chance of a chi-square value this large or larger through the regularized upper
 * gamma function, choosing between a power series and a continued fraction by where each converges
 * quickly. Undefined input comes back as NaN.
 */
#include "record/chi_square.h"

#include <cmath>

namespace vk {

namespace {

constexpr int MaxIterations = 500;
constexpr double Epsilon = 1e-15;
constexpr double Tiny = 1e-300;

// P(a, x) by its power series; converges fast for x < a + 1.
double lowerSeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < MaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * Epsilon)
            break;
    }
    // The factor is built from logarithms because x^a and the gamma function alone would overflow
    // for large a.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz); for x >= a + 1.
double upperFraction(double a, double x) {
    double b = x + 1.0 - a;
    double c = 1.0 / Tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < MaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < Epsilon)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double regularizedGammaQ(double a, double x) {
    // Written as a negation so that a NaN in a is caught as well.
    if (!(a > 0.0) || std::isnan(x))
        return std::nan("");
    if (x <= 0.0)
        return 1.0;
    if (x < a + 1.0)
        return 1.0 - lowerSeries(a, x);
    return upperFraction(a, x);
}

double chiSquareUpperTail(double statistic, int degrees) {
    if (degrees < 1)
        return std::nan("");
    // Two degrees and a statistic of 2 give a = 1, x = 1: the series branch, about 0.368.
    return regularizedGammaQ(degrees / 2.0, statistic / 2.0);
}

} // namespace vk
