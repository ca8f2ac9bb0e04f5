#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "menu/searchm.h"

namespace beatclimb {

// Where a song library looks for songs.
struct SongLibrarySources {
  // The folders to search, in this order; nullopt: the user's music folder
  // (platform::UserFolders::music, asked on the walk's thread because asking
  // the desktop starts a process).
  std::optional<std::vector<std::string>> musicFolders;
  // Listed first and at once, before any folder is searched: the bundled
  // demo songs.
  std::vector<std::string> alwaysListed;
  std::string pattern = searchm::kDesktopSongPattern;
};

// What the song list shows in a song's row.
struct SongRow {
  std::string key;    // the song's key (its cache folder's name)
  std::string title;  // the file name without directory and extension
  bool cached = false;  // the cache looks usable (FileHandler::quickSongCacheStatus)
  std::optional<int> bestScore;  // none without a score file
};

// The desktop build's song list, filled while the menu runs: the folder
// walk (searchm's, in its order) runs on a worker thread and the main thread
// takes what it found, a bounded number of songs per frame, so that neither
// a first frame nor any later one waits for a large library.
//
//   SongLibrary library(sources);
//   library.start();          // the demo songs are listed at once
//   each frame: library.poll();   // then library.size(), library.row(i)...
//
// The list only grows: a song's index never changes once given, so an index
// kept by the menu or the music loader stays good while the list fills. (A
// menu that wants another order sorts a view of its own.) Each path is
// listed once.
//
// A row's facts (cache state, best score) are read the first time the row
// is asked for and remembered per song key, the cache state per song file
// (two files of one key share a folder, and only one of them made its
// cache); forget() reads them again after a run or an analysis.
//
// Main thread only, apart from the walk's own thread. Destroying the library
// cancels the walk and waits for its thread to stop, which it does between
// two folder listings. A session keeps one library for all of the menu's
// visits (PluginWrapper): the folders are walked once, and again only when
// the player asks (rescan).
class SongLibrary {
 public:
  // The main thread's share of the work per poll. Handing over a song costs
  // about half a microsecond (a move, an index entry, its log line), so a
  // poll takes about a quarter of a millisecond of a frame, and 10,000 songs
  // are in the list within 20 frames (a third of a second) of being found.
  static constexpr std::size_t kSongsPerPoll = 500;
  // Debug-log lines written per poll (each may be a write to a terminal).
  static constexpr std::size_t kNotesPerPoll = 500;

  explicit SongLibrary(SongLibrarySources sources);
  ~SongLibrary();
  SongLibrary(const SongLibrary&) = delete;
  SongLibrary& operator=(const SongLibrary&) = delete;

  // Lists the always-listed songs and starts the walk. Once.
  void start();
  // Takes up to most of the songs found since the last poll into the list
  // and writes the walk's log lines; returns how many songs were added.
  std::size_t poll(std::size_t most = kSongsPerPoll);
  // Stops the walk; the songs listed so far stay, and no more are added.
  void cancel();
  // Walks the folders again (a library kept across the menu's visits, when
  // the player asks for it) and appends the songs not listed yet; false,
  // doing nothing, while a walk is under way or before start(). A song gone
  // since stays listed: the list only grows.
  bool rescan();

  bool started() const { return started_; }
  // Every folder has been walked and every song found is in the list.
  bool complete() const { return complete_; }
  bool cancelled() const { return cancelled_; }

  std::size_t size() const { return songs_.size(); }
  const std::vector<std::string>& songs() const { return songs_; }
  const std::string& path(std::size_t index) const { return songs_.at(index); }
  std::optional<std::size_t> indexOf(const std::string& path) const;

  // Appends a song that did not come from a search (a file the player
  // dropped on the window) and returns its index: the one it already has
  // when it is listed.
  std::size_t append(const std::string& path);

  // The row of the song at index (< size()).
  const SongRow& row(std::size_t index);
  // The facts of that song's key are read again on the next row().
  void forget(std::size_t index);
  // Every row's facts are read again when next shown (a run or an analysis
  // since may have changed any of them).
  void forgetAll();

 private:
  struct Shared;
  struct KeyFacts {
    std::optional<std::optional<int>> bestScore;  // outer: read yet
    std::vector<std::pair<std::string, bool>> cachedByFile;
  };

  bool add(std::string path);  // false when it is listed already
  void startWalk();
  // The walk's thread: every root in turn, handing over a folder at a time.
  static void walk(const std::stop_token& stop, const SongLibrarySources& sources, Shared& shared);

  SongLibrarySources sources_;
  std::shared_ptr<Shared> shared_;
  std::jthread walker_;  // works on shared_ and copies of its own
  bool started_ = false;
  bool complete_ = false;
  bool cancelled_ = false;
  std::vector<std::string> songs_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::optional<SongRow>> rows_;
  std::unordered_map<std::string, KeyFacts> facts_;
};

}  // namespace beatclimb
