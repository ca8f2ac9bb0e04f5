#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/AnimatorController.h"

namespace platform {

// Plays an AnimatorController on its object: named bool, integer and trigger
// parameters that game code sets, and the controller's rules that turn them
// into animated properties (fades, pop-ins, pulses, slides).
//
// Parameters come from the controller; setting one it does not declare (or
// of another type) is logged ("animator: ...") and ignored, and getting one
// reads false or 0. Rules are evaluated and tracks advanced in this
// behaviour's update, once per frame: a trigger set now fires in the next
// update of an active animator and stays set until a rule consumes it.
//
// The controller is shared data; copies of an animator (templates) share it
// and keep their own parameters and running tracks.
class Animator : public Behaviour {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

  // Resets the parameters to the controller's defaults and stops every track.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  bool hasParameter(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  // Tracks still playing (looping ones included).
  std::size_t playingCount() const { return playing_.size(); }

 protected:
  void onEnable() override;
  void update() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    bool boolValue = false;
    int intValue = 0;
    bool triggered = false;
  };
  struct Playing {
    const AnimationTrack* track;  // inside controller_, which outlives it
    ObjectRef target;
    float elapsed = 0;
    float firstValue = 0;
  };

  Parameter* find(std::string_view name, AnimatorParameterType type, const char* action);
  const Parameter* find(std::string_view name) const;
  bool holds(const AnimatorCondition& when) const;
  void fire(const AnimatorRule& rule, bool jumpToEnd);
  void apply(Playing& p);
  GameObject* resolve(const std::string& path) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  std::vector<bool> held_;  // per rule: its bool/int condition held at the last evaluation
  std::vector<Playing> playing_;
};

}  // namespace platform
