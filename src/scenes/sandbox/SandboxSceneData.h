#pragma once

#include <array>

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

// Everything the sandbox scene shows, in one place: where, how big, what
// colour and how many. Behaviours read their settings from here through the
// scene builder; nothing else holds a number of the scene.
//
// World units: the camera sees 10 units from bottom to top (96 pixels per
// unit in the 540 x 960 window). UI units: the 1080 x 1920 reference screen.
namespace beatclimb::sandbox {

// Camera and world
inline constexpr platform::Vector2 kCameraPosition{0, 0};
inline constexpr float kCameraDepth = -10;  // world z, in front of everything
inline constexpr float kCameraSize = 5;  // half the visible height, world units
inline constexpr platform::Color kBackground{0.10f, 0.12f, 0.20f, 1};

// The floor the boxes land on: a static box collider.
inline constexpr platform::Vector2 kFloorPosition{0, -2.5f};
inline constexpr platform::Vector2 kFloorSize{5, 0.5f};
inline constexpr platform::Color kFloorColor{0.35f, 0.80f, 0.40f, 1};

// Falling boxes, dropped from these places at the start.
inline constexpr int kBoxCount = 5;
inline constexpr std::array<platform::Vector2, kBoxCount> kBoxStarts{{
    {-2, 3.2f}, {-1, 4.0f}, {0, 3.6f}, {1, 4.4f}, {2, 3.0f},
}};
inline constexpr float kBoxSize = 0.6f;        // world units per side
inline constexpr float kBoxSpin = 45;          // degrees per second, so the landings differ
inline constexpr platform::Color kBoxColor{0.85f, 0.85f, 0.90f, 1};

// The trigger band the boxes fall through; whatever passes takes its tint.
inline constexpr platform::Vector2 kTriggerPosition{0, 0.6f};
inline constexpr platform::Vector2 kTriggerSize{5, 0.6f};
inline constexpr platform::Color kTriggerColor{0.95f, 0.85f, 0.20f, 0.25f};  // drawn faintly
inline constexpr platform::Color kTintColor{1.00f, 0.55f, 0.10f, 1};

// A dot on a circle, leaving a trail.
inline constexpr platform::Vector2 kOrbitCentre{0, 2.2f};
inline constexpr float kOrbitRadius = 1.2f;      // world units
inline constexpr float kOrbitSpeed = 180;        // degrees per second
inline constexpr float kOrbiterSize = 0.3f;
inline constexpr platform::Color kOrbiterColor{0.30f, 0.90f, 1.00f, 1};
inline constexpr platform::Color kTrailStart{0.30f, 0.90f, 1.00f, 0.9f};
inline constexpr platform::Color kTrailEnd{0.30f, 0.90f, 1.00f, 0};
inline constexpr float kTrailWidth = 0.25f;      // world units at the head
inline constexpr float kTrailSeconds = 0.6f;     // how long a point lives

// Particles: one burst at the start and one per button click.
inline constexpr platform::Vector2 kBurstPosition{0, -1.2f};
inline constexpr int kBurstCount = 40;
inline constexpr float kParticleSpeed = 2.5f;     // world units per second
inline constexpr float kParticleLifetime = 0.8f;  // seconds
inline constexpr float kParticleSize = 0.15f;
inline constexpr float kParticleCone = 60;        // degrees either side of straight up
inline constexpr platform::Color kParticleColor{1.00f, 0.40f, 0.70f, 1};

// The tone: a sine in an audio source on the sound output. 689.0625 Hz is
// exactly bin 16 of a 1024-point spectrum at 44.1 kHz, so its bar stands out.
inline constexpr float kToneFrequency = 689.0625f;  // Hz
inline constexpr float kToneAmplitude = 0.2f;       // of full scale: audible, not loud
inline constexpr int kToneSampleRate = 44100;       // Hz
inline constexpr float kToneSeconds = 4;            // the clip; replayed when it ends

// The live output spectrum as bars along the bottom of the screen.
inline constexpr int kBarCount = 32;
inline constexpr int kBinsPerBar = 2;  // bars 0..31 cover bins 0..63 (0 to about 2.7 kHz)
inline constexpr float kBarGain = 8;   // bar height per magnitude (full height at 0.125: the tone)
inline constexpr float kSpectrumHeight = 300;  // UI units, the panel along the bottom
inline constexpr float kBarWidth = 26;
inline constexpr float kBarSpacing = 33;       // left edge to left edge
inline constexpr float kBarsLeft = 12;         // first bar from the panel's left edge
inline constexpr platform::Color kSpectrumPanel{0, 0, 0, 1};
inline constexpr platform::Color kBarColor{0.40f, 1.00f, 0.50f, 1};

// UI along the top.
inline constexpr const char* kTitle = "beatclimb sandbox";
inline constexpr platform::Vector2 kTitlePosition{0, -80};  // from the top centre
inline constexpr int kTitleFontSize = 56;
inline constexpr platform::Color kTitleColor{1, 1, 1, 1};

inline constexpr platform::Vector2 kButtonPosition{-300, -220};  // from the top centre
inline constexpr platform::Vector2 kButtonSize{300, 110};
inline constexpr platform::Color kButtonColor{0.95f, 0.45f, 0.70f, 1};
inline constexpr const char* kButtonLabel = "Burst";
inline constexpr int kButtonFontSize = 44;
inline constexpr platform::Color kButtonLabelColor{0.1f, 0.05f, 0.1f, 1};

// The slider shows how far the tone's clip has played.
inline constexpr platform::Vector2 kSliderPosition{150, -220};  // from the top centre
inline constexpr platform::Vector2 kSliderSize{520, 36};
inline constexpr platform::Color kSliderBack{0.25f, 0.25f, 0.30f, 1};
inline constexpr platform::Color kSliderFill{0.30f, 0.90f, 1.00f, 1};

}  // namespace beatclimb::sandbox
