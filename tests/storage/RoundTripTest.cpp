/*
 * Encodes records, passes the bytes straight to the decoder and compares the text RecordText gives
 * for both sides, so a difference shows up readably. The version and score records are compared by
 * their single field instead.
 */
#include <gtest/gtest.h>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/RecordText.h"
#include "storage/support/SampleRecords.h"

namespace beatclimb {
namespace {

using testing_support::RecordText;
using testing_support::SampleRecords;

// Puts a failed decode into words, so the comparison prints the decoder's error and an absent
// value is never dereferenced.
template <class T>
std::string text(const Decoded<T>& d) {
  return d ? RecordText::of(*d.value) : "unreadable: " + d.error;
}

TEST(RoundTripTest, LevelsReadBackAsWritten) {
  LevelData empty;  // no frames, no sub-levels, no easter egg
  for (const LevelData& level : {SampleRecords::level(), empty}) {
    EXPECT_EQ(text(LevelDataFormat::decode(LevelDataFormat::encode(LevelDataView(level)))), RecordText::of(level));
  }
}

TEST(RoundTripTest, SpectraReadBackAsWrittenIncludingAnAbsentList) {
  const SpectrumList sample = SampleRecords::spectrum();
  const SpectrumList none;
  // The null pointer leaves expected.spectrum unset, while the empty list sets it to a list
  // without frames.
  for (const SpectrumList* list : {&sample, &none, static_cast<const SpectrumList*>(nullptr)}) {
    SpectrumData expected;
    if (list) expected.spectrum = *list;
    EXPECT_EQ(text(SpectrumDataFormat::decode(SpectrumDataFormat::encode(list))), RecordText::of(expected));
  }
}

TEST(RoundTripTest, ProfilesAndSmallRecordsReadBackAsWritten) {
  for (const UserData& u : {SampleRecords::profile(), SampleRecords::newProfile()}) {
    EXPECT_EQ(text(UserDataFormat::decode(UserDataFormat::encode(u))), RecordText::of(u));
  }
  // The version is given explicitly, so a decoder that left the default in place would fail unless
  // the running version were 199 too.
  const auto version = SmallRecordFormat::decodeVersion(SmallRecordFormat::encode(VersionData{199.0f}));
  ASSERT_TRUE(version) << version.error;
  EXPECT_EQ(version.value->version, 199.0f);
  const auto score = SmallRecordFormat::decodeScore(SmallRecordFormat::encode(LevelScoreData(-5)));
  ASSERT_TRUE(score) << score.error;
  EXPECT_EQ(score.value->distance, -5);
}

TEST(RoundTripTest, ANewVersionRecordTakesTheRunningVersion) {
  EXPECT_EQ(VersionData{}.version, References::VERSION);
}

}  // namespace
}  // namespace beatclimb
