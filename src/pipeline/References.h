#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace platform {
class SpriteRenderer;
}

namespace beatclimb {

class AudioPeer;
class ExchangeMenu;
class PopupMessenger;
class StarsVisualizer;
class VisualizerGroup;

// The process-wide record through which scenes share state. Static fields
// only; their defaults are in place before any code reads them.
//
// Object references: src and peer come from the object tagged "MusicPlayer",
// which survives every scene load; the first scene resolves them once with
// resolveSceneObjects() and they are never reassigned after that. The
// messenger and the exchange menu are set by those objects themselves when
// they appear and are not cleared when they die: read them through their
// handles, which turn absent with their objects.
//
// Header-only apart from resolveSceneObjects(), and included nearly
// everywhere, so the game classes are only named here.
struct References {
  static inline float VERSION = 200.0f;  // format version of generated levels
  static inline bool firstTimePlay = false;
  static inline platform::Handle<PopupMessenger> messenger;  // the current scene's popup widget

  // Sorting orders of the visual layers, back to front.
  static inline int easter = -4;
  static inline int background2 = -3;
  static inline int background1 = -2;
  static inline int middle = -1;
  static inline int main = 0;
  static inline int front = 1;

  // Maximum bar length of screen-fitted visualizer groups, world units; set
  // once by resolveSceneObjects() from the main camera and the screen then.
  static inline float screenWidthWorld = 0;
  static inline float minSongLength = 30.0f;  // seconds

  static inline std::vector<std::string> songs;  // absolute paths
  static inline std::string currentSong;         // base name of the loaded song
  static inline float currentSongTime = 0;       // the music clock, seconds
  static inline int songIndex = 0;
  static inline int prevSongIndex = 0;

  static inline float inGameVolume = 0.32f;
  static inline float inMenuVolume = 0.14f;

  // The shared audio source. A plain pointer because tools and tests point
  // it at a source of their own; in the game it is the audio-source
  // component on the music player object, which lives as long as the process.
  static inline platform::AudioSource* src = nullptr;
  static inline platform::Handle<AudioPeer> peer;  // live band levels of src
  static inline platform::Handle<ExchangeMenu> exchangeMenu;

  // Current visualizer colours (zero until a theme or visualizer sets them).
  static inline platform::Color visColor_1 = platform::Color::clear();
  static inline platform::Color visColor_2 = platform::Color::clear();
  static inline float colorLerpValue = 0;  // last fade amount of a colour-fading visualizer group
  // What a theme switch recolours: the theme-following visualizer groups
  // (each adds itself at set-up and leaves when destroyed), the current
  // scene's star field and the main menu's easter-egg sprite.
  static inline std::vector<platform::Handle<VisualizerGroup>> visualizers;
  static inline platform::Handle<StarsVisualizer> starsVisualiser;
  static inline platform::Handle<platform::SpriteRenderer> Jelvo;

  static inline int energyPerGame = 4;
  static inline int energyPerRetry = 2;
  static inline int energyRechargeTime = 5;  // minutes per energy point

  static inline int themeSelected = 0;
  static inline int themeCount = 0;
  static inline int charStyleSelected = 0;
  static inline int charStyleCount = 0;

  // Resolves src and peer from the active object tagged "MusicPlayer" and
  // computes screenWidthWorld from the main camera, once per process: the
  // first scene (the main menu, or whichever scene a run starts in) calls it
  // while it is being built or woken. Later calls return true and change
  // nothing. Without a "MusicPlayer" object or a main camera nothing is
  // resolved, the failure is logged, false is returned and a later call tries again.
  static bool resolveSceneObjects();
  static inline bool sceneObjectsResolved = false;  // tests reset it with their own world

  // The world object carrying src (the music player object), or nullptr when
  // src is not a component of a live object. The loading screen adds the
  // Level here and the run controller removes it.
  static platform::GameObject* srcObject() {
    auto* component = dynamic_cast<platform::Component*>(src);
    if (!component || !component->isAttached() || component->isDestroying()) return nullptr;
    return &component->gameObject();
  }
};

}  // namespace beatclimb
