/*
 * Turns short text patterns into timed notes and renders them to stereo. The score calls append
 * notes to a part, reading chords from the bar table as they go, so SetChords has to come before
 * Arpeggio, Chords and Bass. Rendering runs each part to a mono buffer, pans it into a dry mix
 * with reverb and echo sends, then applies the room and the master chain. Render trims and fades a
 * one-shot, while RenderLoop cuts an intro and one body out of a longer take. Mistakes in the
 * score don't stop anything: the first is kept for Error().
 */
#include "tools/soundgen/synth/Song.h"

#include "tools/soundgen/synth/Filter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace soundgen {

namespace {

// Length in steps of the note starting at step i: itself and the '-' after it (within the pattern).
int HeldSteps(const std::string& steps, size_t i)
{
    // In "x--." the note at index 0 gets length 3. A hold doesn't carry over into the next repeat
    // of the pattern.
    int length = 1;
    while (i + static_cast<size_t>(length) < steps.size() && steps[i + static_cast<size_t>(length)] == '-')
        ++length;
    return length;
}

// Finds the lowest pitch of a class that is not under `low`. With low 40 and class 2, the octave
// starts at 36, giving 38, which is too low, so the result is 50. The doubled modulo keeps the
// octave start right for a negative `low` too.
int LowestOfClass(int pitchClass, int low)
{
    int pitch = low - ((low % 12) + 12) % 12 + pitchClass;
    if (pitch < low)
        pitch += 12;
    return pitch;
}

}  // namespace

Song::Song(double bpm, int bars, int sampleRate) : m_Bpm(bpm), m_Bars(bars), m_SampleRate(sampleRate)
{
    // Until SetChords replaces them, all bars hold the major triad on pitch class 0.
    m_Chords.assign(static_cast<size_t>(std::max(bars, 1)), Chord{0, {0, 4, 7}});
}

size_t Song::IntroFrames() const { return Frames(std::clamp(introBars, 0, m_Bars) * 4 * BeatSeconds(), m_SampleRate); }

size_t Song::LoopStartFrame() const
{
    return IntroFrames() + Frames(std::clamp(turnBeats, 0.0, 4.0 * (m_Bars - introBars)) * BeatSeconds(), m_SampleRate);
}

// Subtracts rounded frame counts instead of rounding the body by itself, so intro and body add up
// to exactly the whole song. At 120 bpm and 44100 Hz, 8 bars are 705600 frames; a 2-bar intro
// takes 176400 and leaves 529200.
size_t Song::LoopFrames() const { return Frames(m_Bars * 4 * BeatSeconds(), m_SampleRate) - IntroFrames(); }

void Song::Fail(std::string error)
{
    // Later errors are dropped, since they may just follow from the first.
    if (m_Error.empty())
        m_Error = std::move(error);
}

bool Song::Steps(std::string_view pattern, std::string& steps)
{
    std::string error;
    if (PatternSteps(pattern, steps, error))
        return true;
    Fail(error);
    return false;
}

// Splits on whitespace and gives each name that parses the next bar. A bad name records an error
// without using up a bar, so the chords after it move one bar earlier.
void Song::SetChords(std::string_view chords)
{
    size_t bar = 0, i = 0;
    while (i < chords.size()) {
        while (i < chords.size() && std::isspace(static_cast<unsigned char>(chords[i])))
            ++i;
        size_t j = i;
        while (j < chords.size() && !std::isspace(static_cast<unsigned char>(chords[j])))
            ++j;
        if (j > i) {
            const auto name = chords.substr(i, j - i);
            const auto chord = ParseChord(name);
            if (!chord)
                Fail("bad chord \"" + std::string(name) + "\"");
            else if (bar >= m_Chords.size())
                Fail("more chords than bars");
            else
                m_Chords[bar++] = *chord;
        }
        i = j;
    }
    // Repeats the last chord to the end: "Dm Bb" over 4 bars becomes Dm Bb Bb Bb. With no valid
    // chord `bar` is still 0 and the table stays as it was.
    for (; bar > 0 && bar < m_Chords.size(); ++bar)
        m_Chords[bar] = m_Chords[bar - 1];
}

