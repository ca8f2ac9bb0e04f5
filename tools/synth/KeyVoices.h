#pragma once

#include <span>

#include "synth/StereoBuffer.h"
#include "synth/SynthRandom.h"

namespace beatclimb::synth {

// Chord, bass and effect voices of the demo songs. One call adds one note
// that sounds for seconds (then releases) from a time in seconds.

// A Rhodes-like electric piano by two-operator FM, slowly panned from side to
// side; wobble (0 to about 1) bends the pitch like a worn tape.
void addElectricPiano(StereoBuffer& out, double time, double seconds, int note, float gain, float wobble);
// Three detuned saws spread over the stereo field through a low-pass: the
// big chord pad. attack in seconds, cutoff in Hz.
void addSupersaw(StereoBuffer& out, double time, double seconds, int note, float gain, float attack, float cutoff);
// A chip chord: one pulse voice stepping through the notes cyclesPerSecond
// times a second, the way sound chips fake a chord.
void addChipChord(StereoBuffer& out, double time, double seconds, std::span<const int> notes, float gain,
                  float cyclesPerSecond);
// The sound chip's triangle: a bass with no volume envelope of its own.
void addTriangleBass(StereoBuffer& out, double time, double seconds, int note, float gain);
// A round sine bass with a little second harmonic and soft saturation.
void addRoundBass(StereoBuffer& out, double time, double seconds, int note, float gain);
// A saw bass through a low-pass that opens at each note and closes over
// about 0.1 s, over a sine at its pitch for weight. (A sub an octave down
// would put partials half a note's pitch apart, and their beating within an
// analysis bin reads as a fast run of beats.)
void addSynthBass(StereoBuffer& out, double time, double seconds, int note, float gain, float cutoff, float envelope);
// The pad of the breaks: per channel a saw at the note's own pitch, the two
// a third of a cycle apart, through a gentle low-pass, rising over attack
// seconds. Not detuned: detuned voices beat a couple of times a second, and
// in a quiet passage the level counts each beat as an onset.
void addBreakPad(StereoBuffer& out, double time, double seconds, int note, float gain, float attack);
// A soft bell for the breaks: a sine with an inharmonic partial, its 12 ms
// attack slow enough that its click leaves the low bands alone.
void addSoftBell(StereoBuffer& out, double time, int note, float gain, float pan);
// Noise swept up through a band-pass over the whole duration: the build
// into a chorus.
void addRiser(StereoBuffer& out, double time, double seconds, float gain, NoiseSource& noise);

}  // namespace beatclimb::synth
