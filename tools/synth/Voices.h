#pragma once

#include "synth/StereoBuffer.h"
#include "synth/SynthRandom.h"

namespace beatclimb::synth {

// One call adds one note or hit into the mix, starting at a time in seconds.
// Gains are linear; pan runs from -1 (left) to 1 (right).

float midiToHz(int note);

void addKick(StereoBuffer& out, double time, float gain);
void addSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise);
void addHat(StereoBuffer& out, double time, float gain, float decaySeconds, float pan, NoiseSource& noise);
// A short pitched drum whose energy sits in the bass band; fills are made of them.
void addTom(StereoBuffer& out, double time, float hz, float gain);

void addBass(StereoBuffer& out, double time, double seconds, int note, float gain);
// A soft detuned saw chord voice, spread over both channels; attack in seconds.
void addPad(StereoBuffer& out, double time, double seconds, int note, float gain, double attack);
// A short bright chord stab voice.
void addStab(StereoBuffer& out, double time, int note, float gain, float pan);
// A plucked square note for the arpeggio.
void addPluck(StereoBuffer& out, double time, int note, float gain, float pan);
// A soft sine bell for the quiet passages.
void addBell(StereoBuffer& out, double time, int note, float gain, float pan);
// Quiet wide-band air between two times, fading in and out.
void addAir(StereoBuffer& out, double from, double to, float gain, NoiseSource& noise);

}  // namespace beatclimb::synth
