#pragma once

#include <stdexcept>
#include <string>

namespace beatclimb::nrbf {

// Why a stream could not be read ("truncated at byte 4096"). Thrown only
// inside the reader and the record decoders, which turn it into an
// "unreadable" result at their boundary; it never leaves the storage folder.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace beatclimb::nrbf
