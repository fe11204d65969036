/*
 * Holds a temperature interval with both ends included; nothing here enforces low <= high, and a
 * reversed interval has a negative span and holds no temperature.
 */
#pragma once

namespace zendrik::calibration {

// A closed interval of temperatures, degC.
struct TemperatureRange {
  double low = 0.0;
  double high = 0.0;

  double Span() const { return high - low; }
  bool Holds(double t) const { return t >= low && t <= high; }
  bool Within(const TemperatureRange& other) const {
    return low >= other.low && high <= other.high;
  }
  friend bool operator==(const TemperatureRange&, const TemperatureRange&) = default;
};

}  // namespace zendrik::calibration
