#pragma once

// Which message a failed step shows, by its result code. The command-line tool reports the same
// failures with the same words, so both take them from here.

#include <string>

namespace zendrik::messages {

// Convert's message for a load result other than 0.
std::string LoadFailure(int result, const std::string& sourcePath);

// Convert's first message for a coefficient reader result other than 0.
std::string CoefficientReadFailure(int result);

// Print Coefficients' message for a load result other than 0.
std::string ListingLoadFailure(int result);

}  // namespace zendrik::messages
