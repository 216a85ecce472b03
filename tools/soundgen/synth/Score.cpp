/*
 * Reads the text notation for pitches, chords, melodies and drum patterns into numbers. Pitches
 * and chords share Root for the letter and accidental; ParseMelody splits its text with Tokens and
 * passes each name to ParsePitch. The small parsers return an empty optional on bad input, while
 * the melody and pattern parsers return false and fill in a message. Tokens are views into the
 * caller's text, so that text must outlive them.
 */
#include "tools/soundgen/synth/Score.h"

#include <cctype>
#include <charconv>

namespace soundgen {

namespace {

// Accepts either case, so "c4" and "C4" are the same pitch.
std::optional<int> PitchClass(char letter)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
    }
}

// Letter and accidental at the start of `name` in semitones above C (-1 for Cb, 12 for B#); `used` says
// how many characters they took.
std::optional<int> Root(std::string_view name, size_t& used)
{
    if (name.empty())
        return std::nullopt;
    auto pc = PitchClass(name[0]);
    if (!pc)
        return std::nullopt;
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        *pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    // The value is left unwrapped so that ParsePitch lands in the right octave: Cb4 is 60 - 1 =
    // 59, one below C4.
    return pc;
}

// Words split at spaces; a bar line is a token of its own even when it touches a note.
std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    const auto separator = [&](size_t k) {
        return std::isspace(static_cast<unsigned char>(text[k])) || text[k] == '|';
    };
    while (i < text.size()) {
        if (text[i] == '|') {
            tokens.push_back(text.substr(i, 1));
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && !separator(j))
            ++j;
        tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

std::optional<int> ParsePitch(std::string_view name)
{
    size_t used = 0;
    const auto pc = Root(name, used);
    if (!pc)
        return std::nullopt;
    int octave = 0;
    const auto octaveText = name.substr(used);
    if (octaveText.empty())
        return std::nullopt;
    const auto [end, ec] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    // The whole rest of the name must be digits of an octave from 0 to 8, so "C4x" and "C-1" fail.
    // With accidentals the results run from 11 (Cb0) to 120 (B#8).
    if (ec != std::errc() || end != octaveText.data() + octaveText.size() || octave < 0 || octave > 8)
        return std::nullopt;
    return (octave + 1) * 12 + *pc;
}

std::optional<Chord> ParseChord(std::string_view name)
{
    size_t used = 0;
    const auto root = Root(name, used);
    if (!root)
        return std::nullopt;
    // Compared as whole strings, so "m" cannot catch "maj7" and the order is free. The empty entry
    // makes a bare root a major chord.
    static const std::pair<std::string_view, std::vector<int>> kQualities[] = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},      {"5", {0, 7}},
        {"dim", {0, 3, 6}},      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
    };
    const auto quality = name.substr(used);
    // Here the root is wrapped into 0..11, unlike in ParsePitch: Cb gives 11 and B# gives 0.
    for (const auto& [text, intervals] : kQualities)
        if (quality == text)
            return Chord{(*root + 12) % 12, intervals};
    return std::nullopt;
}

std::vector<int> ChordTones(const Chord& chord, int low, int count)
{
    std::vector<int> tones;
    // Without intervals the loop below would never reach `count` and would not end.
    if (chord.intervals.empty())
        return tones;
    // The chord's tones in every octave, from the first at or above `low`.
    for (int octaveBase = (low / 12 - 1) * 12; static_cast<int>(tones.size()) < count; octaveBase += 12)
        for (int interval : chord.intervals) {
            const int pitch = octaveBase + chord.root + interval;
            if (pitch >= low && static_cast<int>(tones.size()) < count && (tones.empty() || pitch > tones.back()))
                tones.push_back(pitch);
        }
    return tones;
}

// Notes are appended as they are read, so after a failure `out` still holds those before the bad
// token. Empty text succeeds and adds nothing.
bool ParseMelody(std::string_view text, double startBeat, int transpose, std::vector<Note>& out, std::string& error)
{
    // `steps` lives outside the loop because a length carries over to later tokens, across bar
    // lines and rests too; velocity is set afresh for each token.
    int steps = 4, position = 0, barStart = 0;
    for (auto token : Tokens(text)) {
        if (token == "|") {
            if (position - barStart != kStepsPerBar) {
                error = "bar of " + std::to_string(position - barStart) + " steps before '|' in \"" +
                        std::string(text.substr(0, 40)) + "...\"";
                return false;
            }
            barStart = position;
            continue;
        }
        float velocity = 0.85f;
        // The mark must come off before the length is parsed, since "C5:4!" would otherwise leave
        // "4!" as the count.
        if (token.back() == '!' || token.back() == '?') {
            velocity = token.back() == '!' ? 1.0f : 0.6f;
            token.remove_suffix(1);
        }
        auto name = token;
        if (const auto colon = token.find(':'); colon != std::string_view::npos) {
            name = token.substr(0, colon);
            const auto count = token.substr(colon + 1);
            const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), steps);
            if (ec != std::errc() || end != count.data() + count.size() || steps <= 0) {
                error = "bad length in \"" + std::string(token) + "\"";
                return false;
            }
        }
        if (name != "r") {
            const auto pitch = ParsePitch(name);
            if (!pitch) {
                error = "bad pitch \"" + std::string(name) + "\"";
                return false;
            }
            // With startBeat 4, "A4:8 D4" puts A4 at beat 4 for 2 beats and D4 at beat 6, also for
            // 2 beats.
            out.push_back({startBeat + position * kBeatsPerStep, steps * kBeatsPerStep, *pitch + transpose, velocity});
        }
        position += steps;
    }
    // Covers text that does not end in a bar line; the last '|' may be left out, as may those
    // between full bars.
    if (position % kStepsPerBar != 0) {
        error = "melody of " + std::to_string(position) + " steps is not a whole number of bars";
        return false;
    }
    return true;
}

// Each remaining character is one step, so 32 of them make two bars. A '|' is not skipped here and
// counts as a step.
bool PatternSteps(std::string_view pattern, std::string& steps, std::string& error)
{
    steps.clear();
    for (char c : pattern)
        if (!std::isspace(static_cast<unsigned char>(c)))
            steps.push_back(c);
    if (steps.empty() || steps.size() % kStepsPerBar != 0) {
        error = "pattern \"" + std::string(pattern) + "\" is not a whole number of bars";
        return false;
    }
    return true;
}

}  // namespace soundgen
