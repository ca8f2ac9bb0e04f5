#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// A zeroed buffer of count samples, for a whole decoded song.
//
// A 3-minute stereo song is some 75 MB. Zeroing that through ordinary 4 KB
// pages costs one page fault per page, tens of milliseconds on one thread
// before decoding starts (more than the parallel decode itself). Where the
// kernel offers transparent huge pages on request, the buffer asks for them
// first, which takes the faults down by a factor of 512. Elsewhere this is a
// plain std::vector<float>(count).
std::vector<float> allocateSamples(std::size_t count);

}  // namespace platform
