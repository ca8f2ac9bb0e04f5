/*
 * Turns settings into text and back, and keeps that text on disk. Saving clamps and formats the
 * values, then hands the bytes to SaveFile::write. Loading checks that the path is a file of
 * reasonable size, reads it whole and parses it; one bad line rejects the entire text rather than
 * giving half of the settings. A rejected file is logged and, unless it is a folder, renamed, so
 * that a later save does not overwrite it. Neither direction touches Settings::current(): the
 * caller passes the values in and puts loaded ones in force.
 */
#include "menu/SettingsFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/core/ConfigPath.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"
#include "storage/SaveFile.h"

namespace beatclimb {
namespace {

// format and parse share these names. Renaming one makes the line in existing files an unknown
// name, which parse skips, so the player's value falls back to the default without an error.
constexpr std::string_view kVolume = "music_volume";
constexpr std::string_view kFullScreen = "full_screen";
constexpr std::string_view kCalm = "calm_visuals";
constexpr std::string_view kOffset = "audio_offset_ms";

// Also drops a trailing '\r', so a file saved with Windows line ends reads the same. The result is
// a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<bool> readBool(std::string_view v) {
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return std::nullopt;
}

// The number must fill the whole value: for "40ms" std::from_chars stops at the 'm', end is not
// the end of the text, and the result is nullopt. An empty value or one too large for T fails
// through ec.
template <class T>
std::optional<T> readNumber(std::string_view v) {
  T value{};
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  return value;
}

// Keeps two decimals, so 0.333 is read back as 0.33.
std::string formatVolume(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  return buffer;
}

// "20261224-071502": sorts by date, and two files kept aside in one day differ.
std::string localStamp() {
  const platform::Ticks local = platform::LocalTime::nowLocal();
  // Shifts the ticks to the Unix epoch and cuts them to whole seconds. gmtime_r then splits them
  // as they are; localtime_r would add the time zone a second time.
  const std::time_t seconds = static_cast<std::time_t>((local - platform::kUnixEpochTicks) / platform::kTicksPerSecond);
  std::tm tm{};
  gmtime_r(&seconds, &tm);  // the ticks are local already
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// Renames the unreadable file out of the way; the new name, or nullopt.
std::optional<std::string> keepAside(const std::string& path) {
  std::string aside = path + ".unreadable-" + localStamp();
  // Two files set aside within the same second would share a name, so the second gets "-2", the
  // next "-3" and so on.
  for (int n = 2; std::filesystem::exists(aside) && n < 100; ++n) {
    aside = path + ".unreadable-" + localStamp() + "-" + std::to_string(n);
  }
  std::error_code ec;
  // With an error_code the rename reports failure here instead of throwing, so load can still
  // return the defaults.
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    platform::Log::write("settings: " + path + ": cannot keep the unreadable file aside: " + ec.message());
    return std::nullopt;
  }
  return aside;
}

}  // namespace

std::string SettingsFile::path() { return platform::ConfigPath::configPath() + "/" + kFileName; }

std::string SettingsFile::format(const Settings& in) {
  const Settings s = in.clamped();
  std::string out = "# beatclimb settings: written by the game, may be edited while it is closed\n";
  out += std::string(kVolume) + " = " + formatVolume(s.musicVolume) + "\n";
  out += std::string(kFullScreen) + " = " + (s.fullScreen ? "true" : "false") + "\n";
  out += std::string(kCalm) + " = " + (s.calmVisuals ? "true" : "false") + "\n";
  out += std::string(kOffset) + " = " + std::to_string(s.audioOffsetMs) + "\n";
  return out;
}

std::optional<Settings> SettingsFile::parse(std::string_view text, std::string* error) {
  // Starts from the defaults, so a setting without a line keeps its default and an empty text is
  // valid.
  Settings s;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) -> std::optional<Settings> {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "not a text file";
    return std::nullopt;
  }
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in an error matches what a text editor
    // shows.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    // A last line without '\n' gives npos: the line is then the whole remaining text, and emptying
    // the text ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected name = value");
    const std::string_view name = trim(line.substr(0, eq));
    const std::string_view value = trim(line.substr(eq + 1));
    auto bad = [&] {
      std::string why(1, '\'');
      why.append(value).append("' is not a value for ").append(name);
      return fail(why);
    };
    if (name == kVolume) {
      const auto v = readNumber<float>(value);
      // std::from_chars reads "inf" and "nan" as valid floats, so they are turned away here. A
      // finite value outside the range passes and is clamped at the end.
      if (!v || !std::isfinite(*v)) return bad();
      s.musicVolume = *v;
    } else if (name == kFullScreen || name == kCalm) {
      const auto v = readBool(value);
      if (!v) return bad();
      (name == kFullScreen ? s.fullScreen : s.calmVisuals) = *v;
    } else if (name == kOffset) {
      // Read wider than int so that a far too large number is clamped, not rejected: 5000000000
      // does not fit a 32-bit int but still becomes 500.
      const auto v = readNumber<long long>(value);
      if (!v) return bad();
      s.audioOffsetMs = static_cast<int>(std::clamp<long long>(*v, Settings::kMinAudioOffsetMs,
                                                                Settings::kMaxAudioOffsetMs));
    } else if (name.empty()) {
      return fail("a value without a name");
    }
    // Any other name is a later build's setting: skipped.
  }
  return s.clamped();
}

SettingsFile::Loaded SettingsFile::load() {
  const std::string file = path();
  Loaded loaded;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return loaded;

  std::string why;
  std::optional<Settings> parsed;
  if (std::filesystem::is_directory(file, ec)) {
    why = "it is a folder";
  } else if (const auto size = std::filesystem::file_size(file, ec); ec) {
    why = ec.message();
  } else if (size > kMaxBytes) {
    // The size is tested before reading, so a huge file is never loaded into memory.
    why = "larger than " + std::to_string(kMaxBytes) + " bytes";
  } else if (std::ifstream in(file, std::ios::binary); !in) {
    why = "cannot open it";
  } else {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    parsed = parse(text, &why);
  }
  if (parsed) {
    loaded.settings = *parsed;
    return loaded;
  }
  platform::Log::write("settings: " + file + ": " + why);
  // A folder in the file's place stays where it is, so the notice must not claim that anything was
  // reset or kept.
  if (std::filesystem::is_directory(file, ec)) {
    loaded.notice = "Settings could not be read: defaults are used.";
  } else if (const auto aside = keepAside(file)) {
    loaded.notice = "Settings could not be read and were reset; the old file is kept as " +
                    std::filesystem::path(*aside).filename().string() + ".";
  } else {
    loaded.notice = "Settings could not be read: defaults are used.";
  }
  return loaded;
}

bool SettingsFile::save(const Settings& settings, std::string* error) {
  const std::string file = path();
  std::error_code ec;
  // A folder that exists already is no error, so this can run on every save.
  std::filesystem::create_directories(platform::ConfigPath::configPath(), ec);
  if (ec) {
    if (error) *error = "settings: " + platform::ConfigPath::configPath() + ": cannot create: " + ec.message();
    return false;
  }
  const std::string text = format(settings);
  std::string why;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!SaveFile::write(file, std::span<const std::uint8_t>(bytes, text.size()), why)) {
    if (error) *error = "settings: " + file + ": " + why;
    platform::Log::write("settings: " + file + ": " + why);
    return false;
  }
  return true;
}

}  // namespace beatclimb
