#pragma once

#include <string>

namespace zendrik {

// The shortest decimal text that reads back to the same double ("-270", "0.0394", "nan").
std::string ShortestText(double value);

// A number for people: at most `digits` significant digits.
std::string RoundedText(double value, int digits);

}  // namespace zendrik
