#pragma once

// The reference functions evaluated by the tests themselves, straight from the data file's
// coefficients in long double: a measure of the fit that shares nothing with the fitting code.

#include <cmath>
#include <string>
#include <vector>

#include "calibration/ReferenceJson.h"

namespace zendrik::calibration::testing {

struct DataSegment {
  double tmin = 0.0, tmax = 0.0;
  std::vector<long double> coefficients;
  bool exponential = false;
  long double a0 = 0, a1 = 0, a2 = 0;
};

inline std::vector<DataSegment> DataSegments(char letter) {
  std::vector<DataSegment> segments;
  for (const auto& s : zendrik::testing::ReferenceJson()[std::string(1, letter)]["forward"]) {
    DataSegment segment;
    segment.tmin = s["tmin"].get<double>();
    segment.tmax = s["tmax"].get<double>();
    for (const auto& c : s["coefficients"])
      segment.coefficients.push_back(c.get<double>());
    if (!s["exponential"].is_null()) {
      segment.exponential = true;
      segment.a0 = s["exponential"]["a0"].get<double>();
      segment.a1 = s["exponential"]["a1"].get<double>();
      segment.a2 = s["exponential"]["a2"].get<double>();
    }
    segments.push_back(std::move(segment));
  }
  return segments;
}

// E(t), mV, of the letter type's reference function: the segment whose upper end is the first at
// or above t (a shared end belongs to the lower segment, as the tables take it).
class DataReference {
 public:
  explicit DataReference(char letter) : segments_(DataSegments(letter)) {}

  double Emf(double t) const {
    const DataSegment* segment = &segments_.back();
    for (const DataSegment& s : segments_) {
      if (t <= s.tmax) {
        segment = &s;
        break;
      }
    }
    long double emf = 0, power = 1;
    for (const long double c : segment->coefficients) {
      emf += c * power;
      power *= t;
    }
    if (segment->exponential) {
      const long double d = t - segment->a2;
      emf += segment->a0 * std::exp(segment->a1 * d * d);
    }
    return static_cast<double>(emf);
  }

 private:
  std::vector<DataSegment> segments_;
};

}  // namespace zendrik::calibration::testing
