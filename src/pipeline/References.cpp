#include "pipeline/References.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {

bool References::resolveSceneObjects() {
  if (sceneObjectsResolved) return true;
  platform::GameObject* musicPlayer = platform::GameObject::findWithTag("MusicPlayer");
  platform::Camera* camera = platform::Camera::main();
  if (!musicPlayer || !camera) {
    platform::Log::write(std::string("pipeline: references: no ") +
                         (musicPlayer ? "main camera" : "object tagged MusicPlayer") + " in the first scene");
    return false;
  }
  // The music player's audio source is a component that is also an
  // AudioSource; the lookup finds it through the AudioSource side.
  src = musicPlayer->getComponent<platform::AudioSource>();
  peer = musicPlayer->getComponent<AudioPeer>();

  // The y of the mapped point, not a second x, enters the width: that is
  // the extent the visualizer groups were laid out against.
  const platform::Vector3 p =
      camera->screenToWorldPoint({0.0f, static_cast<float>(camera->pixelWidth()), 0.0f});
  screenWidthWorld = p.y - 2.0f * p.x;
  sceneObjectsResolved = true;
  return true;
}

}  // namespace beatclimb
