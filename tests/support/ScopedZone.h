#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace testing_support {

// Switches the process's time zone (TZ) for the life of the object.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    set(zone);
  }
  ~ScopedZone() {
    if (hadOld_) {
      set(old_.c_str());
    } else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

  // Moves to another zone, as a player who travels does.
  static void set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace testing_support
