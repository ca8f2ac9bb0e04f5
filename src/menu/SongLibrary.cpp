#include "menu/SongLibrary.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "menu/FolderWalk.h"
#include "platform/core/Log.h"
#include "platform/services/FolderSearch.h"
#include "platform/services/UserFolders.h"
#include "storage/FileHandler.h"
#include "storage/SongKey.h"

namespace beatclimb {

// What the walk has found and the main thread has not yet taken. The walk
// adds a folder's worth at a time, so the lock is taken once per folder on
// that side and once per poll on the other.
struct SongLibrary::Shared {
  std::mutex mutex;
  std::deque<std::string> songs;
  std::deque<std::string> notes;  // debug-log lines, in the order they arose
  bool walkDone = false;
};

namespace {

// Absolute and without "." or ".." parts, so that one folder named two ways
// gives its songs one path each, and a song the demo list names is known
// when a search finds it again.
std::string normalised(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) p = path;
  std::string text = p.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

SongLibrary::SongLibrary(SongLibrarySources sources)
    : sources_(std::move(sources)), shared_(std::make_shared<Shared>()) {}

SongLibrary::~SongLibrary() { cancel(); }

void SongLibrary::start() {
  if (started_) return;
  started_ = true;
  for (const std::string& song : sources_.alwaysListed) add(normalised(song));
  startWalk();
}

void SongLibrary::startWalk() {
  walker_ = std::jthread(
      [sources = sources_, shared = shared_](std::stop_token stop) { walk(stop, sources, *shared); });
}

bool SongLibrary::rescan() {
  if (!started_ || (!complete_ && !cancelled_)) return false;
  if (walker_.joinable()) walker_.join();  // a cancelled walk's thread may still be winding down
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->songs.clear();  // a cancelled walk's leftovers: the new walk finds them again
    shared_->walkDone = false;
  }
  complete_ = false;
  cancelled_ = false;
  startWalk();
  return true;
}

void SongLibrary::cancel() {
  if (!started_ || cancelled_ || complete_) return;
  cancelled_ = true;
  walker_.request_stop();
  if (walker_.joinable()) walker_.join();
}

std::size_t SongLibrary::poll(std::size_t most) {
  if (!started_ || cancelled_ || complete_) return 0;
  std::vector<std::string> songs;
  std::vector<std::string> notes;
  bool drained = false;
  {
    const std::lock_guard lock(shared_->mutex);
    const std::size_t take = std::min(most, shared_->songs.size());
    songs.assign(std::make_move_iterator(shared_->songs.begin()),
                 std::make_move_iterator(shared_->songs.begin() + static_cast<std::ptrdiff_t>(take)));
    shared_->songs.erase(shared_->songs.begin(), shared_->songs.begin() + static_cast<std::ptrdiff_t>(take));
    const std::size_t lines = std::min(kNotesPerPoll, shared_->notes.size());
    notes.assign(std::make_move_iterator(shared_->notes.begin()),
                 std::make_move_iterator(shared_->notes.begin() + static_cast<std::ptrdiff_t>(lines)));
    shared_->notes.erase(shared_->notes.begin(), shared_->notes.begin() + static_cast<std::ptrdiff_t>(lines));
    drained = shared_->walkDone && shared_->songs.empty() && shared_->notes.empty();
  }
  for (const std::string& line : notes) platform::Log::write(line);
  std::size_t added = 0;
  for (std::string& song : songs) added += add(std::move(song)) ? 1 : 0;
  if (drained) {
    complete_ = true;
    if (walker_.joinable()) walker_.join();  // it has ended: this does not wait
  }
  return added;
}

bool SongLibrary::add(std::string path) {
  if (!index_.try_emplace(path, songs_.size()).second) return false;
  songs_.push_back(std::move(path));
  rows_.emplace_back();
  return true;
}

std::size_t SongLibrary::append(const std::string& path) {
  std::string song = normalised(path);
  if (const auto found = index_.find(song); found != index_.end()) return found->second;
  add(std::move(song));
  return songs_.size() - 1;
}

std::optional<std::size_t> SongLibrary::indexOf(const std::string& path) const {
  const auto found = index_.find(path);
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

const SongRow& SongLibrary::row(std::size_t index) {
  std::optional<SongRow>& memo = rows_.at(index);
  if (memo) return *memo;
  const std::string& path = songs_[index];
  SongRow r;
  r.key = SongKey::fromPath(path);
  r.title = SongKey::baseName(path);
  KeyFacts& facts = facts_[r.key];
  if (!facts.bestScore) facts.bestScore = FileHandler::bestScoreOf(path);
  r.bestScore = *facts.bestScore;
  const auto file = std::find_if(facts.cachedByFile.begin(), facts.cachedByFile.end(),
                                 [&](const auto& entry) { return entry.first == path; });
  if (file != facts.cachedByFile.end()) {
    r.cached = file->second;
  } else {
    r.cached = FileHandler::quickSongCacheStatus(path).usable;
    facts.cachedByFile.emplace_back(path, r.cached);
  }
  memo = std::move(r);
  return *memo;
}

void SongLibrary::forget(std::size_t index) {
  const std::string key = SongKey::fromPath(songs_.at(index));
  facts_.erase(key);
  // Every row of the key shows the key's score, so each is read again.
  for (std::optional<SongRow>& memo : rows_) {
    if (memo && memo->key == key) memo.reset();
  }
}

void SongLibrary::forgetAll() {
  facts_.clear();
  for (std::optional<SongRow>& memo : rows_) memo.reset();
}

void SongLibrary::walk(const std::stop_token& stop, const SongLibrarySources& sources, Shared& shared) {
  std::vector<std::string> roots;
  if (sources.musicFolders) {
    roots = *sources.musicFolders;
  } else if (std::string music = platform::UserFolders::music(); !music.empty()) {
    roots.push_back(std::move(music));
  }

  // One search for every root: a folder reached from two roots (a root
  // inside another, a link between them) is walked once.
  platform::FolderSearch search(sources.pattern);
  std::vector<std::string> found;
  for (const std::string& given : roots) {
    if (stop.stop_requested()) break;
    const std::string root = normalised(given);
    FolderWalk walk(root, search);
    std::vector<std::string> rootSongs;  // for the search's closing log lines
    {
      const std::lock_guard lock(shared.mutex);
      shared.notes.push_back(searchm::rootLine(root));
    }
    while (!stop.stop_requested() && walk.step(found)) {
      std::vector<std::string> notes = walk.takeNotes();
      if (found.empty() && notes.empty()) continue;
      const std::lock_guard lock(shared.mutex);
      for (std::string& song : found) {
        rootSongs.push_back(song);
        shared.songs.push_back(std::move(song));
      }
      for (std::string& note : notes) shared.notes.push_back(std::move(note));
      found.clear();
    }
    const std::lock_guard lock(shared.mutex);
    for (std::string& note : walk.takeNotes()) shared.notes.push_back(std::move(note));
    if (walk.rootMissing()) {
      shared.notes.push_back(searchm::kNotFound);
      continue;
    }
    shared.notes.push_back(searchm::countLine(walk.folders(), walk.files(), sources.pattern));
    for (std::string& song : rootSongs) shared.notes.push_back(std::move(song));
  }
  const std::lock_guard lock(shared.mutex);
  shared.walkDone = true;
}

}  // namespace beatclimb
