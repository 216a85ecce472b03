/*
 * Makes the crew's radio lines, from a table that ties each sound path to its words and voice
 * settings. A dry voice comes from one of two sources: Speak runs an external speech program and
 * cleans up the WAV it writes, while SynthesisedVoice builds a rough voice from the spelling
 * alone, with noise for consonants and filtered sawtooth for vowels. Both return mono samples at
 * kVoiceRate, the form RadioChatter takes to add the radio's narrow band, static and key clicks.
 * Random numbers come from seeded generators drawn in a fixed order, so an added or moved draw
 * changes the sound that follows.
 */
#include "tools/soundgen/content/Voices.h"

#include "platform/audio/PcmData.h"
#include "core/SoundPaths.h"
#include "tools/soundgen/synth/Effects.h"
#include "tools/soundgen/synth/Envelope.h"
#include "tools/soundgen/synth/Filter.h"
#include "tools/soundgen/synth/Oscillator.h"
#include "tools/soundgen/synth/Rng.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; Run passes it on so the child inherits the
// environment.
extern char** environ;

namespace soundgen {

namespace {

// Orders and reports in one voice, acknowledgements from another crewman.
constexpr std::array kLines = {
    CrewLine{SoundPaths::VOICE_ATTACK, "Attack!", "en-us+m3", 42, 180},
    CrewLine{SoundPaths::VOICE_RELOAD, "Reloading!", "en-us+m3", 40, 175},
    CrewLine{SoundPaths::VOICE_MOVE_OUT, "Move out!", "en-us+m3", 40, 170},
    CrewLine{SoundPaths::VOICE_INCOMING, "Incoming!", "en-us+m3", 46, 185},
    CrewLine{SoundPaths::VOICE_FALLBACK, "Fall back!", "en-us+m3", 44, 180},
    CrewLine{SoundPaths::VOICE_RETREAT, "Retreat!", "en-us+m3", 44, 180},
    CrewLine{SoundPaths::VOICE_DEFEND1, "Defend!", "en-us+m3", 40, 175},
    CrewLine{SoundPaths::VOICE_DEFEND2, "Hold the line!", "en-us+m3", 38, 170},
    CrewLine{SoundPaths::VOICE_TAKECOVER, "Take cover!", "en-us+m3", 46, 185},
    CrewLine{SoundPaths::VOICE_DANGER1, "Danger!", "en-us+m3", 48, 180},
    CrewLine{SoundPaths::VOICE_DANGER2, "Critical damage!", "en-us+m3", 50, 185},
    CrewLine{SoundPaths::VOICE_ROGER1, "Roger!", "en-gb+m1", 36, 170},
    CrewLine{SoundPaths::VOICE_ROGER2, "Roger that!", "en-gb+m1", 36, 170},
};

// Runs a program with its arguments as given (no shell); its standard output goes nowhere.
bool Run(const std::vector<std::string>& argv, std::string& error)
{
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the call. The cast only satisfies
    // posix_spawn's signature, and the list must end in a null pointer.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] has to be a path to the program. It returns the
    // error number itself, which is why rc and not errno goes to strerror.
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    int status = 0;
    // Waiting also ensures that the child has finished writing its file before Speak opens it.
    if (waitpid(pid, &status, 0) != pid) {
        error = "lost " + argv[0];
        return false;
    }
    // The exit code means something only after a normal exit, so WIFEXITED is tested first; death
    // by a signal counts as failure too. The message prints the raw status, in which exit code 1
    // shows as 256 on Linux.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// Converts to mono floats at the given rate by linear interpolation. From 22050 to 44100 the step
// is 0.5, so 4 samples give 8 frames, and frame 7 reads position 3.5. Sample 3 has no successor,
// so it is interpolated with itself and held.
Mono Resample(const mg::PcmData& pcm, int rate)
{
    const mg::PcmData mono = mg::DownmixToMono(pcm);
    Mono out;
    if (mono.samples.empty())
        return out;
    const double step = static_cast<double>(mono.sampleRate) / rate;
    const auto frames = static_cast<size_t>(static_cast<double>(mono.samples.size()) / step);
    out.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto j = static_cast<size_t>(pos);
        const double frac = pos - static_cast<double>(j);
        const double a = mono.samples[j], b = j + 1 < mono.samples.size() ? mono.samples[j + 1] : a;
        out[i] = static_cast<float>((a + (b - a) * frac) / 32768.0);
    }
    return out;
}

// The spoken part without the silence around it, with 10 ms kept on each side.
Mono TrimSilence(const Mono& x)
{
    // Relative to the peak, so quiet and loud takes are trimmed alike. If the input is all zeros
    // the threshold is 0, nothing falls below it and the whole buffer is kept.
    const float threshold = PeakOf(x) * 0.02f;
    size_t first = 0, last = x.size();
    while (first < x.size() && std::fabs(x[first]) < threshold)
        ++first;
    while (last > first && std::fabs(x[last - 1]) < threshold)
        --last;
    const size_t margin = Frames(0.01, kVoiceRate);
    // The sizes are unsigned, so subtracting a margin larger than first would wrap round to a huge
    // index.
    first = first > margin ? first - margin : 0;
    last = std::min(x.size(), last + margin);
    return Mono(x.begin() + static_cast<std::ptrdiff_t>(first), x.begin() + static_cast<std::ptrdiff_t>(last));
}

// Centre frequencies in Hz of the three band-pass filters that shape a vowel in AddVowel.
struct Formants {
    double f1, f2, f3;
};

Formants VowelFormants(char vowel)
{
    switch (vowel) {
    case 'a': return {730, 1090, 2440};
    case 'e': return {530, 1840, 2480};
    case 'i': return {390, 1990, 2550};
    case 'o': return {570, 840, 2410};
    case 'u': return {440, 1020, 2240};
    // The letter y reaches this neutral setting, since IsVowel accepts it but it has no case of
    // its own.
    default: return {500, 1500, 2500};
    }
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// One run of vowels with the consonants before it. The first letter of the run sets the sound, and
// the count in vowels only lengthens it.
struct Syllable {
    std::string onset;
    char vowel = 'a';
    int vowels = 1;
    bool wordStart = false;
};

// Splits by spelling, not by pronunciation. "Reloading!" gives r-e, l-oa and d-i; the final ng has
// no vowel after it and is dropped. Consonants that end a word carry over to the next one, so
// "Hold the" gives h-o and then ldth-e.
std::vector<Syllable> Syllables(std::string_view text)
{
    std::vector<Syllable> out;
    std::string pending;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            if (c == ' ')
                wordStart = true;
            continue;
        }
        if (!IsVowel(c)) {
            pending.push_back(c);
            continue;
        }
        Syllable s;
        s.onset = pending;
        s.vowel = c;
        s.wordStart = wordStart;
        while (i + 1 < text.size() &&
               IsVowel(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1]))))) {
            ++i;
            ++s.vowels;
        }
        pending.clear();
        wordStart = false;
        out.push_back(s);
    }
    return out;
}

