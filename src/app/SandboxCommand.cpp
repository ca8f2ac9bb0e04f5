/*
 * Runs the sandbox scene from command-line arguments. The arguments are first parsed into options,
 * and only a valid set without a help request goes on to build a host, load the one scene and run
 * it. Parsing touches nothing but its result and the error text, so bad usage is reported before
 * any window or scene exists.
 */
#include "app/SandboxCommand.h"

#include <charconv>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/sandbox/SandboxScene.h"

namespace beatclimb {

namespace {

constexpr int kSandboxScene = 0;
constexpr int kUsageError = 2;

// The whole text must be a number: "12x" stops at the x, short of the end, and is refused, as are
// "", "+5" and a value too big for int. Zero is refused too, since 0 frames stands for no limit in
// the options.
std::optional<int> frameCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

const char* SandboxCommand::usage() {
  return "usage: beatclimb sandbox [--headless] [--frames N] [--screenshot FILE] [--verbose]\n"
         "  --headless         no window and no sound card: offscreen video, null audio, simulated clock\n"
         "  --frames N         stop after N frames (default: until the window is closed)\n"
         "  --screenshot FILE  write the last frame as a PNG\n";
}

std::optional<SandboxCommand::Options> SandboxCommand::parse(const std::vector<std::string>& args,
                                                             std::string* error) {
  Options options;
  // Writes through error unchecked, so callers must pass a valid pointer.
  auto fail = [&](std::string message) {
    *error = "sandbox: " + std::move(message);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      if (i + 1 >= args.size()) return fail("--frames needs a number");
      std::optional<int> n = frameCount(args[++i]);
      // The index has already moved on to the value, so args[i] quotes what was typed after
      // --frames.
      if (!n) return fail("--frames needs a whole number above 0, not '" + args[i] + "'");
      options.frames = *n;
    } else if (arg == "--screenshot") {
      // An empty name would look the same as no screenshot asked for.
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--screenshot needs a file");
      options.screenshot = args[++i];
    } else {
      return fail("unknown argument '" + arg + "'");
    }
  }
  // A headless run without a frame limit would never end.
  if (options.headless && options.frames == 0 && !options.help) return fail("--headless needs --frames N");
  return options;
}

int SandboxCommand::run(const Options& options, std::ostream& err) {
  // Comes before the host is built, so that its construction is covered as well.
  if (options.verbose) platform::Log::toStderr();
  platform::GameHostDef def;
  def.window.title = "beatclimb sandbox";
  def.headless = options.headless;
  def.maxFrames = options.frames;
  def.screenshotPath = options.screenshot;
  platform::GameHost host(def);
  // The index must be registered before it can be loaded, and the scene is loaded before the
  // frames start.
  host.engine().scenes().registerScene(kSandboxScene, sandbox::buildSandboxScene);
  host.engine().scenes().loadSceneNow(kSandboxScene);
  const int status = host.run();
  if (status != 0) err << "beatclimb: " << host.failure() << "\n";
  return status;
}

int SandboxCommand::main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<Options> options = parse(args, &error);
  if (!options) {
    err << "beatclimb: " << error << "\n" << usage();
    return kUsageError;
  }
  // Looked at only after a successful parse: --help beside an unknown argument is still a usage
  // error.
  if (options->help) {
    out << usage();
    return 0;
  }
  return run(*options, err);
}

}  // namespace beatclimb
