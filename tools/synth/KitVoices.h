#pragma once

#include "synth/StereoBuffer.h"
#include "synth/SynthRandom.h"

namespace beatclimb::synth {

// The drums of the demo songs beyond the basic kit in Voices.h. One call adds
// one hit starting at a time in seconds; gains are linear, pan -1 to 1.
//
// Only kicks, snares, claps' bodies and toms reach the bass band, and the
// arrangements place those on a grid the level reads as single beats; the
// cymbals, hats and shakers stay above 5 kHz, where their rhythm makes a
// section busy without adding launch beats.

// A sine kick whose pitch falls from startHz to endHz; decay is its 1/e time
// in seconds. click adds a short bright transient that cuts through a mix.
void addTunedKick(StereoBuffer& out, double time, float gain, float startHz, float endHz, float decay, float click,
                  NoiseSource& noise);
// Three quick noise bursts and a tail, band-passed around 1.2 kHz.
void addClap(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise);
// A snare with a long noise tail cut short by a gate: the eighties snare.
void addGatedSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise);
// A hat left open: the same noise as a closed hat, ringing for decay seconds.
void addOpenHat(StereoBuffer& out, double time, float gain, float decay, float pan, NoiseSource& noise);
// A short soft shaker of band-passed noise.
void addShaker(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise);
// A ride cymbal: metallic partials in noise, a shimmer that lasts about half
// a second; what makes a chorus bright.
void addRide(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise);
// A crash cymbal: bright noise and metallic partials fading over seconds.
void addCrash(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise);
// A sine tom with a short pitch drop, for fills.
void addFillTom(StereoBuffer& out, double time, float hz, float gain, float pan, NoiseSource& noise);

// The chip kit: a triangle falling in pitch, and noise held for a few
// samples at a time (the coarser, the lower it sounds) for snare and hats.
void addChipKick(StereoBuffer& out, double time, float gain);
void addChipSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise);
void addChipHat(StereoBuffer& out, double time, float gain, float decay, NoiseSource& noise);

}  // namespace beatclimb::synth
