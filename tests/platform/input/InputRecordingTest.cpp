#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputEventFormat.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/HeadlessRunner.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

std::string hex(float v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
  return buffer;
}
std::string hex(Vector2 v) { return hex(v.x) + "," + hex(v.y); }

// Everything a behaviour can read from the frame's input, exactly.
std::string snapshot(const InputState& s) {
  std::ostringstream out;
  for (const Touch& t : s.touches())
    out << "touch " << t.fingerId << " " << static_cast<int>(t.phase) << " " << hex(t.position) << " "
        << hex(t.deltaPosition) << "\n";
  out << "mouse " << s.mouseButtonDown() << s.mouseButton() << s.mouseButtonUp() << s.mouseMoved() << " "
      << hex(s.mousePosition()) << " " << hex(s.mouseDelta()) << " wheel " << hex(s.mouseScrollDelta()) << "\n";
  for (Key k : {Key::Escape, Key::Space, Key::A})
    out << "key " << static_cast<int>(k) << " " << s.keyDown(k) << s.key(k) << s.keyUp(k) << "\n";
  for (const PointerEvent& p : s.pointerEvents())
    out << "pointer " << static_cast<int>(p.kind) << " " << p.pointerId << " " << hex(p.position) << "\n";
  return out.str();
}

struct Rig {
  HeadlessRunner run;
  InputSystem& input = run.engine().addSubsystem<InputSystem>(run.engine());

  // Runs frames, injecting what script says for each frame number before it.
  std::vector<std::string> play(int frames, const std::function<void(InputSystem&, int)>& script) {
    std::vector<std::string> seen;
    for (int frame = 1; frame <= frames; ++frame) {
      if (script) script(input, frame);
      run.run(1);
      seen.push_back(snapshot(input.state()) + (run.engine().hasFocus() ? "focused" : "unfocused"));
    }
    return seen;
  }
};

// A player's few seconds: odd positions, a drag, a tap shorter than a frame
// (held back a frame), two fingers, keys, the wheel and a focus loss.
void script(InputSystem& in, int frame) {
  switch (frame) {
    case 2: in.injectMouse(MouseAction::Move, {0.1f, 1.0f / 3.0f}); break;
    case 3: in.injectMouse(MouseAction::Press, {270.25f, 480.7f}); break;
    case 4: in.injectMouse(MouseAction::Move, {275.123f, 490}); in.injectMouse(MouseAction::Move, {280, 500.5f}); break;
    case 6: in.injectMouse(MouseAction::Release, {281, 501}); break;
    case 7:
      in.injectTouch(3, TouchPhase::Began, {10, 20});
      in.injectTouch(3, TouchPhase::Ended, {10, 20});  // waits for frame 8
      in.injectTouch(5, TouchPhase::Began, {1e-7f, 959.99f});
      break;
    case 9: in.injectTouch(5, TouchPhase::Moved, {33, 44}); in.injectKey(Key::Space, true); break;
    case 10: in.injectWheel({0, -1.5f}); in.injectKey(Key::Space, false); break;
    case 11: in.injectFocus(false); break;  // cancels finger 5
    case 12: in.injectFocus(true); in.injectKey(Key::Escape, true); break;
    default: break;
  }
}

}  // namespace

TEST(InputRecording, AReplayGivesEveryFrameTheRecordedInput) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "run.input").string();
  std::vector<std::string> recorded;
  {
    Rig rig;
    std::string error;
    auto recorder = InputRecorder::open(path, &error);
    ASSERT_TRUE(recorder) << error;
    rig.input.setRecorder(std::move(recorder));
    recorded = rig.play(16, script);
    EXPECT_EQ(rig.input.recorder()->eventsRecorded(), 15u) << "each once, also the touch held back a frame";
  }
  std::ifstream file(path);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, InputEventFormat::kHeader);

  Rig replaying;
  std::string error;
  auto replay = InputReplay::load(path, &error);
  ASSERT_TRUE(replay) << error;
  replaying.input.setReplay(std::move(replay));
  // Input from anywhere else is not the run's: a stray injection is dropped.
  const std::vector<std::string> replayed = replaying.play(16, [](InputSystem& in, int frame) {
    if (frame == 5) in.injectMouse(MouseAction::Press, {1, 1});
  });
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
  EXPECT_TRUE(replaying.input.replay()->finished());
  EXPECT_NE(recorded[10].find("unfocused"), std::string::npos) << "the recorded focus loss replays too";
}

