#pragma once

#include <functional>
#include <optional>

#include "storage/UserData.h"

namespace beatclimb {

// A profile write taken off the main thread: the first start's, whose flush
// to the disk (a few milliseconds, more on a busy one) would otherwise land
// in the menu's first frame. While it runs, the profile it writes is what
// the profile's readers get (FileHandler::LoadUserData), so nothing waits to
// read it. What writes the profile, or reads the file to change it, waits
// for the write to end first (FileHandler::saveUserData and the energy
// clock's reads), so that the writes stay in order and each one sees the
// one before it.
//
// One write at a time: start waits for one still under way. Every call is
// for the main thread; the worker's own calls into the store pass through
// (it neither waits for itself nor reads its own pending profile).
class ProfileWriteBehind {
 public:
  // Runs write on a worker thread; readers get profile until it has ended.
  static void start(UserData profile, std::function<void()> write);
  // The profile that the write under way is writing; none when there is no
  // write under way, and on the worker's own thread.
  static std::optional<UserData> pending();
  // Returns once no write is under way; at once on the worker's thread.
  static void wait();
};

}  // namespace beatclimb
