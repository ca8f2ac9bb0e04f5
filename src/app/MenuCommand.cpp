/*
 * Runs the song menu from its own arguments: parse() turns them into Options, and main() loads the
 * settings, fills a PlayOptions, starts a PlaySession and steps it frame by frame. After each step
 * a MenuProbe looks at the menu and notes when it became ready, fully listed and audible. At the
 * end finish() adds the frame timings, and the resulting MenuSummary is printed as JSON if asked
 * for. The data folder is set before the settings are loaded, and the settings before the session
 * is built.
 */
#include "app/MenuCommand.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <ostream>
#include <thread>
#include <algorithm>

#include "app/DisplayText.h"
#include "app/JsonObjectWriter.h"
#include "app/PlaySession.h"
#include "menu/MenuHandler.h"
#include "menu/PluginWrapper.h"
#include "menu/Settings.h"
#include "menu/SettingsFile.h"
#include "pipeline/References.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessClock.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/GameHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace beatclimb {
namespace {

constexpr int kUsageError = 2;
constexpr int kFramesAfterListed = 60;  // headless without --frames: a second of the full list
constexpr double kFrameSeconds = 1.0 / 60;

// The whole text must be one number: "12x", "+5", an empty text and a value too large for long
// long are refused, and so is anything below least.
std::optional<long long> wholeNumber(const std::string& text, long long least) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < least) return std::nullopt;
  return value;
}

// Counts from the start of the process, so readyMs and listedMs include the time spent before the
// first frame.
double nowMs() { return platform::ProcessClock::secondsSinceStart() * 1000; }

// Has no meaningful zero; only the difference between two readings is used, for previewMs.
double steadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What a headless run watches of the menu, frame by frame.
class MenuProbe {
 public:
  // Keeps a reference, so the host must outlive the probe.
  explicit MenuProbe(platform::GameHost& host) : host_(host) {}

  // Call once after each step, with frames counted from 1. Each mark is set on the first frame
  // that meets its condition and is not moved later, so its precision is one frame.
  void afterFrame(long long frame) {
    MenuHandler* menu = findMenu();
    if (!menu || !menu->hasStarted()) return;
    const platform::ScrollSnapList* list = menu->musicList.get();
    // With no songs there will be no row to wait for, so an empty list counts as ready too.
    const bool rows = References::songs.empty() || (list && list->madePanelCount() > 0);
    if (!summary_.readyMs && rows) summary_.readyMs = nowMs();
    // Only the first song shown starts this clock. Moving on to another song before the sound
    // begins does not restart it.
    if (pickedAt_ < 0 && menu->shownSong()) pickedAt_ = steadyMs();
    const platform::AudioSource* source = References::src;
    if (pickedAt_ >= 0 && !summary_.previewMs && source && source->isPlaying()) {
      summary_.previewMs = steadyMs() - pickedAt_;
    }
    PluginWrapper* wrapper = menu->songLibrary.get();
    const SongLibrary* library = wrapper ? wrapper->library() : nullptr;
    // A complete library is not enough: the song list must also have caught up with its size.
    // Without a library there is nothing to wait for.
    const bool listed = !library || (library->complete() && References::songs.size() >= library->size());
    if (!summary_.listedMs && listed) {
      summary_.listedMs = nowMs();
      listedFrame_ = frame;
    }
  }

  bool listed() const { return summary_.listedMs.has_value(); }
  long long listedFrame() const { return listedFrame_; }

  // Meant for after the last frame, because the percentiles are taken from the host's figures up
  // to that point.
  MenuSummary finish(long long frames) {
    summary_.frames = frames;
    summary_.songs = References::songs.size();
    const auto& work = host_.frameStats().workMs();
    const auto& draw = host_.frameStats().drawMs();
    // Frame 1 is the sum of its work and its drawing, and stays unset when either was not
    // recorded.
    if (!work.empty() && !draw.empty()) summary_.firstFrameMs = static_cast<double>(work[0]) + draw[0];
    const auto [from, to] = MenuSummary::measuredFrames(listed() ? std::optional(listedFrame_) : std::nullopt, frames);
    auto measured = [from = from, to = to](const std::vector<float>& all) {
      // Frame n's figures stand at index n - 1.
      const auto begin = static_cast<std::size_t>(from - 1);
      // Cut to the figures that exist. A run of one frame gives the range 2 to 1, so begin and end
      // are both 1 and the result is empty.
      const std::size_t end = std::min(static_cast<std::size_t>(to), all.size());
      return begin < end ? std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(begin),
                                              all.begin() + static_cast<std::ptrdiff_t>(end))
                         : std::vector<float>();
    };
    summary_.frameMsP99 = platform::FrameStats::percentile(measured(work), 99);
    summary_.drawMsP99 = platform::FrameStats::percentile(measured(draw), 99);
    return summary_;
  }

 private:
  // Looked up anew each frame, so no pointer is kept across a change of scene. Null while another
  // scene than the first is active, which makes afterFrame() skip that frame.
  MenuHandler* findMenu() {
    if (host_.engine().scenes().activeSceneIndex() != 0) return nullptr;
    platform::GameObject* canvas = platform::GameObject::find("MenuCanvas");
    return canvas ? canvas->getComponent<MenuHandler>() : nullptr;
  }

  platform::GameHost& host_;
  MenuSummary summary_;
  double pickedAt_ = -1;  // steady milliseconds; none yet while negative
  // Means something only once listed() is true; until then it is 0, which is no frame's number.
  long long listedFrame_ = 0;
};

}  // namespace

