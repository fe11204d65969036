#pragma once

// The thermocouple reference functions of the eight letter types (ITS-90, NIST Monograph 175):
// forward segments (temperature to EMF), the published approximate inverses with their stated
// error, and table values to check evaluations against. Compiled into the program from the
// data's JSON form at build time (cmake/GenerateReferenceData.cmake).

#include <span>

namespace zendrik::calibration {

// a0 * exp(a1 * (t - a2)^2), mV: type K adds it above 0 degC.
struct ExponentialTerm {
  double a0 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
};

// E = sum c_i t^i (mV) for tmin <= t <= tmax (degC), plus the exponential term where there is one.
struct ForwardSegment {
  double tmin;
  double tmax;
  std::span<const double> coefficients;
  bool hasExponential;
  ExponentialTerm exponential;
};

// t = sum d_i E^i (degC) for emfMin <= E <= emfMax (mV), said to be within errorMin to errorMax
// degC of the forward function over tmin to tmax.
struct InverseSegment {
  double emfMin;
  double emfMax;
  double tmin;
  double tmax;
  double errorMin;
  double errorMax;
  std::span<const double> coefficients;
};

// A table value: the EMF at a temperature, rounded to 0.001 mV.
struct TablePoint {
  double temperature;
  double emf;
};

struct ReferenceStandard {
  char letter;  // upper case
  std::span<const ForwardSegment> forward;
  std::span<const InverseSegment> inverse;
  std::span<const TablePoint> table;
};

// All letter types, in the data's order (B E J K N R S T).
std::span<const ReferenceStandard> ReferenceStandards();

// The standard of a letter in either case, or nullptr.
const ReferenceStandard* FindStandard(char letter);

}  // namespace zendrik::calibration
