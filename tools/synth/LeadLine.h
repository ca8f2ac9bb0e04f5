#pragma once

#include <vector>

#include "synth/StereoBuffer.h"

namespace beatclimb::synth {

enum class LeadWave {
  Saw,    // two saws a few cents apart
  Pulse,  // a pulse of LeadSound::duty
  Flute,  // a sine with a little second and third harmonic
};

// How a monophonic lead sounds. Times in seconds, frequencies in Hz.
struct LeadSound {
  LeadWave wave = LeadWave::Saw;
  float duty = 0.5f;
  float gain = 0.1f;
  float attack = 0.01f;
  float decay = 0.3f;    // to the sustain level
  float sustain = 0.7f;  // 0 to 1
  float release = 0.12f;
  float cutoff = 3000;          // 0: no filter
  float cutoffEnvelope = 2000;  // added at each attack, gone after about decay
  float glide = 0;              // between tied notes; 0 jumps
  float vibratoHz = 5.5f;
  float vibratoCents = 0;
  float vibratoDelay = 0.25f;  // after each attack
};

struct LeadNote {
  double start;   // seconds
  double length;  // seconds
  int note;       // MIDI
  float velocity = 1;
};

// Plays notes (in time order) on one voice. A note that starts while the one
// before still sounds takes over without a new attack and, with glide,
// slides to its pitch: the legato of a played lead.
void addLeadLine(StereoBuffer& out, const std::vector<LeadNote>& notes, const LeadSound& sound);

}  // namespace beatclimb::synth