std::pair<long long, long long> MenuSummary::measuredFrames(std::optional<long long> listedFrame, long long frames) {
  // Frame 1 does the start's one-off work and is reported apart; a
  // percentile over the handful of frames a small library takes to list
  // would be their maximum.
  const long long filled = listedFrame.value_or(frames);
  // Both ends are inclusive. If kMeasuredFrames is 120, a list filled at frame 40 of 500 gives 2
  // to 121, one filled at frame 300 gives 2 to 300, and a run of 50 frames gives 2 to 50.
  return {2, std::min(std::max(filled, 1 + kMeasuredFrames), frames)};
}

std::string MenuSummary::toJson() const {
  JsonObjectWriter json;
  // A mark that was not reached is printed as null, so it cannot be read as 0 ms. The figures are
  // narrowed because the writer takes floats.
  auto optional = [&json](const char* key, const std::optional<double>& value) {
    if (value) json.number(key, static_cast<float>(*value));
    else json.null(key);
  };
  json.integer("songs", static_cast<long long>(songs));
  optional("readyMs", readyMs);
  optional("listedMs", listedMs);
  json.number("frameMsP99", static_cast<float>(frameMsP99)).number("drawMsP99", static_cast<float>(drawMsP99));
  optional("firstFrameMs", firstFrameMs);
  optional("previewMs", previewMs);
  json.integer("frames", frames);
  return json.str();
}

const char* MenuCommand::usage() {
  return "usage: beatclimb [menu] [--music DIR]... [--data DIR] [--headless] [--frames N] [--summary]\n"
         "                      [--screenshot FRAME=FILE]... [--seed N] [--verbose] [FILE]...\n"
         "  FILE                 a song to list first and show (more may follow)\n"
         "  --music DIR          a folder to search for songs, instead of the music folder\n"
         "                       (xdg-user-dir MUSIC, or ~/Music); may be given again. The demo\n"
         "                       songs are always listed\n"
         "  --headless           no window and no sound card, on a simulated clock, as fast as it goes\n"
         "  --frames N           stop after N frames (headless default: a second after the list is\n"
         "                       complete, and 121 frames at least)\n"
         "  --summary            print what the menu took as one JSON object on stdout: songs,\n"
         "                       readyMs, listedMs, frameMsP99, drawMsP99, firstFrameMs, previewMs,\n"
         "                       frames\n"
         "  --screenshot F=FILE  write frame F as a PNG (repeatable)\n"
         "  --seed N             the seed of the menu's random song picks (headless default: a fixed\n"
         "                       one; in a window: a new one each start)\n"
         "Keys: arrows and the wheel browse the songs, typing finds one, Enter plays, Esc goes\n"
         "back, F5 looks for songs added since, F11 toggles full screen. Files and folders dropped\n"
         "onto the window are added.\n";
}

