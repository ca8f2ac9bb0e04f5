/*
 * Turns command-line arguments into one rendered song file, or a list of demo titles. The
 * arguments are read in a single pass, then checked against each other, and only then is a song
 * rendered. Both kinds of song go through one writer, which picks the sample rate from the file's
 * extension, has the whole song rendered at that rate and feeds it to the encoder in blocks.
 * Errors travel back as text in a string and end up as exit codes.
 */
#include "synth/SynthCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <span>

#include "platform/audio/AudioFileWriter.h"
#include "synth/DemoSongBook.h"
#include "synth/DemoSynth.h"
#include "synth/SongSynth.h"

namespace beatclimb::synth {
namespace {

constexpr const char* kUsage =
    "usage: beatclimb-synth [--seconds N] [--seed S] OUT\n"
    "       beatclimb-synth --demo TITLE OUT\n"
    "       beatclimb-synth --list-demos\n"
    "OUT ends in .wav, .flac, .ogg, .opus or .mp3";
// Longer than any real song, short enough that the whole mix fits in memory.
constexpr double kMaxSeconds = 3600;
constexpr int kRate = 44100;  // Hz; every format here takes it but Opus
constexpr int kOpusRate = 48000;

// The whole text must be a number, so "12x" fails, as does a minus sign for an unsigned value.
template <typename T>
bool parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// The format is settled before render is called, because the rate depends on it; an unknown
// extension costs no rendering.
template <typename Render>
bool writeSong(const std::string& path, std::string* error, Render render) {
  const auto format = platform::audioFileFormatForPath(path);
  if (!format) {
    if (error) *error = "synth: " + path + ": unknown extension";
    return false;
  }
  const int rate = *format == platform::AudioFileFormat::OggOpus ? kOpusRate : kRate;
  const std::vector<float> song = render(rate);
  platform::AudioFileWriter writer(path, 2, rate, *format);
  // Blocks of a second or so let the encoder stream instead of taking the
  // whole song in one call.
  constexpr std::size_t kBlock = 2 * 65536;
  const std::span<const float> all(song);
  bool ok = writer.isOpen();
  // A block is 65536 frames of two samples, about 1.5 s at 44.1 kHz; the min shortens the last
  // one.
  for (std::size_t i = 0; ok && i < all.size(); i += kBlock)
    ok = writer.write(all.subspan(i, std::min(kBlock, all.size() - i)));
  // Closing can fail too, so its result counts towards success; it is skipped once a write has
  // failed.
  ok = ok && writer.close();
  if (!ok && error) *error = writer.error();
  return ok;
}

std::string demoTitles() {
  std::string titles;
  for (const DemoSong& song : DemoSongBook::songs()) titles += std::string(song.title) + "\n";
  return titles;
}

}  // namespace

bool writeSynthSong(const std::string& path, double seconds, unsigned long long seed, std::string* error) {
  // Capturing by reference works because writeSong calls the lambda before it returns.
  return writeSong(path, error, [&](int rate) { return SongSynth({seconds, seed, rate}).render(); });
}

bool writeDemoSong(const std::string& path, const DemoSong& song, std::string* error) {
  return writeSong(path, error, [&](int rate) { return DemoSynth(song, rate).render(); });
}

int runSynthCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  double seconds = 210;
  unsigned long long seed = 1;
  bool seedOrLength = false;
  const DemoSong* demo = nullptr;
  std::string path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option in last place has no value and falls through to the unexpected argument branch.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--seconds" && hasValue) {
      // from_chars accepts "nan", which would slip past both range comparisons, hence isfinite.
      if (!parse(args[++i], seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > kMaxSeconds) {
        err << "synth: --seconds wants a number of seconds above 0 and at most " << kMaxSeconds << ", not \"" << args[i]
            << "\"\n";
        return 2;
      }
      seedOrLength = true;
    } else if (arg == "--seed" && hasValue) {
      if (!parse(args[++i], seed)) {
        err << "synth: --seed wants a whole number of 0 or more, not \"" << args[i] << "\"\n";
        return 2;
      }
      seedOrLength = true;
    } else if (arg == "--demo" && hasValue) {
      demo = DemoSongBook::find(args[++i]);
      if (!demo) {
        err << "synth: no demo song is called \"" << args[i] << "\"; there are:\n" << demoTitles();
        return 2;
      }
    } else if (arg == "--list-demos" && args.size() == 1) {
      out << demoTitles();
      return 0;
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
  // Checked after the loop so the order of options doesn't matter; the flag also catches a --seed
  // equal to the default.
  if (demo && seedOrLength) {
    err << "synth: a demo song has its own length and seed; --demo takes neither --seconds nor --seed\n";
    return 2;
  }
  // Tested ahead of writeSong so that a bad extension counts as bad usage, exit code 2, and not as
  // a failed write, 1.
  if (!platform::audioFileFormatForPath(path)) {
    err << "synth: " << path << ": unknown extension\n" << kUsage << "\n";
    return 2;
  }
  std::string error;
  if (demo) {
    if (!writeDemoSong(path, *demo, &error)) {
      err << error << "\n";
      return 1;
    }
    out << path << ": " << demo->title << ", " << DemoSynth(*demo).plan().seconds() << " s\n";
    return 0;
  }
  if (!writeSynthSong(path, seconds, seed, &error)) {
    err << error << "\n";
    return 1;
  }
  out << path << ": " << seconds << " s, seed " << seed << "\n";
  return 0;
}

}  // namespace beatclimb::synth
