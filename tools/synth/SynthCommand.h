#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace beatclimb::synth {

// beatclimb-synth [--seconds N] [--seed S] OUT
// Writes a synthetic song to OUT in the format its extension names (.wav,
// .flac, .ogg, .opus, .mp3). Returns the process exit code: 0 written,
// 1 the file could not be written, 2 bad usage.
int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Renders and writes one song; false with *error set when writing failed.
bool writeSynthSong(const std::string& path, double seconds, unsigned long long seed, std::string* error);

}  // namespace beatclimb::synth
