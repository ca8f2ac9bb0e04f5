#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "storage/Decoded.h"

// What every fuzz target asserts about one input, beyond "no sanitizer
// report, no timeout, no runaway allocation" (libFuzzer's own checks):
// - a decoder answers with a value or with a reason, never with neither;
// - a value it accepts is one our writer can store again, and the stored
//   form reads back to the same bytes once more: encode(decode(x)) is a
//   fixed point. A decoder that accepted something the writer mangles would
//   turn a readable file into an unreadable one on the next save.
namespace beatclimb::fuzz {

[[noreturn]] inline void fault(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

template <class T, class Decode, class Encode>
void check(const std::uint8_t* data, std::size_t size, Decode decode, Encode encode) {
  const std::span<const std::uint8_t> bytes(data, size);
  const Decoded<T> first = decode(bytes);
  if (!first) {
    if (first.error.empty()) fault("unreadable without a reason");
    return;
  }
  if (!first.error.empty()) fault("a value together with an error");
  const std::vector<std::uint8_t> stored = encode(*first.value);
  const Decoded<T> again = decode(stored);
  if (!again) {
    std::fprintf(stderr, "re-read error: %s\n", again.error.c_str());
    fault("a value read from the input cannot be read back after saving it");
  }
  if (encode(*again.value) != stored) fault("saving a re-read value changes its bytes");
}

}  // namespace beatclimb::fuzz
