#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zendrik {

// The line to print instead of starting, when the toolkit would find no display to open: no
// platform chosen (QT_QPA_PLATFORM) and neither DISPLAY nor WAYLAND_DISPLAY set. `lookUp` reads
// one of these variables (nullptr when unset).
std::optional<std::string> MissingDisplayMessage(
    const std::function<const char*(const char*)>& lookUp);

// The line to print when a display was named but the toolkit could not open it.
std::string UnreachableDisplayMessage(const std::function<const char*(const char*)>& lookUp);

}  // namespace zendrik
