/*
 * Writes a cache record as lines of text and reads it back strictly. encode and decode spell out
 * the same keys in the same order, so a change to one needs the same change to the other. decode
 * checks the first line itself and gives the rest to LineReader, which uses up one line with each
 * call of next and keeps the message of the failure that ended the reading.
 */
#include "storage/SongCacheRecord.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "storage/Checksum.h"

namespace beatclimb {
namespace {

// The trailing space belongs to it, as the version number follows directly.
constexpr std::string_view kMagic = "beatclimb song cache ";

std::string fileLine(const char* name, const CachedFile& f) {
  return std::string(name) + " " + std::to_string(f.bytes) + " " + Checksum::hex(f.checksum) + "\n";
}

// Reads the lines in their fixed order; each call checks one and says what
// was wrong with it.
class LineReader {
 public:
  // The text is not copied, and the words handed out point into it, so it must outlive both the
  // reader and those words.
  explicit LineReader(std::string_view text) : text_(text) {}

  // The words after `key` on the next line, or an error naming the line.
  bool next(std::string_view key, std::size_t words, std::vector<std::string_view>& out) {
    // Counted before the line is read, so messages name the line at hand: the first call makes it
    // 2, the line of song.bytes.
    ++line_;
    const std::size_t end = text_.find('\n');
    // A last line without its newline is refused, so a file cut off at "spectrum.frames 89" is not
    // taken to say 89 frames.
    if (end == std::string_view::npos) return fail(text_.empty() ? "ends before " + std::string(key) : "a line without its end");
    std::string_view line = text_.substr(0, end);
    text_.remove_prefix(end + 1);
    out.clear();
    // Splits at single spaces. Two spaces between words yield an empty word, which then upsets the
    // count below.
    while (!line.empty()) {
      const std::size_t space = line.find(' ');
      out.push_back(line.substr(0, space));
      line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    if (out.empty() || out[0] != key || out.size() != words + 1) return fail("line " + std::to_string(line_) + " is not \"" + std::string(key) + "\" with " + std::to_string(words) + " values");
    // The key is dropped, so w[0] is the first value for the caller.
    out.erase(out.begin());
    return true;
  }

  template <class T>
  bool number(std::string_view word, T& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "12x" stops at the x and is refused, as is a number too
    // large for T. The minus sign is tested separately because the signed fields would otherwise
    // accept "-1".
    if (ec != std::errc{} || end != word.data() + word.size() || word.empty() || word[0] == '-') {
      return fail("line " + std::to_string(line_) + ": \"" + std::string(word) + "\" is not a number");
    }
    return true;
  }

  bool hex(std::string_view word, std::uint64_t& value) {
    const auto parsed = Checksum::parseHex(word);
    if (!parsed) return fail("line " + std::to_string(line_) + ": \"" + std::string(word) + "\" is not a checksum");
    value = *parsed;
    return true;
  }

  bool file(const char* name, CachedFile& f) {
    std::vector<std::string_view> w;
    return next(name, 2, w) && number(w[0], f.bytes) && hex(w[1], f.checksum);
  }

  bool atEnd() { return text_.empty() || fail("more after the last line"); }

  const std::string& error() const { return error_; }

 private:
  bool fail(std::string reason) {
    error_ = "cache record: " + std::move(reason);
    return false;
  }

  std::string_view text_;
  int line_ = 1;  // the format line is the first
  std::string error_;
};

}  // namespace

std::string SongLength::text() const {
  return std::to_string(samples) + " samples of " + std::to_string(channels) + " channels at " + std::to_string(rate) +
         " Hz";
}

// Each line ends in a newline, the last one too, since LineReader refuses a line without it.
std::string SongCacheRecord::encode() const {
  return std::string(kMagic) + std::to_string(kFormatVersion) + "\n" +  //
         "song.bytes " + std::to_string(songBytes) + "\n" +             //
         "song.fingerprint " + Checksum::hex(songFingerprint) + "\n" +  //
         "song.length " + std::to_string(length.samples) + " " + std::to_string(length.channels) + " " +
         std::to_string(length.rate) + "\n" +  //
         fileLine("level_data.vqx", level) + fileLine("level_version.vqx", version) +
         fileLine("spectrum_data.vqx", spectrum) +  //
         "spectrum.frames " + std::to_string(spectrumFrames) + "\n";
}

Decoded<SongCacheRecord> SongCacheRecord::decode(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Decoded<SongCacheRecord> out;
  const std::string expected = std::string(kMagic) + std::to_string(kFormatVersion) + "\n";
  // The magic is tested alone first, to tell a foreign file from a record of another version.
  if (!text.starts_with(kMagic)) {
    out.error = "cache record: not a beatclimb cache record";
    return out;
  }
  // The newline in the expected text matters: without it, version 10 would pass as version 1.
  if (!text.starts_with(expected)) {
    out.error = "cache record: another format version than " + std::to_string(kFormatVersion);
    return out;
  }
  LineReader in(text.substr(expected.size()));
  SongCacheRecord r;
  std::vector<std::string_view> w;
  // The chain runs left to right and stops at the first failure. Each next refills w and
  // guarantees the number of values asked for, so the indexes after it are in range and belong to
  // the line just read.
  const bool read = in.next("song.bytes", 1, w) && in.number(w[0], r.songBytes) &&   //
                    in.next("song.fingerprint", 1, w) && in.hex(w[0], r.songFingerprint) &&  //
                    in.next("song.length", 3, w) && in.number(w[0], r.length.samples) &&
                    in.number(w[1], r.length.channels) && in.number(w[2], r.length.rate) &&  //
                    in.file("level_data.vqx", r.level) && in.file("level_version.vqx", r.version) &&
                    in.file("spectrum_data.vqx", r.spectrum) &&  //
                    in.next("spectrum.frames", 1, w) && in.number(w[0], r.spectrumFrames) && in.atEnd();
  if (!read) {
    out.error = in.error();
    return out;
  }
  // Filled in only after every line has been read, so a half-read record is not handed out.
  out.value = r;
  return out;
}

}  // namespace beatclimb
