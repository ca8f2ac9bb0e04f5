#pragma once

#include <string>
#include <vector>

#include "platform/ui/AnimatedProperty.h"

namespace platform {

// An animator's behaviour written as scene data: the parameters it has and
// rules "when this condition comes true, play these tracks".
//
//   AnimatorController show;
//   show.parameters = {AnimatorParameter::trigger("Show")};
//   show.rules = {{AnimatorCondition::onTrigger("Show"),
//                  {AnimationTrack{"", AnimatedProperty::scale(), {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}}}}}};
//
// Conditions:
//   Entry    each time the animator is enabled: its tracks jump to their end
//            (the resting pose a scene starts in)
//   Trigger  the trigger was set; it is consumed (reset) when the rule fires
//   BoolIs / IntIs  the parameter has become equal to the value (fires on
//            the change, not while it stays); when the animator is enabled,
//            rules that already hold jump to their end like Entry
//
// Several rules may fire in one frame, in list order; a track replaces a
// running track of the same property on the same object.

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  int defaultInt = 0;

  static AnimatorParameter boolean(std::string name, bool value = false) {
    return {std::move(name), AnimatorParameterType::Bool, value, 0};
  }
  static AnimatorParameter integer(std::string name, int value = 0) {
    return {std::move(name), AnimatorParameterType::Int, false, value};
  }
  static AnimatorParameter trigger(std::string name) { return {std::move(name), AnimatorParameterType::Trigger}; }
};

struct AnimatorCondition {
  enum class Kind { Entry, Trigger, BoolIs, IntIs };
  Kind kind = Kind::Entry;
  std::string parameter;
  bool boolValue = false;
  int intValue = 0;

  static AnimatorCondition onEntry() { return {}; }
  static AnimatorCondition onTrigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
  static AnimatorCondition whenBool(std::string name, bool value) { return {Kind::BoolIs, std::move(name), value}; }
  static AnimatorCondition whenInt(std::string name, int value) {
    return {Kind::IntIs, std::move(name), false, value};
  }
};

struct AnimationKey {
  float time = 0;  // seconds from the start of the track
  float value = 0;
};

// One property of one object over time, linear between keys. target is a
// path of child names below the animator's object ("" for the object itself,
// "Panel/Title"). fromCurrent replaces the first key's value with the
// property's value when the track starts, so a fade goes on from wherever an
// earlier one left off. A looping track runs until another replaces it.
struct AnimationTrack {
  std::string target;
  AnimatedProperty property;
  std::vector<AnimationKey> keys;
  bool loop = false;
  bool fromCurrent = false;

  float duration() const { return keys.empty() ? 0 : keys.back().time; }
  float valueAt(float seconds) const;
};

struct AnimatorRule {
  AnimatorCondition when;
  std::vector<AnimationTrack> tracks;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorRule> rules;
};

}  // namespace platform
