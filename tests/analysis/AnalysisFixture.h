#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/AudioPreprocessing.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace beatclimb::testing_analysis {

constexpr int kRate = 44100;  // Hz

// Interleaved samples: value(channel, instant).
inline std::vector<float> synth(int channels, int samples, const std::function<float(int, int)>& value) {
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(channels) * static_cast<std::size_t>(samples));
  for (int n = 0; n < samples; ++n) {
    for (int c = 0; c < channels; ++c) out.push_back(value(c, n));
  }
  return out;
}

// A sine whose frequency is the centre of the given bin of a 1024-point frame.
inline float binSine(int bin, float amplitude, int n) {
  return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * bin * n / 1024.0));
}

// A shared audio source with a synthesised clip, an analysis on a local
// scheduler, counters for both lists and the log lines written meanwhile.
class AnalysisFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSource_ = References::src;
    References::src = &source;
    platform::Log::toSink([this](std::string_view line) { log.emplace_back(line); });
    analysis = std::make_unique<AudioPreprocessing>(scheduler);
    analysis->addListener([this] { ++finished; });
    analysis->addFailureListener([this] { ++failed; });
  }
  void TearDown() override {
    analysis.reset();
    platform::Log::quiet();
    References::src = savedSource_;
  }

  void setClip(int channels, std::vector<float> interleaved) {
    source.setClip(std::make_shared<platform::AudioClip>("test", channels, kRate, std::move(interleaved)));
  }

  void step() { scheduler.step(static_cast<double>(scheduler.frame()) * 0.02); }

  // Steps until one of the lists has been called; returns the steps taken.
  int runToEnd(int maxSteps = 100000) {
    const int before = finished + failed;
    int steps = 0;
    while (finished + failed == before && steps < maxSteps) {
      step();
      ++steps;
    }
    return steps;
  }

  platform::AudioSource source;
  platform::RoutineScheduler scheduler;
  std::unique_ptr<AudioPreprocessing> analysis;
  int finished = 0;
  int failed = 0;
  std::vector<std::string> log;

 private:
  platform::AudioSource* savedSource_ = nullptr;
};

}  // namespace beatclimb::testing_analysis