const Chord& Song::ChordAt(int bar) const { return m_Chords[static_cast<size_t>(std::clamp(bar, 0, m_Bars - 1))]; }

Part& Song::Add(Instrument instrument, Mix mix)
{
    Part& part = m_Parts.emplace_back();
    part.instrument = instrument;
    part.mix = mix;
    // The size already counts the new part, so the first one gets 1 * 7919. Seeds depend only on
    // the order of adding, which makes renders repeatable; putting a part in earlier changes the
    // random detail of those after it.
    part.seed = 0x5EED0000u + m_Parts.size() * 7919u;
    return part;
}

void Song::Melody(Part& part, int bar, std::string_view text, int transpose, float velocity, int first, int end)
{
    std::vector<Note> notes;
    std::string error;
    if (!ParseMelody(text, bar * 4.0, transpose, notes, error)) {
        Fail(error);
        return;
    }
    for (Note& note : notes) {
        // Tests only where a note starts, so one that begins before `end` may ring past it.
        if (note.beat < first * 4.0 || note.beat >= end * 4.0)
            continue;
        note.velocity *= velocity;
        part.notes.push_back(note);
    }
}

void Song::Arpeggio(Part& part, int first, int end, std::string_view pattern, int low, float velocity)
{
    std::string steps;
    if (!Steps(pattern, steps))
        return;
    // The outer loop advances by this count, so a pattern has to fill at least one whole bar.
    const int patternBars = static_cast<int>(steps.size()) / kStepsPerBar;
    for (int bar = first; bar < end; bar += patternBars)
        for (size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            int index = -1;
            if (c >= '0' && c <= '9')
                index = c - '0';
            else if (c >= 'a' && c <= 'f')
                index = 10 + c - 'a';
            if (index < 0)
                continue;
            const int atBar = bar + static_cast<int>(i) / kStepsPerBar;
            // Steps run in time order, so once one falls past the range the rest of the pattern
            // does too.
            if (atBar >= end)
                break;
            // Asks for just enough tones and takes the top one: '4' requests five and plays the
            // fifth. The chord is looked up for the step's own bar, so a pattern of several bars
            // follows the chord changes.
            const auto tones = ChordTones(ChordAt(atBar), low, index + 1);
            const double beat = atBar * 4.0 + static_cast<double>(i % kStepsPerBar) * kBeatsPerStep;
            const float accent = (i % 4 == 0) ? 1.0f : 0.8f;
            part.notes.push_back({beat, HeldSteps(steps, i) * kBeatsPerStep, tones.back(), velocity * accent});
        }
}

void Song::Chords(Part& part, int first, int end, std::string_view rhythm, int low, int count, float velocity)
{
    std::string steps;
    if (!Steps(rhythm, steps))
        return;
    const int patternBars = static_cast<int>(steps.size()) / kStepsPerBar;
    for (int bar = first; bar < end; bar += patternBars)
        for (size_t i = 0; i < steps.size(); ++i) {
            // Rests and holds are both skipped here; HeldSteps has already counted the holds into
            // the note before them.
            if (steps[i] != 'x' && steps[i] != 'X')
                continue;
            const int atBar = bar + static_cast<int>(i) / kStepsPerBar;
            if (atBar >= end)
                break;
            const double beat = atBar * 4.0 + static_cast<double>(i % kStepsPerBar) * kBeatsPerStep;
            const float v = velocity * (steps[i] == 'X' ? 1.0f : 0.8f);
            // All tones of a block share one start, length and velocity.
            for (int pitch : ChordTones(ChordAt(atBar), low, count))
                part.notes.push_back({beat, HeldSteps(steps, i) * kBeatsPerStep, pitch, v});
        }
}

