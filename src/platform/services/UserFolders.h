#pragma once

#include <string>

namespace platform {

// Folders of the desktop user's own, as their desktop names them.
class UserFolders {
 public:
  // How long xdg-user-dir may take before the answer is given up: it is a
  // small shell script that reads one file, done in milliseconds.
  static constexpr int kAnswerTimeoutMs = 2000;

  // The user's music folder: what `xdg-user-dir MUSIC` answers when that
  // command exists and names a folder, else $HOME/Music. xdg-user-dir
  // answers with the home folder itself when no music folder is set, and
  // that counts as no answer: a song search would otherwise walk the whole
  // home folder (caches, build trees, mail). Empty when there is no home
  // folder. Starts a process: call it off the main thread.
  static std::string music();

  // The home folder: $HOME, else the account's entry; empty when neither.
  static std::string home();
};

}  // namespace platform