// Consonants before a vowel: a hiss for fricatives, a burst and a gap for stops. Returns where the vowel starts.
double AddConsonants(Mono& out, double at, const std::string& onset, Rng& rng)
{
    const double rate = kVoiceRate;
    for (char c : onset) {
        const bool fricative = std::string_view("sfhzvcjx").find(c) != std::string_view::npos;
        const bool stop = std::string_view("ptkbdgq").find(c) != std::string_view::npos;
        // Other consonants, such as l, m, n and r, add neither sound nor time.
        if (!fricative && !stop)
            continue;
        const double length = fricative ? 0.07 : 0.015;
        Biquad band(FilterType::BandPass, fricative ? 3000 : 1800, 1.0, rate);
        const size_t start = Frames(at, rate), n = Frames(length, rate);
        if (out.size() < start + n)
            out.resize(start + n, 0.0f);
        for (size_t k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / rate;
            out[start + k] += band.Process(rng.Bipolar()) * static_cast<float>(Hit(t, 0.004, length * 0.5)) * 0.5f;
        }
        // A stop takes 0.015 s of burst and 0.02 s of gap, so the tt in "Attack!" moves the vowel
        // 0.07 s later.
        at += length + (stop ? 0.02 : 0.0);
    }
    return at;
}

// A vowel: a buzzing source at pitch f0 through the vowel's three formants. Returns where it ends.
double AddVowel(Mono& out, double at, const Syllable& s, double f0, bool stressed, Rng& rng)
{
    const double rate = kVoiceRate;
    // An unstressed "oa" lasts 0.13 + 0.04 = 0.17 s; a single stressed vowel lasts 0.13 * 1.25 =
    // 0.1625 s.
    const double length = (0.13 + 0.04 * (s.vowels - 1)) * (stressed ? 1.25 : 1.0);
    const Formants fm = VowelFormants(s.vowel);
    // Dividing each centre by a fixed width makes Q grow with frequency, so the bands stay about
    // 90, 110 and 160 Hz wide whatever the vowel.
    Biquad b1(FilterType::BandPass, fm.f1, fm.f1 / 90.0, rate), b2(FilterType::BandPass, fm.f2, fm.f2 / 110.0, rate),
        b3(FilterType::BandPass, fm.f3, fm.f3 / 160.0, rate);
    Oscillator source(rng.Uniform());
    const size_t start = Frames(at, rate), n = Frames(length, rate);
    if (out.size() < start + n)
        out.resize(start + n, 0.0f);
    for (size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        const double f = f0 * (1.0 - 0.12 * t / length) * (1.0 + 0.01 * rng.Bipolar());
        const float src = source.Next(Wave::Saw, f, rate);
        const float voiced = b1.Process(src) + 0.6f * b2.Process(src) + 0.3f * b3.Process(src);
        // Rises over 20 ms and falls over the last 40 ms. Even the shortest vowel, 130 ms, has a
        // level stretch between the two.
        const double env = std::min({1.0, t / 0.02, (length - t) / 0.04});
        out[start + k] += voiced * static_cast<float>(std::max(0.0, env)) * 1.5f;
    }
    return at + length;
}

}  // namespace

