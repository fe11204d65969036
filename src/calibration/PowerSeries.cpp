/*
 * Evaluates, adds and fits polynomials held as coefficient vectors whose index is the power of x.
 * The fit maps x to u, solves for Chebyshev coefficients in double, and then converts them in two
 * steps in long double: ChebyshevInPowers gives powers of u and Substituted turns those into
 * powers of x. The functions share no state.
 */
#include "calibration/PowerSeries.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zendrik::calibration {
namespace {

using Extended = long double;

// The powers of u in T_0(u) .. T_degree(u), row k holding T_k.
std::vector<std::vector<Extended>> ChebyshevInPowers(int degree) {
  std::vector<std::vector<Extended>> rows(degree + 1, std::vector<Extended>(degree + 1, 0.0L));
  rows[0][0] = 1.0L;
  if (degree >= 1)
    rows[1][1] = 1.0L;
  for (int k = 2; k <= degree; ++k) {  // T_k = 2u T_(k-1) - T_(k-2)
    // T_(k-2) ends at power k-2, but its row is padded with zeros, so reading it up to i = k is in
    // bounds. For k = 2 the row becomes -1, 0, 2, that is 2u^2 - 1.
    for (int i = 0; i <= k; ++i) {
      rows[k][i] = (i > 0 ? 2.0L * rows[k - 1][i - 1] : 0.0L) - rows[k - 2][i];
    }
  }
  return rows;
}

// sum m_k u^k with u = scale x + shift, as powers of x (Horner's rule on polynomials).
std::vector<Extended> Substituted(const std::vector<Extended>& m, Extended scale, Extended shift) {
  std::vector<Extended> result(m.size(), 0.0L);
  std::size_t used = 0;  // result's degree + 1
  // From the highest coefficient down. The inner loop must run from high i to low, because
  // result[i] needs the old result[i - 1]. With m = {1, 2}, scale 0.5 and shift -1, the passes
  // give {2, 0} and then {-1, 1}, which is x - 1.
  for (std::size_t k = m.size(); k-- > 0;) {
    // result = result * (scale x + shift) + m_k
    for (std::size_t i = used; i > 0; --i)
      result[i] = result[i] * shift + result[i - 1] * scale;
    result[0] = result[0] * shift + m[k];
    used = std::min(used + 1, m.size());
  }
  return result;
}

}  // namespace

double PowerSeriesValue(std::span<const double> coefficients, double x) {
  double sum = 0.0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
    sum = sum * x + *c;
  return sum;
}

std::vector<double> PowerSeriesSum(std::span<const double> a, std::span<const double> b) {
  std::vector<double> sum(std::max(a.size(), b.size()), 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    sum[i] += a[i];
  for (std::size_t i = 0; i < b.size(); ++i)
    sum[i] += b[i];
  return sum;
}

std::vector<double> ChebyshevPoints(double low, double high, int count) {
  // A single point takes the middle, as the formula below would divide by count - 1 = 0. The count
  // must be at least 1.
  if (count == 1)
    return {(low + high) / 2};
  std::vector<double> points(count);
  const double middle = (low + high) / 2, half = (high - low) / 2;
  for (int j = 0; j < count; ++j) {
    // Five points of [0, 100] come out near 0, 14.64, 50, 85.36 and 100. Subtracting the cosine
    // makes them ascend.
    points[j] = middle - half * std::cos(std::numbers::pi * j / (count - 1));
  }
  points.front() = low;  // the ends exactly, not a rounded cosine
  points.back() = high;
  return points;
}

std::vector<double> FitPowerSeries(std::span<const double> xs, std::span<const double> ys,
                                   std::span<const double> weights, int degree, double low,
                                   double high) {
  const Eigen::Index rows = static_cast<Eigen::Index>(xs.size());
  const Eigen::Index columns = degree + 1;
  const double middle = (low + high) / 2, half = (high - low) / 2;
  Eigen::MatrixXd design(rows, columns);
  Eigen::VectorXd values(rows);
  for (Eigen::Index i = 0; i < rows; ++i) {
    // Needs high different from low, or half is zero.
    const double u = (xs[i] - middle) / half;
    // The weight scales the whole row and its value, so a squared residual counts by the weight
    // squared. Weights that are given must match xs in number.
    const double weight = weights.empty() ? 1.0 : weights[i];
    double previous = 1.0, current = u;  // T_0, T_1
    design(i, 0) = weight;
    for (Eigen::Index k = 1; k < columns; ++k) {
      design(i, k) = weight * current;
      const double next = 2 * u * current - previous;
      previous = current;
      current = next;
    }
    values(i) = weight * ys[i];
  }
  const Eigen::VectorXd chebyshev = design.colPivHouseholderQr().solve(values);

  const auto basis = ChebyshevInPowers(degree);
  std::vector<Extended> inU(columns, 0.0L);
  for (Eigen::Index k = 0; k < columns; ++k) {
    for (Eigen::Index i = 0; i <= k; ++i)
      inU[i] += static_cast<Extended>(chebyshev(k)) * basis[k][i];
  }
  // u = (x - middle) / half, written as scale x + shift: for [0, 100] the scale is 0.02 and the
  // shift -1.
  const Extended scale = 1.0L / static_cast<Extended>(half);
  const Extended shift = -static_cast<Extended>(middle) / static_cast<Extended>(half);
  const std::vector<Extended> inX = Substituted(inU, scale, shift);
  return std::vector<double>(inX.begin(), inX.end());
}

}  // namespace zendrik::calibration