TEST(InputRecording, FocusStillComesFromTheWindowDuringAReplay) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "empty.input").string();
  { ASSERT_TRUE(InputRecorder::open(path, nullptr)); }
  Rig rig;
  rig.input.setReplay(InputReplay::load(path, nullptr));
  ASSERT_TRUE(rig.input.replay());
  rig.input.injectFocus(false);
  rig.run.run(1);
  EXPECT_FALSE(rig.run.engine().hasFocus());
}

TEST(InputRecording, EventsReadBackExactly) {
  InputEvent touch{.kind = InputEvent::Kind::TouchCancel, .fingerId = -42, .position = {0.1f, 3.4028235e38f}};
  InputEvent key{.kind = InputEvent::Kind::KeyUp, .key = Key::F11};
  InputEvent focus{.kind = InputEvent::Kind::Focus, .focused = true};
  InputEvent wheel{.kind = InputEvent::Kind::Wheel, .wheel = {-0.0f, 1.0f / 7.0f}};
  // Text and paths keep every byte: blanks, '%', line breaks and UTF-8.
  InputEvent text{.kind = InputEvent::Kind::TextInput, .text = "é 100%\n"};
  InputEvent drop{.kind = InputEvent::Kind::FileDrop, .text = "/home/me/My Music/#1 ?%20.flac"};
  for (const InputEvent& e : {touch, key, focus, wheel, text, drop}) {
    const std::string line = InputEventFormat::format(123456789012ull, e);
    std::string error;
    const auto back = InputEventFormat::parse(line, &error);
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(back->frame, 123456789012ull);
    EXPECT_EQ(InputEventFormat::format(back->frame, back->event), line);
    EXPECT_EQ(back->event.kind, e.kind);
    EXPECT_EQ(back->event.fingerId, e.fingerId);
    EXPECT_EQ(hex(back->event.position), hex(e.position));
    EXPECT_EQ(hex(back->event.wheel), hex(e.wheel));
    EXPECT_EQ(back->event.key, e.key);
    EXPECT_EQ(back->event.focused, e.focused);
    EXPECT_EQ(back->event.text, e.text);
  }
}

TEST(InputRecording, AFaultyRecordingIsRefusedWithItsLine) {
  testing_support::TempDir dir;
  const std::string header(InputEventFormat::kHeader);
  const std::map<std::string, std::string> cases = {
      {"", "not an input recording"},
      {"beatclimb-input 2\n", "not an input recording"},
      {header + "\n1 mouse-move 1 2\n2 mouse-jump 1 2\n", "line 3: unknown event kind 'mouse-jump'"},
      {header + "\n1 mouse-move 1\n", "line 2: mouse-move takes 2 values, not 1"},
      {header + "\n1 touch-down x 1 2\n", "line 2: bad value 'x' in touch-down"},
      {header + "\n5 focus 0\n4 focus 1\n", "line 3: frame 4 comes after frame 5"},
      {header + "\n-1 focus 0\n", "line 2: bad frame number '-1'"},
      {header + "\n1 text a%4\n", "line 2: bad value 'a%4' in text"},
      {header + "\n1 drop a b\n", "line 2: drop takes 1 values, not 2"},
  };
  for (const auto& [text, reason] : cases) {
    const std::string path = (dir.path() / "bad.input").string();
    std::ofstream(path, std::ios::trunc) << text;
    std::string error;
    EXPECT_EQ(InputReplay::load(path, &error), nullptr) << text;
    EXPECT_NE(error.find("input: " + path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(InputReplay::load((dir.path() / "missing.input").string(), &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  EXPECT_EQ(InputRecorder::open((dir.path() / "no" / "such" / "dir.input").string(), &error), nullptr);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}
