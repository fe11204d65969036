#pragma once

// Polynomials in powers of their variable, a0 first, as coefficients files hold them.

#include <span>
#include <vector>

namespace zendrik::calibration {

// a0 + x (a1 + x (a2 + ...)), in double, as an instrument would evaluate it.
double PowerSeriesValue(std::span<const double> coefficients, double x);

// The term-by-term sum of two polynomials.
std::vector<double> PowerSeriesSum(std::span<const double> a, std::span<const double> b);

// `count` points of [low, high] that crowd towards its ends as the extrema of a Chebyshev
// polynomial do, both ends included: fitting there comes close to the smallest largest error.
std::vector<double> ChebyshevPoints(double low, double high, int count);

// The polynomial of `degree` that fits ys at xs in weighted least squares, in powers of x.
// Solved in Chebyshev polynomials of x mapped from [low, high] onto [-1, 1] with a rank-revealing
// QR, where powers of x itself would be hopelessly ill-conditioned, then expanded into powers of x
// in extended precision. Empty weights weigh every point alike.
std::vector<double> FitPowerSeries(std::span<const double> xs, std::span<const double> ys,
                                   std::span<const double> weights, int degree, double low,
                                   double high);

}  // namespace zendrik::calibration
