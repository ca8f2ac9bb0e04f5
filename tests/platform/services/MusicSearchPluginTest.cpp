/*
 * Checks that create() gives a plugin even though it reports itself unavailable, and that it
 * accepts an activity and answers each query with an empty list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/MusicSearchPlugin.h"

namespace {

TEST(MusicSearchPlugin, TheDesktopSeamIsThereButFindsNothing) {
  std::unique_ptr<platform::MusicSearchPlugin> plugin = platform::MusicSearchPlugin::create();
  ASSERT_NE(plugin, nullptr);
  EXPECT_FALSE(plugin->available());
  plugin->setActivity(platform::HostActivity::current());
  EXPECT_TRUE(plugin->returnMusic(30).empty());
  EXPECT_TRUE(plugin->returnMusic(0).empty()) << "and keeps answering";
}

}  // namespace
