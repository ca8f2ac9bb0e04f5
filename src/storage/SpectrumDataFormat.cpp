#include "storage/SpectrumDataFormat.h"

#include "storage/RecordFile.h"

namespace beatclimb {

std::vector<std::uint8_t> SpectrumDataFormat::encode(const SpectrumList* spectrum) {
  std::size_t expected = 512;
  if (spectrum) {
    for (const SpectrumFrame f : *spectrum) expected += 16 + f.size() * sizeof(float);
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(expected);
  encode(spectrum, [&](std::span<const std::uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

void SpectrumDataFormat::encode(const SpectrumList* spectrum, const SaveFile::ByteSink& sink) {
  const auto n = spectrum ? static_cast<std::int32_t>(spectrum->size()) : 0;
  // Everything up to the first frame: header, root, list and the item array
  // with one reference per frame (5 bytes each).
  nrbf::Writer w = RecordFile::start(512 + 5 * static_cast<std::size_t>(n));
  w.classRecord(SaveLayouts::kRootId, SaveLayouts::spectrumData(), SaveLayouts::kLibraryId);
  if (!spectrum) {
    w.null();
    w.messageEnd();
    sink(w.take());
    return;
  }
  const std::int32_t list = w.newId();
  w.reference(list);

  w.classRecord(list, SaveLayouts::floatArrayList(), SaveLayouts::kLibraryId);
  const std::int32_t items = w.newId();
  w.reference(items);
  w.int32(n);
  w.int32(n);  // _version: a list filled by n additions

  const std::int32_t capacity = RecordFile::listCapacity(n);
  w.jaggedPrimitiveArray(items, capacity, nrbf::PrimitiveType::Single);
  std::int32_t firstFrame = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t id = w.newId();
    if (i == 0) firstFrame = id;
    w.reference(id);
  }
  w.nullRun(capacity - n);
  sink(w.take());

  // The frames carry their ids explicitly, so a fresh writer per piece
  // continues the same stream.
  nrbf::Writer piece(kPieceBytes + 1024);
  for (std::int32_t i = 0; i < n; ++i) {
    piece.floatArray(firstFrame + i, (*spectrum)[static_cast<std::size_t>(i)].bytes());
    if (piece.size() >= kPieceBytes) {
      sink(piece.take());
      piece = nrbf::Writer(kPieceBytes + 1024);
    }
  }
  piece.messageEnd();
  sink(piece.take());
}

namespace {

// Finds the frames in bytes; a list that views them there, which keeper
// keeps alive, or, with copy, one that owns copies of them.
Decoded<SpectrumData> readFrames(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> keeper, bool copy) {
  return RecordFile::decode<SpectrumData>(bytes, [&](nrbf::GraphWalker& g, const nrbf::Object& root) {
    g.expectClass(root, "SpectrumData", "the root object");
    SpectrumData d;
    const nrbf::Object* list = g.target(g.member(root, "spectrum"), "SpectrumData.spectrum");
    if (!list) return d;
    nrbf::GraphWalker::Visit visit(g, *list);
    std::vector<SpectrumList::Placement> frames;
    const std::size_t bound = g.listItemsBound(*list, "SpectrumData.spectrum");
    // Each frame keeps its placement; a copy also its floats, charged as they
    // are found (a list may name one big array many times).
    g.forEachListItem(*list, "SpectrumData.spectrum", sizeof(SpectrumList::Placement), [&](const nrbf::Object* frame) {
      if (frames.empty()) frames.reserve(bound);  // only once the frames are paid for
      // The consumers index into every frame; a null one cannot stand in for a spectrum.
      if (!frame || frame->kind != nrbf::Object::Kind::PrimitiveArray ||
          frame->elementType != nrbf::PrimitiveType::Single) {
        nrbf::GraphWalker::fail("SpectrumData.spectrum[" + std::to_string(frames.size()) + "] is not a float array");
      }
      const auto size = static_cast<std::size_t>(frame->length);
      if (copy) g.charge(size * sizeof(float));
      frames.push_back({frame->offset, size});  // where its floats start in bytes
    });
    d.spectrum = SpectrumList::viewing(keeper, bytes.data(), std::move(frames));
    if (copy) d.spectrum->ownFrames();
    return d;
  });
}

}  // namespace

Decoded<SpectrumData> SpectrumDataFormat::decode(std::span<const std::uint8_t> bytes) {
  return readFrames(bytes, nullptr, true);
}

Decoded<SpectrumData> SpectrumDataFormat::decodeInPlace(std::span<const std::uint8_t> bytes,
                                                        std::shared_ptr<const void> keeper) {
  return readFrames(bytes, std::move(keeper), false);
}

}  // namespace beatclimb
