/*
 * Prints decoded save records as indented text, one field per line, so that two records can be
 * compared as strings. Each overload builds its own output buffer, opens a block, writes the
 * fields in a fixed order and closes it; lists nest further blocks through a callback that writes
 * to the same buffer. Names, order and number format are all part of the result, so changing one
 * changes the listing for every record that uses it.
 */
#include "storage/support/RecordText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testing_support {
namespace {

using namespace beatclimb;

// Text buffer with the current nesting depth, at two spaces a level. Each open needs its close, or
// all later lines are indented wrongly.
struct Out {
  std::ostringstream s;
  int depth = 0;
  void line(const std::string& text) { s << std::string(depth * 2, ' ') << text << "\n"; }
  // The opening line is written before the depth grows and the closing one after it shrinks, so
  // both stand at the same indent with the content one level deeper.
  void open(const std::string& text) {
    line(text);
    ++depth;
  }
  void close(const std::string& text) {
    --depth;
    line(text);
  }
};

std::string flag(bool b) { return b ? "true" : "false"; }

// Writes one line without spaces, such as [1,0.5], and [] when there is nothing to list.
template <class Container>
std::string floats(const Container& values) {
  std::string out = "[";
  bool first = true;
  for (float v : values) {
    if (!first) out += ",";
    out += RecordText::number(v);
    first = false;
  }
  return out + "]";
}

// Single flags print as true or false, but rows of them as 1 and 0, for example [1,0,1]. Taking
// each element as a plain bool also suits std::vector<bool>, whose elements are not real
// references.
template <class Container>
std::string flags(const Container& values) {
  std::string out = "[";
  bool first = true;
  for (bool v : values) {
    if (!first) out += ",";
    out += v ? "1" : "0";
    first = false;
  }
  return out + "]";
}

// The count stands in the opening line, so a missing item shows there as well as in the body. The
// callback must write the item's lines itself, to the same output; an empty list gives just the
// lines "name = list(0)[" and "]".
template <class Items, class F>
void list(Out& o, const std::string& name, const Items& items, F each) {
  o.open(name + " = list(" + std::to_string(items.size()) + ")[");
  for (const auto& item : items) each(item);
  o.close("]");
}

}  // namespace

// Uses seven significant digits if they read back as the same float, else nine, which are enough
// for any finite float. So 0.1f gives 0.1, while 16777216 would become 1.677722E+07, which reads
// back as 16777220, and is therefore printed again as 16777216.
std::string RecordText::number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", v);
  if (std::strtof(buf, nullptr) != v) std::snprintf(buf, sizeof buf, "%.9G", v);
  return buf;
}

