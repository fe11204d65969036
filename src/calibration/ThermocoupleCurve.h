#pragma once

#include <span>
#include <vector>

#include "calibration/ReferenceData.h"

namespace zendrik::calibration {

// The curve one thermocouple follows: its letter type's reference function plus its own
// deviation function (none for the standard itself).
class ThermocoupleCurve {
 public:
  ThermocoupleCurve(const ReferenceStandard& standard, std::vector<double> deviation)
      : standard_(&standard), deviation_(std::move(deviation)) {}

  const ReferenceStandard& Standard() const { return *standard_; }
  std::span<const double> Deviation() const { return deviation_; }
  double Emf(double t) const;    // mV at t degC
  double Slope(double t) const;  // mV per degC, by a central difference

 private:
  const ReferenceStandard* standard_;
  std::vector<double> deviation_;
};

}  // namespace zendrik::calibration
