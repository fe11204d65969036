#pragma once

#include <optional>
#include <string>

#include "operations/DialogServices.h"

namespace zendrik {

// Asks for the name of a coefficients file to write, as Print Coefficients asks for a listing's:
// a save dialog that starts from `initialName` and asks before a file is replaced; ".txt" is
// added to a name without it, after asking again when a file of the longer name exists. The
// name, or nothing when the user cancelled.
std::optional<std::string> AskListingName(DialogServices& services, const std::string& initialName);

}  // namespace zendrik
