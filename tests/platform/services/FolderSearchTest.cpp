/*
 * Checks the folder search: its file name patterns, the listing of a single folder, and whole
 * walks built from such listings. The fixture writes a small music tree into a temporary folder,
 * and walk feeds the subfolders of each listing back into the same FolderSearch, level by level.
 * Tests add symlinks, loops and locked entries to that tree and compare the names found, in order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/FolderSearch.h"
#include "support/TempDir.h"
#include "support/WithoutPrivileges.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderListing;
using platform::FolderSearch;
using testing_support::TempDir;
using testing_support::withoutPrivileges;

// Creates missing parent folders as well, so tests can name a deep file directly.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// Keeps the last part of each path, in the given order, so that expected lists need not contain
// the temporary folder.
std::vector<std::string> names(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const std::string& p : paths) out.push_back(fs::path(p).filename().string());
  return out;
}

// A walk the way song discovery does it: breadth first, each folder once.
std::vector<std::string> walk(FolderSearch& search, const fs::path& root) {
  std::vector<std::string> found;
  std::vector<std::string> level = {root.string()};
  while (!level.empty()) {
    std::vector<std::string> next;
    // Finishes a whole level before going deeper. No record of visited folders is kept here, so on
    // a symlink loop the walk ends only if search stops handing out folders it has already given.
    for (const std::string& folder : level) {
      FolderListing l = search.list(folder);
      found.insert(found.end(), l.files.begin(), l.files.end());
      next.insert(next.end(), l.subfolders.begin(), l.subfolders.end());
    }
    level = std::move(next);
  }
  return found;
}

TEST(FolderSearchPattern, MatchesLikeADesktopFileDialog) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.wav", "song.wav", true},     {"*.wav", "Song.WAV", true},    {"*.wav", "song.wave", false},
      {"*.wav", "song.mp3", false},    {"*.wav", ".wav", true},        {"*.wav", "a.wav.bak", false},
      {"*.wav", "a.b.wav", true},      {"track??.wav", "track07.wav", true},
      {"track??.wav", "track7.wav", false}, {"*", "anything", true}, {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXcYb", false},
      // Alternatives, as in a file dialog's filter.
      {"*.wav;*.mp3", "Song.MP3", true}, {"*.wav;*.mp3", "song.wav", true}, {"*.wav;*.mp3", "song.flac", false},
      {"*.wav;;*.mp3", "song.mp3", true}, {"*.wav;", "song.mp3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderSearch::matches(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

// root/
//   b.wav  A.WAV  notes.txt
//   Zeta/ z.wav
//   alpha/ x.wav  deep/ y.wav
class FolderSearchTest : public ::testing::Test {
 protected:
  FolderSearchTest() {
    touch(root / "b.wav");
    touch(root / "A.WAV");
    touch(root / "notes.txt");
    touch(root / "Zeta" / "z.wav");
    touch(root / "alpha" / "x.wav");
    touch(root / "alpha" / "deep" / "y.wav");
  }

  TempDir dir;
  // Needs dir, so it has to be declared after it. GoogleTest builds a new fixture for each test,
  // so every test starts with its own tree and a search that has listed nothing yet.
  fs::path root = dir.path() / "music";
  FolderSearch search{"*.wav"};
};

TEST_F(FolderSearchTest, ListsOneLevelSortedByName) {
  FolderListing l = search.list(root.string());
  ASSERT_TRUE(l.readable) << l.error;
  EXPECT_EQ(names(l.files), (std::vector<std::string>{"A.WAV", "b.wav"})) << "byte order, extension in any case";
  // In byte order capitals come before small letters, so Zeta precedes alpha. The folder deep is
  // missing because it lies one level further down.
  EXPECT_EQ(names(l.subfolders), (std::vector<std::string>{"Zeta", "alpha"})) << "immediate subfolders only";
  for (const std::string& p : l.files) EXPECT_TRUE(fs::path(p).is_absolute()) << p;
}

TEST_F(FolderSearchTest, AMissingFolderIsNotReadable) {
  FolderListing l = search.list((root / "missing").string());
  EXPECT_FALSE(l.readable);
  EXPECT_NE(l.error.find("services: "), std::string::npos) << l.error;
  EXPECT_TRUE(l.files.empty());
  EXPECT_TRUE(l.subfolders.empty());
}

TEST_F(FolderSearchTest, ASymlinkLoopIsFollowedNoFurtherThanItsTarget) {
  // One link leads back to an ancestor, one to a folder that is also reachable by its own name,
  // and one to a target that does not exist.
  fs::create_directory_symlink(root, root / "alpha" / "deep" / "back-to-root");
  fs::create_directory_symlink(root / "Zeta", root / "alpha" / "zeta-again");
  fs::create_directory_symlink(root / "elsewhere", root / "dangling");

  // The root gives A.WAV and b.wav, the next level z.wav from Zeta and x.wav from alpha, the last
  // y.wav from deep. None of the links adds a song.
  EXPECT_EQ(names(walk(search, root)),
            (std::vector<std::string>{"A.WAV", "b.wav", "z.wav", "x.wav", "y.wav"}))
      << "every song once, and the walk ends";
}

TEST_F(FolderSearchTest, ASymlinkedFolderIsFollowedOnce) {
  TempDir other;
  touch(other.path() / "linked.wav");
  // The target lies outside root. Its file belongs to the third level, where Zeta's subfolders are
  // listed before alpha's, so linked.wav comes ahead of y.wav.
  fs::create_directory_symlink(other.path(), root / "Zeta" / "more");
  EXPECT_EQ(names(walk(search, root)),
            (std::vector<std::string>{"A.WAV", "b.wav", "z.wav", "x.wav", "linked.wav", "y.wav"}))
      << "the linked folder sits two levels down, under Zeta, which sorts before alpha";
}

TEST_F(FolderSearchTest, AnUnreadableSubfolderOrFileIsLeftOutAndNamed) {
  touch(root / "locked" / "secret.wav");
  touch(root / "private.wav");
  // Has to follow the touch calls, since a file cannot be created in a folder without permissions.
  fs::permissions(root / "locked", fs::perms::none);
  fs::permissions(root / "private.wav", fs::perms::none);
  // A superuser can read files whatever their mode, so the check means something only without such
  // rights. All conditions are joined into the single bool that the lambda returns.
  withoutPrivileges(root, [&] {
    FolderSearch unprivileged("*.wav");
    const FolderListing rootListing = unprivileged.list(root.string());
    const FolderListing locked = unprivileged.list((root / "locked").string());
    const auto joined = [](const std::vector<std::string>& notes) {
      std::string all;
      // The bar closes each note, so the searches below, which end in "(skipped)|", match only
      // when nothing follows that word in the note.
      for (const std::string& n : notes) all += n + "|";
      return all;
    };
    const std::string skipped = joined(rootListing.skipped);
    return rootListing.readable && names(rootListing.subfolders) == std::vector<std::string>{"Zeta", "alpha"} &&
           names(rootListing.files) == std::vector<std::string>{"A.WAV", "b.wav"} &&
           skipped.find((root / "locked").string() + ": Permission denied (skipped)|") != std::string::npos &&
           skipped.find((root / "private.wav").string() + ": Permission denied (skipped)|") != std::string::npos &&
           !locked.readable && locked.files.empty();
  });
  fs::permissions(root / "locked", fs::perms::owner_all);  // so that TempDir can remove it
}

}  // namespace
