/*
 * Assembles a test scene in code: a physics world, a particle emitter, and a canvas with a button,
 * a slider and spectrum bars. buildSandboxScene() makes the world and the emitter first, because
 * the button in buildUi() needs the burster to call. buildUi() then passes its canvas to
 * buildSpectrum(), which ties the tone to the bars and the slider. The helpers box(), rect() and
 * stretch() do the repeated placing, and the behaviours added here do the work once the scene
 * runs.
 */
#include "scenes/sandbox/SandboxScene.h"

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/sandbox/Orbiter.h"
#include "scenes/sandbox/ParticleBurster.h"
#include "scenes/sandbox/SandboxSceneData.h"
#include "scenes/sandbox/SpectrumBars.h"
#include "scenes/sandbox/TintTrigger.h"
#include "scenes/sandbox/TonePlayer.h"

namespace beatclimb::sandbox {

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Sprite;
using platform::SpriteShape;
using platform::Vector2;

// The size goes into the transform's scale, not into the sprite, and the colliders that
// buildWorld() adds afterwards are given no size of their own. Returns the renderer so that the
// caller can still set its sorting order.
platform::SpriteRenderer& box(GameObject& object, Vector2 position, Vector2 size, platform::Color color) {
  object.transform().setPosition({position.x, position.y, 0});
  object.transform().setLocalScale({size.x, size.y, 1});
  return object.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), color);
}

void buildWorld(platform::Scene& scene) {
  GameObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({kCameraPosition.x, kCameraPosition.y, kCameraDepth});
  auto& cam = camera.addComponent<platform::Camera>();
  cam.setOrthographicSize(kCameraSize);
  cam.setBackgroundColor(kBackground);

  GameObject& floor = scene.createObject("Floor");
  box(floor, kFloorPosition, kFloorSize, kFloorColor);
  floor.addComponent<platform::BoxCollider2D>();

  GameObject& trigger = scene.createObject("Trigger");
  box(trigger, kTriggerPosition, kTriggerSize, kTriggerColor).setSortingOrder(1);  // over the boxes, faintly
  trigger.addComponent<platform::BoxCollider2D>().setTrigger(true);
  trigger.addComponent<TintTrigger>().tint = kTintColor;

  for (int i = 0; i < kBoxCount; ++i) {
    GameObject& b = scene.createObject("Box " + std::to_string(i));
    // kBoxStarts needs at least kBoxCount entries, as the loop index reads it directly.
    box(b, kBoxStarts[i], {kBoxSize, kBoxSize}, kBoxColor);
    b.addComponent<platform::BoxCollider2D>();
    auto& body = b.addComponent<platform::Rigidbody2D>();
    // Neighbouring boxes turn opposite ways: box 0 gets kBoxSpin, box 1 gets -kBoxSpin.
    body.setAngularVelocity(i % 2 == 0 ? kBoxSpin : -kBoxSpin);
  }

  GameObject& dot = scene.createObject("Orbiter");
  dot.transform().setLocalScale({kOrbiterSize, kOrbiterSize, 1});
  dot.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Circle), kOrbiterColor).setSortingOrder(2);
  auto& trail = dot.addComponent<platform::TrailRenderer>();
  trail.setStartColor(kTrailStart);
  trail.setEndColor(kTrailEnd);
  trail.setWidthMultiplier(kTrailWidth);
  trail.setTime(kTrailSeconds);
  // The dot gets no position here: Orbiter's start() puts it at angle 0, which is kOrbitRadius to
  // the right of kOrbitCentre.
  auto& orbit = dot.addComponent<Orbiter>();
  orbit.centre = kOrbitCentre;
  orbit.radius = kOrbitRadius;
  orbit.degreesPerSecond = kOrbitSpeed;
}

// Both anchors are the same point of the parent, so the size delta is the full size of the
// rectangle and the position is measured from that point to the pivot.
RectTransform& rect(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto& r = object.addComponent<RectTransform>();
  r.setAnchors(anchor, anchor);
  r.setPivot(pivot);
  r.setAnchoredPosition(position);
  r.setSizeDelta(size);
  return r;
}

// Anchors on opposite corners with a zero size delta make the rectangle cover its parent and
// follow its size.
RectTransform& stretch(GameObject& object) {
  auto& r = object.addComponent<RectTransform>();
  r.setAnchors({0, 0}, {1, 1});
  r.setSizeDelta({0, 0});
  return r;
}

