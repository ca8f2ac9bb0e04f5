#include <gtest/gtest.h>

#include "storage/SongKey.h"

namespace beatclimb {
namespace {

TEST(SongKeyTest, TheKeyIsTheUpperCasedBaseNameWithoutItsLastExtension) {
  struct Case {
    const char* path;
    const char* key;
  };
  const Case cases[] = {
      {"/music/Song.wav", "SONG"},
      {"/music/rock/Song.mp3", "SONG"},  // same base name elsewhere: the same folder
      {"/other/sOnG.WAV", "SONG"},
      {"/music/my.song.wav", "MY.SONG"},
      {"NoExtension", "NOEXTENSION"},
      {"/music/caf\xC3\xA9 \xC3\xA0 la plage.wav", "CAF\xC3\x89 \xC3\x80 LA PLAGE"},  // "café à la plage"
      {"/music/\xCF\x83\xCE\xB9.wav", "\xCE\xA3\xCE\x99"},                          // Greek "σι"
      {"/music/.wav", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SongKey::fromPath(c.path), c.key) << c.path;
  }
}

TEST(SongKeyTest, KeysThatWouldLeaveTheSongsFolderAreEncoded) {
  struct Case {
    const char* path;
    const char* key;
  };
  const Case cases[] = {
      {"/music/...mp3", "%2E%2E"},
      {"/music/..mp3", "%2E"},
      {"/music/a\\b.wav", "A%5CB"},
      {"/music/..\\..\\x.wav", "..%5C..%5CX"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SongKey::fromPath(c.path), c.key) << c.path;
  }
  EXPECT_EQ(SongKey::fromName("../Up"), "..%2FUP");
  EXPECT_EQ(SongKey::fromName(std::string("a\0b", 3)), "A%00B");
  // A base name keeps its dots: only the path's extension is cut.
  EXPECT_EQ(SongKey::fromName("my.song"), SongKey::fromPath("/x/my.song.wav"));
}

}  // namespace
}  // namespace beatclimb
