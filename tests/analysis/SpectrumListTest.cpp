/*
 * Checks SpectrumList both as a view of frames inside a shared byte buffer and as a holder of its
 * own floats. StoredFrames lays out such a buffer and sample() fills it, while kSampleValues has
 * the same values in memory, so a view can be compared with them by value. Ownership is watched
 * through a weak_ptr to the bytes, which expires once the last list viewing them lets go.
 */
#include "analysis/SpectrumList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace beatclimb {
namespace {

// Bytes as a spectrum file holds them: frames of floats that start at odd
// offsets, between other bytes.
struct StoredFrames {
  // The filler is not zero, so a read from a wrong offset would not pass for silence. The buffer
  // has a fixed 64 bytes and put does not grow it.
  std::shared_ptr<std::vector<std::uint8_t>> bytes = std::make_shared<std::vector<std::uint8_t>>(64, 0xEE);
  std::vector<SpectrumList::Placement> placements;

  // The offset counts bytes, the length floats. The copy is a memcpy because an odd offset is not
  // aligned for a float.
  void put(std::size_t offset, const std::vector<float>& values) {
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty()) std::memcpy(bytes->data() + offset, values.data(), values.size() * sizeof(float));
    placements.push_back({offset, values.size()});
  }
  // The shared pointer keeps the bytes alive; the raw pointer is the base that the offsets count
  // from.
  SpectrumList list() const { return SpectrumList::viewing(bytes, bytes->data(), placements); }
};

// Frame 0 takes bytes 1 to 12, frame 1 is empty and frame 2 takes bytes 23 to 30. Frame 3 names
// the bytes of frame 0 again.
StoredFrames sample() {
  StoredFrames s;
  s.put(1, {1.5f, -2.0f, 3.25f});
  s.put(17, {});
  s.put(23, {0.125f, 7.0f});
  s.put(1, {1.5f, -2.0f, 3.25f});  // one array named twice, as a list may
  return s;
}

const SpectrumList kSampleValues = {{1.5f, -2.0f, 3.25f}, {}, {0.125f, 7.0f}, {1.5f, -2.0f, 3.25f}};

TEST(SpectrumListTest, FramesViewedAtAnyByteReadAsTheFloatsStoredThere) {
  const SpectrumList list = sample().list();
  EXPECT_TRUE(list.isView());
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0][2], 3.25f);
  EXPECT_TRUE(list[1].empty());
  EXPECT_EQ(list.back().toVector(), (std::vector<float>{1.5f, -2.0f, 3.25f}));
  float out[2] = {9.0f, 9.0f};
  EXPECT_EQ(list[0].copyTo(out), 2u) << "no more than the room given";
  EXPECT_EQ(out[1], -2.0f);
  std::size_t frames = 0;
  for (const SpectrumFrame frame : list) frames += frame.size() > 0;
  EXPECT_EQ(frames, 3u);
  EXPECT_EQ(list, kSampleValues) << "equal to the same values held in memory";
}

TEST(SpectrumListTest, ValuesDecideEquality) {
  const SpectrumList a = {{1.0f, 2.0f}};
  EXPECT_NE(a, (SpectrumList{{1.0f}}));
  EXPECT_NE(a, (SpectrumList{{1.0f, 2.5f}}));
  EXPECT_NE(a, (SpectrumList{{1.0f, 2.0f}, {}}));
  // Floats are compared by value and not by bits: the two zeros are equal, and a NaN makes a list
  // differ even from one built the same way.
  EXPECT_EQ((SpectrumList{{0.0f}}), (SpectrumList{{-0.0f}}));
  EXPECT_NE((SpectrumList{{NAN}}), (SpectrumList{{NAN}}));
}

TEST(SpectrumListTest, TheViewedBytesLiveAsLongAsTheListOrAnyCopyOfIt) {
  StoredFrames s = sample();
  const std::weak_ptr<std::vector<std::uint8_t>> bytes = s.bytes;
  auto list = std::make_unique<SpectrumList>(s.list());
  // Drops this struct's own handle on the bytes, so from here only lists keep them alive.
  s = StoredFrames{};
  SpectrumList copy = *list;
  list.reset();
  EXPECT_FALSE(bytes.expired());
  EXPECT_EQ(copy, kSampleValues);
  copy = SpectrumList{};
  EXPECT_TRUE(bytes.expired());
}

TEST(SpectrumListTest, ChangingAViewedListCopiesItsFramesFirstAndNeverWritesWhatItViewed) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(SpectrumList&);
    // In the first case frame 3 changes while frame 0 keeps its 1.5, although both were placed on
    // the same bytes: after the copy each has its own floats.
    SpectrumList expected;
  } cases[] = {
      {"a value", [](SpectrumList& l) { l.mutableFrame(3)[0] = 4.0f; },
       {{1.5f, -2.0f, 3.25f}, {}, {0.125f, 7.0f}, {4.0f, -2.0f, 3.25f}}},
      {"a frame more", [](SpectrumList& l) { l.push_back(std::vector<float>{5.0f}); },
       {{1.5f, -2.0f, 3.25f}, {}, {0.125f, 7.0f}, {1.5f, -2.0f, 3.25f}, {5.0f}}},
      {"a frame less", [](SpectrumList& l) { l.pop_back(); }, {{1.5f, -2.0f, 3.25f}, {}, {0.125f, 7.0f}}},
      {"room reserved", [](SpectrumList& l) { l.reserve(10); }, kSampleValues},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredFrames s = sample();
    const std::weak_ptr<std::vector<std::uint8_t>> bytes = s.bytes;
    SpectrumList list = s.list();
    s = StoredFrames{};
    c.change(list);
    // This holds even for reserve, which changes no value.
    EXPECT_FALSE(list.isView());
    EXPECT_EQ(list, c.expected);
    EXPECT_TRUE(bytes.expired()) << "let go of once copied";
  }
  // And the bytes themselves stay as they were while a list still views them.
  const StoredFrames s = sample();
  const std::vector<std::uint8_t> before = *s.bytes;
  const SpectrumList viewing = s.list();
  SpectrumList changed = viewing;
  changed.mutableFrame(0)[0] = 8.0f;
  EXPECT_EQ(*s.bytes, before);
  EXPECT_EQ(viewing, kSampleValues);
}

TEST(SpectrumListTest, AppendedFramesLieBackToBackAndClearLetsGoOfThem) {
  SpectrumList list;
  list.reserve(3, 2);
  // One span covers both new frames: 0, 1, 2, 3 written through it become {0, 1} and {2, 3}.
  const std::span<float> first = list.appendFrames(2, 2);
  ASSERT_EQ(first.size(), 4u);
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<float>(i);
  list.push_back(std::vector<float>{9.0f, 8.0f, 7.0f});
  EXPECT_EQ(list, (SpectrumList{{0.0f, 1.0f}, {2.0f, 3.0f}, {9.0f, 8.0f, 7.0f}}));
  EXPECT_EQ(list.appendFrames(0, 2).size(), 0u);
  // The next frame takes the place of the removed one, with nothing of 9, 8, 7 left behind.
  list.pop_back();
  list.push_back(std::vector<float>{6.0f});
  EXPECT_EQ(list, (SpectrumList{{0.0f, 1.0f}, {2.0f, 3.0f}, {6.0f}}));
  EXPECT_EQ(SpectrumList(2, std::vector<float>{1.0f, 2.0f}), (SpectrumList{{1.0f, 2.0f}, {1.0f, 2.0f}}));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list, SpectrumList{});
}

}  // namespace
}  // namespace beatclimb