void buildSpectrum(platform::Scene& scene, GameObject& canvas) {
  GameObject& panel = canvas.createChild("Spectrum");
  auto& panelRect = panel.addComponent<RectTransform>();
  // Anchored along the whole bottom edge: the width follows the canvas, so the size delta adds 0
  // to it and sets just the height.
  panelRect.setAnchors({0, 0}, {1, 0});
  panelRect.setPivot({0.5f, 0});
  panelRect.setSizeDelta({0, kSpectrumHeight});
  auto& panelImage = panel.addComponent<platform::UiImage>();
  panelImage.setColor(kSpectrumPanel);
  // Only for show, so it must not take pointer input from widgets beneath it.
  panelImage.setRaycastTarget(false);

  // One object carries both the SpectrumBars and the TonePlayer; it belongs to the scene, not to
  // the canvas.
  GameObject& player = scene.createObject("Tone");
  auto& bars = player.addComponent<SpectrumBars>();
  bars.binsPerBar = kBinsPerBar;
  bars.gain = kBarGain;
  bars.maxHeight = kSpectrumHeight;
  for (int i = 0; i < kBarCount; ++i) {
    GameObject& bar = panel.createChild("Bar " + std::to_string(i));
    // The bars start with zero height and their pivot at the bottom left, so a height given later
    // grows them upwards. Bar 0 stands at kBarsLeft and bar 3 three spacings further right; they
    // enter the list in that order, left to right.
    bars.bars.emplace_back(rect(bar, {0, 0}, {0, 0}, {kBarsLeft + i * kBarSpacing, 0}, {kBarWidth, 0}));
    auto& image = bar.addComponent<platform::UiImage>();
    image.setColor(kBarColor);
    image.setRaycastTarget(false);
  }

  auto& tone = player.addComponent<TonePlayer>();
  tone.frequency = kToneFrequency;
  tone.amplitude = kToneAmplitude;
  tone.sampleRate = kToneSampleRate;
  tone.seconds = kToneSeconds;

  GameObject& slider = canvas.createChild("Slider");
  rect(slider, {0.5f, 1}, {0.5f, 0.5f}, kSliderPosition, kSliderSize);
  slider.addComponent<platform::UiImage>().setColor(kSliderBack);
  GameObject& fill = slider.createChild("Fill");
  RectTransform& fillRect = stretch(fill);
  fill.addComponent<platform::UiImage>().setColor(kSliderFill);
  auto& s = slider.addComponent<platform::Slider>();
  // The fill is a stretched child of the slider, handed over so that the slider can show its value
  // with it.
  s.setFillRect(&fillRect);
  // Lets the TonePlayer reach the slider as its progress display.
  tone.progress = s;
}

void buildUi(platform::Scene& scene, ParticleBurster& burster) {
  GameObject& canvas = scene.createObject("SandboxCanvas");
  canvas.addComponent<platform::Canvas>();

  GameObject& title = canvas.createChild("Title");
  rect(title, {0.5f, 1}, {0.5f, 0.5f}, kTitlePosition, {1000, 100});
  auto& text = title.addComponent<platform::Text>();
  text.setText(kTitle);
  text.setFontSize(kTitleFontSize);
  text.setColor(kTitleColor);
  text.setRaycastTarget(false);

  GameObject& button = canvas.createChild("Burst Button");
  rect(button, {0.5f, 1}, {0.5f, 0.5f}, kButtonPosition, kButtonSize);
  auto& image = button.addComponent<platform::UiImage>();
  image.setColor(kButtonColor);
  image.setCornerRadius(20);
  // A handle, so that a press after the burster is gone does nothing instead of using a dead
  // reference.
  platform::Handle<ParticleBurster> target = burster;
  button.addComponent<platform::Button>().onClick().add([target] {
    if (ParticleBurster* b = target.get()) b->burst();
  });
  GameObject& label = button.createChild("Label");
  stretch(label);
  auto& labelText = label.addComponent<platform::Text>();
  labelText.setText(kButtonLabel);
  labelText.setFontSize(kButtonFontSize);
  labelText.setColor(kButtonLabelColor);
  // The label covers the whole button, so it must let the pointer through to the button's image.
  labelText.setRaycastTarget(false);

  buildSpectrum(scene, canvas);
}

}  // namespace

void buildSandboxScene(platform::Scene& scene) {
  buildWorld(scene);

  GameObject& emitter = scene.createObject("Particles");
  emitter.transform().setPosition({kBurstPosition.x, kBurstPosition.y, 0});
  auto& particles = emitter.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& settings = particles.settings();
  settings.startSpeed = kParticleSpeed;
  settings.startLifetime = kParticleLifetime;
  settings.startSize = kParticleSize;
  settings.startColor = kParticleColor;
  settings.coneAngle = kParticleCone;
  settings.rateOverTime = 0;  // bursts only
  // Above the trigger at 1 and the orbiting dot at 2.
  particles.setSortingOrder(3);
  auto& burster = emitter.addComponent<ParticleBurster>();
  // The burster fires once from its own start(), so the system and the count have to be set by
  // then.
  burster.particles = particles;
  burster.count = kBurstCount;

  buildUi(scene, burster);
}

}  // namespace beatclimb::sandbox
