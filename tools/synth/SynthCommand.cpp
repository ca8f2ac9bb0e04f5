#include "synth/SynthCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <span>

#include "platform/audio/AudioFileWriter.h"
#include "synth/SongSynth.h"

namespace beatclimb::synth {
namespace {

constexpr const char* kUsage =
    "usage: beatclimb-synth [--seconds N] [--seed S] OUT  (OUT ends in .wav, .flac, .ogg, .opus or .mp3)";
// Longer than any real song, short enough that the whole mix fits in memory.
constexpr double kMaxSeconds = 3600;
constexpr int kRate = 44100;  // Hz; every format here takes it but Opus
constexpr int kOpusRate = 48000;

template <typename T>
bool parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool writeSynthSong(const std::string& path, double seconds, unsigned long long seed, std::string* error) {
  const auto format = platform::audioFileFormatForPath(path);
  if (!format) {
    if (error) *error = "synth: " + path + ": unknown extension";
    return false;
  }
  const int rate = *format == platform::AudioFileFormat::OggOpus ? kOpusRate : kRate;
  const std::vector<float> song = SongSynth({seconds, seed, rate}).render();
  platform::AudioFileWriter writer(path, 2, rate, *format);
  // Blocks of a second or so let the encoder stream instead of taking the
  // whole song in one call.
  constexpr std::size_t kBlock = 2 * 65536;
  const std::span<const float> all(song);
  bool ok = writer.isOpen();
  for (std::size_t i = 0; ok && i < all.size(); i += kBlock)
    ok = writer.write(all.subspan(i, std::min(kBlock, all.size() - i)));
  ok = ok && writer.close();
  if (!ok && error) *error = writer.error();
  return ok;
}

int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  double seconds = 210;
  unsigned long long seed = 1;
  std::string path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--seconds" && hasValue) {
      if (!parse(args[++i], seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > kMaxSeconds) {
        err << "synth: --seconds wants a number of seconds above 0 and at most " << kMaxSeconds << ", not \"" << args[i]
            << "\"\n";
        return 2;
      }
    } else if (arg == "--seed" && hasValue) {
      if (!parse(args[++i], seed)) {
        err << "synth: --seed wants a whole number of 0 or more, not \"" << args[i] << "\"\n";
        return 2;
      }
    } else if (arg == "--help" || arg == "-h") {
      out << kUsage << "\n";
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && path.empty()) {
      path = arg;
    } else {
      err << "synth: unexpected argument \"" << arg << "\"\n" << kUsage << "\n";
      return 2;
    }
  }
  if (path.empty()) {
    err << kUsage << "\n";
    return 2;
  }
  if (!platform::audioFileFormatForPath(path)) {
    err << "synth: " << path << ": unknown extension\n" << kUsage << "\n";
    return 2;
  }
  std::string error;
  if (!writeSynthSong(path, seconds, seed, &error)) {
    err << error << "\n";
    return 1;
  }
  out << path << ": " << seconds << " s, seed " << seed << "\n";
  return 0;
}

}  // namespace beatclimb::synth