void Song::Bass(Part& part, int first, int end, std::string_view pattern, int low, float velocity)
{
    std::string steps;
    if (!Steps(pattern, steps))
        return;
    const int patternBars = static_cast<int>(steps.size()) / kStepsPerBar;
    for (int bar = first; bar < end; bar += patternBars)
        for (size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            const int atBar = bar + static_cast<int>(i) / kStepsPerBar;
            if (atBar >= end)
                break;
            const Chord& chord = ChordAt(atBar);
            const int root = LowestOfClass(chord.root, low);
            // The third comes from the chord itself, so it follows major or minor, and is 4
            // semitones when the chord has just one interval. The other letters are fixed
            // distances: from root 40, '5' is 47, 'O' is 52 and 'L' is 35, which may lie under
            // `low`.
            const int third = chord.intervals.size() > 1 ? chord.intervals[1] : 4;
            int pitch;
            switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'R': pitch = root; break;
            case '3': pitch = root + third; break;
            case '5': pitch = root + 7; break;
            case '7': pitch = root + 10; break;
            case 'O': pitch = root + 12; break;
            case 'L': pitch = root - 5; break;
            // This continues the step loop, so rests, holds and unknown characters add no note.
            default: continue;
            }
            const double beat = atBar * 4.0 + static_cast<double>(i % kStepsPerBar) * kBeatsPerStep;
            // Lower case has one soft level wherever it falls. Digits have no case, so they take
            // the beat accent like capitals: full on every fourth step, 0.85 between.
            const float v =
                velocity * (std::islower(static_cast<unsigned char>(c)) ? 0.65f : (i % 4 == 0 ? 1.0f : 0.85f));
            part.notes.push_back({beat, HeldSteps(steps, i) * kBeatsPerStep, pitch, v});
        }
}

void Song::Hits(Part& part, int first, int end, std::string_view pattern, int pitch, float velocity)
{
    std::string steps;
    if (!Steps(pattern, steps))
        return;
    const int patternBars = static_cast<int>(steps.size()) / kStepsPerBar;
    for (int bar = first; bar < end; bar += patternBars)
        for (size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            const float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'g' ? 0.35f : 0.0f;
            if (v == 0.0f)
                continue;
            const int atBar = bar + static_cast<int>(i) / kStepsPerBar;
            if (atBar >= end)
                break;
            const double beat = atBar * 4.0 + static_cast<double>(i % kStepsPerBar) * kBeatsPerStep;
            // A hit is one step long whatever follows it; '-' has no effect in this kind of
            // pattern.
            part.notes.push_back({beat, kBeatsPerStep, pitch, velocity * v});
        }
}

namespace {

// Adds src * gain into dst from `offset` frames on (which may be before dst starts), keeping dst's size.
void MixWithin(Mono& dst, const Mono& src, std::ptrdiff_t offset)
{
    const auto size = static_cast<std::ptrdiff_t>(dst.size()), length = static_cast<std::ptrdiff_t>(src.size());
    // A negative offset skips the samples that would land before the buffer: at -100 the first 100
    // are dropped. The signed types are needed for this comparison to work.
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -offset); i < length && offset + i < size; ++i)
        dst[static_cast<size_t>(offset + i)] += src[static_cast<size_t>(i)];
}

}  // namespace

