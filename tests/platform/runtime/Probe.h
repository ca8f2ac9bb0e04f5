/*
 * Provides a behaviour that logs its callbacks and a filter for the resulting lines, so that tests
 * can compare call order as plain lists of strings.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"

namespace runtime_test {

// A behaviour that writes "<label>.<callback>" into a shared journal for
// every callback it gets.
class Probe : public platform::Behaviour {
 public:
  Probe(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  const std::string& label() const { return label_; }
  // Affects later lines alone, since the label is read when a callback fires; lines already in the
  // journal keep the old one.
  void setLabel(std::string label) { label_ = std::move(label); }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onApplicationFocus(bool focused) override { note(focused ? "focus" : "unfocus"); }

 private:
  void note(const char* what) { journal_->push_back(label_ + "." + what); }

  // Not owned. The journal must outlive the probe, which may still report onDisable and onDestroy
  // while the runner is torn down.
  std::vector<std::string>* journal_;
  std::string label_;
};

// Journal lines that start with the prefix.
inline std::vector<std::string> only(const std::vector<std::string>& journal, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 can match only at the start of a line. The prefix "a" would also pick up
  // "ab.start", while "a." would not; an empty prefix keeps all lines.
  for (const std::string& line : journal)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace runtime_test
