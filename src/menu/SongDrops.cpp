/*
 * Sorts a dropped path into a folder, a song file or neither. A folder gets a SongLibrary of its
 * own to walk it, and repeated poll() calls append its songs to the caller's library, while a file
 * is appended at once. Both routes set the one pending selection, which takeSelection() returns
 * and clears.
 */
#include "menu/SongDrops.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/FolderSearch.h"

namespace beatclimb {

SongDrops::Outcome SongDrops::drop(const std::string& path, SongLibrary& library) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // Only the folder dropped last picks the song to select.
    for (Search& s : searches_) s.selectFirst = false;
    SongLibrarySources sources;
    sources.musicFolders = std::vector<std::string>{path};
    sources.pattern = pattern_;
    Search search{std::make_unique<SongLibrary>(std::move(sources)), 0, true};
    search.found->start();
    searches_.push_back(std::move(search));
    return Outcome::Folder;
  }
  const std::string name = std::filesystem::path(path).filename().string();
  if (!platform::FolderSearch::matches(pattern_, name) || !std::filesystem::is_regular_file(path, ec)) {
    return Outcome::NotASong;
  }
  // Otherwise a folder dropped earlier would replace this file's selection when its first song
  // turns up in a later poll().
  for (Search& s : searches_) s.selectFirst = false;
  selection_ = library.append(path);
  return Outcome::Song;
}

void SongDrops::poll(SongLibrary& library) {
  for (Search& s : searches_) {
    s.found->poll();
    for (; s.handedOver < s.found->size(); ++s.handedOver) {
      const std::size_t index = library.append(s.found->path(s.handedOver));
      if (s.selectFirst) {
        selection_ = index;
        s.selectFirst = false;
      }
    }
  }
  // Erasing a finished search is what lets searching() turn false.
  std::erase_if(searches_, [](const Search& s) { return s.found->complete() && s.handedOver == s.found->size(); });
}

std::optional<std::size_t> SongDrops::takeSelection() { return std::exchange(selection_, std::nullopt); }

bool SongDrops::searching() const { return !searches_.empty(); }

}  // namespace beatclimb
