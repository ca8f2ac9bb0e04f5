#include "platform/services/FolderSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <system_error>


namespace platform {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string failure(const fs::path& folder, const std::error_code& ec) {
  return "services: " + folder.string() + ": " + ec.message();
}

// Opening is the only honest test of "can be listed": permission bits say
// nothing for a privileged user, and ACLs or mount options can refuse anyway.
bool canList(const fs::path& folder, std::vector<std::string>& skipped) {
  std::error_code ec;
  fs::directory_iterator probe(folder, ec);
  if (ec) skipped.push_back(failure(folder, ec) + " (skipped)");
  return !ec;
}

// access() asks the kernel with every rule that applies (ACLs, read-only
// mounts aside), and costs no open: a library walk makes this call per song.
bool canRead(const std::string& file, std::vector<std::string>& skipped) {
  if (::access(file.c_str(), R_OK) == 0) return true;
  skipped.push_back("services: " + file + ": " + std::error_code(errno, std::generic_category()).message() +
                    " (skipped)");
  return false;
}

}  // namespace

bool FolderSearch::matches(std::string_view pattern, std::string_view name) {
  for (std::size_t from = 0;;) {
    const std::size_t bar = pattern.find(';', from);
    if (matchesOne(pattern.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from), name)) {
      return true;
    }
    if (bar == std::string_view::npos) return false;
    from = bar + 1;
  }
}

bool FolderSearch::matchesOne(std::string_view pattern, std::string_view name) {
  // Greedy matching with one backtrack point: on a mismatch, let the last '*'
  // swallow one more character. Linear enough for file names, and no
  // recursion for patterns like "*a*a*a*b".
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool FolderSearch::firstVisit(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  return seen_.insert({static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)})
      .second;
}

FolderListing FolderSearch::list(const std::string& folder) {
  FolderListing listing;
  std::error_code ec;
  const fs::path root = fs::absolute(folder, ec);
  if (ec) {
    listing.error = failure(folder, ec);
    return listing;
  }

  fs::directory_iterator it(root, ec);
  if (ec) {
    listing.error = failure(root, ec);
    return listing;
  }
  // Listed folders count as visited, so a link back up to one is not followed.
  firstVisit(root.string());

  std::vector<fs::path> folders;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    std::error_code typeError;
    // is_directory and is_regular_file follow links: a link to a folder is a
    // folder, a link to a song is a song, a dangling link is neither.
    if (entry.is_directory(typeError)) {
      folders.push_back(entry.path());
    } else if (entry.is_regular_file(typeError) && matches(pattern_, entry.path().filename().string())) {
      listing.files.push_back(entry.path().string());
    }
  }
  if (ec) {
    listing.error = failure(root, ec);
    listing.files.clear();
    return listing;
  }

  // Every entry shares the folder's prefix, so sorting whole paths sorts by
  // name. Folders are sorted before they are marked: when two links reach
  // the same folder, the first by name is the one kept, on every run.
  std::sort(folders.begin(), folders.end());
  for (const fs::path& sub : folders) {
    if (canList(sub, listing.skipped) && firstVisit(sub.string())) listing.subfolders.push_back(sub.string());
  }
  std::sort(listing.files.begin(), listing.files.end());
  std::erase_if(listing.files, [&](const std::string& file) { return !canRead(file, listing.skipped); });
  listing.readable = true;
  return listing;
}

}  // namespace platform
