#include "storage/LevelDataFormat.h"

#include <string>

#include "storage/RecordFile.h"

// Writing follows the order .NET's formatter uses: an object's values first,
// with a reference for every object member, and the referenced objects
// afterwards, level by level (breadth first). Ids are handed out as the
// references are written, so writing the deferred objects in the order they
// were referenced lets every id be computed by counting rather than kept in
// a queue: the n-th reference of a level names id first + n.
//
// Lists carry the capacity and modification counter of a List<T> filled by
// additions (see RecordFile::listCapacity); readers take the first _size
// items whatever the capacity.
//
// Reading goes through the general graph (nrbf::Reader, GraphWalker) like
// every other file, not through a reader made for the one layout we write.
// In a fresh process a 208 s song's level (1.5 MB, 45,000 objects) takes
// about 3 ms: 1.6 ms to parse, 1.1 ms to walk into the LevelData, the rest
// mapping and freeing; with the spectrum read in place the whole cache read
// is some 4 ms against an aim of 7.5. A second reader would save perhaps
// 2 ms and give hostile files a second way in, one that must accept exactly
// what the general one accepts.

namespace beatclimb {
namespace {

using nrbf::GraphWalker;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Writer;

constexpr std::int32_t kLib = SaveLayouts::kLibraryId;

template <class T>
std::int32_t count(const std::vector<T>& v) {
  return static_cast<std::int32_t>(v.size());
}

// A list record whose items array is referenced; returns the array's id.
std::int32_t writeList(Writer& w, std::int32_t id, std::string_view recordClass, std::int32_t size) {
  w.classRecord(id, SaveLayouts::listOf(recordClass), kLib);
  const std::int32_t items = w.newId();
  w.reference(items);
  w.int32(size);
  w.int32(size);
  return items;
}

// An items array referencing `size` new objects, then the empty slots;
// returns the first object's id.
std::int32_t writeItems(Writer& w, std::int32_t id, std::string_view recordClass, std::int32_t size) {
  const std::int32_t capacity = RecordFile::listCapacity(size);
  w.classArray(id, capacity, recordClass, kLib);
  std::int32_t first = 0;
  for (std::int32_t i = 0; i < size; ++i) {
    const std::int32_t ref = w.newId();
    if (i == 0) first = ref;
    w.reference(ref);
  }
  w.nullRun(capacity - size);
  return first;
}

void writeObstacle(Writer& w, std::int32_t id, const Obstacle& o) {
  w.classRecord(id, SaveLayouts::obstacle(), kLib);
  w.float32(o.density);
  w.float32(o.y);
  w.int32(o.size);
  w.boolean(o.side);
  w.boolean(o.build);
  w.boolean(o.deadly);
  w.int32(o.subLevel_ID);
  w.int32(o.id);
}

void writeScore(Writer& w, std::int32_t id, const ScoreObject& s) {
  w.classRecord(id, SaveLayouts::scoreObject(), kLib);
  w.float32(s.xOffset);
  w.float32(s.y);
  w.boolean(s.side);
  w.boolean(s.vip);
}

void writePad(Writer& w, std::int32_t id, const LaunchPad& p) {
  w.classRecord(id, SaveLayouts::launchPad(), kLib);
  // An enum is a value: written in place, never referenced.
  w.classRecord(w.newInlineId(), SaveLayouts::padDirection(), kLib);
  w.int32(static_cast<std::int32_t>(p.direction));
  w.boolean(p.side);
  w.boolean(p.isOnObstacle);
  w.float32(p.xOffset);
  w.float32(p.y);
  w.int32(p.group_id);
  w.int32(p.id);
  w.int32(p.target_id);
  w.int32(p.subLevel_id);
  w.int32(p.obstacle_id);
  w.float32(p.jumpTime);
}

std::size_t expectedSize(const LevelDataView& level) {
  std::size_t n = 1024 + level.spectralFluxSamples.size() * 180;
  for (const SubLevel& s : level.subLevels) {
    n += 200 + s.loadableObstacles.size() * 30 + s.loadableScores.size() * 20 + s.loadablePads.size() * 60;
  }
  return n;
}

}  // namespace

std::vector<std::uint8_t> LevelDataFormat::encode(const LevelDataView& level) {
  const auto& flux = level.spectralFluxSamples;
  const auto& subs = level.subLevels;
  Writer w = RecordFile::start(expectedSize(level));

  w.classRecord(SaveLayouts::kRootId, SaveLayouts::levelData(), kLib);
  if (level.easteregg) {
    w.string(w.newId(), *level.easteregg);
  } else {
    w.null();
  }
  w.int32(level.levelSize);
  const std::int32_t fluxList = w.newId();
  w.reference(fluxList);
  const std::int32_t subList = w.newId();
  w.reference(subList);
  w.int32(level.maxCollectableGems);

  const std::int32_t fluxItems = writeList(w, fluxList, "SpectralFluxInfo", count(flux));
  const std::int32_t subItems = writeList(w, subList, "SubLevel", count(subs));
  const std::int32_t firstFlux = writeItems(w, fluxItems, "SpectralFluxInfo", count(flux));
  const std::int32_t firstSub = writeItems(w, subItems, "SubLevel", count(subs));

  std::int32_t firstFluxArray = 0;
  for (std::size_t i = 0; i < flux.size(); ++i) {
    const SpectralFluxInfo& f = flux[i];
    w.classRecord(firstFlux + static_cast<std::int32_t>(i), SaveLayouts::spectralFluxInfo(), kLib);
    w.float32(f.time);
    for (int a = 0; a < 4; ++a) {
      const std::int32_t ref = w.newId();
      if (i == 0 && a == 0) firstFluxArray = ref;
      w.reference(ref);
    }
    w.boolean(f.isLevitationTime);
  }
  std::int32_t firstSubList = 0;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    const SubLevel& s = subs[i];
    w.classRecord(firstSub + static_cast<std::int32_t>(i), SaveLayouts::subLevel(), kLib);
    w.float32(s.lowestPoint);
    w.float32(s.highestPoint);
    w.int32(s.amountToDelete);
    w.boolean(s.lastSide);
    w.float32(s.density);
    for (int l = 0; l < 3; ++l) {
      const std::int32_t ref = w.newId();
      if (i == 0 && l == 0) firstSubList = ref;
      w.reference(ref);
    }
  }

