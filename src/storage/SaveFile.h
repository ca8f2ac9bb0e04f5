#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace beatclimb {

// Whole-file reads and writes of save files.
//
// A save never truncates the file it replaces: the bytes go to a temporary
// file beside it, which is flushed to the disk and then renamed over the old
// one. Whatever interrupts a save (a crash, power loss, a full disk) leaves
// either the old file or the new one, never a part of either. The temporary
// file has a fixed name, so one left behind by a crash is simply overwritten
// by the next save.
class SaveFile {
 public:
  // Returns false, with the reason in error, when the file could not be
  // written; the file at path is then as it was.
  static bool write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

  // Takes the bytes of a file piece by piece, in order.
  using ByteSink = std::function<void(std::span<const std::uint8_t>)>;
  // The same save, with the bytes handed to the sink by produce (called once,
  // on this thread) in pieces of any size, so that a file of many megabytes
  // never has to sit whole in memory first. Pieces after a failed write are
  // ignored; the save then fails as above.
  static bool write(const std::string& path, const std::function<void(const ByteSink&)>& produce,
                    std::string& error);
  // The file's bytes; nullopt with an empty error when it does not exist,
  // nullopt with the reason when it cannot be read.
  static std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::string& error);

  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace beatclimb
