// cmake --install of this very build folder into a temporary prefix: what a
// player gets with `cmake --install build/release --prefix ~/.local`.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/DemoSongs.h"
#include "support/TempDir.h"
#include "synth/DemoSongBook.h"

// POSIX has the program declare this variable itself; run() hands it on so that the child sees the
// same environment as the test.
extern char** environ;

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A file that is missing or can't be opened reads as an empty string rather than an error, so
// callers notice it through their checks on the content.
std::string readAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs a program with its output in files; the exit status, or -1.
int run(std::vector<std::string> argv, const fs::path& scratch) {
  const std::string out = (scratch / "stdout").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Actions run in the order they are added: descriptor 1 must be the file before 2 is made a copy
  // of it, or errors would miss the file. O_TRUNC means each run in the same scratch folder
  // replaces the output of the one before.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn. The
  // list ends in a null pointer, and args[0] must be a path, since posix_spawn does not search
  // PATH.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and counts as -1 too, so a crash can't pass for a
  // normal exit.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Installs once for the whole suite, and the tests only read the result. A failed install stops
// each test in SetUp, before its body can run the game and overwrite the install's output, so the
// message still shows what cmake printed.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new TempDir;
    prefix_ = new fs::path(scratch_->path() / "prefix");
    status_ = run({BEATCLIMB_CMAKE, "--install", BEATCLIMB_BUILD_DIR, "--prefix", prefix_->string()}, scratch_->path());
  }
  static void TearDownTestSuite() {
    delete prefix_;
    delete scratch_;
  }
  void SetUp() override { ASSERT_EQ(status_, 0) << readAll(scratch_->path() / "stdout"); }

  static TempDir* scratch_;
  static fs::path* prefix_;
  static int status_;
};
TempDir* Install::scratch_ = nullptr;
fs::path* Install::prefix_ = nullptr;
int Install::status_ = -1;

TEST_F(Install, PutsTheGameItsSongsAndItsFontWhereItFindsThem) {
  const fs::path exe = *prefix_ / "bin" / "beatclimb";
  ASSERT_TRUE(fs::is_regular_file(exe));
  EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(run({exe.string(), "--version"}, scratch_->path()), 0) << "the installed game does not run";

  std::vector<std::string> expected;
  // The comparison below includes order: the game must list the songs as the book does.
  for (const auto& song : synth::DemoSongBook::songs())
    expected.push_back((*prefix_ / "share" / "beatclimb" / "demo" / (std::string(song.title) + ".ogg")).string());
  EXPECT_EQ(DemoSongs::demoSongPaths(exe), expected);
  // Every Ogg stream begins with these four bytes.
  for (const std::string& song : expected) EXPECT_EQ(readAll(song).substr(0, 4), "OggS") << song;

  const fs::path font = *prefix_ / "share" / "beatclimb" / "fonts" / "DejaVuSans.ttf";
  if (BEATCLIMB_SHIPS_FONT) {
    // The installed font must come first among the candidates, not merely be one of them.
    EXPECT_EQ(DemoSongs::fontPaths(exe).front(), font.string());
    EXPECT_EQ(fs::file_size(font), fs::file_size(fs::path(BEATCLIMB_BUILD_DIR) / "fonts" / "DejaVuSans.ttf"));
  } else {
    EXPECT_FALSE(fs::exists(font));
  }
}

TEST_F(Install, GivesTheDesktopALauncherAndAnIcon) {
  const std::string desktop = readAll(*prefix_ / "share" / "applications" / "beatclimb.desktop");
  ASSERT_FALSE(desktop.empty());
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // starts-with test.
  EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u);
  // The newlines on both sides demand the whole line: a GenericName=beatclimb entry would not
  // satisfy the Name case.
  for (const char* line : {"\nType=Application\n", "\nName=beatclimb\n", "\nIcon=beatclimb\n", "\nTerminal=false\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  // Started from a menu the game opens its window; a file dropped on the
  // launcher is played.
  EXPECT_NE(desktop.find("\nExec=beatclimb menu %f\n"), std::string::npos) << "the launcher opens the main menu";
  const auto categories = desktop.find("\nCategories=");
  ASSERT_NE(categories, std::string::npos);
  EXPECT_NE(desktop.find("Game;", categories), std::string::npos);

  const std::string icon = readAll(*prefix_ / "share" / "icons" / "hicolor" / "scalable" / "apps" / "beatclimb.svg");
  EXPECT_EQ(icon.rfind("<svg ", 0), 0u);
  EXPECT_NE(icon.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace beatclimb
