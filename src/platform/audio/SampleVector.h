#pragma once

#include <vector>

#include "platform/core/LargeBufferAllocator.h"

namespace platform {

// The interleaved samples of a decoded song.
//
// Sizing one never zeroes it: the decoders size the buffer for what a file
// says it holds and write every sample they keep, so a zeroing pass would
// only walk the whole song once more. It would also turn a header's claim
// into memory: the pages of a buffer that is sized but not written are only
// reserved, and a file that claims an hour but holds five seconds costs five
// seconds of memory (in 2 MiB steps where the kernel gives huge pages). Read
// nothing that has not been written.
using SampleVector = std::vector<float, UninitializedLargeBufferAllocator<float>>;

}  // namespace platform
