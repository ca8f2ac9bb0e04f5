#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/MappedFile.h"

namespace beatclimb {

// Whole-file reads and writes of save files.
//
// A save never truncates the file it replaces: the bytes go to a temporary
// file beside it, which is flushed to the disk and then renamed over the old
// one. Whatever interrupts a save (a crash, power loss, a full disk) leaves
// either the old file or the new one, never a part of either (unless the
// caller forgoes the flush, see Flush). Temporary
// names are unique (process id and a random part), so two writers never
// share one; what a crash leaves behind is removed by the next writer of the
// folder that holds its FolderLock (removeLeftovers).
//
// Errors read "cannot write: no space left on device": what failed, then
// the system's reason.
class SaveFile {
 public:
  // Takes the bytes of a file piece by piece, in order.
  using ByteSink = std::function<void(std::span<const std::uint8_t>)>;
  // Hands the bytes of a file to the sink (called once, on this thread), in
  // pieces of any size, so that a file of many megabytes never has to sit
  // whole in memory first. Pieces after a failed write are ignored.
  using Producer = std::function<void(const ByteSink&)>;

  // Returns false, with the reason in error, when the file could not be
  // written; the file at path is then as it was.
  static bool write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
  static bool write(const std::string& path, const Producer& produce, std::string& error);

  // A complete new file beside its destination, on the disk but not yet in place.
  struct Staged {
    std::string temporary;
    std::uint64_t bytes = 0;
    std::uint64_t checksum = 0;  // Checksum of the bytes
  };
  // Whether stage() waits for the new file's bytes to reach the disk before
  // it is renamed into place. Without the flush a power loss may leave the
  // renamed file empty, cut short or holding zeros: only for files whose
  // damage something else detects (SongCacheWriter).
  enum class Flush { Yes, No };
  // The first half of a save; nothing is left behind when it fails.
  static std::optional<Staged> stage(const std::string& path, const Producer& produce, std::string& error,
                                     Flush flush = Flush::Yes);
  // The second half: the staged file takes path's place.
  static bool commit(const Staged& staged, const std::string& path, std::string& error);
  // Removes a file; one that is not there is no error.
  static bool remove(const std::string& path, std::string& error);
  // Makes the renames and removals done in folder survive a power loss.
  static bool syncFolder(const std::string& folder, std::string& error);
  // Removes the temporary files of saves that never finished. Only safe
  // while no other save can run in the folder: under its FolderLock.
  static void removeLeftovers(const std::string& folder);

  // The file mapped for reading, refused when larger than maxBytes (see MappedFile).
  static std::optional<MappedFile> read(const std::string& path, std::uint64_t maxBytes, std::string& error);

  // A fresh unique temporary name beside path.
  static std::string temporaryPath(const std::string& path);
  // Whether a file name is one of ours (or the fixed ".tmp" of older builds).
  static bool isTemporaryName(std::string_view name);
};

}  // namespace beatclimb
