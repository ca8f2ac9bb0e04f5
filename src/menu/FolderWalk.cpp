#include "menu/FolderWalk.h"

#include <utility>

namespace beatclimb {

std::vector<std::string> FolderWalk::takeNotes() { return std::exchange(notes_, {}); }

void FolderWalk::add(const std::vector<std::string>& files, std::vector<std::string>& found) {
  found.insert(found.end(), files.begin(), files.end());
  files_ += files.size();
}

void FolderWalk::listRoot() {
  platform::FolderListing listing = search_.list(root_);
  notes_.insert(notes_.end(), listing.skipped.begin(), listing.skipped.end());
  if (!listing.readable) {
    rootMissing_ = true;
    notes_.push_back(std::move(listing.error));
    state_ = State::Done;
    return;
  }
  ++folders_;
  rootFiles_ = std::move(listing.files);
  level_ = std::move(listing.subfolders);
  state_ = State::Levels;
}

void FolderWalk::listNext(std::vector<std::string>& found) {
  if (next_ < level_.size()) {
    platform::FolderListing listing = search_.list(level_[next_++]);
    notes_.insert(notes_.end(), listing.skipped.begin(), listing.skipped.end());
    if (!listing.readable) {
      // It could be listed when its parent was: removed or locked since.
      // The rest of the walk does not depend on it.
      notes_.push_back(std::move(listing.error) + " (skipped)");
      return;
    }
    ++folders_;
    add(listing.files, found);
    below_.insert(below_.end(), std::make_move_iterator(listing.subfolders.begin()),
                  std::make_move_iterator(listing.subfolders.end()));
    return;
  }
  // The end of a level. The root closes level 0.
  if (!rootFilesGiven_) {
    rootFilesGiven_ = true;
    add(rootFiles_, found);
    rootFiles_ = {};
  }
  level_ = std::exchange(below_, {});
  next_ = 0;
  if (level_.empty()) state_ = State::Done;
}

bool FolderWalk::step(std::vector<std::string>& found) {
  switch (state_) {
    case State::Root:
      listRoot();
      return true;
    case State::Levels:
      listNext(found);
      return true;
    case State::Done:
      return false;
  }
  return false;
}

}  // namespace beatclimb
