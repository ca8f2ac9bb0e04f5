/*
 * Builds serialized object streams by hand with StreamBuilder and gives the bytes to the storage
 * decoders, checking that they find values by member name and object id, not by one fixed layout.
 * Each test appends its records in stream order, closes with end() and decodes the builder's
 * buffer. An object may be referenced before it is defined, so the ids used in ref() have to match
 * records that appear anywhere in the same stream.
 */
#include <gtest/gtest.h>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/support/StreamBuilder.h"

// Streams a real writer may produce that ours never does.

namespace beatclimb {
namespace {

using namespace testing_support;

TEST(ReaderToleranceTest, AnyLibraryNameAndIdAndANamespacedClassName) {
  StreamBuilder s;
  // The id 77 appears twice, once where the library is announced and once as the class's library.
  // The two have to agree; the number itself and the "Game.Saves." prefix must not matter.
  s.header().library(77, "Some.Other.Assembly, Version=9.1.0.0").classRecord(1, "Game.Saves.LevelScoreData",
                                                                             {int32Member("distance")}, 77);
  s.i32(4321).end();
  const auto d = SmallRecordFormat::decodeScore(s.b);
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.value->distance, 4321);
}

TEST(ReaderToleranceTest, MembersAreFoundByNameInAnyOrderAndUnknownOnesAreSkipped) {
  StreamBuilder s;
  s.header().library(2, "lib").classRecord(1, "VersionData", {stringMember("note"), int32Member("added"), singleMember("version")});
  // Values follow in the order the class record declares its members. The unknown string and int
  // must be consumed in full, or 201.5 would be read from the wrong bytes.
  s.string(3, "written by a later build").i32(7).f32(201.5f).end();
  const auto d = SmallRecordFormat::decodeVersion(s.b);
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.value->version, 201.5f);
}

TEST(ReaderToleranceTest, ObjectsInAnyOrderLibrariesBetweenValuesAndEveryFormOfNullRun) {
  StreamBuilder s;
  s.header(1);
  // The list comes before the root that references it, its frames after, in reverse order.
  s.library(5, "beatclimb");
  s.classRecord(3, kFloatList, {systemMember("_items", "System.Single[][]"), int32Member("_size"), int32Member("_version")},
                0, true);
  // _items refers ahead to array 4 and _size is 3, so only the first three of the array's 300
  // slots belong to the list.
  s.ref(4).i32(3).i32(9);
  s.classRecord(1, "SpectrumData", {systemMember("spectrum", kFloatList)}, 5);
  s.library(6, "another library, announced where it is first needed").ref(3);
  // Slots 0, 1 and 2 refer to 12, 11 and 10. The expected order follows the slots, not the order
  // in which the float arrays are defined.
  s.jaggedFloats(4, 300).ref(12).ref(11).ref(10);
  s.null().nulls256(3).nulls(5).nulls(288);  // 3 + 1 + 3 + 5 + 288 = 300 slots
  s.floats(10, {3.0f}).floats(11, {2.0f, 2.5f}).floats(12, {1.0f});
  s.end();

  const auto d = SpectrumDataFormat::decode(s.b);
  ASSERT_TRUE(d) << d.error;
  ASSERT_TRUE(d.value->spectrum.has_value());
  const SpectrumList expected = {{1.0f}, {2.0f, 2.5f}, {3.0f}};
  EXPECT_EQ(*d.value->spectrum, expected);
}

TEST(ReaderToleranceTest, AListReadsOnlyItsFirstSizeItemsAndAStringMayBeAReference) {
  const char* subLevelList = "System.Collections.Generic.List`1[[SubLevel, beatclimb]]";
  const char* fluxList = "System.Collections.Generic.List`1[[SpectralFluxInfo, beatclimb]]";
  const char* obstacleList = "System.Collections.Generic.List`1[[Obstacle, beatclimb]]";
  StreamBuilder s;
  s.header().library(2, "beatclimb");
  s.classRecord(1, "LevelData",
                {stringMember("easteregg"), int32Member("levelSize"), systemMember("spectralFluxSamples", fluxList),
                 systemMember("subLevels", subLevelList), int32Member("maxCollectableGems")});
  s.ref(20).i32(63).ref(3).ref(4).i32(5);
  s.classRecord(3, fluxList, {classTypedMember("_items", "SpectralFluxInfo[]"), int32Member("_size"), int32Member("_version")},
                0, true);
  s.ref(5).i32(0).i32(0);
  s.classRecord(4, subLevelList, {classTypedMember("_items", "SubLevel[]"), int32Member("_size"), int32Member("_version")},
                0, true);
  // _size is 1 while the array has four slots, two of them filled. Sub-level 8 must still be read
  // through as a record but stay out of the result.
  s.ref(6).i32(1).i32(2);
  s.classArray(5, 0, "SpectralFluxInfo");
  s.classArray(6, 4, "SubLevel").ref(7).ref(8).nulls256(2);
  for (int id : {7, 8}) {
    if (id == 7) {
      s.classRecord(7, "SubLevel",
                    {singleMember("lowestPoint"), singleMember("highestPoint"), int32Member("amountToDelete"),
                     boolMember("lastSide"), singleMember("density"), systemMember("loadableObstacles", obstacleList),
                     systemMember("loadableScores", obstacleList), systemMember("loadablePads", obstacleList)});
    } else {
      // Object 8 takes its layout from record 7, so only its values follow, without member
      // descriptions.
      s.classWithId(8, 7);
    }
    // amountToDelete carries the id, so the later check for 7 proves which sub-level was kept. The
    // three references become 70, 71, 72 and 80, 81, 82.
    s.f32(1.0f).f32(2.0f).i32(id).u8(0).f32(1.5f).ref(id * 10).ref(id * 10 + 1).ref(id * 10 + 2);
  }
  // Empty lists sharing one empty array, as .NET's lists share theirs.
  s.classRecord(70, obstacleList, {classTypedMember("_items", "Obstacle[]"), int32Member("_size"), int32Member("_version")},
                0, true);
  s.ref(9).i32(0).i32(0);
  // These five lists reuse the layout of list 70 and refer to array 9, which is defined only
  // afterwards.
  for (int list : {71, 72, 80, 81, 82}) s.classWithId(list, 70).ref(9).i32(0).i32(0);
  s.classArray(9, 0, "Obstacle");
  s.string(20, "hidden");
  s.end();

  const auto d = LevelDataFormat::decode(s.b);
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.value->easteregg, "hidden");
  EXPECT_EQ(d.value->levelSize, 63);
  EXPECT_TRUE(d.value->spectralFluxSamples.empty());
  ASSERT_EQ(d.value->subLevels.size(), 1u);
  EXPECT_EQ(d.value->subLevels[0].amountToDelete, 7);
  EXPECT_EQ(d.value->subLevels[0].density, 1.5f);
  EXPECT_EQ(d.value->maxCollectableGems, 5);
}

}  // namespace
}  // namespace beatclimb
