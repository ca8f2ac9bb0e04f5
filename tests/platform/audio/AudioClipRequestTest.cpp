/*
 * Tests the request that decodes an audio file in the background: its states from unsent to done
 * or failed, how it reads an address, and what happens when it is disposed or destroyed early.
 * Most tests write a short tone as WAV into a temporary folder, send a request for it and poll
 * until it is done before looking at the clip or the error. Done covers failure too, so
 * succeeded() is checked separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioFileWriter.h"
#include "platform/audio/support/TestSignal.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::TempDir;
using testing_support::toneClip;

// Polls like a frame-stepped routine would; a request that never finishes
// fails the test instead of hanging it.
bool waitForDone(const AudioClipRequest& request) {
  // The steady clock does not jump when the system time is set, so the limit is a true 60 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!request.isDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Gives the decoding thread time to run instead of spinning on the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class AudioClipRequestTest : public ::testing::Test {
 protected:
  // The default of 4410 frames is 0.1 s at 44100 Hz, which keeps decoding short.
  std::string writeSong(const std::string& name, int frames = 4410) {
    const std::string path = (dir.path() / name).string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a path.
    EXPECT_TRUE(writeAudioFile(path, toneClip(2, 44100, frames), AudioFileFormat::WavPcm16));
    return path;
  }
  TempDir dir;
};

TEST_F(AudioClipRequestTest, DecodesTheFileAnAddressNames) {
  const std::string path = writeSong("My Song.wav");
  AudioClipRequest request("file://" + path, AudioType::WAV);
  // Building a request starts nothing; the work begins with send().
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.clip(), nullptr);
  request.send();
  ASSERT_TRUE(waitForDone(request));

  EXPECT_TRUE(request.succeeded());
  EXPECT_EQ(request.error(), "");
  ASSERT_NE(request.clip(), nullptr);
  EXPECT_EQ(request.clip()->name(), "My Song");
  EXPECT_EQ(request.clip()->samples(), 4410);
  EXPECT_EQ(request.url(), "file://" + path);
  EXPECT_EQ(request.toString(), "AudioClipRequest(file://" + path + ", done)");
}

TEST_F(AudioClipRequestTest, AddressPathIsTakenLiterally) {
  struct Case {
    std::string url;
    std::string path;
  };
  const Case cases[] = {
      {"file:///music/a%20b.mp3", "/music/a%20b.mp3"},  // never percent-decoded
      {"/music/plain.wav", "/music/plain.wav"},         // no scheme: a path
      {"file://relative/x.wav", "relative/x.wav"},
      {"file://", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AudioClipRequest::pathFromUrl(c.url), c.path) << c.url;

  // A file whose name holds what looks like an escape is found under that name.
  const std::string path = writeSong("a%20b.wav");
  AudioClipRequest request("file://" + path, AudioType::MPEG);  // the type is only a hint
  request.send();
  ASSERT_TRUE(waitForDone(request));
  ASSERT_TRUE(request.succeeded()) << request.error();
  EXPECT_EQ(request.clip()->name(), "a%20b");
}

TEST_F(AudioClipRequestTest, AddressWithoutSchemeIsAPath) {
  const std::string path = writeSong("bare.wav");
  AudioClipRequest request(path, AudioType::WAV);
  request.send();
  ASSERT_TRUE(waitForDone(request));
  EXPECT_TRUE(request.succeeded()) << request.error();
}

TEST_F(AudioClipRequestTest, FailureIsDoneButNeverSuccess) {
  const std::string path = (dir.path() / "gone.mp3").string();
  AudioClipRequest request("file://" + path, AudioType::MPEG);
  request.send();
  ASSERT_TRUE(waitForDone(request));
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.clip(), nullptr);
  // The error names the path without its scheme, while toString() shows the address as it was
  // given.
  EXPECT_EQ(request.error(), "audio: " + path + ": no such file");
  EXPECT_EQ(request.toString(), "AudioClipRequest(file://" + path + ", failed: audio: " + path + ": no such file)");
}

TEST_F(AudioClipRequestTest, ReportsItsStateBeforeSending) {
  AudioClipRequest request("file:///x.wav", AudioType::WAV);
  EXPECT_EQ(request.toString(), "AudioClipRequest(file:///x.wav, not sent)");
  EXPECT_FALSE(request.isDone());
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.error(), "");
}

TEST_F(AudioClipRequestTest, DisposeDropsTheClipButNotTheCallersCopy) {
  const std::string path = writeSong("kept.wav");
  AudioClipRequest request("file://" + path, AudioType::WAV);
  request.send();
  ASSERT_TRUE(waitForDone(request));
  // A second owner of the clip, taken before dispose() lets go of the request's own.
  const AudioClipPtr kept = request.clip();
  request.dispose();
  EXPECT_EQ(request.clip(), nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->samples(), 4410);
  // A count of one shows that neither the request nor the worker still holds the clip.
  EXPECT_EQ(kept.use_count(), 1);
}

TEST_F(AudioClipRequestTest, SendingTwiceDecodesOnce) {
  const std::string path = writeSong("twice.wav");
  AudioClipRequest request("file://" + path, AudioType::WAV);
  request.send();
  // Sent again while the first decode may still be running; the third send below comes after it is
  // done. The unchanged pointer shows that the finished clip was not replaced.
  request.send();
  ASSERT_TRUE(waitForDone(request));
  const AudioClipPtr first = request.clip();
  request.send();
  EXPECT_EQ(request.clip(), first);
}

TEST_F(AudioClipRequestTest, DestroyingOrDisposingMidDecodeIsSafe) {
  // Long enough (60 s of stereo) that the decode is still running when the
  // request goes; the sanitizer build checks nothing is touched afterwards.
  const std::string path = writeSong("long.wav", 44100 * 60);
  for (int i = 0; i < 4; ++i) {
    auto request = std::make_unique<AudioClipRequest>("file://" + path, AudioType::WAV);
    request->send();
    // Odd rounds give the worker 2 ms to get into the file, even rounds destroy the request right
    // after sending, so both moments are covered.
    if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    request.reset();
  }
  AudioClipRequest disposed("file://" + path, AudioType::WAV);
  disposed.send();
  // Disposing counts as an end: the request is done at once, without a clip, so code polling
  // isDone() does not wait for a decode nobody wants.
  disposed.dispose();
  EXPECT_EQ(disposed.clip(), nullptr);
  EXPECT_TRUE(disposed.isDone());
}

// What makes a headless frame independent of the worker's speed: after the
// wait every request sent before it is done, failed ones included, and a
// wait with nothing sent returns at once.
TEST_F(AudioClipRequestTest, WaitingForDecodesLeavesEveryRequestSentDone) {
  AudioClipRequest::waitForDecodes();
  // 441000 frames are 10 s of sound, a hundred times the default, so the decode is unlikely to be
  // over before the wait begins.
  AudioClipRequest song("file://" + writeSong("Long.wav", 441000), AudioType::WAV);
  AudioClipRequest missing("file://" + (dir.path() / "missing.wav").string(), AudioType::WAV);
  song.send();
  missing.send();
  // A static call that names no request: it covers both sent above, and the checks follow without
  // polling.
  AudioClipRequest::waitForDecodes();
  EXPECT_TRUE(song.succeeded());
  EXPECT_TRUE(missing.isDone());
  EXPECT_FALSE(missing.succeeded());
}

}  // namespace
}  // namespace platform
