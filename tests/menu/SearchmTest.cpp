/*
 * Runs the song search over small folder trees made in a temporary directory and checks what it
 * finds. Each test builds files under the fixture's root, calls the search through one helper and
 * compares paths relative to that root, so the expected lists do not depend on where the temporary
 * directory lies. The order of the results counts as much as their content, and several tests also
 * capture the log to check the lines the search writes.
 */
#include "menu/searchm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/MenuTestTree.h"
#include "support/TempDir.h"
#include "support/WithoutPrivileges.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::relativeTo;
using testing_support::TempDir;
using testing_support::touch;

class SearchmTest : public ::testing::Test {
 protected:
  std::vector<std::string> search(const std::string& pattern = searchm::kDesktopSongPattern) {
    return relativeTo(root, searchm::searchDirectories(root.string(), pattern));
  }

  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  fs::path root = dir.path() / "Music";
};

TEST_F(SearchmTest, WalksByLevelsWithTheRootAfterItsSubfolders) {
  struct Case {
    const char* label;
    std::vector<std::string> files;  // created in this order
    std::vector<std::string> order;  // as found
    int folders;
  };
  // In the second case the level below the root gives A and B, the root's own songs follow, and
  // A/sub comes last. The folder count includes the root and folders without songs: the third case
  // has the root, A, B, C, A/x, A/x/y and B/z, which makes 7.
  const std::vector<Case> cases = {
      {"a root without subfolders", {"b.wav", "a.wav"}, {"a.wav", "b.wav"}, 1},
      {"subfolders A and B, and one below A",
       {"root.wav", "A/a.wav", "B/b.wav", "A/sub/s.wav"},
       {"A/a.wav", "B/b.wav", "root.wav", "A/sub/s.wav"}, 4},
      {"three levels, an empty folder, no songs in the root",
       {"B/z/z.wav", "A/x/y/y.wav", "A/x/x.wav", "A/a.wav", "C/empty.txt"},
       {"A/a.wav", "A/x/x.wav", "B/z/z.wav", "A/x/y/y.wav"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the previous case's tree, whose songs would otherwise be found again.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& f : c.files) touch(root / f);
    LogCapture log;
    EXPECT_EQ(search("*.wav"), c.order);
    EXPECT_TRUE(log.has(searchm::countLine(c.folders, c.order.size(), "*.wav")));
    EXPECT_TRUE(log.has(searchm::rootLine(root.string()))) << "the root, between blank lines";
    for (const std::string& f : c.order) EXPECT_TRUE(log.has((root / f).string())) << f;
  }
}

TEST_F(SearchmTest, TheCountLineReadsAsTheGameWritesIt) {
  EXPECT_EQ(searchm::countLine(12, 40, "*.wav"), "12 sub-directories found, \n and they contain 40 *.wav files");
}

TEST_F(SearchmTest, FindsEveryFormatTheLoaderReadsInAnyLetterCase) {
  for (const char* name : {"a.wav", "B.WAV", "c.mp3", "d.Mp3", "e.flac", "f.FLAC", "g.ogg", "h.oga", "i.opus",
                           "j.Opus", "notes.txt", "k.m4a", "l.wave", "m.wav.bak", "n"}) {
    touch(root / name);
  }
  fs::create_directories(root / "folder.mp3");  // a folder is never a song
  // Names are ordered by their bytes, so the capital in B.WAV puts it before a.wav.
  EXPECT_EQ(search(), (std::vector<std::string>{"B.WAV", "a.wav", "c.mp3", "d.Mp3", "e.flac", "f.FLAC", "g.ogg",
                                                "h.oga", "i.opus", "j.Opus"}));
}

TEST_F(SearchmTest, NothingFoundIsAnEmptyListAndAMissingRootSaysSo) {
  touch(root / "notes.txt");
  fs::create_directories(root / "empty");
  {
    LogCapture log;
    EXPECT_EQ(search(), std::vector<std::string>{});
    EXPECT_TRUE(log.has(searchm::countLine(2, 0, searchm::kDesktopSongPattern)));
  }
  LogCapture log;
  EXPECT_EQ(searchm::searchDirectories((dir.path() / "missing").string(), "*.wav"), std::vector<std::string>{});
  EXPECT_TRUE(log.has(searchm::kNotFound));
}

TEST_F(SearchmTest, ASymlinkLoopEndsWithEverySongOnce) {
  touch(root / "A" / "a.wav");
  touch(root / "A" / "deep" / "d.wav");
  // Following this link from A/deep leads back to the root, and so round without end; the second
  // link offers A's songs again under another name.
  fs::create_directory_symlink(root, root / "A" / "deep" / "up");
  fs::create_directory_symlink(root / "A", root / "again");
  EXPECT_EQ(search(), (std::vector<std::string>{"A/a.wav", "A/deep/d.wav"}));
}

TEST_F(SearchmTest, AnUnreadableFolderOrFileIsSkippedAndTheRestListed) {
  touch(root / "A" / "a.wav");
  touch(root / "Locked" / "l.wav");
  touch(root / "Z" / "z.wav");
  touch(root / "secret.wav");
  touch(root / "root.wav");
  fs::permissions(root / "Locked", fs::perms::none);
  fs::permissions(root / "secret.wav", fs::perms::none);
  testing_support::withoutPrivileges(root, [&] {
    return search() == std::vector<std::string>{"A/a.wav", "Z/z.wav", "root.wav"};
  });
  // Emptying a folder needs access to it, so access is given back before the temporary directory
  // goes. The unreadable file needs no such step, since removing a file depends on its folder's
  // permissions.
  fs::permissions(root / "Locked", fs::perms::owner_all);
}

TEST_F(SearchmTest, NamesWithOddCharactersAreFoundAsTheyAre) {
  const std::vector<std::string> names = {"#1 hit.wav", "100% pure.mp3", "why?.flac", "two  spaces .ogg",
                                          "a\\b.opus", "ünï cödé.wav", "%20.wav", "file:x.wav"};
  for (const std::string& n : names) touch(root / n);
  std::vector<std::string> expected = names;
  // The names all lie in one folder, so a plain byte-wise sort gives the search's order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(search(), expected);
}

}  // namespace
}  // namespace beatclimb
