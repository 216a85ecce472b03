#pragma once
// The synthesiser's instruments. Each renders one note into a buffer that starts at the note's start and
// runs to the end of its release or ring.
#include "tools/soundgen/synth/Rng.h"
#include "tools/soundgen/synth/Signal.h"

namespace soundgen {

enum class Voice {
    Brass,     // bright section brass: saws, a filter that opens with the attack, a pitch scoop, vibrato
    Horn,      // the same, mellow and slower
    Strings,   // five detuned saws, slow bow
    Staccato,  // short bowed strings for ostinatos
    Choir,     // "ah" formants over a detuned pad
    Bass,      // filtered saw with a fundamental sine
    Pluck,     // plucked string (Karplus-Strong)
    Bell,      // FM bell / glockenspiel
    Kick,
    BigDrum,  // orchestral bass drum / taiko
    Snare,
    HatClosed,
    HatOpen,
    Crash,
    Tom,      // tuned by the note
    Timpani,  // tuned by the note
};

struct Instrument {
    Voice voice = Voice::Brass;
    float brightness = 1;  // scales filter openings
    float attack = -1;     // seconds; below 0 the voice's own
    float release = -1;    // seconds (for a bell, how long it rings); below 0 the voice's own
};

bool IsDrum(Voice voice);

// One note: pitch as a MIDI number, held for `held` seconds, velocity 0..1.
Mono RenderNote(const Instrument& instrument, int pitch, double held, float velocity, double sampleRate, Rng& rng);

}  // namespace soundgen
