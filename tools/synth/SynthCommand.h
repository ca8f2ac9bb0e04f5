#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace beatclimb::synth {

struct DemoSong;

// beatclimb-synth [--seconds N] [--seed S] OUT
// beatclimb-synth --demo TITLE OUT
// beatclimb-synth --list-demos
// Writes a synthetic song (or the demo song of that title) to OUT in the
// format its extension names (.wav, .flac, .ogg, .opus, .mp3); --list-demos
// prints the demo songs' titles, one a line. Returns the process exit code:
// 0 done, 1 the file could not be written, 2 bad usage.
int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Renders and writes one song; false with *error set when writing failed.
bool writeSynthSong(const std::string& path, double seconds, unsigned long long seed, std::string* error);
// The same for a demo song, at 44.1 kHz (48 kHz for Opus).
bool writeDemoSong(const std::string& path, const DemoSong& song, std::string* error);

}  // namespace beatclimb::synth
