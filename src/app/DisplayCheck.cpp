/*
 * Builds the two startup messages about the display purely from values that the caller's lookup
 * returns, without reading the environment itself.
 */
#include "app/DisplayCheck.h"

namespace zendrik {

std::optional<std::string> MissingDisplayMessage(
    const std::function<const char*(const char*)>& lookUp) {
  // A variable set to an empty string counts as unset.
  const auto isSet = [&lookUp](const char* name) {
    const char* value = lookUp(name);
    return value != nullptr && *value != '\0';
  };
  if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
    return std::nullopt;
  return "zendrik: no display to show the dialog on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "start it on a desktop, or try it headless with: xvfb-run zendrik";
}

std::string UnreachableDisplayMessage(const std::function<const char*(const char*)>& lookUp) {
  const char* display = lookUp("DISPLAY");
  // Quotes the name only when DISPLAY has a value; with WAYLAND_DISPLAY alone the message says
  // just "the display".
  const std::string named = display != nullptr && *display != '\0'
                                ? std::string("the display \"") + display + "\""
                                : std::string("the display");
  return "zendrik: could not open " + named +
         " to show the dialog on; start it on a desktop, or try it headless with: xvfb-run zendrik";
}

}  // namespace zendrik