Mono Song::RenderPart(const Part& part, int side, bool loop) const
{
    const double beat = BeatSeconds();
    const auto start = static_cast<std::ptrdiff_t>(LoopStartFrame()), body = static_cast<std::ptrdiff_t>(LoopFrames());
    const double introBeats = std::clamp(introBars, 0, m_Bars) * 4.0;
    const bool drum = IsDrum(part.instrument.voice);
    // Each side has its own random stream, so the two renders of a wide part differ. Timing,
    // velocity and RenderNote all draw from it in turn, so adding or moving a draw changes every
    // later note of the part.
    Rng rng(part.seed + static_cast<uint64_t>(side) * 1000003u);
    // A loop's timeline: the intro, then the body twice, and the start of a third time round up to the
    // turn (with the notes played a hair early there).
    Mono buffer(loop ? static_cast<size_t>(start + 2 * body) : 0, 0.0f);
    for (const Note& note : part.notes) {
        // In seconds, and possibly below 0 for a note on the first beat. The one-shot path clamps
        // that to 0, while the loop path lets MixWithin cut off the early samples.
        const double start = note.beat * beat + rng.Bipolar() * part.mix.humanize;
        const double held = note.beats * beat * (drum ? 1.0 : part.mix.legato);
        const float velocity = std::clamp(note.velocity * (1.0f + 0.05f * rng.Bipolar()), 0.0f, 1.0f);
        const Mono sound = RenderNote(part.instrument, note.pitch, held, velocity, m_SampleRate, rng);
        if (!loop) {
            MixInto(buffer, sound, Frames(std::max(0.0, start), m_SampleRate));
            continue;
        }
        const auto at = static_cast<std::ptrdiff_t>(std::lround(start * m_SampleRate));
        // Intro notes sound once, body notes at each multiple of `body`. With an intro of 100
        // frames, a turn of 10 and a body of 200, the buffer ends at 510 and the third pass starts
        // at 500, filling the last 10.
        const int times = note.beat >= introBeats ? 3 : 1;
        for (int k = 0; k < times; ++k)
            MixWithin(buffer, sound, at + k * body);
    }
    return buffer;
}

Stereo Song::RenderRoom(Stereo dry, Mono reverbSend, Mono echoSend) const
{
    const size_t frames = dry.Frames();
    // The sends are brought to the length of the dry mix, which alone decides how long the effects
    // run.
    reverbSend.resize(frames, 0.0f);
    echoSend.resize(frames, 0.0f);
    const double beat = BeatSeconds();
    Reverb reverb(m_SampleRate, room);
    // The right echo comes 13 ms after the left, which spreads the repeats across the stereo
    // field.
    Echo echoLeft(m_SampleRate, echoBeats * beat, echoFeedback, 3500),
        echoRight(m_SampleRate, echoBeats * beat + 0.013, echoFeedback, 3000);
    Stereo wet;
    wet.Resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float el = echoLeft.Process(echoSend[i]), er = echoRight.Process(echoSend[i]);
        float rl = 0, rr = 0;
        // Part of the echo is fed to the reverb as well, so the repeats sit in the same room as
        // the notes.
        reverb.Process(reverbSend[i] + 0.25f * (el + er), rl, rr);
        wet.left[i] = dry.left[i] + rl * reverbReturn + el * 0.6f;
        wet.right[i] = dry.right[i] + rr * reverbReturn + er * 0.6f;
    }
    return wet;
}

Stereo Song::RenderMaster(Stereo wet) const
{
    // Levelling first gives the compressor threshold and the drive a fixed reference. Part gains
    // therefore only matter relative to one another.
    NormalisePeak(wet, 1.0f);
    const size_t frames = wet.Frames();
    Stereo out;
    out.Resize(frames);
    Compressor compressor(m_SampleRate, compressorThresholdDb, 2.5, 0.01, 0.18);
    DcBlocker dcLeft(m_SampleRate), dcRight(m_SampleRate);
    // The right filters are copied before any sample has run, so they share the settings but keep
    // a separate state.
    Biquad lowLeft(FilterType::LowShelf, 120, 0.7, m_SampleRate, lowShelfDb), lowRight = lowLeft;
    Biquad highLeft(FilterType::HighShelf, 3000, 0.7, m_SampleRate, highShelfDb), highRight = highLeft;
    for (size_t i = 0; i < frames; ++i) {
        // The order matters: tone comes before the compressor, which then reacts to the shelved
        // signal, and the limiter is last so that it catches the driven peaks.
        float l = highLeft.Process(lowLeft.Process(wet.left[i])), r = highRight.Process(lowRight.Process(wet.right[i]));
        compressor.Process(l, r);
        out.left[i] = SoftLimit(dcLeft.Process(l) * drive);
        out.right[i] = SoftLimit(dcRight.Process(r) * drive);
    }
    return out;
}