std::string RecordText::of(const LevelData& d) {
  Out o;
  o.open("LevelData {");
  // Quotes keep an empty string, printed as "", apart from an absent one, printed as null.
  o.line("easteregg = " + (d.easteregg ? "\"" + *d.easteregg + "\"" : std::string("null")));
  o.line("levelSize = " + std::to_string(d.levelSize));
  list(o, "spectralFluxSamples", d.spectralFluxSamples, [&](const SpectralFluxInfo& f) {
    o.open("SpectralFluxInfo {");
    o.line("time = " + number(f.time));
    o.line("spectralFlux = " + floats(f.spectralFlux));
    o.line("threshold = " + floats(f.threshold));
    o.line("prunedSpectralFlux = " + floats(f.prunedSpectralFlux));
    o.line("isPeak = " + flags(f.isPeak));
    o.line("isLevitationTime = " + flag(f.isLevitationTime));
    o.close("}");
  });
  // Obstacles, scores and pads are listed inside their sublevel's block, so the same object under
  // another sublevel gives a different text.
  list(o, "subLevels", d.subLevels, [&](const SubLevel& s) {
    o.open("SubLevel {");
    o.line("lowestPoint = " + number(s.lowestPoint));
    o.line("highestPoint = " + number(s.highestPoint));
    o.line("amountToDelete = " + std::to_string(s.amountToDelete));
    o.line("lastSide = " + flag(s.lastSide));
    o.line("density = " + number(s.density));
    list(o, "loadableObstacles", s.loadableObstacles, [&](const Obstacle& b) {
      o.open("Obstacle {");
      o.line("density = " + number(b.density));
      o.line("y = " + number(b.y));
      o.line("size = " + std::to_string(b.size));
      o.line("side = " + flag(b.side));
      o.line("build = " + flag(b.build));
      o.line("deadly = " + flag(b.deadly));
      o.line("subLevel_ID = " + std::to_string(b.subLevel_ID));
      o.line("id = " + std::to_string(b.id));
      o.close("}");
    });
    list(o, "loadableScores", s.loadableScores, [&](const ScoreObject& g) {
      o.open("ScoreObject {");
      o.line("xOffset = " + number(g.xOffset));
      o.line("y = " + number(g.y));
      o.line("side = " + flag(g.side));
      o.line("vip = " + flag(g.vip));
      o.close("}");
    });
    list(o, "loadablePads", s.loadablePads, [&](const LaunchPad& p) {
      o.open("LaunchPad {");
      // The enum is printed as its number, so a value without a name still shows.
      o.line("direction = PadDirection(" + std::to_string(static_cast<int>(p.direction)) + ")");
      o.line("side = " + flag(p.side));
      o.line("isOnObstacle = " + flag(p.isOnObstacle));
      o.line("xOffset = " + number(p.xOffset));
      o.line("y = " + number(p.y));
      o.line("group_id = " + std::to_string(p.group_id));
      o.line("id = " + std::to_string(p.id));
      o.line("target_id = " + std::to_string(p.target_id));
      o.line("subLevel_id = " + std::to_string(p.subLevel_id));
      o.line("obstacle_id = " + std::to_string(p.obstacle_id));
      o.line("jumpTime = " + number(p.jumpTime));
      o.close("}");
    });
    o.close("}");
  });
  o.line("maxCollectableGems = " + std::to_string(d.maxCollectableGems));
  o.close("}");
  return o.s.str();
}

std::string RecordText::of(const VersionData& d) {
  Out o;
  o.open("VersionData {");
  o.line("version = " + number(d.version));
  o.close("}");
  return o.s.str();
}

std::string RecordText::of(const LevelScoreData& d) {
  Out o;
  o.open("LevelScoreData {");
  o.line("distance = " + std::to_string(d.distance));
  o.close("}");
  return o.s.str();
}

std::string RecordText::of(const SpectrumData& d) {
  Out o;
  o.open("SpectrumData {");
  // An absent spectrum prints null, while one without frames prints list(0), so the two cannot be
  // confused.
  if (!d.spectrum) {
    o.line("spectrum = null");
  } else {
    // Each frame takes one line with all its bins.
    list(o, "spectrum", *d.spectrum, [&](const SpectrumFrame f) { o.line(floats(f.toVector())); });
  }
  o.close("}");
  return o.s.str();
}

std::string RecordText::of(const UserData& d) {
  Out o;
  o.open("UserData {");
  o.line("gems = " + std::to_string(d.gems));
  o.line("noteGems = " + std::to_string(d.noteGems));
  o.line("energy = " + std::to_string(d.energy));
  o.line("lastEnergyTime = " + std::to_string(d.lastEnergyTime));
  o.line("residualEnergyTime = " + std::to_string(d.residualEnergyTime));
  o.line("themeColor_1 = " + floats(d.themeColor_1));
  o.line("themeColor_2 = " + floats(d.themeColor_2));
  o.line("themeColor_1_fade = " + floats(d.themeColor_1_fade));
  o.line("themeColor_2_fade = " + floats(d.themeColor_2_fade));
  // Null means that the array is absent, which differs from [] for one that is present but empty;
  // the character styles below follow the same rule.
  o.line("themesUnlocked = " + (d.themesUnlocked ? flags(*d.themesUnlocked) : std::string("null")));
  o.line("themeSelected = " + std::to_string(d.themeSelected));
  o.line("charStylesUnlocked = " + (d.charStylesUnlocked ? flags(*d.charStylesUnlocked) : std::string("null")));
  o.line("charStyleSelected = " + std::to_string(d.charStyleSelected));
  o.close("}");
  return o.s.str();
}

}  // namespace testing_support
