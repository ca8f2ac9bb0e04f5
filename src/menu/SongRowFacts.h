#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace beatclimb {

// What a song's row in the menu's list says besides its title.
struct SongRowFacts {
  bool cached = false;           // a usable level is cached: the song starts without an analysis
  std::optional<int> bestScore;  // none before the song's first finished run
};

// Where the menu's songs come from, beyond the list itself
// (References::songs): the facts of a row, read when the row is first shown
// and remembered per song key; whether the search for songs is still going
// on; and a way to add a song or a folder the player dropped onto the
// window. Each may be empty: a fixed list with facts read from the song
// folders, nothing searched, no drops.
struct SongSource {
  std::function<SongRowFacts(std::size_t index)> facts;
  // The facts of index are read again on the next facts() call (after the
  // song's cache or best score changed).
  std::function<void(std::size_t index)> forget;
  std::function<bool()> searching;
  // A dropped file or folder: adds what it holds to the list (a folder is
  // searched as the music folders are) and returns the index of the first
  // song it added or already listed, when there is one by now; songs a
  // folder search finds later simply join the list.
  std::function<std::optional<std::size_t>(const std::string& path)> add;
};

}  // namespace beatclimb
