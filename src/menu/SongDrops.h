#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/SongLibrary.h"

namespace beatclimb {

// Files and folders the player drops onto the window, added to the song
// library: a song file at once, a folder searched as the music folders are
// (on a worker thread of its own, its songs joining the list as they are
// found, so that dropping a whole collection never holds up a frame).
//
// The song to select afterwards: the file dropped, or the first song found
// in the folder dropped last.
class SongDrops {
 public:
  enum class Outcome {
    Song,      // listed (or listed already) and to be selected
    Folder,    // being searched
    NotASong,  // neither a folder nor a file of a format the game plays
  };

  explicit SongDrops(std::string pattern = searchm::kDesktopSongPattern) : pattern_(std::move(pattern)) {}
  // Each search is a walk on a thread of its own.
  SongDrops(const SongDrops&) = delete;
  SongDrops& operator=(const SongDrops&) = delete;

  Outcome drop(const std::string& path, SongLibrary& library);
  // Hands what the folder searches have found to the library.
  void poll(SongLibrary& library);
  // The library index of the song to select, once; nullopt when there is
  // none new.
  std::optional<std::size_t> takeSelection();
  // Whether a dropped folder is still being searched.
  bool searching() const;

 private:
  struct Search {
    std::unique_ptr<SongLibrary> found;
    std::size_t handedOver = 0;
    bool selectFirst = false;
  };

  std::string pattern_;
  std::vector<Search> searches_;
  std::optional<std::size_t> selection_;
};

}  // namespace beatclimb
