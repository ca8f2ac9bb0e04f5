#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "storage/SongKey.h"

namespace beatclimb {
namespace {

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// "ɐ" (two bytes) upper-cases to "Ɐ" (three): 127 of them are a 254-byte
// file name and a 381-byte key.
const std::string kTurnedA = "\xC9\x90";
const std::string kTurnedAUpper = "\xE2\xB1\xAF";

TEST(SongKeyTest, TheKeyIsTheUpperCasedBaseNameWithoutItsLastExtension) {
  struct Case {
    std::string path;
    std::string folder;
  };
  const Case cases[] = {
      {"/music/Song.wav", "SONG"},
      {"/music/rock/Song.mp3", "SONG"},  // same base name elsewhere: the same folder
      {"/other/sOnG.WAV", "SONG"},
      {"/music/my.song.wav", "MY.SONG"},
      {"NoExtension", "NOEXTENSION"},
      {"/music/caf\xC3\xA9 \xC3\xA0 la plage.wav", "CAF\xC3\x89 \xC3\x80 LA PLAGE"},  // "café à la plage"
      {"/music/\xCF\x83\xCE\xB9.wav", "\xCE\xA3\xCE\x99"},                          // Greek "σι"
      {"/music/" + repeat("a", 255) + ".mp3", repeat("A", 255)},                    // as long as a name may be
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SongKey::fromPath(c.path), c.folder) << c.path;
  }
  // A base name keeps its dots: only the path's extension is cut.
  EXPECT_EQ(SongKey::fromName("my.song"), SongKey::fromPath("/x/my.song.wav"));
}

TEST(SongKeyTest, StrangeKeysGetAFolderOfTheirOwn) {
  struct Case {
    std::string path;
    std::string folder;
  };
  const Case cases[] = {
      {"/music/...mp3", "%2E%2E"},  // ".." would be the songs folder's parent
      {"/music/..mp3", "%2E"},
      {"/music/.wav", "%~"},  // the empty key would be the songs folder itself
      {"/music/a\\b.wav", "A%5CB"},
      {"/music/..\\..\\x.wav", "..%5C..%5CX"},
      {"/music/100% pure.mp3", "100%25 PURE"},
      {"/music/BACK%5CSLASH.mp3", "BACK%255CSLASH"},  // not the folder of "back\slash"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SongKey::fromPath(c.path), c.folder) << c.path;
  }
  EXPECT_EQ(SongKey::fromName("../Up"), "..%2FUP");
  EXPECT_EQ(SongKey::fromName(std::string("a\0b", 3)), "A%00B");
}

TEST(SongKeyTest, AKeyTooLongForAFolderNameIsShortenedAndHashed) {
  const std::string folder = SongKey::fromName(repeat(kTurnedA, 127));
  EXPECT_LE(folder.size(), 255u);
  // The start of the key, cut between characters, then the marker and 16 hex digits.
  const std::size_t marker = folder.rfind("%~");
  ASSERT_NE(marker, std::string::npos) << folder;
  EXPECT_EQ(folder.substr(0, marker), repeat(kTurnedAUpper, static_cast<int>(marker / 3)));
  EXPECT_GE(marker, 230u);
  EXPECT_EQ(folder.size(), marker + 2 + 16);
  EXPECT_EQ(folder.find_first_not_of("0123456789ABCDEF", marker + 2), std::string::npos) << folder;
  // Escapes are not cut in two either.
  const std::string escapes = SongKey::fromName(repeat("%", 100));
  EXPECT_EQ(escapes.substr(0, escapes.rfind("%~")), repeat("%25", 79));
}

TEST(SongKeyTest, NoTwoKeysShareAFolderAndEveryFolderIsOneSafeName) {
  const std::vector<std::string> keys = {
      "",
      ".",
      "..",
      "...",
      "%",
      "%~",
      "%2E",
      "%2E%2E",
      "%25",
      "A/B",
      "A%2FB",
      "A\\B",
      "A%5CB",
      "BACK\\SLASH",
      "BACK%5CSLASH",
      std::string("A\0B", 3),
      "A%00B",
      "SONG",
      repeat("A", 255),
      repeat("A", 256),
      repeat("A", 300),
      repeat("A", 237) + "%~" + repeat("0", 16),
      repeat(kTurnedAUpper, 127),
      repeat(kTurnedAUpper, 126) + "X",
      repeat("/", 100),
      repeat("%", 100),
      repeat("%", 101),
  };
  std::set<std::string> folders;
  for (const std::string& key : keys) {
    const std::string folder = SongKey::folderName(key);
    EXPECT_TRUE(folders.insert(folder).second) << "two keys share " << folder;
    EXPECT_FALSE(folder.empty());
    EXPECT_LE(folder.size(), 255u) << key;
    EXPECT_NE(folder, ".");
    EXPECT_NE(folder, "..");
    EXPECT_EQ(folder.find_first_of(std::string("/\0", 2)), std::string::npos) << folder;
  }
}

}  // namespace
}  // namespace beatclimb
