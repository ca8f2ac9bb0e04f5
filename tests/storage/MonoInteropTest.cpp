/*
 * Passes saved records both ways between the C++ formats and a C# program run under Mono. One
 * table of sample records drives both directions: either the C++ writers fill a directory and the
 * peer checks it, or the peer fills it and the C++ readers' results are compared as text. The peer
 * is built before the first test into a directory the whole suite shares, while the exchanged
 * files go into one belonging to each test. Without the tools the tests are skipped, unless the
 * environment demands them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordText.h"
#include "storage/support/SampleRecords.h"
#include "support/TempDir.h"

// Our files against the real .NET BinaryFormatter (Mono): the C# peer in
// peer/Peer.cs declares the record classes as the game's .NET build does,
// reads what we write and writes what we must read.

namespace beatclimb {
namespace {

namespace fs = std::filesystem;
using testing_support::RecordText;
using testing_support::SampleRecords;
using Bytes = std::vector<std::uint8_t>;

// The output is discarded because only the shell's exit status counts: zero means it found the
// tool.
bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct CommandResult {
  int status;
  std::string output;
};

// std::system returns only a status, so both output streams go to a file that is read back for the
// failure messages.
CommandResult run(const std::string& command, const fs::path& outputFile) {
  const int status = std::system((command + " >'" + outputFile.string() + "' 2>&1").c_str());
  return {status, testing_support::readText(outputFile.string())};
}

// Suite setup only records what went wrong; SetUp then turns that record into a skip or a failure
// for each test.
class MonoInteropTest : public ::testing::Test {
 protected:
  // The peer is compiled once per test run.
  static void SetUpTestSuite() {
    if (!onPath("mcs") || !onPath("mono")) {
      // Returning here leaves build_ null, so exe() and peer() must not be used. SetUp keeps the
      // test bodies from running in that case.
      unavailable_ = "mcs and mono are not installed";
      return;
    }
    build_ = std::make_unique<testing_support::TempDir>();
    const fs::path source = fs::path(BEATCLIMB_SOURCE_DIR) / "tests/storage/peer/Peer.cs";
    // The assembly must be called beatclimb: files name their classes' library.
    const CommandResult compiled = run("mcs -nologo -out:'" + exe().string() + "' '" + source.string() + "'", build_->path() / "mcs.txt");
    if (compiled.status != 0) compileError_ = compiled.output;
  }
  static void TearDownTestSuite() { build_.reset(); }

  void SetUp() override {
    if (!unavailable_.empty()) {
      const char* require = std::getenv("BEATCLIMB_REQUIRE_MONO");
      // Just the exact value 1 turns missing tools into a failure; unset or anything else means a
      // skip.
      if (require && std::string(require) == "1") FAIL() << unavailable_ << ", and BEATCLIMB_REQUIRE_MONO=1";
      GTEST_SKIP() << unavailable_;
    }
    ASSERT_TRUE(compileError_.empty()) << compileError_;
  }

  static fs::path exe() { return build_->path() / "beatclimb.exe"; }
  // The peer's output lands beside the exchanged files, under a name that none of them uses.
  CommandResult peer(const std::string& args) const { return run("mono '" + exe().string() + "' " + args, dir.path() / "peer.txt"); }

  static inline std::unique_ptr<testing_support::TempDir> build_;
  static inline std::string unavailable_;
  static inline std::string compileError_;
  testing_support::TempDir dir;
};

// The files both sides exchange, named as the peer names them.
struct Exchanged {
  const char* file;
  std::function<Bytes()> ours;              // our writer's bytes of the sample record
  std::function<std::string(Bytes)> read;   // our reader's text of a file
  std::function<std::string()> expected;    // the text of the sample record
};

// A failed decode becomes text too, so a comparison shows the reason instead of dereferencing a
// missing value.
template <class T>
std::string textOf(const Decoded<T>& d) {
  return d ? RecordText::of(*d.value) : "unreadable: " + d.error;
}

std::vector<Exchanged> exchanged() {
  const auto spectrumRecord = [] {
    SpectrumData d;
    d.spectrum = SampleRecords::spectrum();
    return d;
  };
  return {
      {"level.vqx", [] { return LevelDataFormat::encode(LevelDataView(SampleRecords::level())); },
       [](Bytes b) { return textOf(LevelDataFormat::decode(b)); },
       [] { return RecordText::of(SampleRecords::level()); }},
      {"spectrum.vqx",
       [] {
         // encode takes a pointer here, so the list needs a named local that outlives the call.
         const SpectrumList s = SampleRecords::spectrum();
         return SpectrumDataFormat::encode(&s);
       },
       [](Bytes b) { return textOf(SpectrumDataFormat::decode(b)); },
       [=] { return RecordText::of(spectrumRecord()); }},
      {"version.vqx", [] { return SmallRecordFormat::encode(VersionData{SampleRecords::kVersion}); },
       [](Bytes b) { return textOf(SmallRecordFormat::decodeVersion(b)); },
       [] { return RecordText::of(VersionData{SampleRecords::kVersion}); }},
      {"score.vqx", [] { return SmallRecordFormat::encode(LevelScoreData(SampleRecords::kScore)); },
       [](Bytes b) { return textOf(SmallRecordFormat::decodeScore(b)); },
       [] { return RecordText::of(LevelScoreData(SampleRecords::kScore)); }},
      {"profile.vqx", [] { return UserDataFormat::encode(SampleRecords::profile()); },
       [](Bytes b) { return textOf(UserDataFormat::decode(b)); },
       [] { return RecordText::of(SampleRecords::profile()); }},
      {"profile_new.vqx", [] { return UserDataFormat::encode(SampleRecords::newProfile()); },
       [](Bytes b) { return textOf(UserDataFormat::decode(b)); },
       [] { return RecordText::of(SampleRecords::newProfile()); }},
  };
}

TEST_F(MonoInteropTest, DotNetReadsEveryFileWeWriteIntoTheSameValues) {
  for (const Exchanged& e : exchanged()) testing_support::writeBytes((dir.path() / e.file).string(), e.ours());
  const CommandResult checked = peer("check '" + dir.str() + "'");
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_EQ(checked.output, "ok\n");
}

TEST_F(MonoInteropTest, WeReadEveryFileDotNetWritesIntoTheSameValues) {
  const CommandResult written = peer("write '" + dir.str() + "'");
  // Stops here on failure, as there would be no complete set of files to read.
  ASSERT_EQ(written.status, 0) << written.output;
  for (const Exchanged& e : exchanged()) {
    SCOPED_TRACE(e.file);
    EXPECT_EQ(e.read(testing_support::readBytes((dir.path() / e.file).string())), e.expected());
  }
}

}  // namespace
}  // namespace beatclimb
