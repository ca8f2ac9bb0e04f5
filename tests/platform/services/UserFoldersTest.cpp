/*
 * Checks how the music folder is chosen: the answer of the xdg-user-dir program if it is usable,
 * otherwise Music under HOME. Each case writes a small fake program into its own folder, points
 * PATH and HOME at temporary folders through ScopedEnv, and compares the result.
 */
#include "platform/services/UserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::UserFolders;
using testing_support::TempDir;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer from getenv. old_ stays empty if the
    // variable was not set, so the destructor can tell that from an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the text has to outlive the object; the callers here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A stand-in xdg-user-dir that prints answer for MUSIC.
void fakeXdgUserDir(const fs::path& bin, const std::string& script) {
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-user-dir") << "#!/bin/sh\n" << script << "\n";
  fs::permissions(bin / "xdg-user-dir", fs::perms::owner_all);
}

TEST(UserFolders, TheMusicFolderIsWhatTheDesktopNamesElseMusicInTheHomeFolder) {
  const TempDir home;
  struct Case {
    const char* label;
    std::optional<std::string> script;  // none: no xdg-user-dir in PATH
    std::string expected;
  };
  const std::string homeMusic = home.str() + "/Music";
  // A trailing slash is dropped: /srv/Musik/ is expected as /srv/Musik.
  const Case cases[] = {
      {"no xdg-user-dir", std::nullopt, homeMusic},
      {"it names a folder", "[ \"$1\" = MUSIC ] && echo /srv/Musik/", "/srv/Musik"},
      {"it answers the home folder: none set", "echo \"$HOME\"", homeMusic},
      {"it fails", "exit 1", homeMusic},
      {"it answers nothing", "true", homeMusic},
      {"it answers a relative path", "echo Music", homeMusic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const TempDir bin;
    if (c.script) fakeXdgUserDir(bin.path(), *c.script);
    // PATH holds nothing but bin, so an xdg-user-dir installed on the machine cannot answer
    // instead.
    const ScopedEnv path("PATH", bin.str());
    const ScopedEnv homeVar("HOME", home.str());
    EXPECT_EQ(UserFolders::music(), c.expected);
  }
}

}  // namespace
