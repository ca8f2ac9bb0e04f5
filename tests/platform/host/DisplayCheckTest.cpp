#include "platform/host/DisplayCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using platform::DisplayCheck;

namespace {

TEST(DisplayCheck, ADisplayOrAChosenVideoDriverIsEnough) {
  const struct {
    std::map<std::string, std::string> env;
    bool named;
  } cases[] = {
      {{}, false},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, false},
      {{{"HOME", "/root"}, {"XDG_RUNTIME_DIR", "/run/user/0"}}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, true},
      {{{"SDL_VIDEODRIVER", "kmsdrm"}, {"DISPLAY", ""}}, true},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.env) shown += name + "='" + value + "' ";
    EXPECT_EQ(DisplayCheck::displayNamed(lookup), c.named) << shown;
  }
}

TEST(DisplayCheck, SdlsFallbackDriversShowNoWindow) {
  for (const char* driver : {"x11", "wayland", "KMSDRM", "windows", "cocoa"}) EXPECT_TRUE(DisplayCheck::showsWindows(driver)) << driver;
  for (const char* driver : {"offscreen", "dummy", ""}) EXPECT_FALSE(DisplayCheck::showsWindows(driver)) << driver;
}

}  // namespace
