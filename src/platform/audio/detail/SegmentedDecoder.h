#pragma once

#include <sndfile.h>

#include <stop_token>
#include <string>
#include <vector>

#include "platform/audio/SampleVector.h"

// Private to the audio folder: the parallel half of decodeAudioFile.

namespace platform {

// The number of segments a file opened with info is decoded in, given the
// threads available (0: as many as the hardware runs). 1 means "decode in one
// sequential pass": the file is too short to gain, cannot seek, uses a codec
// whose seeking is not known to be exact, or claims more than maxFrames.
int segmentCountFor(const SF_INFO& info, unsigned threads, sf_count_t maxFrames);

enum class SegmentedDecodeStatus {
  Decoded,
  Refused,  // something contradicted the file's own account of itself; decode sequentially
  Cancelled,
};

struct SegmentedDecode {
  SegmentedDecodeStatus status = SegmentedDecodeStatus::Refused;
  SampleVector samples;  // interleaved, exactly info.frames frames, when Decoded
};

// Decodes the file at path, described by info, in `segments` slices at once,
// each on its own thread with its own libsndfile handle, straight into one
// buffer. Decoded only when the result is the sequential decode, sample for
// sample; see the .cpp for how that is checked.
SegmentedDecode decodeInSegments(const std::string& path, const SF_INFO& info, int segments, std::stop_token stop);

}  // namespace platform