std::span<const CrewLine> CrewLines() { return kLines; }

// Matches the whole path exactly. The result points into the static table, so it stays valid and
// must not be freed; it is null when no line has that path.
const CrewLine* FindCrewLine(std::string_view path)
{
    for (const auto& line : kLines)
        if (line.path == path)
            return &line;
    return nullptr;
}

std::optional<Mono> Speak(const std::filesystem::path& espeak, const CrewLine& line,
                          const std::filesystem::path& tempDir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(tempDir, ec);
    const auto name = std::filesystem::path(std::string(line.path)).filename().string();
    const auto temp = tempDir / (name + ".espeak.wav");
    // Each argument is its own element and no shell is involved, so a text with spaces such as
    // "Hold the line!" arrives as one argument.
    const std::vector<std::string> argv = {espeak.string(),
                                           "-v",
                                           std::string(line.voice),
                                           "-p",
                                           std::to_string(line.pitch),
                                           "-s",
                                           std::to_string(line.speed),
                                           "-a",
                                           "170",
                                           "-w",
                                           temp.string(),
                                           std::string(line.text)};
    if (!Run(argv, error))
        return std::nullopt;
    std::ifstream in(temp, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // Removed before decoding, so a WAV that fails to decode does not leave its file behind.
    std::filesystem::remove(temp, ec);
    const auto pcm = mg::DecodeWav(bytes, error);
    if (!pcm)
        return std::nullopt;
    Mono voice = TrimSilence(Resample(*pcm, kVoiceRate));
    // A clean exit does not prove there is speech. TrimSilence keeps an all-zero take at full
    // length, so the length test alone would let it through and the peak is checked as well.
    if (voice.size() < Frames(0.1, kVoiceRate) || PeakOf(voice) < 0.01f) {
        error = "espeak-ng gave no speech for \"" + std::string(line.text) + "\"";
        return std::nullopt;
    }
    return voice;
}

Mono SynthesisedVoice(const CrewLine& line)
{
    const auto syllables = Syllables(line.text);
    uint64_t seed = 1469598103934665603ull;  // FNV-1a of the path: the same voice on every machine
    for (char c : line.path)
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    Rng rng(seed);
    Mono out;
    double at = 0;
    for (size_t i = 0; i < syllables.size(); ++i) {
        if (syllables[i].wordStart && i > 0)
            at += 0.05;
        at = AddConsonants(out, at, syllables[i].onset, rng);
        // The first syllable carries the stress; the pitch falls over the line.
        const double progress =
            syllables.size() > 1 ? static_cast<double>(i) / static_cast<double>(syllables.size() - 1) : 0.0;
        // With three syllables the pitch starts at 160, 125 and 110 Hz. The test for a single
        // syllable above avoids dividing zero by zero.
        at = AddVowel(out, at, syllables[i], (i == 0 ? 160.0 : 140.0) - 30.0 * progress, i == 0, rng);
    }
    // Text without a vowel yields no syllables; the caller then gets 0.3 s of silence and not an
    // empty buffer.
    if (out.empty())
        out.assign(Frames(0.3, kVoiceRate), 0.0f);
    return out;
}

Clip RadioChatter(Mono dry, uint64_t seed)
{
    const double rate = kVoiceRate;
    Rng rng(seed);
    // Levelled first, so that the saturation below bites equally on voices from either source.
    NormalisePeak(dry, 0.6f);
    // The radio's microphone and amplifier: a narrow band with a forward middle, driven a little.
    Biquad4 lowCut(FilterType::HighPass, 320, rate), highCut(FilterType::LowPass, 3200, rate);
    Biquad presence(FilterType::Peak, 1800, 0.9, rate, 5.0);
    for (float& v : dry)
        v = Saturate(presence.Process(highCut.Process(lowCut.Process(v))) * 1.6f, 2.2f);

    // Times in seconds. One second of speech runs from 0.075 to 1.075, the closing burst starts at
    // 1.115 and lasts 0.09, and a final 0.02 brings the clip to 1.225 s.
    const double open = 0.015, speechAt = 0.075, closeGap = 0.04, closeLength = 0.09;
    const double speechEnd = speechAt + static_cast<double>(dry.size()) / rate;
    const double closeAt = speechEnd + closeGap;
    Mono x(Frames(closeAt + closeLength + 0.02, rate), 0.0f);
    MixInto(x, dry, Frames(speechAt, rate), 1.0f);
    // Squelch: a click and a burst of static when the key goes down and again when it comes up, with a
    // little hiss in between.
    const size_t openAt = Frames(open, rate), closeStart = Frames(closeAt, rate);
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float noise = 0;
        if (i >= openAt && i < closeStart)
            noise += 0.025f;
        noise += 0.3f * static_cast<float>(Hit(t - open, 0.001, 0.02));
        // The clamp takes the closing static down to zero over its last 10 ms, so it does not stop
        // abruptly.
        if (t >= closeAt)
            noise += 0.38f * static_cast<float>(Hit(t - closeAt, 0.003, 0.04) *
                                                std::clamp((closeAt + closeLength - t) / 0.01, 0.0, 1.0));
        x[i] += rng.Bipolar() * noise;
        // Each click is a jump of 0.5 on one sample and a smaller opposite one on the next.
        if (i == openAt || i == closeStart)
            x[i] += 0.5f;
        if (i == openAt + 1 || i == closeStart + 1)
            x[i] -= 0.35f;
    }
    // The speaker: the same band once more, which also rounds the clicks.
    Biquad4 speakerLow(FilterType::HighPass, 300, rate), speakerHigh(FilterType::LowPass, 3400, rate);
    for (float& v : x)
        v = speakerHigh.Process(speakerLow.Process(v));
    FadeEdges(x, Frames(0.002, rate), Frames(0.005, rate));
    // Comes last because the speaker filters and fades change the peak.
    NormalisePeak(x, 0.9f);
    return Clip::FromMono(std::move(x), kVoiceRate);
}

}  // namespace soundgen