Stereo Song::RenderMix(bool loop) const
{
    Stereo dry;
    Mono reverbSend, echoSend;
    for (const Part& part : m_Parts) {
        const int sides = part.mix.wide ? 2 : 1;
        for (int side = 0; side < sides; ++side) {
            const Mono buffer = RenderPart(part, side, loop);
            const float pan =
                sides == 1 ? part.mix.pan : std::clamp(part.mix.pan + (side == 0 ? -0.7f : 0.7f), -1.0f, 1.0f);
            // Two differing copies add up in power, so each is lowered by sqrt 2 to keep a wide
            // part about as loud as a narrow one. A pan of 0.5 puts them at -0.2 and 1.0, the
            // second after clamping.
            PanInto(dry, buffer, pan, part.mix.gain / static_cast<float>(sides == 1 ? 1.0 : M_SQRT2));
            MixInto(reverbSend, buffer, 0, part.mix.gain * part.mix.reverb / static_cast<float>(sides));
            MixInto(echoSend, buffer, 0, part.mix.gain * part.mix.echo / static_cast<float>(sides));
        }
    }
    // A one-shot keeps room for the reverb to die away.
    if (!loop)
        dry.Resize(std::max({dry.Frames(), reverbSend.size(), echoSend.size()}) + Frames(3.0, m_SampleRate));
    // For a loop the dry mix keeps the timeline's length, because RenderLoop cuts it at fixed
    // positions.
    return RenderMaster(RenderRoom(std::move(dry), std::move(reverbSend), std::move(echoSend)));
}

Stereo Song::Render() const
{
    Stereo out = RenderMix(false);
    // Normalising before the trim makes the silence threshold relative to the final level.
    NormalisePeak(out, outputPeak);
    // Cut the silence the room left, then fade the last bit.
    size_t last = out.Frames();
    while (last > 0 && std::fabs(out.left[last - 1]) < 1e-4f && std::fabs(out.right[last - 1]) < 1e-4f)
        --last;
    // Keeps at least one frame even when the whole render is silent.
    out.Resize(std::max<size_t>(last, 1));
    FadeEdges(out.left, 0, Frames(0.02, m_SampleRate));
    FadeEdges(out.right, 0, Frames(0.02, m_SampleRate));
    return out;
}

Stereo Song::RenderLoop() const
{
    const Stereo heard = RenderMix(true);
    const size_t start = LoopStartFrame(), body = LoopFrames();
    // A short blend with equal gain, since both sides play the same notes: it only smooths what the intro
    // left in the room.
    const size_t blend = std::min(start, Frames(0.08, m_SampleRate));
    Stereo out;
    out.Resize(start + body);
    for (Mono Stereo::*side : {&Stereo::left, &Stereo::right}) {
        const Mono& from = heard.*side;
        Mono& to = out.*side;
        std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(start), to.begin());
        // Takes the body from its second pass, [start + body, start + 2 * body), where the tails
        // of the first pass are already sounding.
        std::copy(from.begin() + static_cast<std::ptrdiff_t>(start + body),
                  from.begin() + static_cast<std::ptrdiff_t>(start + 2 * body),
                  to.begin() + static_cast<std::ptrdiff_t>(start));
        for (size_t i = 0; i < blend; ++i) {
            const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(blend);
            const size_t at = start - blend + i;
            // Moves from the first pass to the same music one body later. With start 10000 and
            // body 50000, frame 9999 ends up almost entirely source frame 59999, which leads
            // straight into 60000, the first frame of the copied body.
            to[at] = static_cast<float>(from[at] * (1.0 - u) + from[at + body] * u);
        }
    }
    // Comes after the cut, so a peak in the discarded first pass has no influence on the level.
    NormalisePeak(out, outputPeak);
    return out;
}

}  // namespace soundgen