  std::int32_t id = firstFluxArray;
  for (const SpectralFluxInfo& f : flux) {
    w.floatArray(id++, f.spectralFlux);
    w.floatArray(id++, f.threshold);
    w.floatArray(id++, f.prunedSpectralFlux);
    w.boolArray(id++, f.isPeak);
  }

  // Sub-level lists, then their item arrays, then the items: three levels
  // of the breadth-first order.
  id = firstSubList;
  std::int32_t firstArray = 0;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    const SubLevel& s = subs[i];
    const std::int32_t a = writeList(w, id++, "Obstacle", count(s.loadableObstacles));
    if (i == 0) firstArray = a;
    writeList(w, id++, "ScoreObject", count(s.loadableScores));
    writeList(w, id++, "LaunchPad", count(s.loadablePads));
  }
  id = firstArray;
  std::int32_t firstItem = 0;
  bool haveItem = false;
  for (const SubLevel& s : subs) {
    const std::int32_t counts[3] = {count(s.loadableObstacles), count(s.loadableScores), count(s.loadablePads)};
    const char* classes[3] = {"Obstacle", "ScoreObject", "LaunchPad"};
    for (int l = 0; l < 3; ++l) {
      const std::int32_t first = writeItems(w, id++, classes[l], counts[l]);
      if (!haveItem && counts[l] > 0) {
        firstItem = first;
        haveItem = true;
      }
    }
  }
  id = firstItem;
  for (const SubLevel& s : subs) {
    for (const Obstacle& o : s.loadableObstacles) writeObstacle(w, id++, o);
    for (const ScoreObject& sc : s.loadableScores) writeScore(w, id++, sc);
    for (const LaunchPad& p : s.loadablePads) writePad(w, id++, p);
  }
  w.messageEnd();
  return w.take();
}

