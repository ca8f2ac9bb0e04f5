/*
 * Turns the figures of one run into JSON text, passing them in a fixed order through a single
 * writer; a figure that may be absent still gets its key, with null as the value.
 */
#include "app/RunSummary.h"

#include "app/JsonObjectWriter.h"

namespace beatclimb {
namespace {

// Null keeps a missing figure apart from a real zero: an empty score prints null, a score of 0
// prints 0.
void optionalInteger(JsonObjectWriter& json, const char* key, const std::optional<int>& value) {
  if (value) json.integer(key, *value);
  else json.null(key);
}

float ms(double value) { return static_cast<float>(value); }

}  // namespace

std::string RunSummary::toJson() const {
  JsonObjectWriter json;
  json.string("song", song)
      .boolean("cached", cached)
      .boolean("completed", completed)
      .integer("deaths", deaths)
      .integer("revives", revives)
      .integer("distance", distance)
      .number("progress", progress)
      .integer("gems", gems)
      .integer("noteGems", noteGems);
  optionalInteger(json, "score", score);
  optionalInteger(json, "bestScore", bestScore);
  json.integer("gemsPaid", gemsPaid)
      .integer("notesPaid", notesPaid)
      .integer("frames", frames)
      .number("seconds", seconds)
      .number("frameMsP50", ms(frameMsP50))
      .number("frameMsP99", ms(frameMsP99))
      .number("drawMsP99", ms(drawMsP99))
      .number("clockDriftMs", ms(clockDriftMs));
  // Stays null for a run that never reached the game scene.
  if (loadMs) json.number("loadMs", ms(*loadMs));
  else json.null("loadMs");
  return json.str();
}

}  // namespace beatclimb
