#pragma once

#include <string>

namespace zendrik {

// Holds the toolkit's messages back while it starts. When it cannot open the display it names
// (a DISPLAY whose server is gone, say) it ends the program with a fatal message after a screen
// of warnings; the guard prints `failureLine` instead and exits with status 1. Once the start has
// succeeded the held messages are passed on as usual.
class ToolkitStartGuard {
 public:
  explicit ToolkitStartGuard(std::string failureLine);
  ~ToolkitStartGuard();
  ToolkitStartGuard(const ToolkitStartGuard&) = delete;
  ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;
};

}  // namespace zendrik
