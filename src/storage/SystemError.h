#pragma once

#include <string>

namespace beatclimb {

// The system's own words for an errno value, in lower case so that they read
// as the end of a message: "no space left on device", "read-only file
// system", "permission denied".
struct SystemError {
  static std::string reason(int error);
};

}  // namespace beatclimb
