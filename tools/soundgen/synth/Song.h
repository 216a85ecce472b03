#pragma once
// The sequencer: a song is a tempo, a length in bars, a chord per bar and parts, each an instrument with
// its notes and its place in the mix. Rendering sums the notes, pans the parts, adds the room and echo,
// and runs the master bus.
//
// A looping song is an intro (its first `introBars`, maybe none) played once and a body that repeats.
// It is rendered as heard: the intro, then the body twice and a bit, through one run of the effects; the
// clip keeps the intro and one body's length from the second time round. So the body's start carries
// the tails of its own end and the room as the end left it, and its last sample leads straight into its
// first. The loop may turn round a little into the body (`turnBeats`), mid-phrase rather than on the
// downbeat, so the turn is no louder than the music around it; by then the first and the second time
// round sound alike, and the clip blends from one to the other just before the turn.
#include "tools/soundgen/synth/Effects.h"
#include "tools/soundgen/synth/Instruments.h"
#include "tools/soundgen/synth/Score.h"
#include "tools/soundgen/synth/Signal.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

struct Mix {
    float gain = 1;
    float pan = 0;            // -1 .. 1
    float reverb = 0.2f;      // send
    float echo = 0;           // send
    bool wide = false;        // rendered twice with different phases, one per side
    float legato = 0.95f;     // share of each note's length that it is held
    double humanize = 0.003;  // seconds of timing spread
};

struct Part {
    Instrument instrument;
    Mix mix;
    std::vector<Note> notes;
    uint64_t seed = 1;
};

class Song {
public:
    Song(double bpm, int bars, int sampleRate);

    double Bpm() const { return m_Bpm; }
    int Bars() const { return m_Bars; }
    int SampleRate() const { return m_SampleRate; }
    double BeatSeconds() const { return 60.0 / m_Bpm; }
    // Bars [0, introBars) play once, bars [introBars, Bars()) repeat.
    int introBars = 0;
    double turnBeats = 0;
    size_t IntroFrames() const;
    size_t LoopStartFrame() const;  // the intro and the turn
    size_t LoopFrames() const;      // the body

    // One chord per bar ("Dm Bb F C ..."); bars left out keep the last chord.
    void SetChords(std::string_view chords);
    Part& Add(Instrument instrument, Mix mix);

    // Bars are counted from 0; a range is [first, end). A pattern is one or more bars and repeats over the range.
    // The melody starts at `bar`; only its notes that start within bars [first, end) are kept.
    void Melody(Part& part, int bar, std::string_view text, int transpose = 0, float velocity = 1, int first = 0,
                int end = 1 << 20);
    // Chord tones by pattern: a digit i plays the i-th tone from `low` upward ('a'..'f' are 10..15), '-'
    // holds the note before, '.' rests.
    void Arpeggio(Part& part, int first, int end, std::string_view pattern, int low, float velocity = 1);
    // Blocks of `count` chord tones from `low`: 'x' (or 'X' accented) strikes, '-' holds, '.' rests.
    void Chords(Part& part, int first, int end, std::string_view rhythm, int low, int count, float velocity = 1);
    // Bass line from the chord roots in the octave from `low`: 'R' root, '3' third, '5' fifth, '7' seventh
    // below the octave, 'O' octave, 'L' the fifth below; '-' holds, '.' rests; lower case is played softer.
    void Bass(Part& part, int first, int end, std::string_view pattern, int low, float velocity = 1);
    // Hits: 'X' accent, 'x' normal, 'g' ghost, anything else nothing.
    void Hits(Part& part, int first, int end, std::string_view pattern, int pitch = 60, float velocity = 1);

    Reverb::Params room;
    float reverbReturn = 0.9f;
    double echoBeats = 0.75;  // dotted eighth
    float echoFeedback = 0.35f;
    float lowShelfDb = 0, highShelfDb = 0;  // master tone: below 120 Hz, above 3 kHz
    float compressorThresholdDb = -12.0f;
    float drive = 1.35f;  // into the soft limiter
    float outputPeak = 0.89f;

    // The first mistake in the score, empty when there is none.
    const std::string& Error() const { return m_Error; }

    // A one-shot with its room dying away at the end.
    Stereo Render() const;
    // The intro and the body of a loop (LoopStartFrame() + LoopFrames() long); the body repeats.
    Stereo RenderLoop() const;

private:
    Mono RenderPart(const Part& part, int side, bool loop) const;
    Stereo RenderMix(bool loop) const;
    Stereo RenderRoom(Stereo dry, Mono reverbSend, Mono echoSend) const;
    Stereo RenderMaster(Stereo wet) const;
    const Chord& ChordAt(int bar) const;
    bool Steps(std::string_view pattern, std::string& steps);
    void Fail(std::string error);

    double m_Bpm;
    int m_Bars;
    int m_SampleRate;
    std::vector<Chord> m_Chords;
    std::deque<Part> m_Parts;  // parts keep their address while more are added
    std::string m_Error;
};

}  // namespace soundgen
