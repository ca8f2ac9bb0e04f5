/*
 * Runs a controller's rules against named parameters and plays the tracks they start. Enabling
 * jumps the entry rules and the state rules that already hold to their end. After that each update
 * first advances the running tracks, then checks the rules, so a track started in this frame
 * stands at time 0 until the next one. A rule reaches its objects through fire, which resolves the
 * target and applies the first value at once, and apply then writes each later value. The running
 * tracks point into the shared controller, so both change together.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace platform {

namespace {
const char* typeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The running tracks hold raw pointers into the previous controller, so they are dropped before
  // anything can apply them again.
  parameters_.clear();
  playing_.clear();
  held_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    parameters_[p.name] = Parameter{p.type, p.defaultBool, p.defaultInt, false};
  // All false means that a state rule whose condition already holds counts as a change and plays
  // from its start in the next update, unless onEnable runs first and records it.
  held_.assign(controller_->rules.size(), false);
}

const Animator::Parameter* Animator::find(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

// Lookup for the setters: a missing name and a wrong type both log a warning and give null, so the
// caller leaves everything unchanged. The getters use the silent overload instead.
Animator::Parameter* Animator::find(std::string_view name, AnimatorParameterType type, const char* action) {
  auto it = parameters_.find(name);
  if (it == parameters_.end() || it->second.type != type) {
    // Parameters may be set before the animator is on an object, when there is no name to report.
    const std::string owner = isAttached() ? gameObject().name() : std::string("(unattached)");
    Log::warning("animator: " + owner + ": " + action + " \"" + std::string(name) + "\": no " + typeName(type) +
                 " parameter of that name");
    return nullptr;
  }
  return &it->second;
}

bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = find(name, AnimatorParameterType::Bool, "setBool")) p->boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::setInteger(std::string_view name, int value) {
  if (Parameter* p = find(name, AnimatorParameterType::Int, "setInteger")) p->intValue = value;
}

int Animator::getInteger(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = find(name, AnimatorParameterType::Trigger, "setTrigger")) p->triggered = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = find(name, AnimatorParameterType::Trigger, "resetTrigger")) p->triggered = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
  const Parameter* p = find(name);
  return p && p->type == AnimatorParameterType::Trigger && p->triggered;
}

bool Animator::holds(const AnimatorCondition& when) const {
  const Parameter* p = find(when.parameter);
  switch (when.kind) {
    // Entry is handled by onEnable alone, so it must not hold here.
    case AnimatorCondition::Kind::Entry: return false;
    case AnimatorCondition::Kind::Trigger: return p && p->type == AnimatorParameterType::Trigger && p->triggered;
    case AnimatorCondition::Kind::BoolIs:
      return p && p->type == AnimatorParameterType::Bool && p->boolValue == when.boolValue;
    case AnimatorCondition::Kind::IntIs:
      return p && p->type == AnimatorParameterType::Int && p->intValue == when.intValue;
  }
  return false;
}

// Walks one child name per path segment and takes the first child that matches; null as soon as a
// segment has no match. An empty path skips the loop and gives the animator's own object.
GameObject* Animator::resolve(const std::string& path) const {
  GameObject* o = &gameObject();
  std::size_t start = 0;
  while (o && start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string_view name(path.data() + start, slash - start);
    GameObject* next = nullptr;
    for (std::size_t i = 0; i < o->childCount() && !next; ++i)
      if (o->child(i).name() == name) next = &o->child(i);
    o = next;
    // Steps over the slash. After the last segment this is one past the end of the path, which
    // ends the loop.
    start = slash + 1;
  }
  return o;
}

void Animator::apply(Playing& p) {
  GameObject* target = p.target.get();
  // The target may have been destroyed while its track was running; the handle then gives null and
  // nothing is written.
  if (!target || !p.track->property.set) return;
  const AnimationTrack& t = *p.track;
  const float duration = t.duration();
  float at = p.elapsed;
  // A loop wraps around: with a duration of 1 s, an elapsed time of 2.5 s reads the value at 0.5
  // s. A loop of zero length is left alone, as fmod by 0 gives NaN.
  if (t.loop && duration > 0) at = std::fmod(at, duration);
  float value = t.valueAt(at);
  if (t.fromCurrent && t.keys.size() >= 2) {
    // Blend the first segment from where the property stood at the start.
    const AnimationKey& a = t.keys[0];
    const AnimationKey& b = t.keys[1];
    if (at < b.time) {
      const float span = b.time - a.time;
      const float f = span > 0 ? std::clamp((at - a.time) / span, 0.0f, 1.0f) : 1.0f;
      // With keys 0 at 0 s and 1 at 0.5 s and a start at 0.4, the value at 0.25 s is 0.4 + 0.6 *
      // 0.5 = 0.7. From the second key on, the track's own values apply.
      value = p.firstValue + (b.value - p.firstValue) * f;
    }
  }
  t.property.set(*target, value);
}

void Animator::fire(const AnimatorRule& rule, bool jumpToEnd) {
  for (const AnimationTrack& track : rule.tracks) {
    GameObject* target = resolve(track.target);
    if (!target) {
      Log::warning("animator: " + gameObject().name() + ": no object \"" + track.target + "\" to animate");
      continue;
    }
    // Two tracks writing the same property would overwrite each other every frame, so the newer
    // one wins. This also holds between tracks of one rule, where the later in the list stays.
    std::erase_if(playing_, [&](const Playing& p) {
      return p.target.get() == target && p.track->property.name == track.property.name;
    });
    Playing p{&track, ObjectRef(target), 0, track.keys.empty() ? 0 : track.keys.front().value};
    // Read before the first apply below, which would otherwise overwrite the very value the blend
    // starts from.
    if (track.fromCurrent && track.property.get)
      if (auto current = track.property.get(*target)) p.firstValue = *current;
    // A looping track has no end to jump to, so it starts from the beginning even on enable.
    if (jumpToEnd && !track.loop) p.elapsed = track.duration();
    apply(p);
    // Tracks that jumped to their end or have no length are done after the one apply and are not
    // kept.
    if (track.loop || p.elapsed < track.duration()) playing_.push_back(p);
  }
}

void Animator::onEnable() {
  if (!controller_) return;
  const auto& rules = controller_->rules;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const AnimatorCondition& when = rules[i].when;
    const bool state = when.kind == AnimatorCondition::Kind::BoolIs || when.kind == AnimatorCondition::Kind::IntIs;
    // Recording the state here keeps the next update from firing the same rule a second time.
    // Triggers stay false: one set while the animator was disabled is left for that update.
    held_[i] = state && holds(when);
    if (when.kind == AnimatorCondition::Kind::Entry || held_[i]) fire(rules[i], true);
  }
}

void Animator::update() {
  if (!controller_) return;
  const float dt = time().deltaTime();
  for (std::size_t i = 0; i < playing_.size();) {
    Playing& p = playing_[i];
    p.elapsed += dt;
    // Applied before the check for the end, so a track that overshoots still writes its last key's
    // value.
    apply(p);
    if (!p.track->loop && p.elapsed >= p.track->duration()) {
      // The next track moves into slot i, so the index advances only when nothing was removed.
      playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }

  const auto& rules = controller_->rules;
  std::vector<std::string> consumed;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const AnimatorCondition& when = rules[i].when;
    if (when.kind == AnimatorCondition::Kind::Entry) continue;
    const bool now = holds(when);
    if (when.kind == AnimatorCondition::Kind::Trigger) {
      if (now) {
        fire(rules[i], false);
        consumed.push_back(when.parameter);
      }
      continue;
    }
    // Fires on the change from not holding to holding. A bool set to true and back to false
    // between two updates is not noticed.
    if (now && !held_[i]) fire(rules[i], false);
    held_[i] = now;
  }
  // Reset after the pass so that every rule on the same trigger fires with it.
  for (const std::string& name : consumed) parameters_[name].triggered = false;
}

}  // namespace platform
