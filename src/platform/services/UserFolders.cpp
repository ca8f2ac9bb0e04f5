/*
 * Finds the user's home and music folders from the environment, the account database and the
 * xdg-user-dir command. music() resolves home() first, needing it both to reject an answer and to
 * build the fallback. Both paths pass through the same slash trimming, so a plain string
 * comparison is enough.
 */
#include "platform/services/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/services/ChildProcess.h"

namespace platform {
namespace {

// The size test keeps the root: "/" stays "/", while "/home/me//" becomes "/home/me".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::string> xdgMusicFolder() {
  std::string error;
  std::optional<ChildProcess> child = ChildProcess::start("xdg-user-dir", {"MUSIC"}, error, true);
  if (!child) return std::nullopt;  // not installed: the usual case outside freedesktop systems
  if (!child->waitFor(std::chrono::milliseconds(UserFolders::kAnswerTimeoutMs))) return std::nullopt;
  if (!child->exitStatus().succeeded()) return std::nullopt;
  std::string answer = child->output();
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  // Accepts one absolute path only: trailing line ends are already gone, so a newline still found
  // here means several lines.
  if (answer.empty() || answer.front() != '/' || answer.find('\n') != std::string::npos) return std::nullopt;
  return withoutTrailingSlashes(std::move(answer));
}

}  // namespace

std::string UserFolders::home() {
  if (const char* h = std::getenv("HOME"); h && *h) return withoutTrailingSlashes(h);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return withoutTrailingSlashes(found->pw_dir);
  }
  return {};
}

std::string UserFolders::music() {
  const std::string homeFolder = home();
  if (const std::optional<std::string> xdg = xdgMusicFolder(); xdg && *xdg != homeFolder) return *xdg;
  if (homeFolder.empty()) return {};
  // A home of "/" is dropped from the prefix, giving "/Music" rather than "//Music".
  return (homeFolder == "/" ? std::string() : homeFolder) + "/Music";
}

}  // namespace platform
