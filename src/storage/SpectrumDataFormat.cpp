#include "storage/SpectrumDataFormat.h"

#include "storage/RecordFile.h"

namespace beatclimb {

std::vector<std::uint8_t> SpectrumDataFormat::encode(const SpectrumList* spectrum) {
  std::size_t expected = 512;
  if (spectrum) {
    for (const SpectrumFrame& f : *spectrum) expected += 16 + f.size() * sizeof(float);
  }
  nrbf::Writer w = RecordFile::start(expected);
  w.classRecord(SaveLayouts::kRootId, SaveLayouts::spectrumData(), SaveLayouts::kLibraryId);
  if (!spectrum) {
    w.null();
    w.messageEnd();
    return w.take();
  }
  const std::int32_t list = w.newId();
  w.reference(list);

  const auto n = static_cast<std::int32_t>(spectrum->size());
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
  for (std::int32_t i = 0; i < n; ++i) w.floatArray(firstFrame + i, (*spectrum)[i]);
  w.messageEnd();
  return w.take();
}

Decoded<SpectrumData> SpectrumDataFormat::decode(std::span<const std::uint8_t> bytes) {
  return RecordFile::decode<SpectrumData>(bytes, [](nrbf::GraphWalker& g, const nrbf::Object& root) {
    g.expectClass(root, "SpectrumData", "the root object");
    SpectrumData d;
    const nrbf::Object* list = g.target(g.member(root, "spectrum"), "SpectrumData.spectrum");
    if (!list) return d;
    nrbf::GraphWalker::Visit visit(g, *list);
    SpectrumList frames;
    frames.reserve(g.listItemsBound(*list, "SpectrumData.spectrum"));
    g.forEachListItem(*list, "SpectrumData.spectrum", [&](const nrbf::Object* frame) {
      // The consumers index into every frame; a null one cannot stand in for a spectrum.
      if (!frame || frame->kind != nrbf::Object::Kind::PrimitiveArray ||
          frame->elementType != nrbf::PrimitiveType::Single) {
        nrbf::GraphWalker::fail("SpectrumData.spectrum[" + std::to_string(frames.size()) + "] is not a float array");
      }
      frames.push_back(g.floats(*frame));
    });
    d.spectrum = std::move(frames);
    return d;
  });
}

}  // namespace beatclimb
