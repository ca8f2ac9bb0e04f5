/*
 * Reads a whole recording into memory, then hands its events out frame by frame. Loading stops at
 * the first line that does not parse or goes back in frame number, so no partial replay is
 * returned. take() walks next_ forward through the entries and never back, so callers ask for
 * frames in rising order.
 */
#include "platform/input/InputReplay.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {

std::unique_ptr<InputReplay> InputReplay::load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<InputReplay> {
    if (error) *error = "input: " + path + ": " + why;
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot read (") + std::strerror(errno) + ")");
  std::string line;
  if (!std::getline(in, line) || line != InputEventFormat::kHeader)
    return fail("not an input recording (the first line is not \"" + std::string(InputEventFormat::kHeader) + "\")");

  std::vector<InputEventFormat::Entry> entries;
  for (std::size_t number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string why;
    auto entry = InputEventFormat::parse(line, &why);
    if (!entry) return fail("line " + std::to_string(number) + ": " + why);
    // Equal frames pass, since a frame can hold many events: 12, 12, 40 loads, while 12, 40, 39 is
    // refused.
    if (!entries.empty() && entry->frame < entries.back().frame)
      return fail("line " + std::to_string(number) + ": frame " + std::to_string(entry->frame) +
                  " comes after frame " + std::to_string(entries.back().frame));
    entries.push_back(*entry);
  }
  // getline() ends the loop at the end of the file and on a read error alike; bad() tells them
  // apart.
  if (in.bad()) return fail("read failed");
  return std::unique_ptr<InputReplay>(new InputReplay(std::move(entries)));
}

std::vector<InputEvent> InputReplay::take(std::uint64_t frame) {
  while (next_ < entries_.size() && entries_[next_].frame < frame) ++next_;
  std::vector<InputEvent> out;
  while (next_ < entries_.size() && entries_[next_].frame == frame) out.push_back(entries_[next_++].event);
  return out;
}

}  // namespace platform
