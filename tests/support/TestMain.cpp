#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

// Every test binary starts quiet, headless, and away from the user's data
// and settings folders (the executables the tests run inherit the settings
// folder through XDG_CONFIG_HOME).
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Log::quiet();
  testing_support::TempDir fallbackData;
  platform::DataPath::setPersistentDataPath(fallbackData.str());
  testing_support::TempDir fallbackConfig;
  setenv("XDG_CONFIG_HOME", fallbackConfig.str().c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
