#pragma once

// The inputs of Make Coefficients that are remembered per user beside the source path, as the
// user typed them (the points are not). Each desktop keeps them in its own store.

#include <string>

namespace zendrik {

struct FitSettings {
  std::string standard;          // "K"
  std::string ranges;            // "-200:0 0:500"
  std::string pairType;          // "2201"
  std::string degree;            // of the deviation function: "" for automatic, else "0" to "3"
  std::string tolerance;         // round trip, degC: "0.01"
  std::string forwardTolerance;  // mV: "0.0005"
  std::string pointForm;         // what the points' second column gives: "EMF" or "error"

  friend bool operator==(const FitSettings&, const FitSettings&) = default;
};

// Each input with the name its store keeps it under: a key of the "Fit" group in the Linux
// settings file, a value of the "Fit" key in the Windows registry.
struct FitSettingField {
  const char* name;
  std::string FitSettings::*field;
};
inline constexpr FitSettingField kFitSettingFields[] = {
    {"Standard", &FitSettings::standard},   {"Ranges", &FitSettings::ranges},
    {"PairType", &FitSettings::pairType},   {"Degree", &FitSettings::degree},
    {"Tolerance", &FitSettings::tolerance}, {"ForwardTolerance", &FitSettings::forwardTolerance},
    {"PointForm", &FitSettings::pointForm},
};

// The values of FitSettings::pointForm.
inline constexpr char kEmfPointForm[] = "EMF";
inline constexpr char kErrorPointForm[] = "error";

}  // namespace zendrik
