/*
 * Checks where DemoSongs looks for the game's data, starting from the path of an executable. Most
 * tests build a small folder tree with Layout and touch, then add files step by step and ask
 * again, so the order of the touch calls is part of each test. The last one uses the real built
 * game and needs its rendered songs on disk.
 */
#include "app/DemoSongs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/FontLibrary.h"
#include "support/TempDir.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Makes the missing parent folders first, since ofstream creates none. The temporary stream closes
// at the end of its statement, so the file is complete on return.
void touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// An executable's folder as the build leaves it, and as cmake --install does.
struct Layout {
  // The methods below just compose paths under this root; nothing exists there until a test
  // touches it.
  TempDir root;
  fs::path buildExe() const { return root.path() / "build" / "beatclimb"; }
  fs::path installedExe() const { return root.path() / "prefix" / "bin" / "beatclimb"; }
  fs::path buildData() const { return root.path() / "build"; }
  fs::path installedData() const { return root.path() / "prefix" / "share" / "beatclimb"; }
};

TEST(DemoSongs, FindsTheDataBesideTheBuiltGameOrInTheInstalledShareFolder) {
  Layout layout;
  touch(layout.buildExe());
  touch(layout.installedExe());
  // Both executables exist but no demo folder does, so there is no data folder, and the song list
  // is empty.
  EXPECT_EQ(DemoSongs::dataFolder(layout.buildExe()), std::nullopt);
  EXPECT_EQ(DemoSongs::dataFolder(layout.installedExe()), std::nullopt);
  EXPECT_TRUE(DemoSongs::demoSongPaths(layout.installedExe()).empty());

  touch(layout.buildData() / "demo" / "Song.ogg");
  touch(layout.installedData() / "demo" / "Song.ogg");
  EXPECT_EQ(DemoSongs::dataFolder(layout.buildExe()), layout.buildData());
  EXPECT_EQ(DemoSongs::dataFolder(layout.installedExe()), layout.installedData());

  // A build folder that happens to sit in a bin/ beside a share/ still uses its own songs.
  const fs::path both = layout.root.path() / "prefix" / "bin";
  // bin now has a demo folder beside the executable. It wins over share, whose Song.ogg is still
  // there and must not be mixed in.
  touch(both / "demo" / "Own.ogg");
  EXPECT_EQ(DemoSongs::demoSongPaths(layout.installedExe()),
            std::vector<std::string>{(both / "demo" / "Own.ogg").string()});
}

TEST(DemoSongs, ListsTheOggFilesByTitle) {
  Layout layout;
  const fs::path demo = layout.installedData() / "demo";
  // Pixel is created before Neon, so the expected order has to come from sorting; notes.txt must
  // be left out.
  for (const char* name : {"Pixel Harbour.ogg", "Neon Stairs.ogg", "Velvet Highway.ogg", "notes.txt"})
    touch(demo / name);
  // A folder whose name ends in .ogg is not a song, so the extension alone must not decide.
  fs::create_directories(demo / "Folder.ogg");
  EXPECT_EQ(DemoSongs::demoSongPaths(layout.installedExe()),
            (std::vector<std::string>{(demo / "Neon Stairs.ogg").string(), (demo / "Pixel Harbour.ogg").string(),
                                      (demo / "Velvet Highway.ogg").string()}));
}

TEST(DemoSongs, TriesTheShippedFontsBeforeTheSystemOne) {
  Layout layout;
  const std::string system = platform::FontLibrary::kDefaultFontPath;
  const std::string installed = (layout.installedData() / "fonts" / "DejaVuSans.ttf").string();
  const std::string beside = (layout.root.path() / "prefix" / "bin" / "fonts" / "DejaVuSans.ttf").string();
  using Paths = std::vector<std::string>;
  // With no shipped font on disk, the system path is the single entry; it stays last as others
  // appear.
  EXPECT_EQ(DemoSongs::fontPaths(layout.installedExe()), Paths{system});
  touch(installed);
  EXPECT_EQ(DemoSongs::fontPaths(layout.installedExe()), (Paths{installed, system}));
  // A build folder's own copy first, even before its songs exist.
  touch(beside);
  EXPECT_EQ(DemoSongs::fontPaths(layout.installedExe()), (Paths{beside, installed, system}));
  const std::string built = (layout.buildData() / "fonts" / "DejaVuSans.ttf").string();
  touch(built);
  // The font under prefix is not listed here, because it does not belong to the build executable's
  // folders.
  EXPECT_EQ(DemoSongs::fontPaths(layout.buildExe()), (Paths{built, system}));
}

TEST(DemoSongs, TheBuiltGameFindsTheSongsTheBuildRendered) {
  const std::vector<std::string> songs = DemoSongs::demoSongPaths(BEATCLIMB_EXE);
  // Stops the test on a short list; with an empty one the loop below would check nothing and pass.
  ASSERT_GE(songs.size(), 3u);
  for (const std::string& song : songs)
    EXPECT_EQ(fs::path(song).parent_path(), fs::path(BEATCLIMB_EXE).parent_path() / "demo");
  ASSERT_TRUE(DemoSongs::executablePath());
  // executablePath names the running process, which is the test program and not BEATCLIMB_EXE.
  EXPECT_EQ(DemoSongs::executablePath()->filename(), "test_app");
}

}  // namespace
}  // namespace beatclimb
