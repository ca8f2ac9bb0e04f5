/*
 * Turns the two one-member records into complete messages and back. Encoding starts a writer, puts
 * down the root class record, its single value and the end mark, in that order; decoding passes
 * RecordFile::decode a lambda that checks the root and reads the member.
 */
#include "storage/SmallRecordFormat.h"

#include "storage/RecordFile.h"

namespace beatclimb {

std::vector<std::uint8_t> SmallRecordFormat::encode(const VersionData& record) {
  nrbf::Writer w = RecordFile::start(160);
  w.classRecord(SaveLayouts::kRootId, SaveLayouts::versionData(), SaveLayouts::kLibraryId);
  // The value follows its class record directly, and its type has to be the one decodeVersion asks
  // for with single.
  w.float32(record.version);
  w.messageEnd();
  return w.take();
}

std::vector<std::uint8_t> SmallRecordFormat::encode(const LevelScoreData& record) {
  nrbf::Writer w = RecordFile::start(160);
  w.classRecord(SaveLayouts::kRootId, SaveLayouts::levelScoreData(), SaveLayouts::kLibraryId);
  w.int32(record.distance);
  w.messageEnd();
  return w.take();
}

Decoded<VersionData> SmallRecordFormat::decodeVersion(std::span<const std::uint8_t> bytes) {
  return RecordFile::decode<VersionData>(bytes, [](nrbf::GraphWalker& g, const nrbf::Object& root) {
    g.expectClass(root, "VersionData", "the root object");
    // The class is checked before the member is looked up by name.
    VersionData d;
    d.version = g.single(root, "version");
    return d;
  });
}

Decoded<LevelScoreData> SmallRecordFormat::decodeScore(std::span<const std::uint8_t> bytes) {
  return RecordFile::decode<LevelScoreData>(bytes, [](nrbf::GraphWalker& g, const nrbf::Object& root) {
    g.expectClass(root, "LevelScoreData", "the root object");
    return LevelScoreData(g.int32(root, "distance"));
  });
}

}  // namespace beatclimb