namespace {

void readBandValues(GraphWalker& g, const Object& o, const char* name, std::array<float, SpectralFluxInfo::kBands>& out) {
  const Object* a = g.primitiveArray(o, name, PrimitiveType::Single);
  if (!a || a->length != SpectralFluxInfo::kBands) {
    GraphWalker::fail(std::string("SpectralFluxInfo.") + name + " is not six values");
  }
  g.copyFloats(*a, out);
}

SpectralFluxInfo readFlux(GraphWalker& g, const Object& o) {
  g.expectClass(o, "SpectralFluxInfo", "a LevelData.spectralFluxSamples item");
  SpectralFluxInfo f;
  f.time = g.single(o, "time");
  readBandValues(g, o, "spectralFlux", f.spectralFlux);
  readBandValues(g, o, "threshold", f.threshold);
  readBandValues(g, o, "prunedSpectralFlux", f.prunedSpectralFlux);
  const Object* peaks = g.primitiveArray(o, "isPeak", PrimitiveType::Boolean);
  if (!peaks || peaks->length != SpectralFluxInfo::kBands) GraphWalker::fail("SpectralFluxInfo.isPeak is not six flags");
  g.copyBools(*peaks, f.isPeak);
  f.isLevitationTime = g.boolean(o, "isLevitationTime");
  return f;
}

Obstacle readObstacle(GraphWalker& g, const Object& o) {
  g.expectClass(o, "Obstacle", "a SubLevel.loadableObstacles item");
  Obstacle r;
  r.density = g.single(o, "density");
  r.y = g.single(o, "y");
  r.size = g.int32(o, "size");
  r.side = g.boolean(o, "side");
  r.build = g.boolean(o, "build");
  r.deadly = g.boolean(o, "deadly");
  r.subLevel_ID = g.int32(o, "subLevel_ID");
  r.id = g.int32(o, "id");
  return r;
}

ScoreObject readScore(GraphWalker& g, const Object& o) {
  g.expectClass(o, "ScoreObject", "a SubLevel.loadableScores item");
  return ScoreObject(g.single(o, "xOffset"), g.single(o, "y"), g.boolean(o, "side"), g.boolean(o, "vip"));
}

PadDirection readDirection(GraphWalker& g, const Object& pad) {
  const nrbf::Value& v = g.member(pad, "direction");
  // Any 32-bit value is a legal enum value, named or not.
  if (v.kind == nrbf::Value::Kind::Primitive && v.primitive == PrimitiveType::Int32) {
    return static_cast<PadDirection>(static_cast<std::int32_t>(g.graph().bits(v)));
  }
  const Object* e = g.target(v, "LaunchPad.direction");
  if (!e) GraphWalker::fail("LaunchPad.direction is null");
  g.expectClass(*e, "PadDirection", "LaunchPad.direction");
  return static_cast<PadDirection>(g.int32(*e, "value__"));
}

LaunchPad readPad(GraphWalker& g, const Object& o) {
  g.expectClass(o, "LaunchPad", "a SubLevel.loadablePads item");
  LaunchPad p;
  p.direction = readDirection(g, o);
  p.side = g.boolean(o, "side");
  p.isOnObstacle = g.boolean(o, "isOnObstacle");
  p.xOffset = g.single(o, "xOffset");
  p.y = g.single(o, "y");
  p.group_id = g.int32(o, "group_id");
  p.id = g.int32(o, "id");
  p.target_id = g.int32(o, "target_id");
  p.subLevel_id = g.int32(o, "subLevel_id");
  p.obstacle_id = g.int32(o, "obstacle_id");
  p.jumpTime = g.single(o, "jumpTime");
  return p;
}

// Reads list member `name` of o, an instance of `owner`, into out with
// readItem. Our records hold lists and items by value, so a null list or a
// null item within the count has nothing to stand for: the file is
// unreadable. The owner is named by the caller rather than from the stream:
// one shared object may be read once per reference to it, and copying a
// class name of any length each time would cost the stream's size squared.
template <class T, class F>
void readList(GraphWalker& g, const Object& o, std::string_view owner, const char* name, std::vector<T>& out,
              F readItem) {
  const std::string where = std::string(owner) + "." + name;
  const Object* list = g.target(g.member(o, name), where);
  if (!list) GraphWalker::fail(where + " is null");
  GraphWalker::Visit visit(g, *list);
  const std::size_t bound = g.listItemsBound(*list, where);
  g.forEachListItem(*list, where, sizeof(T), [&](const Object* item) {
    if (out.empty()) out.reserve(bound);  // only once the items are paid for
    if (!item) GraphWalker::fail(where + "[" + std::to_string(out.size()) + "] is null");
    GraphWalker::Visit visitItem(g, *item);
    out.push_back(readItem(g, *item));
  });
}

SubLevel readSubLevel(GraphWalker& g, const Object& o) {
  g.expectClass(o, "SubLevel", "a LevelData.subLevels item");
  SubLevel s;
  s.lowestPoint = g.single(o, "lowestPoint");
  s.highestPoint = g.single(o, "highestPoint");
  s.amountToDelete = g.int32(o, "amountToDelete");
  s.lastSide = g.boolean(o, "lastSide");
  s.density = g.single(o, "density");
  readList(g, o, "SubLevel", "loadableObstacles", s.loadableObstacles, readObstacle);
  readList(g, o, "SubLevel", "loadableScores", s.loadableScores, readScore);
  readList(g, o, "SubLevel", "loadablePads", s.loadablePads, readPad);
  return s;
}

}  // namespace

Decoded<LevelData> LevelDataFormat::decode(std::span<const std::uint8_t> bytes) {
  return RecordFile::decode<LevelData>(bytes, [](GraphWalker& g, const Object& root) {
    g.expectClass(root, "LevelData", "the root object");
    LevelData d;
    d.easteregg = g.string(root, "easteregg");
    d.levelSize = g.int32(root, "levelSize");
    readList(g, root, "LevelData", "spectralFluxSamples", d.spectralFluxSamples, readFlux);
    readList(g, root, "LevelData", "subLevels", d.subLevels, readSubLevel);
    d.maxCollectableGems = g.int32(root, "maxCollectableGems");
    return d;
  });
}

}  // namespace beatclimb
