// The start-up check that saves the user from the toolkit's abort when there is no display.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/DisplayCheck.h"

namespace zendrik {
namespace {

// Gives MissingDisplayMessage a made-up environment: the lambda looks a name up in the map and
// returns null when it is not there, as getenv does. The tests thus cover set, empty and absent
// variables without touching the real environment.
std::optional<std::string> CheckWith(const std::map<std::string, std::string>& variables) {
  return MissingDisplayMessage([&variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
}

TEST(DisplayCheck, AnyWayToADisplayLetsTheProgramStart) {
  EXPECT_EQ(CheckWith({{"DISPLAY", ":0"}}), std::nullopt);
  EXPECT_EQ(CheckWith({{"WAYLAND_DISPLAY", "wayland-0"}}), std::nullopt);
  EXPECT_EQ(CheckWith({{"QT_QPA_PLATFORM", "offscreen"}}), std::nullopt);
}

TEST(DisplayCheck, NoDisplayGivesOneLineNamingXvfbRun) {
  // Variables that are set but empty count like absent ones, and an unrelated one such as HOME
  // makes no difference.
  for (const auto& variables :
       {std::map<std::string, std::string>{},
        std::map<std::string, std::string>{
            {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"HOME", "/home/anna"}}}) {
    const auto message = CheckWith(variables);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("xvfb-run zendrik"), std::string::npos);
    EXPECT_EQ(message->find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace zendrik
