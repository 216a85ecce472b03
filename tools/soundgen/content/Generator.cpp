/*
 * Turns resource paths into clips and writes them as WAV files. Generate walks kAllSounds, and for
 * each wanted entry RenderClip takes one of three ways: a scored theme with loop points, an effect
 * function from a table brought to a common loudness, or a crew line spoken by espeak-ng or
 * synthesised and then passed through RadioChatter. Failures are collected in the report, so one
 * bad clip does not cost the others. `error` also carries the reason a voice fell back, even when
 * a clip is returned.
 */
#include "tools/soundgen/content/Generator.h"

#include "core/SoundPaths.h"
#include "tools/soundgen/content/FxKit.h"
#include "tools/soundgen/content/Music.h"
#include "tools/soundgen/content/SoundEffects.h"
#include "tools/soundgen/content/Voices.h"
#include "tools/soundgen/synth/WavFile.h"

#include <algorithm>
#include <map>

namespace soundgen {

namespace {

using Effect = Clip (*)();

// Built on the first call and shared afterwards. The keys are views, so the path constants must
// outlive the table.
const std::map<std::string_view, Effect>& EffectTable()
{
    static const std::map<std::string_view, Effect> table = {
        {SoundPaths::UI_TOP_BUTTON, UiTopButton},
        {SoundPaths::UI_SUB_BUTTON, UiSubButton},
        {SoundPaths::UI_TAB, UiTab},
        {SoundPaths::UI_OPTION, UiOption},
        {SoundPaths::UI_MESSAGE_ERROR, UiMessageError},
        {SoundPaths::UI_TOP_MENU, UiTopMenu},
        {SoundPaths::UI_GARAGE, UiGarage},
        {SoundPaths::UI_UPGRADE, UiUpgrade},
        {SoundPaths::UI_CONSUME, UiConsume},
        {SoundPaths::UI_BOX_OPEN, UiBoxOpen},
        {SoundPaths::UI_CAMPAIGN, UiCampaign},
        {SoundPaths::INGAME_ZOOM, IngameZoom},
        {SoundPaths::INGAME_WARNING, IngameWarning},
        {SoundPaths::INGAME_DANGER, IngameDanger},
        {SoundPaths::INGAME_RESULT_WIN, ResultWin},
        {SoundPaths::INGAME_RESULT_DEFEAT, ResultDefeat},
        {SoundPaths::TANK_CANNON, TankCannon},
        {SoundPaths::TANK_CANNON_HEAVY, TankCannonHeavy},
        {SoundPaths::TANK_MG_SHOT, TankMgShot},
        {SoundPaths::TANK_MG_BURST, TankMgBurst},
        {SoundPaths::TANK_SHELL_IMPACT, TankShellImpact},
        {SoundPaths::TANK_EXPLOSION, TankExplosion},
        {SoundPaths::TANK_RICOCHET, TankRicochet},
        {SoundPaths::TANK_RELOAD, TankReload},
        {SoundPaths::TANK_ENGINE_IDLE, TankEngineIdle},
        {SoundPaths::TANK_ENGINE_MOVE, TankEngineMove},
        {SoundPaths::TANK_TRACKS, TankTracks},
    };
    return table;
}

std::optional<Clip> RenderMusic(Song song, std::string& error)
{
    // A broken score is turned away before any rendering.
    if (!song.Error().empty()) {
        error = "score: " + song.Error();
        return std::nullopt;
    }
    Clip clip = Clip::FromStereo(song.RenderLoop(), song.SampleRate());
    // The loop runs from the end of the intro to the clip's last frame, so the intro is heard
    // once.
    clip.loopStart = song.LoopStartFrame();
    clip.loopEnd = clip.Frames();
    return clip;
}

std::optional<Clip> RenderVoice(const CrewLine& line, const GenerateOptions& options, bool& synthesised,
                                std::string& error)
{
    // Assumed until Speak succeeds, so both ways of falling back, no espeak path and a failed
    // call, leave it set.
    synthesised = true;
    // A hash of the path, so a line gets the same seed on each run: "ab" gives 97 * 131 + 98 =
    // 12805. Overflow simply wraps in unsigned arithmetic, and the cast makes bytes above 127
    // count the same whether or not char is signed.
    uint64_t seed = 0;
    for (char c : line.path)
        seed = seed * 131 + static_cast<unsigned char>(c);
    if (!options.espeak.empty()) {
        std::string why;
        if (auto spoken = Speak(options.espeak, line, options.outDir / ".soundgen-tmp", why)) {
            synthesised = false;
            return RadioChatter(std::move(*spoken), seed);
        }
        error = why;  // reported by the caller; the stand-in still goes out
    }
    return RadioChatter(SynthesisedVoice(line), seed);
}

}  // namespace

std::optional<Clip> RenderClip(std::string_view path, const GenerateOptions& options, bool& synthesised,
                               std::string& error)
{
    synthesised = false;
    if (path == SoundPaths::MUSIC_TITLE)
        return RenderMusic(TitleTheme(), error);
    if (path == SoundPaths::MUSIC_LOBBY)
        return RenderMusic(LobbyTheme(), error);
    if (path == SoundPaths::MUSIC_BATTLE)
        return RenderMusic(BattleTheme(), error);
    if (const auto it = EffectTable().find(path); it != EffectTable().end()) {
        // The table does not say which effects loop, so the kind is looked up in kAllSounds; a
        // path not listed there counts as a one-shot.
        const bool loop = std::any_of(kAllSounds.begin(), kAllSounds.end(), [&](const SoundEntry& e) {
            return e.path == path && e.kind == SoundKind::e_Loop;
        });
        // Only the table's effects are levelled here; themes and crew lines are returned without
        // this step.
        return LevelEffect(it->second(), loop);
    }
    if (const CrewLine* line = FindCrewLine(path))
        return RenderVoice(*line, options, synthesised, error);
    error = "no sound is made for this path";
    return std::nullopt;
}

GenerateReport Generate(const GenerateOptions& options)
{
    GenerateReport report;
    // An unknown name is reported but does not keep the known ones from being made.
    for (const auto& only : options.only)
        if (std::none_of(kAllSounds.begin(), kAllSounds.end(), [&](const SoundEntry& e) { return e.path == only; }))
            report.errors.push_back(only + ": not a generated sound");
    for (const SoundEntry& entry : kAllSounds) {
        if (!options.only.empty() &&
            std::find(options.only.begin(), options.only.end(), entry.path) == options.only.end())
            continue;
        bool synthesised = false;
        std::string error;
        auto clip = RenderClip(entry.path, options, synthesised, error);
        if (synthesised) {
            ++report.synthesisedVoices;
            if (report.voiceProblem.empty())
                report.voiceProblem = error.empty() ? "espeak-ng is not installed" : error;
        }
        if (!clip) {
            report.errors.push_back(std::string(entry.path) + ": " + error);
            continue;
        }
        const auto file = options.outDir / (std::string(entry.path) + ".wav");
        if (!WriteWav(file, *clip, error)) {
            report.errors.push_back(std::string(entry.path) + ": " + error);
            continue;
        }
        ++report.written;
    }
    // Runs after the last voice, since Speak is handed this directory. With the error code form a
    // failed clean-up does not throw, and its result is ignored.
    std::error_code ec;
    std::filesystem::remove_all(options.outDir / ".soundgen-tmp", ec);
    return report;
}

}  // namespace soundgen
