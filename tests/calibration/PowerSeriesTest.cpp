// Least squares on a scaled variable, returned in powers of the variable itself: exact where the
// data is a polynomial, the same as a second method where it is not, and well away from 0.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>

#include "calibration/PowerSeries.h"

namespace zendrik::calibration {
namespace {

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<double>& xs) {
  double largest = 0.0;
  for (const double x : xs)
    largest = std::max(largest, std::fabs(PowerSeriesValue(a, x) - PowerSeriesValue(b, x)));
  return largest;
}

// Powers of t from 1000 to 1700 degC: a Vandermonde matrix there has a condition number far
// beyond what double holds, yet the polynomial comes back.
TEST(FitPowerSeries, RecoversAPolynomialFarFromZero) {
  const std::vector<double> polynomial = {-3.9, 2.86e-2, -8.5e-5, 1.58e-7, -1.68e-10, 1.1e-13};
  const std::vector<double> ts = ChebyshevPoints(1000, 1700, 60);
  std::vector<double> emfs;
  for (const double t : ts)
    emfs.push_back(PowerSeriesValue(polynomial, t));
  const std::vector<double> fitted = FitPowerSeries(ts, emfs, {}, 5, 1000, 1700);
  ASSERT_EQ(fitted.size(), polynomial.size());
  EXPECT_LT(LargestDifference(fitted, polynomial, ChebyshevPoints(1000, 1700, 1001)), 1e-9);
  for (std::size_t i = 0; i < polynomial.size(); ++i)
    EXPECT_NEAR(fitted[i], polynomial[i], std::fabs(polynomial[i]) * 1e-5) << "a" << i;
}

// Noisy data, weighted: the same polynomial as Eigen's SVD gives on the same weighted problem in
// powers of a variable centred on the data.
TEST(FitPowerSeries, AgreesWithASecondMethodOnNoisyWeightedData) {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.01);
  std::uniform_real_distribution<double> weight(0.5, 2.0);
  std::vector<double> xs, ys, weights;
  for (int i = 0; i < 40; ++i) {
    xs.push_back(-50 + 7.5 * i);
    ys.push_back(0.05 * xs.back() + 1e-5 * xs.back() * xs.back() + noise(random));
    weights.push_back(weight(random));
  }
  for (int degree = 0; degree <= 3; ++degree) {
    const std::vector<double> fitted = FitPowerSeries(xs, ys, weights, degree, -50, 242.5);

    Eigen::MatrixXd design(xs.size(), degree + 1);
    Eigen::VectorXd values(xs.size());
    const double centre = 96.25;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      for (int k = 0; k <= degree; ++k)
        design(i, k) = weights[i] * std::pow(xs[i] - centre, k);
      values(i) = weights[i] * ys[i];
    }
    const Eigen::VectorXd centred =
        design.bdcSvd(Eigen::ComputeThinU | Eigen::ComputeThinV).solve(values);
    for (const double x : xs) {
      double expected = 0.0;
      for (int k = degree; k >= 0; --k)
        expected = expected * (x - centre) + centred(k);
      EXPECT_NEAR(PowerSeriesValue(fitted, x), expected, 1e-9) << "degree " << degree;
    }
  }
}

TEST(FitPowerSeries, AZeroWeightLeavesAPointOut) {
  const std::vector<double> xs = {0, 1, 2, 3, 4}, ys = {1, 3, 5, 7, 1000},
                            weights = {1, 1, 1, 1, 0};
  const std::vector<double> line = FitPowerSeries(xs, ys, weights, 1, 0, 4);
  EXPECT_NEAR(line[0], 1.0, 1e-12);
  EXPECT_NEAR(line[1], 2.0, 1e-12);
}

TEST(ChebyshevPoints, CrowdTowardsBothEndsAndHoldThemExactly) {
  const std::vector<double> points = ChebyshevPoints(-270, 1372.3, 9);
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points.front(), -270);
  EXPECT_EQ(points.back(), 1372.3);
  EXPECT_NEAR(points[4], (-270 + 1372.3) / 2, 1e-9);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
  EXPECT_LT(points[1] - points[0], points[5] - points[4]);
}

}  // namespace
}  // namespace zendrik::calibration