// On failure returns nothing and writes the reason to *error, which must not be null. Reading goes
// on after --help, so a bad option behind it is still an error. A repeated --music or --screenshot
// adds to its list, while for --data, --frames and --seed the last one counts.
std::optional<MenuCommand::Options> MenuCommand::parse(const std::vector<std::string>& args, std::string* error) {
  Options options;
  auto fail = [&](std::string message) {
    *error = "menu: " + std::move(message);
    return std::nullopt;
  };
  // Steps i onto the value, so the loop does not read it again as an argument. An empty value
  // counts as missing.
  auto value = [&](std::size_t& i) -> std::optional<std::string> {
    if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
    return args[++i];
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" are too short to be options and are taken as files.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--music" || arg == "--data") {
      const auto dir = value(i);
      if (!dir) return fail(arg + " needs a directory");
      if (arg == "--music") options.musicDirs.push_back(*dir);
      else options.dataDir = *dir;
    } else if (arg == "--frames") {
      const auto text = value(i);
      const auto n = text ? wholeNumber(*text, 1) : std::nullopt;
      // The upper limit keeps the cast to int in range. 0 is refused because main() reads it as
      // "no limit given".
      if (!n || *n > 1'000'000'000) return fail("--frames needs a whole number above 0");
      options.frames = static_cast<int>(*n);
    } else if (arg == "--seed") {
      const auto text = value(i);
      const auto n = text ? wholeNumber(*text, 0) : std::nullopt;
      if (!n || *n > std::numeric_limits<std::uint32_t>::max()) {
        return fail("--seed needs a whole number from 0 to 4294967295");
      }
      options.seed = static_cast<std::uint32_t>(*n);
    } else if (arg == "--screenshot") {
      const auto text = value(i);
      // Split at the first '=', so the file name may contain more of them: 60=a=b.png is frame 60
      // and the file a=b.png.
      const std::size_t eq = text ? text->find('=') : std::string::npos;
      const auto frame = eq != std::string::npos ? wholeNumber(text->substr(0, eq), 1) : std::nullopt;
      // A missing '=' leaves frame empty and ends the test there, so eq + 1 is not evaluated on
      // npos.
      if (!frame || eq + 1 >= text->size()) return fail("--screenshot needs FRAME=FILE, a frame from 1 and the PNG");
      options.screenshots.emplace_back(*frame, text->substr(eq + 1));
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }
  return options;
}

// Returns 2 for bad arguments and 1 for a missing song file, no display, a failed start or a
// screenshot that could not be saved, otherwise 0.
int MenuCommand::main(const std::vector<std::string>& args, const std::vector<std::string>& demoSongs,
                      std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Options> options = parse(args, &error);
  if (!options) {
    err << "beatclimb: " << error << "\n" << usage();
    return kUsageError;
  }
  if (options->help) {
    out << usage();
    return 0;
  }
  if (options->dataDir) platform::DataPath::setPersistentDataPath(*options->dataDir);
  if (options->verbose) platform::Log::toStderr();

  std::vector<std::string> files;
  // The files are checked before the session is built, and the first missing one ends the command.
  // If a path cannot be made absolute, it is kept as it was typed.
  for (const std::string& file : options->files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      err << "beatclimb: " << displayText(file) << ": no such song file\n";
      return 1;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    files.push_back(ec ? file : absolute.lexically_normal().string());
  }

  SettingsFile::Loaded settings = SettingsFile::load();
  Settings::current() = settings.settings;
  PlayOptions play;
  play.headless = options->headless;
  play.songs = files;
  // The named files go in before the demo songs, and the first of them is the one shown at the
  // start.
  play.songs.insert(play.songs.end(), demoSongs.begin(), demoSongs.end());
  if (!files.empty()) play.showAtStart = files.front();
  play.menuSeed = options->seed;
  play.searchMusic = true;
  play.musicFolders = options->musicDirs;
  play.autoStart = false;
  play.drawEveryFrame = true;  // the menu's frames are measured as a window draws them
  // The saved setting is ignored without a window.
  play.fullScreen = settings.settings.fullScreen && !options->headless;
  if (settings.notice) play.notices.push_back(*settings.notice);

  PlaySession session(play);
  if (!session.host().hasDisplay()) {
    err << "beatclimb: " << platform::DisplayCheck::kNoDisplay << "\n";
    return 1;
  }
  if (!session.start(&error)) {
    err << "beatclimb: " << error << "\n";
    return 1;
  }
  MenuProbe probe(session.host());
  int status = 0;
  long long frame = 0;
  std::size_t shot = 0;
  auto shots = options->screenshots;
  // Sorted by frame, so that the single index shot can walk the list once while the frames go up.
  std::sort(shots.begin(), shots.end());
  // A window runs at 60 frames a second; headless, as fast as it goes.
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!session.host().engine().quitRequested()) {
    if (!options->headless) {
      // next is a deadline, so only what is left of the frame is slept: after 10 ms of work, about
      // 6.7 ms.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
      if (const auto now = Clock::now(); next > now) std::this_thread::sleep_for(next - now);
      else next = now;
    }
    session.step();
    ++frame;
    probe.afterFrame(frame);
    // Done before the tests that end the loop, so the last frame can still be captured. Several
    // files may name the same frame. A failed save changes the exit code but does not stop the
    // run.
    for (; shot < shots.size() && shots[shot].first <= frame; ++shot) {
      const platform::SaveResult saved = session.host().renderer().window().screenshot(shots[shot].second);
      if (!saved.ok) {
        err << "beatclimb: " << saved.error << "\n";
        status = 1;
      }
    }
    if (options->frames > 0 && frame >= options->frames) break;
    // Both conditions must hold: a second of frames after the list is full, and enough frames for
    // the percentiles. If kMeasuredFrames is 120, a list full at frame 10 stops at 121 rather than
    // 70, and one full at frame 200 stops at 260. In a window the run goes on until quit or
    // --frames.
    if (options->headless && options->frames == 0 && probe.listed() &&
        frame >= std::max(probe.listedFrame() + kFramesAfterListed, 1 + MenuSummary::kMeasuredFrames)) {
      break;
    }
  }
  // The command's own messages go to err, so a script can read this object from out.
  if (options->summary) out << probe.finish(frame).toJson() << "\n" << std::flush;
  return status;
}

}  // namespace beatclimb
